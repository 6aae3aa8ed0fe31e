// Who hears a contact, for every kind of pair the game puts together.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

struct PairCase {
  std::string name;
  Thing a;
  Thing b;
  std::vector<std::string> heard;  // sorted
  // The default is the lowest float, which every position passes; only the two pairs of solids set
  // a real bound, because their silent log cannot show whether they touched.
  float aEndsAtLeastAtY = std::numeric_limits<float>::lowest();
};

// Every pair starts apart; one side is driven through (or onto) the other within 40 steps.
const Thing kTriggerBall{.name = "ball",
                         .body = Body::Kinematic,
                         .trigger = true,
                         .shape = Shape::Circle,
                         .velocity = {0.0f, 5.0f},
                         .radius = 0.25f};
// Waits at y = 2 for the cannon that climbs towards it.
const Thing kRestingTriggerBall{.name = "ball",
                                .body = Body::Kinematic,
                                .trigger = true,
                                .shape = Shape::Circle,
                                .position = {0.0f, 2.0f},
                                .radius = 0.25f};
// Rises 5 * 0.02 = 0.1 a step and so reaches y = 4 after 40 steps. The bound of 3.9 in the table
// holds only if the block at y = 2 does not stop it.
const Thing kSolidBallFlyingUp{.name = "ball",
                               .body = Body::Kinematic,
                               .shape = Shape::Circle,
                               .velocity = {0.0f, 5.0f},
                               .radius = 0.25f};
// Comes to rest with its centre at 0.5 + 0.25 = 0.75 above the floor's middle, just over the bound
// of 0.7. Without the floor it would fall about 3.2 units in 40 steps, to y = -1.2.
const Thing kSolidBallFalling{.name = "ball",
                              .body = Body::Dynamic,
                              .shape = Shape::Circle,
                              .position = {0.0f, 2.0f},
                              .gravityScale = 1.0f,
                              .radius = 0.25f};
const Thing kSolidBlock{.name = "block", .position = {0.0f, 2.0f}};
const Thing kTriggerBlock{.name = "block", .trigger = true, .position = {0.0f, 2.0f}};
const Thing kFloor{.name = "block", .size = {4.0f, 1.0f}};
const Thing kTriggerPickup{
    .name = "pickup", .trigger = true, .shape = Shape::Circle, .position = {0.0f, 2.0f}};
// At 0.1 a frame it climbs 4 units in 40 frames, right through whatever waits at y = 2.
const Thing kClimbingPickup{.name = "pickup", .trigger = true, .movedPerFrame = {0.0f, 0.1f}};
const Thing kClimbingCannon{.name = "cannon", .body = Body::Dynamic, .movedPerFrame = {0.0f, 0.1f}};
// Climbs from y = -2 to 2 and so sweeps across y = 0, where its partners are.
const Thing kClimbingSink{.name = "sink",
                          .body = Body::Kinematic,
                          .trigger = true,
                          .position = {0.0f, -2.0f},
                          .movedPerFrame = {0.0f, 0.1f},
                          .size = {4.0f, 0.5f}};
// Drifts only 0.8 units sideways in 40 steps, so it is still above the sink, which reaches 2 units
// to either side, when that comes up.
const Thing kDriftingTriggerBall{.name = "ball",
                                 .body = Body::Kinematic,
                                 .trigger = true,
                                 .shape = Shape::Circle,
                                 .velocity = {1.0f, 0.0f},
                                 .radius = 0.25f};
const Thing kBlockInTheSinksWay{.name = "block"};

// The lines of each case must be listed in sorted order, since the test sorts only what was heard.
// An empty list means that the pair must stay silent.
const PairCase kPairs[] = {
    {"KinematicTriggerBallHitsBodylessSolidBlock",
     kTriggerBall,
     kSolidBlock,
     {"ball<-block", "block<-ball"}},
    {"DynamicSolidCannonMeetsBodylessTriggerPickup",
     kClimbingCannon,
     kTriggerPickup,
     {"cannon<-pickup", "pickup<-cannon"}},
    {"DynamicSolidCannonMeetsKinematicTriggerBall",
     kClimbingCannon,
     kRestingTriggerBall,
     {"ball<-cannon", "cannon<-ball"}},
    {"KinematicTriggerSinkMovedByCodeMeetsKinematicTriggerBall",
     kClimbingSink,
     kDriftingTriggerBall,
     {"ball<-sink", "sink<-ball"}},
    {"KinematicTriggerSinkMovedByCodeMeetsBodylessSolidBlock",
     kClimbingSink,
     kBlockInTheSinksWay,
     {"block<-sink", "sink<-block"}},
    {"BodylessTriggerNeverMeetsBodylessSolid", kClimbingPickup, kSolidBlock, {}},
    {"BodylessTriggersNeverMeet", kClimbingPickup, kTriggerBlock, {}},
    {"DynamicSolidLandsOnBodylessSolidUnheard", kSolidBallFalling, kFloor, {}, 0.7f},
    {"KinematicSolidPassesBodylessSolidUnheard", kSolidBallFlyingUp, kSolidBlock, {}, 3.9f},
};

class Pairing : public testing::TestWithParam<PairCase> {};

// Runs the full 40 steps instead of stopping at the first contact, so a contact reported twice
// would show up as extra lines. The position bound applies to the first thing of the pair, which
// is the one that moves.
TEST_P(Pairing, EachSideHearsTheOtherOnceOrNotAtAll) {
  const PairCase& c = GetParam();
  PhysicsScene physics;
  SceneObject& a = physics.Spawn(c.a);
  physics.Spawn(c.b);
  physics.Step(40);
  std::vector<std::string> heard = physics.heard;
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, c.heard);
  EXPECT_GE(a.Position().y, c.aEndsAtLeastAtY);
}

INSTANTIATE_TEST_SUITE_P(Physics, Pairing, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<PairCase>& p) { return p.param.name; });

}  // namespace
}  // namespace eng::test
