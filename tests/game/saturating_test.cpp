// The 32-bit arithmetic that stops at the limits.
#include "src/game/saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tovani {
namespace {

TEST(Saturating, SumsDifferencesAndProductsStopAtTheLimits) {
  struct Case {
    int a;
    int b;
    int sum;
    int difference;
    int product;
  };
  constexpr Case kCases[] = {
      {2, 3, 5, -1, 6},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},  // -INT_MIN does not fit
      {INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
      {1 << 30, 2, (1 << 30) + 2, (1 << 30) - 2, INT_MAX},  // 2^31 does not fit
      {1500000000, 2, 1500000002, 1499999998, INT_MAX},
      {-1500000000, 2, -1499999998, -1500000002, INT_MIN},
      {5, INT_MIN, INT_MIN + 5, INT_MAX, INT_MIN},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference);
    EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product);
  }
}

TEST(Saturating, FloatsTruncateTowardZeroAndStopAtTheLimits) {
  struct Case {
    float value;
    int result;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Case kCases[] = {
      {4.9999995f, 4},          {-4.9999995f, -4},  {2147483520.0f, 2147483520},
      {2147483648.0f, INT_MAX}, {kInf, INT_MAX},    {-2147483648.0f, INT_MIN},
      {-kInf, INT_MIN},         {std::nanf(""), 0}, {-0.5f, 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(ClampToInt(c.value), c.result) << c.value;
  EXPECT_EQ(ClampToInt(std::int64_t{1} << 40), INT_MAX);
  EXPECT_EQ(ClampToInt(-(std::int64_t{1} << 40)), INT_MIN);
}

}  // namespace
}  // namespace Tovani
