// Panel: an open piece of UI that keys and gamepads can answer without a pointer.
//
// Content settings: "defaultButton" (pressed by Enter, Space or a gamepad's A while the panel is
// the topmost open one), "closeButton" (pressed by Escape or a gamepad's B). Either may be null.
//
// A panel is open while its object is active in the hierarchy on an enabled canvas; the topmost
// is the one drawn last. At the start of each frame the UiSystem gives a Submit to the topmost
// open panel whose default button takes taps, and a Back to the topmost whose close button does,
// and takes the command off the queue; a command no panel answers stays for the app (Back with
// nothing open leaves the menu, say).
//
//   {"type": "Panel", "defaultButton": "Canvas/Shop/BuyButton", "closeButton": "Canvas/Shop/Close"}
#pragma once

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace eng {

class Panel : public Component {
 public:
  static void Describe(Fields<Panel>& f) {
    f("defaultButton", &Panel::defaultButton_);
    f("closeButton", &Panel::closeButton_);
  }

  Button* DefaultButton() const { return defaultButton_.Get(); }
  Button* CloseButton() const { return closeButton_.Get(); }
  void SetDefaultButton(Button* button) { defaultButton_ = Ref<Button>(button); }
  void SetCloseButton(Button* button) { closeButton_ = Ref<Button>(button); }

 private:
  Ref<Button> defaultButton_;
  Ref<Button> closeButton_;
};

}  // namespace eng
