#include "src/ui/ui_settings_button.h"

#include "engine/anim/animator.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UISettingsButton::Describe(eng::Fields<UISettingsButton>& f) {
  f("_settignsChildren", &UISettingsButton::_settignsChildren,
    eng::EachCarries<IUISettingsChild>{"a settings toggle (IUISettingsChild)"});
}

IUISettingsChild* SettingsChildOf(const eng::SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* child = dynamic_cast<IUISettingsChild*>(component.get())) return child;
  }
  return nullptr;
}

UISettingsButton::UISettingsButton() {
  Expose("ShowHide", &UISettingsButton::ShowHide);
}

void UISettingsButton::OnCreate() {
  for (std::size_t i = 0; i < _settignsChildren.size(); ++i) {
    const eng::SceneObject* object = _settignsChildren[i].Get();
    if (object != nullptr && SettingsChildOf(*object) != nullptr) continue;
    eng::log::Get("ui").error(
        "UISettingsButton: child number {} does not have IUISettingsChild "
        "script.",
        i);
    _settignsChildren[i] = nullptr;
  }
}

void UISettingsButton::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  RegisterWithGameManager(*this, *this);
  _children.clear();
  for (const eng::Ref<eng::SceneObject>& entry : _settignsChildren) {
    // A cleared entry was reported when the scene was built; it takes no part.
    if (const eng::SceneObject* object = entry.Get()) {
      if (IUISettingsChild* child = SettingsChildOf(*object)) _children.push_back({entry, child});
    }
  }
}

template <class Call>
void UISettingsButton::ForEachChild(Call call) const {
  for (const Child& child : _children) {
    if (child.object) call(*child.toggle);
  }
}

void UISettingsButton::ShowHide() {
  if (_isShown) {
    Hide();
    ForEachChild([](IUISettingsChild& child) { child.HideUI(); });
  } else {
    Show();
    ForEachChild([](IUISettingsChild& child) { child.ShowUI(); });
  }
  _isShown = !_isShown;
}

void UISettingsButton::Show() {
  if (_animator) _animator->SetBool("IsShown", true);
}

void UISettingsButton::Hide() {
  if (_animator) _animator->SetBool("IsShown", false);
}

void UISettingsButton::Disappear() {
  if (_animator) _animator->Play("Disappear");
  ForEachChild([](IUISettingsChild& child) { child.HideUI(); });
}

void UISettingsButton::OnGameStart() {
  Disappear();
}

}  // namespace Tovani
