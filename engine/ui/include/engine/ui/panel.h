// Panel: an open piece of UI that keys and gamepads can answer without a pointer.
//
// Content settings: "defaultButton" (pressed by Submit while the panel is the topmost open one
// and no focus ring shows; where the ring starts), "closeButton" (pressed by Back). Either may be
// null. "modal" (false): the panel covers what lies behind it, so while it is open keys reach
// only its own buttons, and a Submit or Back it cannot answer is dropped, not passed on.
//
// A panel is open while its object is active in the hierarchy on an enabled canvas and it has a
// button that takes taps (a modal one whenever it is active); the topmost is the one drawn last.
// At the start of each frame the UiSystem gives a Submit to the focused button or the topmost
// open panel whose default button takes taps, and a Back to the topmost whose close button does,
// and takes the command off the queue; a command no panel answers stays for the app (Back with
// nothing open leaves the menu, say). Keys move a focus ring among the buttons of the open
// panels (see UiSystem).
//
//   {"type": "Panel", "defaultButton": "Canvas/Shop/BuyButton", "closeButton": "Canvas/Shop/Close",
//    "modal": true}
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
    f("modal", &Panel::modal_);
  }

  Button* DefaultButton() const { return defaultButton_.Get(); }
  Button* CloseButton() const { return closeButton_.Get(); }
  bool Modal() const { return modal_; }
  void SetModal(bool modal) { modal_ = modal; }
  void SetDefaultButton(Button* button) { defaultButton_ = Ref<Button>(button); }
  void SetCloseButton(Button* button) { closeButton_ = Ref<Button>(button); }

 private:
  Ref<Button> defaultButton_;
  Ref<Button> closeButton_;
  bool modal_ = false;
};

}  // namespace eng
