#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimValue AnimTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  if (property == AnimProperty::Active) return a.value;
  const float span = b.time - a.time;
  const float t = span > 0.0f ? ApplyEase(ease, (time - a.time) / span) : 1.0f;
  AnimValue out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
  return out;
}

float AnimState::LocalTime(float elapsed) const {
  if (duration <= 0.0f) return 0.0f;
  if (loop) return std::fmod(std::max(0.0f, elapsed), duration);
  return std::clamp(elapsed, 0.0f, duration);
}

std::optional<int> AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace eng
