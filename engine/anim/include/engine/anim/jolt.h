// Jolt: moves its object off its place and back, as a press (half a swing down and up) or a
// shake (several swings sideways), fading over the time given. Works on a UI element (its
// anchoredPosition) and on a world object (its local position).
//
//   jolt->Kick({0, -12}, 0.15f, 0.5f);   // a press: dips 12 units and comes back
//   jolt->Kick({14, 0}, 0.3f, 3.0f);     // "no": three swings sideways
//
// The place it comes back to is where the object stood at the first kick; a kick during another
// starts again from there. A fixed curve of game time, no random draws.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class RectTransform;

class Jolt : public Component {
 public:
  // Starts a jolt of up to `amplitude` (canvas units for a UI element, else world units) lasting
  // `seconds`, with `swings` half-periods of a sine (0.5: out and back once).
  void Kick(Vec2 amplitude, float seconds, float swings);
  bool Playing() const { return playing_; }

  void OnFrame() override;

  // The offset at `t` seconds into a jolt of that shape (zero at both ends).
  static Vec2 OffsetAt(float t, Vec2 amplitude, float seconds, float swings);

 private:
  void Place(Vec2 offset);

  RectTransform* rect_ = nullptr;
  bool captured_ = false;
  Vec2 base_;
  Vec3 baseLocal_;
  Vec2 amplitude_;
  float seconds_ = 0.0f;
  float swings_ = 0.5f;
  float elapsed_ = 0.0f;
  bool playing_ = false;
};

}  // namespace eng
