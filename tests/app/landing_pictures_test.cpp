// The game scene's first frame, drawn as a window draws it: the boot card has had its sky made
// ahead, so the landing only copies it in, whatever the window's shape.
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace skyvolley {
namespace {

TEST(LandingPictures, TheGameScenesSkyIsMadeAheadOnTheBootCard) {
  const struct {
    int width;
    int height;
  } windows[] = {{540, 960}, {1080, 1920}, {1600, 900}, {333, 1000}};
  for (const auto& window : windows) {
    SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
    eng::test::ScopedTempDir dir;
    eng::Display display;
    ASSERT_TRUE(display.Open({.headless = true, .width = window.width, .height = window.height}));
    GameHost host({.contentRoot = eng::test::SourceContentRoot(),
                   .dataDir = dir.Path(),
                   .renderer = display.Renderer()});
    ASSERT_TRUE(host.LoadBootScene());
    int boot = 0;
    for (; boot < 400 && host.Engine().ActiveSceneIndex() == 0; ++boot) {
      host.RunFrame(1.0f / 60.0f, eng::FrameDraw::Draw);
      EXPECT_EQ(host.Renderer()->LastFrameStats().picturesMadeAhead, 0);
    }
    ASSERT_EQ(host.Engine().ActiveSceneIndex(), 1);
    host.RunFrame(1.0f / 60.0f, eng::FrameDraw::Draw);  // the game scene's first frame
    const eng::RenderStats landing = host.Renderer()->LastFrameStats();
    EXPECT_GT(landing.textureUploads, 10);  // the menu's pictures and glyphs
    EXPECT_EQ(landing.picturesMadeAhead, 1);
  }
}

}  // namespace
}  // namespace skyvolley
