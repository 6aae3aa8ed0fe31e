// The bot's choice of where to steer, on small hand-made levels: a view from -2.8125 to 2.8125,
// rows of five 1.125-unit blocks (columns centred at -2.25, -1.125, 0, 1.125, 2.25) or of six,
// a cannon 1 x 1.2 at height 0, a climb of 2.5 units/s, sliding at 6 units/s, and volleys that
// take 5 hit points a second off what lies above.
#include "src/autoplay/autoplay_steering.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/autoplay/autoplay.h"

namespace {

using Tovani::BlockView;
using Tovani::SteerGoal;

// A row at height y; hp 0 leaves the column empty (a broken block).
std::vector<BlockView> Row(float y, std::vector<int> hp) {
  const float size = 5.625f / static_cast<float>(hp.size());
  std::vector<BlockView> row;
  for (std::size_t j = 0; j < hp.size(); ++j) {
    const float x = -2.8125f + size * (static_cast<float>(j) + 0.5f);
    if (hp[j] > 0) row.push_back({{x, y}, size, hp[j]});
  }
  return row;
}

std::vector<BlockView> Both(std::vector<BlockView> a, const std::vector<BlockView>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  std::string what;
  float cannonX;
  std::vector<BlockView> blocks;
  std::vector<eng::Vec2> powerUps;
  SteerGoal goal;
  float target;
};

TEST(AutoplaySteeringTest, FindsAWayThroughTakesPowerUpsOnTheWayAndFinallyCrashes) {
  const auto survive = SteerGoal::Survive;
  const auto crash = SteerGoal::Crash;
  const std::vector<Case> cases = {
      {"a block it can shoot away in time: stay",
       0.0f,
       Row(4.0f, {3, 3, 3, 1, 3}),
       {},
       survive,
       0.0f},
      {"too strong for the time left: slide to a weak neighbour",
       0.0f,
       Row(3.5f, {3, 3, 5, 1, 3}),
       {},
       survive,
       1.125f},
      {"the nearest gap when nothing closer clears in time",
       0.0f,
       Row(3.0f, {0, 3, 9, 3, 3}),
       {},
       survive,
       -2.25f},
      {"nothing safe: the least hopeless", 0.0f, Row(1.5f, {3, 0, 3, 3, 3}), {}, survive, -1.125f},
      {"rows already passed do not count",
       0.0f,
       Both(Row(-2.0f, {1, 1, 1, 1, 1}), Row(4.0f, {9, 9, 9, 0, 9})),
       {},
       survive,
       1.125f},
      {"wider than a column: through two gaps at their border",
       0.46875f,
       Row(3.0f, {3, 3, 0, 0, 3, 3}),
       {},
       survive,
       0.0f},
      {"inside a row, hold the line", 0.2f, Row(0.5f, {3, 0, 0, 0, 3}), {}, survive, 0.2f},
      {"a power-up on the way", 0.0f, Row(5.0f, {1, 1, 1, 1, 1}), {{1.5f, 2.0f}}, survive, 1.5f},
      {"a power-up that would cost the way through",
       0.0f,
       Row(2.5f, {3, 3, 1, 3, 3}),
       {{1.5f, 1.0f}},
       survive,
       0.0f},
      {"a power-up behind is ignored",
       0.0f,
       Row(5.0f, {1, 1, 1, 1, 1}),
       {{1.5f, -1.0f}},
       survive,
       0.0f},
      {"nothing ahead: stay", 0.7f, {}, {}, survive, 0.7f},
      {"crashing skips power-ups", 0.0f, Row(5.0f, {1, 1, 1, 1, 1}), {{1.5f, 2.0f}}, crash, 0.0f},
      {"crashing, come through a gap first", 0.0f, Row(3.0f, {3, 3, 9, 0, 3}), {}, crash, 1.125f},
      {"inside a row, crash into the nearest block",
       0.1f,
       Row(0.5f, {3, 3, 0, 3, 3}),
       {},
       crash,
       1.125f},
  };
  for (const Case& c : cases) {
    Tovani::LevelView level;
    level.cannon = {{c.cannonX, 0.0f}, {0.5f, 0.6f}};
    level.left = -2.8125f;
    level.right = 2.8125f;
    level.blocks = c.blocks;
    level.powerUps = c.powerUps;
    level.climbSpeed = 2.5f;
    level.sideSpeed = 6.0f;
    level.damagePerSecond = 5.0f;
    EXPECT_FLOAT_EQ(Tovani::ChooseTargetX(level, c.goal), c.target) << c.what;
  }
}

TEST(AutoplaySteeringTest, APlaceIsPassableWhenItsBlocksBreakBeforeTheCannonComes) {
  struct PassCase {
    std::string what;
    std::vector<BlockView> blocks;
    bool lookAhead;
    float x;
    bool passable;
  };
  const std::vector<PassCase> cases = {
      {"a weak block in time", Row(4.0f, {3, 3, 3, 1, 3}), false, 1.125f, true},
      {"too strong for the time left", Row(3.5f, {3, 3, 5, 1, 3}), false, 0.0f, false},
      {"a slide too long for the time left", Row(1.5f, {0, 9, 9, 9, 9}), false, -2.25f, false},
      {"nothing ahead", {}, false, 0.0f, true},
      {"inside a row, nothing left to choose", Row(0.5f, {9, 0, 0, 0, 9}), false, 0.0f, true},
      {"inside a row, looking ahead: the next row decides",
       Both(Row(0.5f, {9, 0, 0, 0, 9}), Row(2.0f, {9, 9, 9, 9, 9})), true, 0.0f, false},
  };
  for (const PassCase& c : cases) {
    Tovani::LevelView level;
    level.cannon = {{0.0f, 0.0f}, {0.5f, 0.6f}};
    level.left = -2.8125f;
    level.right = 2.8125f;
    level.blocks = c.blocks;
    level.damagePerSecond = 5.0f;
    level.lookAhead = c.lookAhead;
    EXPECT_EQ(Tovani::Passable(level, c.x), c.passable) << c.what;
  }
}

TEST(AutoplayTest, PlayTimeIsSeededBetweenTenAndSixtySeconds) {
  std::set<float> seen;
  for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1000u}) {
    const float seconds = Tovani::Autoplay(seed).PlaySeconds();
    EXPECT_GE(seconds, Tovani::Autoplay::kShortestPlay);
    EXPECT_LE(seconds, Tovani::Autoplay::kLongestPlay);
    EXPECT_EQ(Tovani::Autoplay(seed).PlaySeconds(), seconds) << "the same seed, the same time";
    seen.insert(seconds);
  }
  EXPECT_EQ(seen.size(), 5u) << "seeds choose different times";
}

}  // namespace
