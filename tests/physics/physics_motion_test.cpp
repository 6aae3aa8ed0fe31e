// How bodies move: kinematic velocity, gravity, and transforms moved by code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

struct KinematicCase {
  std::string name;
  bool turnedKinematicLater;  // built dynamic, switched once its body exists
};

class KinematicVelocity : public testing::TestWithParam<KinematicCase> {};

TEST_P(KinematicVelocity, StaysConstantThroughGravityAndSolidBodies) {
  PhysicsScene physics;
  // At 0.02 s a step, 50 steps make one second, so the mover ends at (3, 4), right on the block.
  // The box at (1.5, 2) lies halfway along the path.
  const Vec2 velocity{3.0f, 4.0f};
  SceneObject& mover =
      physics.Spawn({.name = "mover",
                     .body = GetParam().turnedKinematicLater ? Body::Dynamic : Body::Kinematic,
                     .shape = Shape::Circle,
                     .velocity = velocity,
                     .gravityScale = 1.0f,
                     .radius = 0.25f});
  auto& body = *mover.GetComponent<Rigidbody2D>();
  // The switch comes before the first step, so no gravity has acted yet and both cases expect the
  // same motion.
  if (GetParam().turnedKinematicLater) body.SetBodyType(Rigidbody2D::BodyType::Kinematic);
  // Solid things in its way, one of them a free dynamic box.
  SceneObject& box =
      physics.Spawn({.name = "box", .body = Body::Dynamic, .position = {1.5f, 2.0f}});
  physics.Spawn({.name = "block", .position = {3.0f, 4.0f}});

  for (int step = 1; step <= 50; ++step) {
    physics.Step();
    // Checked after each step, so a failure names the step at which something first changed the
    // speed, which the end position alone would not tell.
    ASSERT_FLOAT_EQ(body.Velocity().x, velocity.x) << "step " << step;
    ASSERT_FLOAT_EQ(body.Velocity().y, velocity.y) << "step " << step;
  }
  EXPECT_NEAR(mover.Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(mover.Position().y, 4.0f, 1e-3f);
  EXPECT_EQ(box.Position(), (Vec3{1.5f, 2.0f, 0.0f})) << "a kinematic body pushes nothing";
  // None of the things is a trigger, so passing through them leaves no lines.
  EXPECT_TRUE(physics.heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, KinematicVelocity,
                         testing::Values(KinematicCase{"KinematicFromTheStart", false},
                                         KinematicCase{"TurnedKinematicLater", true}),
                         [](const testing::TestParamInfo<KinematicCase>& p) {
                           return p.param.name;
                         });

struct GravityCase {
  std::string name;
  float gravityScale;
  bool setOnceTheBodyExists;
};

class GravityScale : public testing::TestWithParam<GravityCase> {};

// Measures one fall two ways, by distance and by final speed. When the scale is set late, the body
// is spawned with 1 and changed before the first step, so the whole fall still runs at the tested
// scale.
TEST_P(GravityScale, ScalesTheFallOfADynamicBody) {
  const GravityCase& c = GetParam();
  PhysicsScene physics;
  SceneObject& object =
      physics.Spawn({.name = "body",
                     .body = Body::Dynamic,
                     .position = {0.0f, 10.0f},
                     .gravityScale = c.setOnceTheBodyExists ? 1.0f : c.gravityScale});
  auto& body = *object.GetComponent<Rigidbody2D>();
  if (c.setOnceTheBodyExists) body.SetGravityScale(c.gravityScale);
  const int steps = 50;
  physics.Step(steps);
  // Box2D integrates velocity first, then position: n steps fall g dt^2 n(n+1)/2.
  const float g = 9.81f * c.gravityScale;
  const float dt = Time::kFixedDeltaTime;
  // With scale 1 and dt 0.02, 50 steps fall 9.81 * 0.0004 * 1275 = 5.003 units and end at a speed
  // of -9.81. At scale 0.5 both values halve, and at 0 both stay zero.
  EXPECT_NEAR(10.0f - object.Position().y, g * dt * dt * steps * (steps + 1) / 2.0f, 1e-2f);
  EXPECT_NEAR(body.Velocity().y, -g * dt * steps, 1e-3f);
  EXPECT_EQ(object.Position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, GravityScale,
                         testing::Values(GravityCase{"ZeroStaysPut", 0.0f, false},
                                         GravityCase{"OneFalls", 1.0f, false},
                                         GravityCase{"HalfSetOnceTheBodyExists", 0.5f, true}),
                         [](const testing::TestParamInfo<GravityCase>& p) { return p.param.name; });

struct TeleportCase {
  std::string name;
  Thing mover;  // starts far away and is put onto `target` by code
  Thing target;
};

class MovedByCode : public testing::TestWithParam<TeleportCase> {};

// Puts one thing onto another by setting its transform and allows a single step for the contact to
// be heard, so a position that reached Box2D a step late would fail.
TEST_P(MovedByCode, IsWhereBox2DSeesItInTheNextStep) {
  const TeleportCase& c = GetParam();
  PhysicsScene physics;
  SceneObject& mover = physics.Spawn(c.mover);
  physics.Spawn(c.target);
  physics.Step(30);  // long enough for Box2D to put a resting body to sleep, were it allowed
  // The pair has to be silent before the jump, or the lines counted below might come from an
  // earlier contact.
  ASSERT_TRUE(physics.heard.empty());

  mover.SetPosition({c.target.position.x, c.target.position.y, 0.0f});
  physics.Step();
  const std::string m = c.mover.name;
  const std::string t = c.target.name;
  // The order of the two lines is left open. A size of 2 together with finding each direction
  // means there is one line per side and nothing else.
  EXPECT_EQ(physics.heard.size(), 2u);
  EXPECT_NE(std::find(physics.heard.begin(), physics.heard.end(), m + "<-" + t),
            physics.heard.end());
  EXPECT_NE(std::find(physics.heard.begin(), physics.heard.end(), t + "<-" + m),
            physics.heard.end());
}

// The cases vary which side has the body: a kinematic body put onto a bodyless block, a bodyless
// block put onto a kinematic ball, and a dynamic body put onto a bodyless trigger. Each mover
// starts 10 units off along x, well clear of its target.
INSTANTIATE_TEST_SUITE_P(
    Physics, MovedByCode,
    testing::Values(
        TeleportCase{"KinematicSinkOntoABodylessBlock",
                     {.name = "sink",
                      .body = Body::Kinematic,
                      .trigger = true,
                      .position = {10.0f, 0.0f},
                      .size = {4.0f, 0.5f}},
                     {.name = "block", .position = {0.0f, 3.0f}}},
        TeleportCase{"BodylessBlockOntoAKinematicBall",
                     {.name = "block", .position = {10.0f, 0.0f}},
                     {.name = "ball",
                      .body = Body::Kinematic,
                      .trigger = true,
                      .shape = Shape::Circle,
                      .position = {0.0f, 3.0f},
                      .radius = 0.25f}},
        TeleportCase{
            "DynamicCannonOntoABodylessPickup",
            {.name = "cannon", .body = Body::Dynamic, .position = {10.0f, 0.0f}},
            {.name = "pickup", .trigger = true, .shape = Shape::Circle, .position = {0.0f, 3.0f}}}),
    [](const testing::TestParamInfo<TeleportCase>& p) { return p.param.name; });

TEST(MovedByCode, ADynamicBodyKeepsTheVelocityPhysicsGaveIt) {
  PhysicsScene physics;
  SceneObject& object =
      physics.Spawn({.name = "cannon", .body = Body::Dynamic, .velocity = {1.0f, 0.0f}});
  // Lets the simulation run first, so the velocity to be kept is one the world already works with.
  physics.Step(5);
  object.SetPosition({5.0f, 5.0f, 0.0f});
  physics.Step();
  // The jump must not be taken for motion. The step after it adds only the body's own 1 * 0.02, so
  // x ends at 5.02, and the velocity is still (1, 0).
  EXPECT_NEAR(object.Position().x, 5.0f + 1.0f * Time::kFixedDeltaTime, 1e-5f);
  EXPECT_NEAR(object.Position().y, 5.0f, 1e-5f);
  EXPECT_EQ(object.GetComponent<Rigidbody2D>()->Velocity(), (Vec2{1.0f, 0.0f}));
}

}  // namespace
}  // namespace eng::test
