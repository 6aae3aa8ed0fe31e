// The human models' eye and key hand: what a person sees reaches the hand a reaction later and
// a little off, read roughly; a lane is kept while it looks passable and a change of mind comes
// late; now and then a new row makes them hesitate; the keys are held while far and tapped, as
// new presses, when near.
#include "src/autoplay/human_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Tovani::HumanEye;
using Tovani::KeyHand;

constexpr double kFrame = 1.0 / 60.0;

TEST(HumanEye, ALookReachesTheHandAReactionLaterAndALittleOff) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    HumanEye eye(seed);
    // The first look, at 0, chooses 2 units right; until it reaches the hand the cannon holds.
    double reached = -1.0;
    float aimed = 0.0f;
    for (double t = 0.0; t < 1.0 && reached < 0.0; t += kFrame) {
      aimed = eye.Follow(t, 0.0f, 2.0f);
      if (aimed != 0.0f) reached = t;
    }
    EXPECT_GE(reached, HumanEye::kShortestReaction - kFrame);
    EXPECT_LE(reached, HumanEye::kLongestReaction + kFrame);
    EXPECT_NEAR(aimed, 2.0f, 3.0f * HumanEye::kAimSpread) << "a long move is off by its spread";
  }
}

TEST(HumanEye, StayingPutIsExactAndASmallCorrectionIsFine) {
  HumanEye eye(4);
  std::vector<float> held, corrected;
  for (double t = 0.0; t < 5.0; t += kFrame) held.push_back(eye.Follow(t, 1.0f, 1.01f));
  for (const float x : held) ASSERT_EQ(x, 1.0f) << "a finger that stays put does not steer";
  HumanEye fine(5);
  for (double t = 0.0; t < 5.0; t += kFrame) {
    EXPECT_NEAR(fine.Follow(t, 0.0f, 0.1f), 0.1f, 0.1f)
        << "a 0.1-unit correction is off by a tenth of the spread at most three times over";
  }
}

TEST(HumanEye, KeepsALaneThatStillLooksPassableAndChangesItsMindLate) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    HumanEye eye(seed);
    double t = 0.0;
    // The first look chooses a lane 1 unit right; it reaches the hand.
    eye.Decide(t, 0.0f, 1.0f, false);
    for (; t < 1.0; t += kFrame) eye.Target(t, 0.0f);
    const float lane = eye.Target(t, 0.0f);
    // Another place looks better, but the lane still looks passable: it is kept.
    for (; t < 3.0; t += kFrame) {
      if (eye.Looks(t)) eye.Decide(t, lane, -1.0f, true);
      ASSERT_EQ(eye.Target(t, lane), lane);
    }
    // The lane looks blocked now: the other place reaches the hand a reaction and a second
    // thought later.
    while (!eye.Looks(t)) t += kFrame;
    const double decided = t;
    eye.Decide(t, lane, -1.0f, false);
    while (eye.Target(t, lane) == lane) t += kFrame;
    EXPECT_GE(t - decided, HumanEye::kShortestReaction + HumanEye::kShortestSecondThought - kFrame);
    EXPECT_LE(t - decided, HumanEye::kLongestReaction + HumanEye::kLongestSecondThought + kFrame);
    EXPECT_NEAR(eye.Target(t, lane), -1.0f, 3.0f * HumanEye::kAimSpread);
  }
}

TEST(HumanEye, ReadsNumbersRoughly) {
  HumanEye eye(9);
  for (const int hp : {1, 4, 20, 300}) {
    SCOPED_TRACE(hp);
    int exact = 0, withinTwice = 0, under = 0;
    constexpr int kReads = 2000;
    for (int i = 0; i < kReads; ++i) {
      const int read = eye.ReadHp(hp);
      ASSERT_GE(read, 1) << "a block on the screen is never read as broken";
      exact += read == hp;
      withinTwice += read * 2 >= hp && read <= hp * 2;
      under += read < hp;
    }
    if (hp >= 20) {
      EXPECT_LT(exact, kReads / 10) << "a big number is not read to the hit";
    }
    EXPECT_GT(withinTwice, kReads * 9 / 10) << "but big is big and small is small";
    EXPECT_LT(under, kReads * 6 / 10) << "as often under as over";
  }
  EXPECT_EQ(eye.ReadHp(0), 0) << "nothing there";
}

TEST(HumanEye, NowAndThenANewRowMakesThePlayerHesitate) {
  HumanEye eye(11);
  int hesitations = 0;
  constexpr int kRows = 2000;
  double t = 0.0;
  for (int row = 0; row < kRows; ++row) {
    while (!eye.Looks(t)) t += kFrame;
    eye.RowArrives(t);
    if (eye.Looks(t)) continue;
    ++hesitations;
    const double from = t;
    while (!eye.Looks(t)) t += kFrame;
    EXPECT_GE(t - from, HumanEye::kShortestHesitation - kFrame);
    EXPECT_LE(t - from, HumanEye::kLongestHesitation + kFrame);
  }
  EXPECT_NEAR(static_cast<double>(hesitations) / kRows, HumanEye::kHesitateChance, 0.04);
}

// The axis a key hand gives each frame while the cannon stays `error` units off.
std::vector<float> Axes(KeyHand& hand, double from, int frames, float error) {
  std::vector<float> axes;
  for (int i = 0; i < frames; ++i) axes.push_back(hand.Axis(from + i * kFrame, error));
  return axes;
}

TEST(KeyHand, HoldsWhileFarTapsWhenNearLetsGoWhenThere) {
  KeyHand hand;
  for (const float axis : Axes(hand, 0.0, 10, -1.0f)) EXPECT_EQ(axis, -1.0f) << "held left";
  // Near now: it lets go and looks before the first tap, so the tap is a fresh press; then
  // taps of kTapSeconds, each after a pause of kTapPause.
  const std::vector<float> near = Axes(hand, 10 * kFrame, 40, 0.1f);
  std::vector<int> pressStarts, pressLengths;
  for (std::size_t i = 0; i < near.size(); ++i) {
    EXPECT_GE(near[i], 0.0f) << "toward the target";
    if (near[i] > 0.0f && (i == 0 || near[i - 1] == 0.0f)) {
      pressStarts.push_back(static_cast<int>(i));
      pressLengths.push_back(0);
    }
    if (near[i] > 0.0f) ++pressLengths.back();
  }
  ASSERT_GE(pressStarts.size(), 2u);
  EXPECT_NEAR(pressStarts[0] * kFrame, KeyHand::kTapPause, 1.5 * kFrame);
  EXPECT_NEAR(pressLengths[0] * kFrame, KeyHand::kTapSeconds, 1.5 * kFrame);
  EXPECT_NEAR((pressStarts[1] - pressStarts[0]) * kFrame, KeyHand::kTapSeconds + KeyHand::kTapPause,
              1.5 * kFrame);
  for (const float axis : Axes(hand, 60 * kFrame, 30, 0.01f)) EXPECT_EQ(axis, 0.0f) << "there";
}

}  // namespace
