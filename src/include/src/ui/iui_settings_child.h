// IUISettingsChild: a toggle of the settings group, unfolded and folded by UISettingsButton.
#pragma once

namespace Tovani {

class IUISettingsChild {
 public:
  virtual ~IUISettingsChild() = default;
  // Unfold ("IsShown" true).
  virtual void ShowUI() = 0;
  // Fold ("IsShown" false).
  virtual void HideUI() = 0;
  // The on look: the toggle's button interactable.
  virtual void ActivateProperty() = 0;
  // The off look: the toggle's button not interactable (its disabled look).
  virtual void DeactivateProperty() = 0;
};

}  // namespace Tovani
