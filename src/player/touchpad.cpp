#include "src/player/touchpad.h"

#include "engine/content/fields.h"

namespace Tovani {

void Touchpad::Describe(eng::Fields<Touchpad>& f) {
  f("_sensitivity", &Touchpad::_sensitivity);
}

void Touchpad::OnPointerDown(const eng::PointerEventData& /*event*/) {
  _isPressed = true;
}

void Touchpad::OnDrag(const eng::PointerEventData& event) {
  _isDragged = true;
  _horizontalValue = event.delta.x * _sensitivity;
}

void Touchpad::OnPointerUp(const eng::PointerEventData& /*event*/) {
  _isPressed = false;
  _horizontalValue = 0.0f;
}

void Touchpad::OnFrame() {
  if (!_isDragged) _horizontalValue = 0.0f;
  _isDragged = false;
}

}  // namespace Tovani
