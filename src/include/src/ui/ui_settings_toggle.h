// UISettingsToggle: a toggle of the settings group that switches one stored setting. Its
// Button's interactable flag is its look (interactable: on); the tap reaches Change() by a path
// the flag does not block (in content, a child hit area whose own Button is bound to Change).
//
// Needs an Animator with the parameter "IsShown" and a Button on its own object.
// Button binding: Change. Events: "setting" {key, on} for every switch.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/ui/iui_settings_child.h"

namespace eng {
class Animator;
class Button;
}  // namespace eng

namespace Tovani {

class UISettingsToggle : public eng::Component, public IUISettingsChild {
 public:
  UISettingsToggle();

  // Takes the own Animator and Button and gives the look of the stored setting.
  void OnStart() override;
  // Flips the look, then the stored setting.
  void Change();

  void ShowUI() override;
  void HideUI() override;
  void ActivateProperty() override;
  void DeactivateProperty() override;

 protected:
  // The setting this toggle switches.
  virtual bool IsOn() const = 0;
  virtual void SwitchOn() const = 0;
  virtual void SwitchOff() const = 0;
  // Its name in the "setting" event.
  virtual std::string EventKey() const = 0;

 private:
  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::Button> _button;
};

// The sound toggle: Data::IsSoundOn, EnableSound, DisableSound.
class UISoundButton : public UISettingsToggle {
 protected:
  bool IsOn() const override;
  void SwitchOn() const override;
  void SwitchOff() const override;
  std::string EventKey() const override { return "sound"; }
};

// The vibration toggle: Data::IsVibrationOn, EnableVibration, DisableVibration.
class UIVibrationButton : public UISettingsToggle {
 protected:
  bool IsOn() const override;
  void SwitchOn() const override;
  void SwitchOff() const override;
  std::string EventKey() const override { return "vibration"; }
};

}  // namespace Tovani
