// Sprite pictures asked for ahead of the frame that draws them: taken by that frame rather than
// made again, and let go when no frame takes them.
#include "engine/render/internal/sprite_textures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/display.h"
#include "tests/render/render_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace eng::test {
namespace {

using render_detail::AtlasPages;
using render_detail::SpriteTextures;

class SpriteTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Open({.headless = true, .width = 64, .height = 64}));
    smooth = std::make_unique<AtlasPages>(display.Renderer(), 256, SDL_ScaleModeLinear);
    point = std::make_unique<AtlasPages>(display.Renderer(), 256, SDL_ScaleModeNearest);
    textures = std::make_unique<SpriteTextures>(display.Renderer(), *smooth, *point);
    // A copy of its own, so a test can take the file away once the pixels are made.
    file = dir.Path() / "square.svg";
    std::filesystem::copy_file(RenderFixture("blue_square.svg"), file);
    sprite = *LoadSprite(file);
  }
  void TearDown() override {
    textures.reset();
    ClearSpriteCache();
  }

  ScopedTempDir dir;
  Display display;
  std::unique_ptr<AtlasPages> smooth;
  std::unique_ptr<AtlasPages> point;
  std::unique_ptr<SpriteTextures> textures;
  std::filesystem::path file;
  SpriteRef sprite;
};

TEST_F(SpriteTexturesTest, PixelsMadeAheadAreWhatTheFirstDrawTakesAndAreNotMadeAgain) {
  textures->RasteriseAhead(sprite, 40.0f, false);
  textures->RasteriseAhead(sprite, 41.0f, false);  // the same bucket: the same picture
  EXPECT_EQ(textures->AheadCount(), 1);
  textures->WaitForAhead();
  // Made again now, the picture would find no file and be drawn as broken (nullptr).
  std::filesystem::remove(file);
  ASSERT_NE(textures->Get(sprite, 40.0f, false), nullptr);
  EXPECT_EQ(textures->AheadCount(), 0);
  textures->FinishPending();
  EXPECT_EQ(textures->TakeUploads(), 1);
  EXPECT_EQ(textures->TakeMadeAhead(), 1);
  EXPECT_NE(textures->Get(sprite, 40.0f, false), nullptr);
  // Asking ahead for a picture that exists starts nothing.
  textures->RasteriseAhead(sprite, 40.0f, false);
  EXPECT_EQ(textures->AheadCount(), 0);
}

TEST_F(SpriteTexturesTest, PixelsMadeAheadForAnotherPictureAreLetGoOnceIdle) {
  const struct {
    const char* what;
    float drawnPixels;
    bool pointFilter;
  } cases[] = {{"drawn in another size bucket", 200.0f, false},
               {"drawn with nearest-pixel sampling", 40.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    textures = std::make_unique<SpriteTextures>(display.Renderer(), *smooth, *point);
    textures->RasteriseAhead(sprite, 40.0f, false);
    ASSERT_NE(textures->Get(sprite, c.drawnPixels, c.pointFilter), nullptr);
    textures->FinishPending();
    EXPECT_EQ(textures->TakeUploads(), 1);
    EXPECT_EQ(textures->TakeMadeAhead(), 0);  // made for the frame, from the file
    EXPECT_EQ(textures->AheadCount(), 1);
    textures->WaitForAhead();
    for (int frame = 0; frame < 3; ++frame) textures->EndFrame(/*idleFrames=*/3);
    EXPECT_EQ(textures->AheadCount(), 1);  // a later frame may still draw it
    textures->EndFrame(3);
    EXPECT_EQ(textures->AheadCount(), 0);
  }
}

TEST_F(SpriteTexturesTest, PixelsAskedForAndNeverDrawnGoWithTheTextures) {
  // Still being made when the textures go: they are waited for and freed (the leak checker of
  // the sanitizer build sees to the freeing).
  textures->RasteriseAhead(sprite, 40.0f, false);
  textures->RasteriseAhead(sprite, 900.0f, false);  // too big for a 256 px page: its own texture
  EXPECT_EQ(textures->AheadCount(), 2);
  textures.reset();
}

}  // namespace
}  // namespace eng::test
