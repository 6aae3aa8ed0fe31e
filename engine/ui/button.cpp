#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace eng {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ApplyLook();
}

void Button::Click() {
  // A binding may destroy this button or change its list; run a copy.
  const std::vector<ButtonBinding> bindings = onClick_;
  for (const ButtonBinding& binding : bindings) binding.Call();
}

void Button::ApplyLook() {
  if (Image* image = Object().GetComponent<Image>()) {
    image->SetTint(interactable_ ? normalColor_ : disabledColor_);
  }
  if (normalLook_) normalLook_->SetActive(interactable_);
  if (disabledLook_) disabledLook_->SetActive(!interactable_);
}

}  // namespace eng
