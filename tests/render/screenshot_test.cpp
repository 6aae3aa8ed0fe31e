// Screenshots hold exactly what the frame shows, and a path that cannot be written is reported.
#include <gtest/gtest.h>

#include "engine/render/internal/image_library.h"
#include "engine/render/sprite_display.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

using Screenshot = HeadlessRender;

TEST_F(Screenshot, TheSavedPictureIsTheFrame) {
  Spawn(engine.GetScene(), "red", {1, 1, 0}, [&](SceneObject& o) {
    o.AddComponent<SpriteDisplay>().SetSprite(*LoadSprite(RenderFixture("red_wide.svg")));
  });
  // SetUp left the clear black; a dark blue one lets the check tell background from an empty
  // picture.
  camera->SetBackgroundColor({0, 0, 90, 255});
  Frame();
  const auto file = ShotPath("screenshot_frame.png");
  // A picture left by an earlier run must not pass for this one.
  std::filesystem::remove(file);
  const Result<> written = SaveScreenshot(display.Renderer(), file);
  ASSERT_TRUE(written) << written.Error().Message();
  const Result<const ImageLibrary*> img = LoadImageLibrary();
  ASSERT_TRUE(img) << img.Error().Message();
  SDL_Surface* saved = (*img)->Load(file.string().c_str());
  ASSERT_NE(saved, nullptr) << IMG_GetError();
  // The loader may pick another pixel layout, so the picture is converted to the one the shifts
  // below expect.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(saved);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, kWidth);
  EXPECT_EQ(argb->h, kHeight);
  auto at = [&](int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found in bytes before it is
    // read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                 static_cast<std::uint8_t>(p), 255};
  };
  for (auto [x, y] :
       {std::pair{140, 160}, std::pair{5, 5}, std::pair{199, 399}, std::pair{100, 200}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // Tolerance 0: the file must hold the frame's colours to the level, out to the last pixel at
    // (199, 399).
    EXPECT_TRUE(Near(at(x, y), PixelAt(x, y), 0));
  }
  // Two blank pictures would also match each other, so this shows the sprite was drawn. One unit
  // is 40 px with y upwards, which puts (1, 1) at (100 + 40, 200 - 40).
  EXPECT_TRUE(Near(at(140, 160), {255, 0, 0}));
  SDL_FreeSurface(argb);
}

TEST_F(Screenshot, AnUnwritablePathIsAClearErrorNotACrash) {
  Frame();
  // ShotPath makes only its own folder, so the two folders below it are absent and the write has
  // to fail.
  const auto file = ShotPath("no-such-folder") / "deeper" / "shot.png";
  const Result<> written = SaveScreenshot(display.Renderer(), file);
  ASSERT_FALSE(written);
  const std::string error = written.Error().Message();
  EXPECT_NE(error.find("cannot save screenshot"), std::string::npos) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // A null renderer must also come back as a failed result.
  EXPECT_FALSE(SaveScreenshot(nullptr, ShotPath("none.png")));
}

}  // namespace
}  // namespace eng::test
