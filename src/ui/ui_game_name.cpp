#include "src/ui/ui_game_name.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIGameName::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
}

void UIGameName::OnGameStart() {
  if (_animator) _animator->SetBool("IsExit", true);
}

}  // namespace Tovani
