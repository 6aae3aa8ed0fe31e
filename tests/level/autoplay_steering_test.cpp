// The bot's choice of where to steer, on small hand-made levels (view -2.8125 .. 2.8125, rows of
// five 1.125-unit blocks whose columns are centred at -2.25, -1.125, 0, 1.125 and 2.25).
#include "src/level/autoplay_steering.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Tovani::BlockView;
using Tovani::SteerGoal;

constexpr float kSize = 1.125f;
constexpr float kColumns[] = {-2.25f, -1.125f, 0.0f, 1.125f, 2.25f};

// A row at height y; hp 0 leaves the column empty (a broken block).
std::vector<BlockView> Row(float y, std::vector<int> hp) {
  std::vector<BlockView> row;
  for (std::size_t j = 0; j < hp.size(); ++j) {
    if (hp[j] > 0) row.push_back({{kColumns[j], y}, kSize, hp[j]});
  }
  return row;
}

struct Case {
  std::string what;
  float cannonX;
  std::vector<BlockView> blocks;
  std::vector<eng::Vec2> powerUps;
  SteerGoal goal;
  float target;
};

TEST(AutoplaySteeringTest, ChoosesGapsWeakBlocksPowerUpsAndFinallyABlock) {
  auto two = Row(-2.0f, {9, 9, 0, 9, 9});  // already passed: its top is below the cannon
  auto ahead = Row(3.0f, {3, 3, 3, 3, 3});
  two.insert(two.end(), ahead.begin(), ahead.end());
  const std::vector<Case> cases = {
      {"a weak block straight ahead",
       0.0f,
       Row(3.0f, {3, 3, 1, 3, 3}),
       {},
       SteerGoal::Survive,
       0.0f},
      {"a gap two columns away beats a strong block",
       0.0f,
       Row(3.0f, {0, 3, 3, 3, 3}),
       {},
       SteerGoal::Survive,
       -2.25f},
      {"a weak neighbour beats a strong block",
       0.0f,
       Row(3.0f, {3, 3, 3, 1, 3}),
       {},
       SteerGoal::Survive,
       1.125f},
      {"equal blocks: stay", 0.1f, Row(3.0f, {2, 2, 2, 2, 2}), {}, SteerGoal::Survive, 0.0f},
      {"rows already passed do not count", 0.0f, two, {}, SteerGoal::Survive, 0.0f},
      {"inside a row, hold the line",
       0.2f,
       Row(0.5f, {3, 0, 0, 0, 3}),
       {},
       SteerGoal::Survive,
       0.2f},
      {"inside a row, crash into the nearest block",
       0.1f,
       Row(0.5f, {3, 3, 0, 3, 3}),
       {},
       SteerGoal::Crash,
       1.125f},
      {"crashing, come through a gap first",
       0.0f,
       Row(3.0f, {3, 3, 3, 0, 3}),
       {},
       SteerGoal::Crash,
       1.125f},
      {"a power-up before a distant row",
       0.0f,
       Row(5.0f, {3, 3, 1, 3, 3}),
       {{1.5f, 2.0f}},
       SteerGoal::Survive,
       1.5f},
      {"no room for the power-up",
       0.0f,
       Row(2.0f, {3, 3, 1, 3, 3}),
       {{1.5f, 1.0f}},
       SteerGoal::Survive,
       0.0f},
      {"a power-up behind is ignored",
       0.0f,
       Row(5.0f, {3, 3, 1, 3, 3}),
       {{1.5f, -1.0f}},
       SteerGoal::Survive,
       0.0f},
      {"crashing skips power-ups",
       0.0f,
       Row(5.0f, {3, 3, 1, 3, 3}),
       {{1.5f, 2.0f}},
       SteerGoal::Crash,
       0.0f},
      {"nothing ahead: stay", 0.7f, {}, {}, SteerGoal::Survive, 0.7f},
  };
  for (const Case& c : cases) {
    const Tovani::LevelView level{
        {{c.cannonX, 0.0f}, {0.5f, 0.6f}}, -2.8125f, 2.8125f, c.blocks, c.powerUps};
    EXPECT_FLOAT_EQ(Tovani::ChooseTargetX(level, c.goal), c.target) << c.what;
  }
}

}  // namespace
