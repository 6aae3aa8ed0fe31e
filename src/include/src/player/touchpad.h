// Touchpad: turns sideways drags on the play area into the cannon's horizontal speed.
//
// Lives on a transparent raycast-target Image that covers the play area; keys and gamepads reach
// it as ordinary drags through a SteerTarget on the same object. The value follows the latest
// drag event and falls back to 0 as soon as a frame passes without one, or the finger lifts:
//
//   drag of +10 px   -> HorizontalValue() == 6.0 (10 x _sensitivity 0.6)
//   finger resting   -> 0 after the first frame without a drag
//
// Content setting: "_sensitivity" (world units per second per pixel of drag, 0.6).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace Tovani {

class Touchpad : public eng::Component,
                 public eng::PointerDownHandler,
                 public eng::PointerUpHandler,
                 public eng::DragHandler {
 public:
  static void Describe(eng::Fields<Touchpad>& f);

  // The speed handed to the cannon: positive to the right, negative to the left.
  float HorizontalValue() const { return _horizontalValue; }
  // World units per second of cannon speed per pixel of drag.
  float Sensitivity() const { return _sensitivity; }
  // A pointer is down on the pad.
  bool IsPressed() const { return _isPressed; }

  // A pointer went down on the pad; the value is left as it is.
  void OnPointerDown(const eng::PointerEventData& event) override;
  // The pointer moved: the value becomes its horizontal movement times the sensitivity.
  void OnDrag(const eng::PointerEventData& event) override;
  // The pointer was lifted: the value drops to 0 at once.
  void OnPointerUp(const eng::PointerEventData& event) override;
  // A frame without a drag event since the last one ends the value.
  void OnFrame() override;

 private:
  float _sensitivity = 0.6f;
  bool _isPressed = false;
  float _horizontalValue = 0.0f;
  // A drag event arrived since the last OnFrame; whichever of the two runs first in a frame, a
  // drag's value survives exactly one frame update.
  bool _isDragged = false;
};

}  // namespace Tovani
