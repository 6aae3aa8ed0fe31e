// Collider sizes follow the object's world scale, also when it changes after the fixture exists.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

struct RefitCase {
  std::string name;
  Shape shape;
  bool scaleTheParent;  // else the object's own scale
};

class Refit : public testing::TestWithParam<RefitCase> {};

TEST_P(Refit, AScaleChangeReachesTheFixture) {
  const RefitCase& c = GetParam();
  PhysicsScene physics;
  physics.Spawn({.name = "ball",
                 .body = Body::Kinematic,
                 .trigger = true,
                 .shape = Shape::Circle,
                 .radius = 0.25f});
  // Unscaled, the block (half size 0.5 around x = 2) is well clear of the ball.
  SceneObject& block = physics.Spawn({.name = "block",
                                      .shape = c.shape,
                                      .position = {2.0f, 0.0f},
                                      .size = {1.0f, 1.0f},
                                      .radius = 0.5f});
  SceneObject* scaled = &block;
  if (c.scaleTheParent) {
    scaled = &physics.GetScene().CreateObject("parent");
    scaled->SetPosition({2.0f, 0.0f, 0.0f});
    const std::array<SceneObject*, 1> batch{scaled};
    physics.GetScene().Awaken(batch);
    block.SetParent(scaled);
  }
  physics.Step(3);
  ASSERT_TRUE(physics.heard.empty());

  // Four times as large it reaches x = 0.
  scaled->SetLocalScale({4.0f, 4.0f, 1.0f});
  physics.Step(2);
  EXPECT_EQ(physics.heard.size(), 2u) << testing::PrintToString(physics.heard);
}

INSTANTIATE_TEST_SUITE_P(Physics, Refit,
                         testing::Values(RefitCase{"BoxScaled", Shape::Box, false},
                                         RefitCase{"CircleScaled", Shape::Circle, false},
                                         RefitCase{"BoxUnderAScaledParent", Shape::Box, true}),
                         [](const testing::TestParamInfo<RefitCase>& p) { return p.param.name; });

TEST(Refit, ASizeThatIsNotPositiveIsReportedAndKeptTiny) {
  log::CaptureLog capture;
  PhysicsScene physics;
  SceneObject& block = physics.Spawn({.name = "flat", .body = Body::Dynamic, .size = {0.0f, 1.0f}});
  EXPECT_TRUE(capture.Contains(spdlog::level::warn, "flat: BoxCollider2D size (0, 1)"))
      << testing::PrintToString(capture.Lines());
  physics.Step(3);  // a dynamic body needs a box with an area
  EXPECT_EQ(block.Position().y, 0.0f);
}

}  // namespace
}  // namespace eng::test
