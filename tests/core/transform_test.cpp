#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace eng {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Transform, ChildrenFollowTheirParentsPositionRotationAndScale) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalScale({2, 2, 1});
  child.SetLocalPosition({1, 0, 0});
  ExpectNear(child.Position(), {3, 2, 0});
  parent.SetLocalRotation(90.0f);
  ExpectNear(child.Position(), {1, 4, 0});
  child.SetPosition({0, 0, 0});
  ExpectNear(child.Position(), {0, 0, 0});
  ExpectNear(child.LocalPosition(), {-1, 0.5f, 0});
  EXPECT_EQ(child.LossyScale(), (Vec3{2, 2, 1}));

  // Detaching keeps the world position; the children list stays in order.
  SceneObject& second = scene.CreateObject("second", &parent);
  EXPECT_EQ(&parent.Child(1), &second);
  child.SetParent(nullptr);
  ExpectNear(child.Position(), {0, 0, 0});
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(&parent.Child(0), &second);
}

TEST(Transform, TranslateMovesAlongTheObjectsOwnAxes) {
  Engine engine;
  SceneObject& o = engine.GetScene().CreateObject("o");
  o.Translate({0, 2.5f, 0});
  ExpectNear(o.Position(), {0, 2.5f, 0});
  o.SetLocalRotation(-90.0f);
  o.Translate({0, 1, 0});
  ExpectNear(o.Position(), {1, 2.5f, 0});
}

TEST(Activity, ChildrenAreActiveInTheHierarchyOnlyWithAllTheirParents) {
  Engine engine;
  Scene& scene = engine.GetScene();
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b", &a);
  SceneObject& c = scene.CreateObject("c", &b);
  std::vector<SceneObject*> batch{&a, &b, &c};
  scene.Awaken(batch);
  EXPECT_TRUE(c.ActiveInHierarchy());
  a.SetActive(false);
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_FALSE(c.ActiveInHierarchy());
  b.SetActive(false);
  a.SetActive(true);
  EXPECT_FALSE(c.ActiveInHierarchy());
  b.SetActive(true);
  EXPECT_TRUE(c.ActiveInHierarchy());
}

}  // namespace
}  // namespace eng
