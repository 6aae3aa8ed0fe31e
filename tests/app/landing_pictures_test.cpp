// Frames that meet many pictures at once, drawn as a window draws them: the game scene's first
// frame (the boot card has had its sky made ahead, whatever the window's shape) and the crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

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

namespace skyvolley {
namespace {

// The UI that opens when a run ends has had its pictures made ahead since the menu: the frames
// that show it only copy them in.
TEST(GameOverPictures, TheUiThatOpensAtTheCrashIsMadeAhead) {
  const auto host = [](const std::filesystem::path& dataDir, SDL_Renderer* renderer) {
    return std::make_unique<GameHost>(GameHostConfig{.contentRoot = eng::test::SourceContentRoot(),
                                                     .dataDir = dataDir,
                                                     .seed = 5,
                                                     .autoplay = true,
                                                     .renderer = renderer});
  };
  // A run of the same seed finds the crash, drawing nothing.
  eng::test::ScopedTempDir probeDir;
  const std::unique_ptr<GameHost> probe = host(probeDir.Path(), nullptr);
  ASSERT_TRUE(probe->LoadBootScene());
  while (probe->Report().state != "ended" && probe->Engine().GetTime().frameCount < 20000) {
    probe->RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);
  }
  const std::uint64_t crash = probe->Engine().GetTime().frameCount;
  ASSERT_EQ(probe->Report().state, "ended");

  eng::test::ScopedTempDir dir;
  eng::Display display;
  ASSERT_TRUE(display.Open({.headless = true, .width = 540, .height = 960}));
  const std::unique_ptr<GameHost> game = host(dir.Path(), display.Renderer());
  ASSERT_TRUE(game->LoadBootScene());
  int madeAhead = 0;
  while (game->Engine().GetTime().frameCount < crash + 2) {
    const std::uint64_t frame = game->Engine().GetTime().frameCount;
    // The boot card, the landing and the menu's first seconds drawn; then only the crash.
    const bool draw = frame < 300 || frame + 3 >= crash;
    game->RunFrame(1.0f / 60.0f, draw ? eng::FrameDraw::Draw : eng::FrameDraw::Skip);
    if (frame + 1 >= crash) madeAhead += game->Renderer()->LastFrameStats().picturesMadeAhead;
  }
  EXPECT_EQ(game->Report().state, "ended");
  // The upgrade bar with its buttons and icons, the replay button, the game-over plate, a coin.
  EXPECT_GE(madeAhead, 9);
}

}  // namespace
}  // namespace skyvolley
