// 32-bit integer arithmetic that stops at the limits instead of wrapping: score, record, cash,
// hit points, the power boost and the hit-point range drawn from stored upgrade levels.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tovani {

// A wide value held at the 32-bit limits.
constexpr int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Truncation toward zero that a value out of the int range (or NaN, giving 0) cannot break.
inline int ClampToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact in single precision; everything below it in magnitude fits once truncated.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) {
  return ClampToInt(static_cast<std::int64_t>(a) + b);
}

constexpr int SaturatingSubtract(int a, int b) {
  return ClampToInt(static_cast<std::int64_t>(a) - b);
}

constexpr int SaturatingMultiply(int a, int b) {
  return ClampToInt(static_cast<std::int64_t>(a) * b);
}

}  // namespace Tovani
