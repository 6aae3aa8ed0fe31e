// Triggers that ignore their own layer (balls) are kept out of Box2D's pair finding and tested
// directly: they must begin contacts exactly when any other trigger would, in a fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

// A kinematic ball; a crowd member when `crowd`.
Thing Ball(std::string name, bool crowd, Vec2 position = {}, Vec2 velocity = {}) {
  // A ball joins the crowd by ignoring layer 1, the layer it is on itself. With an empty ignore
  // list the same ball is an ordinary trigger, so the two variants differ in nothing else.
  return {.name = std::move(name),
          .body = Body::Kinematic,
          .trigger = true,
          .shape = Shape::Circle,
          .position = position,
          .velocity = velocity,
          .radius = 0.25f,
          .layer = 1,
          .ignoreLayers = crowd ? std::vector<int>{1} : std::vector<int>{}};
}

// The step (1-based) at which the ball first hears the box, or 0.
struct Approach {
  std::string name;
  Thing box;
  Vec2 ballStart{};
  Vec2 ballVelocity{};
  Vec2 movedPerFrame{};  // the ball moved by code
  // Applied once, right after spawning; 1 leaves the object's scale untouched.
  float scaleAfterSpawn = 1.0f;
};

// Plays one approach in a scene of its own, so the member run and the ordinary run cannot
// influence each other. It searches the whole log after each step and returns at the first one
// that holds the ball's line; after 40 silent steps it gives 0.
int FirstHeardStep(const Approach& a, bool crowd) {
  PhysicsScene physics;
  physics.Spawn(a.box);
  Thing ball = Ball("ball", crowd, a.ballStart, a.ballVelocity);
  ball.movedPerFrame = a.movedPerFrame;
  SceneObject& object = physics.Spawn(ball);
  if (a.scaleAfterSpawn != 1.0f) {
    object.SetLocalScale({a.scaleAfterSpawn, a.scaleAfterSpawn, 1.0f});
  }
  for (int step = 1; step <= 40; ++step) {
    physics.Step();
    for (const std::string& line : physics.heard) {
      if (line == "ball<-box") return step;
    }
  }
  return 0;
}

class CrowdTiming : public testing::TestWithParam<Approach> {};

TEST_P(CrowdTiming, AMemberHearsAtTheStepAnyOtherTriggerWould) {
  // The ordinary trigger sets the expected step, so no step number is written down here. Without
  // the check for more than 0, a box that neither ball reaches would pass as 0 equal to 0.
  const int asBox2DPair = FirstHeardStep(GetParam(), false);
  ASSERT_GT(asBox2DPair, 0) << "the fixture must reach the box";
  EXPECT_EQ(FirstHeardStep(GetParam(), true), asBox2DPair);
}

const Thing kSolidBox{.name = "box", .position = {0.0f, 2.0f}};
const Thing kTriggerBox{.name = "box", .trigger = true, .position = {0.0f, 2.0f}};
const Thing kKinematicBox{
    .name = "box", .body = Body::Kinematic, .trigger = true, .position = {0.0f, 2.0f}};
const Thing kCircle{.name = "box", .shape = Shape::Circle, .position = {0.0f, 2.0f}};

// The speeds differ so that contact falls on different steps. In the corner case the ball moves 6
// * 0.02 = 0.12 a step, from x = -2 to 2.8 in 40 steps, its top at 1.3 + 0.25 = 1.55. The grown
// ball stays put: its radius goes from 0.25 to 0.625, which lifts its top from 1.15 to 1.525.
INSTANTIATE_TEST_SUITE_P(
    Physics, CrowdTiming,
    testing::Values(Approach{"ByVelocityIntoASolidBox", kSolidBox, {0.0f, 0.0f}, {0.0f, 3.0f}},
                    Approach{"ByVelocityIntoATrigger", kTriggerBox, {0.0f, 0.0f}, {0.0f, 7.0f}},
                    Approach{"ByVelocityIntoAKinematic", kKinematicBox, {0.0f, 0.0f}, {0.0f, 5.0f}},
                    Approach{"ByVelocityIntoACircle", kCircle, {0.3f, 0.0f}, {0.0f, 4.0f}},
                    Approach{"SidewaysPastACorner", kSolidBox, {-2.0f, 1.3f}, {6.0f, 0.0f}},
                    Approach{"ByCode", kSolidBox, {0.0f, 0.0f}, {}, {0.0f, 0.07f}},
                    Approach{"GrownIntoReach", kSolidBox, {0.0f, 0.9f}, {}, {}, 2.5f}),
    [](const testing::TestParamInfo<Approach>& p) { return p.param.name; });

// A line reads listener<-other. Both boxes overlap the ball from the start but have no body, so
// they add no lines about each other. The exact vector is compared, since the order itself is what
// is tested.
TEST(Crowd, ABoxHearsFirstAndTheNewestOtherColliderFirst) {
  PhysicsScene physics;
  physics.Spawn({.name = "old", .trigger = true, .position = {-0.3f, 0.0f}});
  physics.Spawn({.name = "new", .position = {0.3f, 0.0f}});
  physics.Spawn(Ball("ball", true));
  physics.Step(2);
  EXPECT_EQ(physics.heard,
            (std::vector<std::string>{"new<-ball", "ball<-new", "old<-ball", "ball<-old"}));
}

// The balls overlap as well, 0.4 apart with radii of 0.25, but share an ignored layer and stay
// silent. Spawn order alone puts a's pair before b's.
TEST(Crowd, OlderMembersAreHeardFirst) {
  PhysicsScene physics;
  physics.Spawn(Ball("a", true, {-0.2f, 0.0f}));
  physics.Spawn(Ball("b", true, {0.2f, 0.0f}));
  physics.Spawn({.name = "box"});
  physics.Step(2);
  EXPECT_EQ(physics.heard, (std::vector<std::string>{"box<-a", "a<-box", "box<-b", "b<-box"}));
}

// All three balls overlap. Only the pairs that cross from layer 1 to layer 2 are heard, and in
// each the older ball hears first.
TEST(Crowd, MembersMeetMembersOfOtherLayersOnly) {
  PhysicsScene physics;
  physics.Spawn(Ball("a", true));
  physics.Spawn(Ball("same", true, {0.1f, 0.0f}));
  Thing other = Ball("other", true, {-0.1f, 0.0f});
  other.layer = 2;
  other.ignoreLayers = {2};
  physics.Spawn(other);
  physics.Step(2);
  EXPECT_EQ(physics.heard,
            (std::vector<std::string>{"a<-other", "other<-a", "same<-other", "other<-same"}));
}

// All three things overlap, yet still and wall both lack a body and so make no pair. The mover's
// kinematic body is what lets the bodyless member be heard.
TEST(Crowd, ABodylessMemberMeetsBodiesOnly) {
  PhysicsScene physics;
  Thing still = Ball("still", true);
  still.body = Body::None;
  physics.Spawn(still);
  physics.Spawn({.name = "wall"});
  physics.Spawn({.name = "mover", .body = Body::Kinematic, .position = {0.3f, 0.0f}});
  physics.Step(2);
  EXPECT_EQ(physics.heard, (std::vector<std::string>{"mover<-still", "still<-mover"}));
}

TEST(Crowd, JoiningOrLeavingItIsNoNewBeginButComingBackIs) {
  PhysicsScene physics;
  SceneObject& ball = physics.Spawn(Ball("ball", true));
  physics.Spawn({.name = "block"});
  Thing peer = Ball("peer", false, {0.2f, 0.0f});  // a trigger on another layer, no member
  peer.layer = 3;
  physics.Spawn(peer);
  physics.Step(2);
  // Three overlapping pairs, each heard from both sides, make six lines. Their order is left out
  // of this test, hence the sorting on both sides of the comparisons.
  const std::vector<std::string> once{"block<-ball", "ball<-block", "peer<-ball",
                                      "ball<-peer",  "block<-peer", "peer<-block"};
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  ASSERT_EQ(sorted(physics.heard), sorted(once));

  auto& collider = *ball.GetComponent<Collider2D>();
  // The layer stays 1 and only the ignore list changes, so what the ball may meet here is the same
  // before and after; just the way its pairs are found differs.
  collider.SetLayers(1, {});  // leaves the crowd
  physics.Step(2);
  collider.SetLayers(1, {1});  // back in
  physics.Step(2);
  EXPECT_EQ(sorted(physics.heard), sorted(once)) << "the overlaps went on all along";

  // A solid kinematic collider keeps only its pairs with triggers: the block's ends, and
  // begins again when the ball is a trigger (a member) once more.
  collider.SetTrigger(false);
  physics.Step(2);
  collider.SetTrigger(true);
  physics.Step(2);
  // Only the block's pair is added again: peer is a trigger itself, so its overlap with the ball
  // lasted while the ball was solid.
  std::vector<std::string> expected = once;
  expected.insert(expected.end(), {"block<-ball", "ball<-block"});
  EXPECT_EQ(sorted(physics.heard), sorted(expected));

  collider.SetEnabled(false);
  // This step runs while the collider is off, so its pairs are really over before it returns. Both
  // of the ball's pairs then begin anew, bringing the log to 6 + 2 + 4 = 12 lines; the pair of
  // block and peer was never interrupted.
  physics.Step();
  collider.SetEnabled(true);
  physics.Step(2);
  expected.insert(expected.end(), {"block<-ball", "ball<-block", "peer<-ball", "ball<-peer"});
  EXPECT_EQ(sorted(physics.heard), sorted(expected)) << "a collider that comes back begins again";
}

}  // namespace
}  // namespace eng::test
