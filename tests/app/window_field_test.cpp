// The game in windows of every shape, as the app wires it with a real (offscreen) renderer: the
// view is as wide in every window, and a resize during a run keeps the cannon in the columns.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/window_state.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "src/game/game_manager.h"
#include "src/level/block.h"
#include "src/player/camera_behaviour.h"
#include "src/player/player_behaviour.h"
#include "tests/app/windowed_game.h"
#include "tests/support/inline_scene.h"

namespace skyvolley {
namespace {

using test::WindowedGame;

// Checks that every block lies in the columns, then takes it away so the steered cannon lives
// through the test; returns how many it took.
int ClearRows(eng::Scene& scene, eng::Vec2 bounds) {
  int cleared = 0;
  for (eng::SceneObject* object : scene.Objects()) {
    if (object->GetComponent<Tovani::Block>() == nullptr || object->IsDestroying()) continue;
    EXPECT_GE(object->Position().x, bounds.x);
    EXPECT_LE(object->Position().x, bounds.y);
    scene.Destroy(*object);
    ++cleared;
  }
  return cleared;
}

TEST(WindowField, TheViewIsAsWideInEveryWindowShape) {
  const std::pair<int, int> windows[] = {{540, 960}, {1920, 1080}, {1366, 768}, {300, 400}};
  for (auto [w, h] : windows) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    eng::test::ScopedTempDir dir;
    WindowedGame game(dir, w, h);
    ASSERT_NE(game.Controller(), nullptr);
    EXPECT_FLOAT_EQ(game.Camera().WorldScreenWidth(), 6.46875f);  // 11.5 x 9 / 16
    EXPECT_FLOAT_EQ(game.Camera().WorldScreenHeight(), 11.5f);  // the scene's orthographic size x 2
    // What is drawn is what was measured: the camera maps the same width to the field.
    const eng::Camera* camera = eng::Camera::Main(game.Scene());
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 6.46875f);
    const eng::PlayField field = game.Host().Field();
    // As large as fits: within one 9 x 16 step of the window on one side.
    EXPECT_TRUE(static_cast<float>(w) - field.size.x < 9.0f ||
                static_cast<float>(h) - field.size.y < 16.0f);
  }
}

// The bot plays through window pixels; the run it plays must not depend on the window's shape.
TEST(WindowField, ASeededAutoplayRunIsTheSameInEveryWindowShape) {
  struct Outcome {
    std::uint64_t frames;
    int score;
  };
  auto play = [](eng::Vec2 screen) {
    eng::test::ScopedTempDir dir;
    GameHost host({.contentRoot = eng::test::SourceContentRoot(),
                   .dataDir = dir.Path(),
                   .seed = 5,
                   .autoplay = true,
                   .screen = screen});
    EXPECT_TRUE(host.LoadBootScene());
    for (int i = 0; i < 20000 && !host.Bot()->Finished(); ++i) {
      host.RunFrame(skyvolley::test::kFrame, eng::FrameDraw::Skip);
    }
    return Outcome{host.Engine().GetTime().frameCount, host.Report().score};
  };
  const Outcome usual = play({540, 960});
  EXPECT_GT(usual.score, 0);
  for (const eng::Vec2 screen : {eng::Vec2{1920, 1080}, eng::Vec2{300, 400}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    const Outcome other = play(screen);
    EXPECT_EQ(other.frames, usual.frames);
    EXPECT_EQ(other.score, usual.score);
  }
}

TEST(WindowField, AResizeDuringARunKeepsTheCannonInsideTheColumns) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir, 540, 960);
  ASSERT_NE(game.Controller(), nullptr);
  game.Tap("PlayButton");
  for (int i = 0; i < 10; ++i) game.Frame();
  ASSERT_TRUE(game.Controller()->IsGameStarted());

  const eng::Vec2 bounds = game.Camera().BoundsWidth();
  int cleared = 0;
  const eng::SceneObject* cannon = game.Scene().Find("Cannon");
  const float cannonMargin = cannon->GetComponent<Tovani::PlayerBehaviour>()->BorderOffset();
  // Landscape, then tiny: each takes effect on the next frame, while the cannon is steered hard
  // into one wall and then the other.
  const std::pair<int, int> windows[] = {{1920, 1080}, {300, 400}};
  for (auto [w, h] : windows) {
    game.Resize(w, h);
    game.Frame();
    EXPECT_EQ(game.Host().Renderer()->OutputSize(),
              (eng::Vec2{static_cast<float>(w), static_cast<float>(h)}));
    EXPECT_FLOAT_EQ(eng::Camera::Main(game.Scene())->ViewSize().x, bounds.y - bounds.x);
    for (float axis : {1.0f, -1.0f}) {
      game.Host().Input().SetSteer({axis});
      float furthest = 0.0f;
      for (int i = 0; i < 300; ++i) {
        game.Frame();
        ASSERT_GE(cannon->Position().x, bounds.x);
        ASSERT_LE(cannon->Position().x, bounds.y);
        furthest = axis * std::max(axis * furthest, axis * cannon->Position().x);
        cleared += ClearRows(game.Scene(), bounds);
      }
      // It reached the wall it was steered into, and the wall is where it was before.
      const float wall = axis > 0.0f ? bounds.y - cannonMargin : bounds.x + cannonMargin;
      EXPECT_FLOAT_EQ(furthest, wall);
    }
  }
  EXPECT_FALSE(game.Controller()->IsGameFinished()) << "steered for the whole test";
  EXPECT_GT(cleared, 0) << "blocks were laid while the window changed";
}

TEST(WindowField, TheStoredWindowComesBackShrunkToTheDisplay) {
  eng::test::ScopedTempDir dir;
  {
    eng::Prefs prefs(dir.Path());
    WriteWindowState(prefs, {.width = 1080, .height = 1920, .x = 30, .y = 20, .fullscreen = true});
  }
  eng::Prefs reopened(dir.Path());  // as at the next start
  const eng::StoredWindow stored = ReadWindowState(reopened);
  EXPECT_EQ(stored.width, 1080);
  EXPECT_EQ(stored.height, 1920);
  EXPECT_EQ(stored.x, 30);
  EXPECT_TRUE(stored.fullscreen);
  const eng::WindowPlacement placed = eng::PlaceWindow(stored, {{0, 0, 1366, 728}});
  EXPECT_EQ(placed.width, 409);  // shrunk to the display's height, 9:16 kept
  EXPECT_EQ(placed.height, 728);
  EXPECT_EQ(placed.x, 30);
  EXPECT_EQ(placed.y, 0);
  EXPECT_TRUE(placed.fullscreen);
  // Nothing stored: the first window, centred.
  eng::test::ScopedTempDir fresh;
  eng::Prefs none(fresh.Path());
  const eng::WindowPlacement first = eng::PlaceWindow(ReadWindowState(none), {{0, 0, 1366, 728}});
  EXPECT_EQ(first.height, 655);
  EXPECT_FALSE(first.x);
  EXPECT_FALSE(first.fullscreen);
}

}  // namespace
}  // namespace skyvolley
