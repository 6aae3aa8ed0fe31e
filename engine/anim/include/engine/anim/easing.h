// Easing curves for animation tracks: progress 0..1 in, eased progress out.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  In,     // starts slow: t^2
  Out,    // ends slow: 1 - (1 - t)^2
  InOut,  // slow at both ends: the two halves of In and Out
  Back,   // ends slow after overshooting by about 10 %
};

// The eased progress; 0 and 1 map to themselves for every curve.
float ApplyEase(Ease ease, float t);
// The curve of a content name ("linear", "in", "out", "inOut", "back"), or nullopt.
std::optional<Ease> EaseNamed(std::string_view name);

}  // namespace eng
