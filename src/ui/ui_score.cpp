#include "src/ui/ui_score.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIScore::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
  Object().SetActive(false);
}

void UIScore::OnGameStart() {
  Object().SetActive(true);
}

void UIScore::OnChange() {
  if (_animator) _animator->Play("Change");
}

}  // namespace Tovani
