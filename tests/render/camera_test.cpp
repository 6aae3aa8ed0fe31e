// The camera's mapping between world and screen, and which camera is the main one, with no
// renderer (the fallback screen size).
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

// Each test builds its own engine and spawns cameras into its scene, keeping the component
// pointers to query them directly; one checks the mapping arithmetic, the other the choice of main
// camera as tags and active states change.
TEST(CameraMapping, WorldAndScreenMapBothWaysAroundTheCameraPosition) {
  Engine engine;
  Camera* camera = nullptr;
  Spawn(engine.GetScene(), "camera", {2, 10, -10},
        [&](SceneObject& o) { camera = &o.AddComponent<Camera>(); });
  // 540 x 960, half height 5: 96 px a unit.
  EXPECT_EQ(camera->ViewSize(), (Vec2{5.625f, 10.0f}));
  struct Case {
    Vec3 world;
    Vec2 screen;
  };
  // Screen y grows downwards: one unit right and up of the camera gives 270 + 96 = 366 and 480 -
  // 96 = 384. The last case is the view's bottom left corner, half of 5.625 left and 5 down.
  for (const Case& c : {Case{{2, 10, 0}, {270, 480}}, Case{{3, 11, 0}, {366, 384}},
                        Case{{2 - 2.8125f, 5, 0}, {0, 960}}}) {
    const Vec2 s = camera->WorldToScreen(c.world);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
    const Vec3 back = camera->ScreenToWorld(c.screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
  camera->SetFallbackScreenSize({1000, 500});
  camera->SetOrthographicSize(2.5f);
  EXPECT_EQ(camera->ViewSize(), (Vec2{10, 5}));
  // 500 px over 5 units is 100 px a unit, so one unit right of the centre is 500 + 100.
  EXPECT_FLOAT_EQ(camera->WorldToScreen({3, 10, 0}).x, 600.0f);
}

TEST(CameraMapping, MainPrefersAnActiveTaggedCameraThenTheFirstActiveOne) {
  Engine engine;
  Scene& scene = engine.GetScene();
  EXPECT_EQ(Camera::Main(scene), nullptr);
  auto add = [&](const char* name, const char* tag) {
    Camera* c = nullptr;
    Spawn(scene, name, {}, [&](SceneObject& o) {
      o.SetTag(tag);
      c = &o.AddComponent<Camera>();
    });
    return c;
  };
  Camera* first = add("first", "Untagged");
  Camera* second = add("second", "Untagged");
  EXPECT_EQ(Camera::Main(scene), first);
  Camera* tagged = add("tagged", "MainCamera");
  EXPECT_EQ(Camera::Main(scene), tagged);
  // A disabled component and an inactive object must each rule a camera out, which leaves only the
  // second.
  tagged->SetEnabled(false);
  first->Object().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), second);
}

}  // namespace
}  // namespace eng::test
