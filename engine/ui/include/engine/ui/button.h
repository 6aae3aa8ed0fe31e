// Button: a tap target that runs its bindings when clicked.
//
// Content settings: "interactable", "onClick" (a list of ButtonBinding), "normalColor" and
// "disabledColor" (the tint of the Image on the same object while interactable or not),
// "normalLook" and "disabledLook" (objects, usually icons, active only while interactable or only
// while not: a look told by shape, not only by colour; either may be null).
//
// A click is a press and a release over the same button while it is interactable, enabled and
// on an active object; anything else ignores taps. The UiSystem decides; Click() runs the
// bindings directly.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button_binding.h"

namespace eng {

class Button : public Component {
 public:
  static void Describe(Fields<Button>& f) {
    f("interactable", &Button::interactable_);
    f("onClick", &Button::onClick_);
    f("normalColor", &Button::normalColor_);
    f("disabledColor", &Button::disabledColor_);
    f("normalLook", &Button::normalLook_);
    f("disabledLook", &Button::disabledLook_);
  }

  bool IsInteractable() const { return interactable_; }
  // Turns taps on or off; the Image shows the matching look at once.
  void SetInteractable(bool interactable);
  // True when a tap would click it now.
  bool AcceptsTaps() const { return interactable_ && IsActiveAndEnabled(); }

  // Runs every binding in order, whatever the button's state (the UiSystem checks that first).
  void Click();
  const std::vector<ButtonBinding>& OnClick() const { return onClick_; }
  void AddBinding(ButtonBinding binding) { onClick_.push_back(std::move(binding)); }

  Color NormalColor() const { return normalColor_; }
  Color DisabledColor() const { return disabledColor_; }

  void OnCreate() override { ApplyLook(); }

 private:
  void ApplyLook();

  bool interactable_ = true;
  std::vector<ButtonBinding> onClick_;
  Color normalColor_;
  Color disabledColor_{200, 200, 200, 128};
  Ref<SceneObject> normalLook_;
  Ref<SceneObject> disabledLook_;
};

}  // namespace eng
