// PointerRouter: turns pointer downs, moves and ups into handler calls and clicks.
//
// The UiSystem hit-tests and calls it; it keeps, per pointer, the object that heard the press and
// the last position (for drag deltas). The receiver of a pointer is the first object, from the
// one hit up through its parents, with a pointer handler or a Button on it.
#pragma once

#include <map>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class SceneObject;

class PointerRouter {
 public:
  // The pointer went down over `hit` (the topmost raycast target there, or nullptr).
  void Down(int pointerId, Vec2 position, SceneObject* hit);
  // The pointer moved; a pressed pointer drags its receiver.
  void Move(int pointerId, Vec2 position);
  // The pointer went up over `hit`. The receiver hears it, and a Button receiver is clicked when
  // the pointer is released over it and it accepts taps.
  void Up(int pointerId, Vec2 position, SceneObject* hit);

  // The object that heard the pointer's press, or nullptr when it is not pressed on one.
  SceneObject* PressTarget(int pointerId) const;
  bool IsDown(int pointerId) const;

  // Drag deltas are multiplied by this from now on (1 unless set).
  void SetDeltaScale(float scale) { deltaScale_ = scale; }

  // The object that would receive events for a hit on `hit`, or nullptr.
  static SceneObject* ReceiverOf(SceneObject* hit);

 private:
  struct Pointer {
    bool down = false;
    Vec2 last;
    Ref<SceneObject> receiver;
  };
  std::map<int, Pointer> pointers_;
  float deltaScale_ = 1.0f;
};

}  // namespace eng
