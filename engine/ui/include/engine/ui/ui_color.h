// Colour arithmetic shared by the UI and the animation module.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

// Channel by channel product, as a tint applies to a colour (white leaves it unchanged).
inline Color MultiplyColor(Color a, Color b) {
  auto mul = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((static_cast<int>(x) * static_cast<int>(y) + 127) / 255);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// The colour with its alpha multiplied by `factor` (0..1).
inline Color FadeColor(Color c, float factor) {
  const float a = std::clamp(static_cast<float>(c.a) * factor, 0.0f, 255.0f);
  c.a = static_cast<std::uint8_t>(std::lround(a));
  return c;
}

}  // namespace eng
