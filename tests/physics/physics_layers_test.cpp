/*
 * Checks how collider layers decide who meets whom: colliders that ignore their shared layer stay
 * silent about each other but still meet the rest, and layer numbers out of range are replaced or
 * dropped. Both tests spawn overlapping things, set the layers before the first step, and then
 * read the log of heard contacts.
 */
#include <gtest/gtest.h>

#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

// Two balls and a block overlap; the balls share a layer that they ignore.
TEST(Layers, CollidersOnAnIgnoredLayerNeverMeetOthersStill) {
  PhysicsScene scene;
  SceneObject& a = scene.Spawn({.name = "a",
                                .body = Body::Kinematic,
                                .trigger = true,
                                .shape = Shape::Circle,
                                .radius = 0.3f});
  SceneObject& b = scene.Spawn({.name = "b",
                                .body = Body::Kinematic,
                                .trigger = true,
                                .shape = Shape::Circle,
                                .position = {0.1f, 0.0f},
                                .radius = 0.3f});
  // The balls are 0.1 apart with radii of 0.3, so only the ignored layer keeps them from meeting.
  for (SceneObject* ball : {&a, &b}) ball->GetComponent<Collider2D>()->SetLayers(1, {1});
  scene.Spawn({.name = "block", .position = {0.0f, 0.2f}});
  scene.Step(3);
  // The order of contacts is not under test here.
  std::sort(scene.heard.begin(), scene.heard.end());
  EXPECT_EQ(scene.heard,
            (std::vector<std::string>{"a<-block", "b<-block", "block<-a", "block<-b"}));
}

TEST(Layers, ALayerOutsideTheRangeIsLoggedAndTakenAsTheFirst) {
  PhysicsScene scene;
  SceneObject& a = scene.Spawn({.name = "a", .body = Body::Kinematic, .trigger = true});
  Collider2D& collider = *a.GetComponent<Collider2D>();
  collider.SetLayers(40, {-1, 2});
  EXPECT_EQ(collider.Layer(), 0);
  scene.Spawn({.name = "block", .position = {0.2f, 0.0f}});
  scene.Step(2);
  EXPECT_EQ(scene.heard.size(), 2u);  // the bad ignore entry was dropped, not taken as "all"
}

}  // namespace
}  // namespace eng::test
