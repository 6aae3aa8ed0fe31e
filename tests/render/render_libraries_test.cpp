// The picture and text libraries are the module's to load, when something is first drawn with
// them: a program links neither, and one that draws no text never maps SDL_ttf.
#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "engine/render/internal/image_library.h"
#include "engine/render/internal/ttf_library.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

using RenderLibraries = HeadlessRender;

TEST_F(RenderLibraries, LoadEveryFunctionTheRendererCalls) {
  const Result<const ImageLibrary*> img = LoadImageLibrary();
  ASSERT_TRUE(img) << img.Error().Message();
  const Result<const TtfLibrary*> ttf = LoadTtfLibrary();
  ASSERT_TRUE(ttf) << ttf.Error().Message();
  EXPECT_EQ(*LoadImageLibrary(), *img);  // loaded once, kept
  EXPECT_NE((*ttf)->RenderGlyph32_Blended, nullptr);
}

#ifndef __EMSCRIPTEN__
constexpr const char* kImageFile = "libSDL2_image-2.0.so.0";
constexpr const char* kTtfFile = "libSDL2_ttf-2.0.so.0";

// Whether the library is mapped into this process.
bool Mapped(const char* file) {
  return dlopen(file, RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

const bool kImageMappedAtStart = Mapped(kImageFile);  // before any test ran
const bool kTtfMappedAtStart = Mapped(kTtfFile);

TEST_F(RenderLibraries, EachIsLoadedByTheFirstFrameThatDrawsWithIt) {
  // Not linked: they and the libraries they pull in would cost every start.
  EXPECT_FALSE(kImageMappedAtStart);
  EXPECT_FALSE(kTtfMappedAtStart);
  // ctest runs each test in a process of its own; the whole suite in one may have loaded them.
  if (!Mapped(kImageFile) && !Mapped(kTtfFile)) {
    Frame();  // the clear colour only
    EXPECT_FALSE(Mapped(kImageFile));
    EXPECT_FALSE(Mapped(kTtfFile));
    Spawn(engine.GetScene(), "red", {0, 0, 0}, [&](SceneObject& o) {
      o.AddComponent<SpriteDisplay>().SetSprite(*LoadSprite(RenderFixture("red_wide.svg")));
    });
    Frame();
    EXPECT_TRUE(Mapped(kImageFile));
    EXPECT_FALSE(Mapped(kTtfFile));  // no text yet
    EXPECT_TRUE(Near(PixelAt(100, 200), {255, 0, 0}));
  }
  Spawn(engine.GetScene(), "label", {0, 3, 0},
        [&](SceneObject& o) { o.AddComponent<WorldText>().SetText("8"); });
  Frame();
  EXPECT_TRUE(Mapped(kTtfFile));
}
#endif

}  // namespace
}  // namespace eng::test
