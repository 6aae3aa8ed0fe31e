// SteerTarget: the element keys and gamepads steer, through the same pointer events as a finger.
//
// Content setting: "pixelsPerFrame" (drag distance per frame at full deflection, in canvas
// units). While the steering axis is off centre, the UiSystem presses a pointer of its own at the
// element's centre and drags it sideways every frame; it lets go when the axis returns to 0.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {

class SteerTarget : public Component {
 public:
  static void Describe(Fields<SteerTarget>& f) {
    f("pixelsPerFrame", &SteerTarget::pixelsPerFrame_);
  }

  float PixelsPerFrame() const { return pixelsPerFrame_; }
  void SetPixelsPerFrame(float pixels) { pixelsPerFrame_ = pixels; }

 private:
  float pixelsPerFrame_ = 10.0f;
};

}  // namespace eng
