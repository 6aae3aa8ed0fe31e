#include "src/ui/ui_score.h"

#include "engine/anim/animator.h"
#include "engine/content/fields.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIScore::Describe(eng::Fields<UIScore>& f) {
  f("_plate", &UIScore::_plate);
}

void UIScore::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
  Show(false);
}

void UIScore::OnGameStart() {
  Show(true);
}

void UIScore::OnChange() {
  if (_animator) _animator->Play("Change");
}

void UIScore::Show(bool shown) {
  Object().SetActive(shown);
  if (eng::SceneObject* plate = _plate.Get()) plate->SetActive(shown);
}

}  // namespace Tovani
