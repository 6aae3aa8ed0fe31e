// Reading sprite sizes from files, the sprite cache, and the errors a bad file gives.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_display.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

TEST(SpriteFile, SizeComesFromTheFileItself) {
  struct Case {
    const char* file;
    Vec2 pixels;
  };
  for (const Case& c : {Case{"white_square.svg", {100, 100}}, Case{"red_wide.svg", {200, 100}},
                        Case{"viewbox_only.svg", {50, 25}}, Case{"green_4x2.png", {4, 2}},
                        Case{"stroke_first.svg", {30, 40}}}) {
    SCOPED_TRACE(c.file);
    const Result<SpriteRef> sprite = LoadSprite(RenderFixture(c.file));
    ASSERT_TRUE(sprite) << sprite.Error().Message();
    EXPECT_EQ((*sprite)->pixelSize, c.pixels);
    EXPECT_EQ((*sprite)->WorldSize(), c.pixels * 0.01f);
  }
}

TEST(SpriteFile, UnreadableFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  for (const Case& c :
       {Case{"missing.svg", "no such file"}, Case{"white_square.bmp", "not an .svg or .png file"},
        Case{"no_size.svg", "declares no width and height"},
        Case{"percent_size.svg", "are not pixel lengths"}, Case{"not_svg.svg", "no <svg> element"},
        Case{"fake.png", "not a PNG"},
        // Sizes that would reach physics as a scale of 1e32 or the rasteriser as gigabytes.
        Case{"tiny_size.svg", "declared size 1e-30 x 1e-30 px is outside 1 to 4096 px a side"},
        Case{"huge_size.svg", "declared size 100000 x 100000 px is outside 1 to 4096 px"},
        Case{"infinite_width.svg", "are not pixel lengths"},
        Case{"infinite_viewbox.svg", "has no positive size"}}) {
    SCOPED_TRACE(c.file);
    const Result<SpriteRef> sprite = LoadSprite(RenderFixture(c.file));
    ASSERT_FALSE(sprite);
    EXPECT_EQ(sprite.Error().where, RenderFixture(c.file).string());
    const std::string error = sprite.Error().Message();
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SpriteFile, OneFileIsOneSpriteHoweverItIsNamed) {
  SpriteRef a = *LoadSprite(RenderFixture("white_square.svg"));
  SpriteRef b = *LoadSprite(RenderFixture("../render/./white_square.svg"));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, *LoadSprite(RenderFixture("blue_square.svg")));
}

TEST(SpriteFile, DisplayBoundsIgnoreTheObjectScale) {
  Engine engine;
  SpriteDisplay* display = nullptr;
  Spawn(engine.GetScene(), "s", {}, [&](SceneObject& o) {
    o.SetLocalScale({3, 3, 1});
    display = &o.AddComponent<SpriteDisplay>();
  });
  EXPECT_EQ(display->Bounds(), (Vec2{0, 0}));
  display->SetSprite(*LoadSprite(RenderFixture("red_wide.svg")));
  EXPECT_EQ(display->Bounds(), (Vec2{2, 1}));
}

}  // namespace
}  // namespace eng::test
