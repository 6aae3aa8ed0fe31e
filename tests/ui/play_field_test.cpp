// The play field in windows of every shape: where it lies, and how pointers map through it.
#include "engine/core/play_field.h"

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

constexpr Vec2 kPortrait{9.0f, 16.0f};

struct WindowCase {
  const char* name;
  Vec2 window;
  Vec2 origin;  // expected field
  Vec2 size;
};

const WindowCase kWindows[] = {
    {"phone portrait", {540, 960}, {0, 0}, {540, 960}},
    {"full HD landscape", {1920, 1080}, {658, 4}, {603, 1072}},
    {"laptop landscape", {1366, 768}, {467, 0}, {432, 768}},
    {"wide landscape", {1600, 900}, {548, 2}, {504, 896}},
    {"tall and thin", {300, 1200}, {1, 336}, {297, 528}},
    {"tiny", {300, 400}, {37, 0}, {225, 400}},
    {"odd pixels", {541, 961}, {0, 0}, {540, 960}},
};

TEST(PlayField, LargestCentredNineBySixteenInEveryWindow) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const PlayField field = PlayField::Fit(c.window, kPortrait);
    EXPECT_EQ(field.origin, c.origin);
    EXPECT_EQ(field.size, c.size);
    // Exactly the design's shape, so the view is as wide in world units in every window.
    EXPECT_EQ(field.size.x * kPortrait.y, field.size.y * kPortrait.x);
    EXPECT_FLOAT_EQ(10.0f / field.size.y * field.size.x, 5.625f);
    EXPECT_LE(field.origin.x + field.size.x, c.window.x);
    EXPECT_LE(field.origin.y + field.size.y, c.window.y);
  }
}

TEST(PlayField, EdgeCasesOfTheFit) {
  EXPECT_TRUE(PlayField::Fit({8, 100}, kPortrait).Empty());  // narrower than one step
  EXPECT_TRUE(PlayField::Fit({0, 0}, kPortrait).Empty());
  const PlayField whole = PlayField::Fit({200, 400}, {0, 0});  // no aspect: the whole window
  EXPECT_EQ(whole.origin, (Vec2{0, 0}));
  EXPECT_EQ(whole.size, (Vec2{200, 400}));
}

// A canvas of the real game's reference size, covered by one button-sized listener, with the
// platform telling the UI where the field lies in the window.
class FieldPointers : public UiTest {
 protected:
  FieldPointers() { engine.SetService<Platform>(&platform); }
  Platform platform;
};

TEST_F(FieldPointers, PointersMapThroughTheFieldAndTheBorderHitsNothing) {
  SceneObject& canvas = MakeCanvas("Canvas");
  Panel("Whole", canvas, 0, 0, 1080, 1920).AddComponent<PointerLog>(&log);
  SceneObject& corner = Panel("Corner", canvas, 0, 0, 108, 192);  // the top left tenth
  corner.AddComponent<PointerLog>(&log);
  Wake();
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const PlayField field = PlayField::Fit(c.window, kPortrait);
    platform.SetField(field);
    auto tap = [&](Vec2 at) {
      log.clear();
      Press(at);
      Release(at);
      Frame();
      return log;
    };
    // The field's own top left pixel is the corner element's, in field pixels.
    EXPECT_EQ(tap(field.origin + Vec2{1, 1}),
              (std::vector<std::string>{"Corner down 1,1", "Corner up 1,1"}));
    // Just inside the field's bottom right: the whole-canvas element.
    const Vec2 far = field.origin + field.size - Vec2{2, 2};
    const std::string farText = Point(field.size - Vec2{2, 2});
    EXPECT_EQ(tap(far), (std::vector<std::string>{"Whole down " + farText, "Whole up " + farText}));
    // The border on every side of a landscape or tall window hits nothing.
    if (field.origin.x > 0.0f) {
      EXPECT_TRUE(tap({field.origin.x - 1, c.window.y * 0.5f}).empty());
      EXPECT_TRUE(tap({field.origin.x + field.size.x, c.window.y * 0.5f}).empty());
    }
    if (field.origin.y > 0.0f) {
      EXPECT_TRUE(tap({c.window.x * 0.5f, field.origin.y - 1}).empty());
    }
    // What tools tap by name lies where the pointer finds it: in window pixels.
    const std::optional<ScreenRect> rect = ui.ScreenRectOf(corner);
    ASSERT_TRUE(rect);
    EXPECT_TRUE(RectNear(
        *rect, {field.origin.x, field.origin.y, field.size.x / 10.0f, field.size.y / 10.0f}));
  }
}

TEST_F(FieldPointers, ADragAcrossTheSameShareOfTheFieldMovesTheSameInAnyWindow) {
  SceneObject& canvas = MakeCanvas("Canvas");
  Panel("Whole", canvas, 0, 0, 1080, 1920).AddComponent<PointerLog>(&log);
  Wake();
  ui.SetDragReferenceWidth(540.0f);
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const PlayField field = PlayField::Fit(c.window, kPortrait);
    platform.SetField(field);
    const Vec2 from = field.origin + field.size * 0.5f;
    log.clear();
    Press(from);
    MoveTo(from + Vec2{field.size.x * 0.1f, 0.0f});  // a tenth of the field to the right
    Release(from + Vec2{field.size.x * 0.1f, 0.0f});
    Frame();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "Whole drag 54,0") << "in pixels of a 540-wide field";
  }
}

}  // namespace
}  // namespace eng::test
