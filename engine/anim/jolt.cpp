#include "engine/anim/jolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Vec2 Jolt::OffsetAt(float t, Vec2 amplitude, float seconds, float swings) {
  if (!(seconds > 0.0f) || t <= 0.0f || t >= seconds) return {};
  const float p = t / seconds;
  // A sine of `swings` half-periods under a linear fade: it starts and ends at rest.
  const float k = std::sin(p * swings * kPi) * (1.0f - p);
  return amplitude * k;
}

void Jolt::Kick(Vec2 amplitude, float seconds, float swings) {
  if (!captured_) {
    rect_ = Object().GetComponent<RectTransform>();
    base_ = rect_ != nullptr ? rect_->AnchoredPosition() : Vec2{};
    baseLocal_ = Object().LocalPosition();
    captured_ = true;
  }
  amplitude_ = amplitude;
  seconds_ = seconds;
  swings_ = swings;
  elapsed_ = 0.0f;
  playing_ = true;
}

void Jolt::OnFrame() {
  if (!playing_) return;
  elapsed_ += GetTime().deltaTime;
  if (elapsed_ >= seconds_) {
    playing_ = false;
    Place({});
    return;
  }
  Place(OffsetAt(elapsed_, amplitude_, seconds_, swings_));
}

void Jolt::Place(Vec2 offset) {
  if (rect_ != nullptr) {
    rect_->SetAnchoredPosition(base_ + offset);
  } else {
    Object().SetLocalPosition({baseLocal_.x + offset.x, baseLocal_.y + offset.y, baseLocal_.z});
  }
}

}  // namespace eng
