#include "src/ui/ui_finger_base.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIFingerBase::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
}

void UIFingerBase::OnGameStart() {
  if (_animator) _animator->SetBool("IsExit", true);
}

}  // namespace Tovani
