#include "engine/anim/easing.h"

#include <algorithm>

namespace eng {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOut:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::Back: {
      // The usual overshoot constant: the curve peaks about 10 % past the target.
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

std::optional<Ease> EaseNamed(std::string_view name) {
  if (name == "linear") return Ease::Linear;
  if (name == "in") return Ease::In;
  if (name == "out") return Ease::Out;
  if (name == "inOut") return Ease::InOut;
  if (name == "back") return Ease::Back;
  return std::nullopt;
}

}  // namespace eng
