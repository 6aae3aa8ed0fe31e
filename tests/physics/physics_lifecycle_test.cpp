// Bodies and fixtures follow their components: enabled, disabled, with or without a world.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

struct OrderCase {
  std::string name;
  // Components can be added in either order, so the collider may exist before the body it is to
  // ride on.
  bool rigidbodyFirst;
};

class RidingCollider : public testing::TestWithParam<OrderCase> {};

// Takes one ball through three states: riding on its body, left without it, and back on it. The
// log is never cleared, so the expected size is a running total: 2, still 2, then 4.
TEST_P(RidingCollider, RidesOnItsObjectsRigidbodyOnlyWhileThatIsEnabled) {
  PhysicsScene physics;
  SceneObject& ball = physics.GetScene().CreateObject("ball");
  ball.AddComponent<Ear>(&physics.heard);
  Rigidbody2D* body = nullptr;
  auto addBody = [&] {
    body = &ball.AddComponent<Rigidbody2D>();
    body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    body->SetVelocity({0.0f, 5.0f});
  };
  if (GetParam().rigidbodyFirst) addBody();
  ball.AddComponent<CircleCollider2D>().SetTrigger(true);
  if (!GetParam().rigidbodyFirst) addBody();
  const std::array<SceneObject*, 1> batch{&ball};
  // The ball is put together by hand instead of by Spawn, so it has to be awakened here, once all
  // its components are on it.
  physics.GetScene().Awaken(batch);
  physics.Spawn({.name = "block", .position = {0.0f, 2.0f}});

  physics.Step(12);  // the ball (radius 0.5) flies 1.2 units, into the block
  EXPECT_NEAR(ball.Position().y, 1.2f, 1e-3f);
  EXPECT_EQ(physics.heard.size(), 2u);

  // Without its body the collider is body-less: it stays put and cannot meet the block.
  body->SetEnabled(false);
  // With the body still at work these 5 steps would carry the ball another 5 * 0.02 * 5 = 0.5
  // units.
  physics.Step(5);
  EXPECT_NEAR(ball.Position().y, 1.2f, 1e-3f);
  // Moving the ball away and then onto the block makes a fresh overlap, which would be heard if
  // the collider still had a body.
  ball.SetPosition({0.0f, -3.0f, 0.0f});
  physics.Step(2);
  ball.SetPosition({0.0f, 2.0f, 0.0f});
  physics.Step(2);
  EXPECT_EQ(physics.heard.size(), 2u);

  // Back on its body it meets the block again.
  body->SetEnabled(true);
  // Stops the flight, or the ball would drift 0.1 units a step from where the test puts it. The
  // trip to -3 comes first so that the overlap at 2 is a new one.
  body->SetVelocity({});
  ball.SetPosition({0.0f, -3.0f, 0.0f});
  physics.Step(2);
  ball.SetPosition({0.0f, 2.0f, 0.0f});
  physics.Step(2);
  EXPECT_EQ(physics.heard.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Physics, RidingCollider,
                         testing::Values(OrderCase{"ColliderFirst", false},
                                         OrderCase{"RigidbodyFirst", true}),
                         [](const testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

TEST(PhysicsLifecycle, ADisabledColliderIsOutOfTheWorldUntilEnabledAgain) {
  PhysicsScene physics;
  SceneObject& ball = physics.Spawn({.name = "ball",
                                     .body = Body::Kinematic,
                                     .trigger = true,
                                     .shape = Shape::Circle,
                                     .radius = 0.25f});
  physics.Spawn({.name = "block", .position = {0.0f, 3.0f}});
  auto& collider = *ball.GetComponent<Collider2D>();
  collider.SetEnabled(false);
  // The ball is placed on the block while its collider is off, so enabling it is the only thing
  // left that can start the contact.
  ball.SetPosition({0.0f, 3.0f, 0.0f});
  physics.Step(3);
  EXPECT_TRUE(physics.heard.empty());
  collider.SetEnabled(true);
  physics.Step();
  EXPECT_EQ(physics.heard.size(), 2u);
}

// No PhysicsWorld is registered as a service here. The velocity set before awakening has to read
// back unchanged, though five fixed steps pass and move nothing.
TEST(PhysicsLifecycle, WithoutAWorldComponentsKeepTheirSettingsAndNothingMoves) {
  std::vector<std::string> heard;
  Engine engine;
  SceneObject& ball = engine.GetScene().CreateObject("ball");
  ball.AddComponent<Ear>(&heard);
  ball.AddComponent<BoxCollider2D>().SetTrigger(true);
  auto& body = ball.AddComponent<Rigidbody2D>();
  body.SetVelocity({1.0f, 2.0f});
  const std::array<SceneObject*, 1> batch{&ball};
  engine.GetScene().Awaken(batch);
  for (int i = 0; i < 5; ++i) engine.RunFrame(Time::kFixedDeltaTime);
  EXPECT_EQ(ball.Position(), (Vec3{}));
  EXPECT_EQ(body.Velocity(), (Vec2{1.0f, 2.0f}));
}

TEST(PhysicsLifecycle, AWorldGoneBeforeTheSceneLeavesItsComponentsDetached) {
  std::vector<std::string> heard;
  Engine engine;
  auto world = std::make_unique<PhysicsWorld>();
  engine.AddSystem(*world);
  engine.SetService<PhysicsWorld>(world.get());
  SceneObject& ball = engine.GetScene().CreateObject("ball");
  ball.AddComponent<CircleCollider2D>();
  auto& body = ball.AddComponent<Rigidbody2D>();
  const std::array<SceneObject*, 1> batch{&ball};
  engine.GetScene().Awaken(batch);
  for (int i = 0; i < 5; ++i) engine.RunFrame(Time::kFixedDeltaTime);
  const Vec2 falling = body.Velocity();
  // The velocity must differ from zero, or finding it unchanged after the world is gone would
  // prove nothing.
  ASSERT_LT(falling.y, 0.0f);

  // The engine was given the world twice, as a system and as a service. Both ties are cut before
  // the world is destroyed, so that no frame or lookup can reach it afterwards.
  engine.RemoveSystem(*world);
  engine.SetService<PhysicsWorld>(nullptr);
  world.reset();
  // With no world to ask, the component answers with the last velocity it had, and the setter
  // below has to work without a body behind it.
  EXPECT_EQ(body.Velocity(), falling);
  body.SetGravityScale(2.0f);
  engine.GetScene().DestroyNow(ball);  // its components leave a world that is no more
  EXPECT_EQ(engine.GetScene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace eng::test
