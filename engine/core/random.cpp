#include "engine/core/random.h"

#include <algorithm>

namespace eng {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Rejection sampling keeps every value equally likely, independent of the library's
  // distribution code, so a seed replays the same on every platform.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits over 2^24 gives every float step of [0, 1] with both ends reachable.
  const std::uint64_t bits = engine_() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  // Rounding could step a hair past either end; the range is closed, so clamp.
  const float v = min + (max - min) * Value();
  return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

}  // namespace eng
