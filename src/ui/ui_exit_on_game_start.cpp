#include "src/ui/ui_exit_on_game_start.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIExitOnGameStart::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
}

void UIExitOnGameStart::OnGameStart() {
  if (_animator) _animator->SetBool("IsExit", true);
}

}  // namespace Tovani
