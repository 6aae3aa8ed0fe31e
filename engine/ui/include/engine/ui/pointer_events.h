// Pointer events: what a UI element hears when a finger, the mouse or the steering keys touch it.
//
// A component implements the interfaces it cares about. The UiSystem hit-tests the topmost
// raycast-target Image under a pointer that goes down and sends the events to the first object,
// from the one hit up through its parents, that has a pointer handler or a Button:
//
//   class Touchpad : public eng::Component, public eng::DragHandler {
//     void OnDrag(const eng::PointerEventData& e) override { steer += e.delta.x; }
//   };
#pragma once

#include "engine/core/math.h"

namespace eng {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;  // screen pixels, origin top left, y down
  Vec2 delta;     // pixels since the previous event of this pointer
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Sent to the object that heard the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Every move of a pressed pointer, sent to the object that heard the press.
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace eng
