// SteerTarget: the element keys and gamepads steer, through the same pointer events as a finger.
//
// Content settings, drag distances per frame at full deflection in canvas units:
// "pixelsPerFrame", the top speed a held key reaches, and "tapPixelsPerFrame", where a press
// starts, rising with the square of the time held to the top over "rampSeconds" (0: the top at
// once). So a tap moves a little, finely, and a hold lines up a far gap quickly. While the steering
// axis is off centre, the UiSystem presses a pointer of its own at the element's centre and drags
// it sideways every frame; it lets go when the axis returns to 0.
#pragma once

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {

class SteerTarget : public Component {
 public:
  static void Describe(Fields<SteerTarget>& f) {
    f("pixelsPerFrame", &SteerTarget::pixelsPerFrame_);
    f("tapPixelsPerFrame", &SteerTarget::tapPixelsPerFrame_);
    f("rampSeconds", &SteerTarget::rampSeconds_);
  }

  float PixelsPerFrame() const { return pixelsPerFrame_; }
  void SetPixelsPerFrame(float pixels) { pixelsPerFrame_ = pixels; }
  void SetRamp(float tapPixelsPerFrame, float seconds) {
    tapPixelsPerFrame_ = tapPixelsPerFrame;
    rampSeconds_ = seconds;
  }
  // The drag a frame after the axis has been held `heldSeconds` one way: from the tap speed at
  // the press up to the top speed (never past it, whichever of the two is set higher).
  float PixelsPerFrameAfter(float heldSeconds) const {
    const float tap = tapPixelsPerFrame_ < 0.0f ? pixelsPerFrame_ : tapPixelsPerFrame_;
    if (!(rampSeconds_ > 0.0f) || !(heldSeconds < rampSeconds_)) return pixelsPerFrame_;
    const float share = std::max(heldSeconds, 0.0f) / rampSeconds_;
    return std::min(tap + (pixelsPerFrame_ - tap) * share * share, pixelsPerFrame_);
  }

 private:
  float pixelsPerFrame_ = 10.0f;
  float tapPixelsPerFrame_ = -1.0f;  // unset: a press starts at the top speed
  float rampSeconds_ = 0.0f;
};

}  // namespace eng
