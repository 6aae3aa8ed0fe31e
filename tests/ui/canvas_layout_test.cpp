// Canvas scaling and rect resolution: where elements land on screens of other sizes and shapes.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

TEST(CanvasScaleTest, AveragesWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Vec2 reference{1080.0f, 1920.0f};
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},    {{540, 960}, 0.5f, 0.5f},
      {{2160, 3840}, 0.0f, 2.0f},    {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},
      {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f},   // sqrt(16/9 * 9/16)
      {{1080, 2400}, 1.0f, 1.25f},   {{1080, 2400}, 3.0f, 1.25f},  // match clamps to 1
      {{0, 1920}, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " match " << c.match);
    EXPECT_NEAR(CanvasScale(c.screen, reference, c.match), c.expected, 1e-4f);
  }
}

class CanvasLayoutTest : public UiTest {};

SceneObject& WithRect(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                      Vec2 size) {
  auto& rt = object.AddComponent<RectTransform>();
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  return object;
}

TEST_F(CanvasLayoutTest, ElementsFollowTheirAnchorsOnTwoScreens) {
  SceneObject& canvasObject = MakeCanvas("Canvas");
  Scene& scene = engine.GetScene();
  auto make = [&](const char* name, SceneObject& parent) -> SceneObject& {
    return scene.CreateObject(name, &parent);
  };
  std::map<std::string, SceneObject*> objects;
  // 200 x 80 units, 100 above the centre.
  objects["Centre"] = &WithRect(make("Centre", canvasObject), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {0, 100}, {200, 80});
  // Full width less 20 on each side, 150 high, 20 below the top.
  SceneObject& bar =
      WithRect(make("TopBar", canvasObject), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 150});
  objects["TopBar"] = &bar;
  // 100 x 50 in the bar's bottom right corner, inset by 10.
  objects["Corner"] = &WithRect(make("Corner", bar), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});
  // The Centre rect again, scaled 2 x 0.5 about its pivot; its child, 50 right of its centre,
  // is scaled with it.
  SceneObject& scaled = WithRect(make("Scaled", canvasObject), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 100}, {200, 80});
  scaled.SetLocalScale({2.0f, 0.5f, 1.0f});
  objects["Scaled"] = &scaled;
  objects["ScaledChild"] = &WithRect(make("ScaledChild", scaled), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {50, 0}, {20, 20});

  struct Case {
    Vec2 screen;
    float match;
    std::map<std::string, ScreenRect> expected;
  };
  const Case cases[] = {
      // Same shape, half the size: everything halves.
      {{540, 960},
       0.5f,
       {{"Centre", {220, 410, 100, 40}},
        {"TopBar", {10, 10, 520, 75}},
        {"Corner", {475, 55, 50, 25}},
        {"Scaled", {170, 420, 200, 20}},
        {"ScaledChild", {310, 427.5f, 20, 5}}}},
      // A taller screen matched on width: one unit a pixel, 480 more units of height.
      {{1080, 2400},
       0.0f,
       {{"Centre", {440, 1060, 200, 80}},
        {"TopBar", {20, 20, 1040, 150}},
        {"Corner", {950, 110, 100, 50}},
        {"Scaled", {340, 1080, 400, 40}},
        {"ScaledChild", {620, 1095, 40, 10}}}},
  };
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();
  for (const Case& c : cases) {
    canvas.SetMatch(c.match);
    for (const auto& [name, rect] : c.expected) {
      SCOPED_TRACE(testing::Message() << name << " on " << c.screen.x << " x " << c.screen.y);
      EXPECT_TRUE(
          RectNear(objects[name]->GetComponent<RectTransform>()->ScreenRectFor(c.screen), rect));
    }
  }
}

TEST_F(CanvasLayoutTest, ScreenRectOfFindsUiAndWorldObjects) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& button = Box("Button", canvas, 100, 200, 300, 120);
  SceneObject& hidden = Box("Hidden", canvas, 0, 0, 10, 10);
  SceneObject& camera = engine.GetScene().CreateObject("Camera");
  camera.AddComponent<Camera>();  // half height 5 units on the fallback 540 x 960 view
  SceneObject& ball = engine.GetScene().CreateObject("Ball");
  const Result<SpriteRef> sprite =
      LoadSprite(std::string(SKYVOLLEY_SOURCE_DIR) + "/content/art/ball.svg");
  ASSERT_TRUE(sprite) << sprite.Error().Message();
  ball.AddComponent<SpriteDisplay>().SetSprite(*sprite);
  ball.SetPosition({1.0f, 2.0f, 0.0f});
  ball.SetLocalScale({2.0f, 2.0f, 1.0f});
  Wake();
  SceneObject* world[] = {&camera, &ball};
  engine.GetScene().Awaken(world);
  hidden.SetActive(false);

  auto rect = ui.ScreenRectOf(button);
  ASSERT_TRUE(rect.has_value());
  EXPECT_TRUE(RectNear(*rect, {100, 200, 300, 120}));
  EXPECT_FALSE(ui.ScreenRectOf(hidden).has_value());
  // A 32 px sprite is 0.32 units, 0.64 scaled; the camera shows 96 px a unit.
  rect = ui.ScreenRectOf(ball);
  ASSERT_TRUE(rect.has_value());
  const float side = 0.64f * 96.0f;
  EXPECT_TRUE(RectNear(*rect, {270 + 96 - side / 2, 480 - 192 - side / 2, side, side}));
}

}  // namespace
}  // namespace eng::test
