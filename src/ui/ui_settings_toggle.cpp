#include "src/ui/ui_settings_toggle.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "src/game/data.h"

namespace Tovani {

UISettingsToggle::UISettingsToggle() {
  Expose("Change", &UISettingsToggle::Change);
}

void UISettingsToggle::OnStart() {
  _animator = eng::Ref<eng::Animator>(Object().GetComponent<eng::Animator>());
  _button = eng::Ref<eng::Button>(Object().GetComponent<eng::Button>());
  if (IsOn()) {
    ActivateProperty();
  } else {
    DeactivateProperty();
  }
}

void UISettingsToggle::Change() {
  const bool wasOn = IsOn();
  if (wasOn) {
    DeactivateProperty();
    SwitchOff();
  } else {
    ActivateProperty();
    SwitchOn();
  }
  GetEngine().EmitEvent("setting", {{"key", EventKey()}, {"on", !wasOn}});
}

void UISettingsToggle::ShowUI() {
  if (_animator) _animator->SetBool("IsShown", true);
}

void UISettingsToggle::HideUI() {
  if (_animator) _animator->SetBool("IsShown", false);
}

void UISettingsToggle::ActivateProperty() {
  if (_button) _button->SetInteractable(true);
}

void UISettingsToggle::DeactivateProperty() {
  if (_button) _button->SetInteractable(false);
}

bool UISoundButton::IsOn() const {
  return Data::IsSoundOn();
}
void UISoundButton::SwitchOn() const {
  Data::EnableSound();
}
void UISoundButton::SwitchOff() const {
  Data::DisableSound();
}

bool UIVibrationButton::IsOn() const {
  return Data::IsVibrationOn();
}
void UIVibrationButton::SwitchOn() const {
  Data::EnableVibration();
}
void UIVibrationButton::SwitchOff() const {
  Data::DisableVibration();
}

}  // namespace Tovani
