// A 32-bit product that stops at the limits instead of wrapping (the power boost).
#pragma once

#include <cstdint>
#include <limits>

namespace Tovani {

inline int SaturatingMultiply(int a, int b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

}  // namespace Tovani
