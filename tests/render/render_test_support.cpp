/*
 * Opens a headless display, ties a renderer and a main camera to an engine, and reads pixels back
 * so that tests can judge a drawn frame. The fixture's constructor only opens the display; SetUp
 * checks the outcome before it builds on it. Pixel reads and screenshots take whatever the
 * display's renderer holds, so a test runs a frame first.
 */
#include "tests/render/render_test_support.h"

#include <SDL.h>

#include <cstdlib>

namespace eng::test {

std::filesystem::path RenderFixture(const std::string& name) {
  return std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "tests/fixtures/render" / name;
}

std::filesystem::path ShotPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "skyvolley-render-tests";
  // An existing folder is no error here. Folders inside `name` itself are not made.
  std::filesystem::create_directories(dir);
  return dir / name;
}

// GoogleTest's fatal assertions cannot be used in a constructor, so the result is kept for SetUp
// to assert on.
HeadlessRender::HeadlessRender() {
  opened =
      display.Open({.headless = true, .width = kWidth, .height = kHeight, .title = "render test"});
}

std::unique_ptr<Renderer> RenderOn(Display& display, Engine& engine, Camera*& camera) {
  // The engine gets only a reference and a plain pointer; the caller owns the renderer and must
  // keep it alive while frames run.
  auto renderer = std::make_unique<Renderer>(display.Renderer());
  engine.AddSystem(*renderer);
  engine.SetService<Renderer>(renderer.get());
  Spawn(engine.GetScene(), "camera", {0, 0, -10}, [&](SceneObject& o) {
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 0, 255});
  });
  return renderer;
}

void HeadlessRender::SetUp() {
  ASSERT_TRUE(opened) << opened.Error().Message();
  renderer = RenderOn(display, engine, camera);
}

void HeadlessRender::Frame() {
  engine.RunFrame(1.0f / 60.0f);
}

Color HeadlessRender::PixelAt(int x, int y) const {
  const SDL_Rect one{x, y, 1, 1};
  Uint32 pixel = 0;
  EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
      << SDL_GetError();
  // ARGB8888 holds alpha in the top byte, then red, green and blue: 0xFF336699 gives red 0x33,
  // green 0x66, blue 0x99.
  return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
          static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

void HeadlessRender::Save(const std::string& name) const {
  EXPECT_TRUE(SaveScreenshot(display.Renderer(), ShotPath(name)));
}

::testing::AssertionResult Near(Color actual, Color expected, int tolerance) {
  // With a tolerance of 3, 252 passes for 255 and 251 does not. Alpha is not compared.
  auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure()
           << "got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b}
           << "), expected (" << int{expected.r} << ", " << int{expected.g} << ", "
           << int{expected.b} << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace eng::test
