// Integer sums that stop at the 32-bit limits instead of wrapping (score, record, cash).
#pragma once

#include <cstdint>
#include <limits>

namespace Tovani {

inline int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace Tovani
