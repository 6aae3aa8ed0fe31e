#include "engine/ui/ring_gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void RingGauge::Describe(Fields<RingGauge>& f) {
  f("radius", &RingGauge::radius_);
}

void RingGauge::OnStart() {
  marks_.clear();
  const std::size_t n = Object().ChildCount();
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject& child = Object().Child(i);
    auto* rect = child.GetComponent<RectTransform>();
    auto* image = child.GetComponent<Image>();
    if (rect == nullptr || image == nullptr) continue;
    // Clockwise from the top, y up: angle 0 is straight up.
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({radius_ * std::sin(angle), radius_ * std::cos(angle)});
    marks_.push_back(image);
  }
  lit_ = -1;
  SetFill(1.0f);
}

void RingGauge::SetFill(float fill) {
  const int n = static_cast<int>(marks_.size());
  const int lit = std::clamp(
      static_cast<int>(std::ceil(std::clamp(fill, 0.0f, 1.0f) * static_cast<float>(n))), 0, n);
  if (lit == lit_) return;
  lit_ = lit;
  for (int i = 0; i < n; ++i) {
    Color c = marks_[static_cast<std::size_t>(i)]->GetColor();
    c.a = i < lit ? 255 : 0;
    marks_[static_cast<std::size_t>(i)]->SetColor(c);
  }
}

}  // namespace eng
