#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(random.Range(5, 5), 5);  // an empty range gives its lower bound
}

TEST(Random, RealRangesIncludeBothEnds) {
  Random random(7);
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(-2.5f, 2.5f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 2.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -2.49f);
  EXPECT_GT(hi, 2.49f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(99);
  Random b(99);
  Random c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int va = a.Range(0, 1000);
    EXPECT_EQ(va, b.Range(0, 1000));
    differs |= va != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace eng
