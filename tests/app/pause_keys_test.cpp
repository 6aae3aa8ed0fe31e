// Pause, and a whole game by keys and gamepad, through the real event path: SDL events pushed
// into the display, taken by the frame as the app's loop takes them.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "src/game/data.h"
#include "src/ui/pause_menu.h"
#include "tests/app/windowed_game.h"

namespace skyvolley {
namespace {

using test::WindowedGame;

// Where the run stands: game time, the climb, every ball in flight, the volleys fired.
struct Snapshot {
  double time = 0.0;
  float cannonY = 0.0f;
  std::vector<eng::Vec3> balls;
  int volleys = 0;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(WindowedGame& game) {
  Snapshot s{game.Host().Engine().GetTime().time,
             game.Scene().Find("Cannon")->Position().y,
             {},
             game.Count("volley")};
  for (eng::SceneObject* object : game.Scene().Objects()) {
    if (object->CompareTag("Ball")) s.balls.push_back(object->Position());
  }
  return s;
}

bool OverlayShown(WindowedGame& game) {
  return game.Scene().Find("PauseOverlay")->ActiveInHierarchy();
}

// Enter starts the run, which then goes long enough to have balls in the air.
void StartRun(WindowedGame& game) {
  game.Key(SDLK_RETURN);
  ASSERT_TRUE(game.AppFrames(40));
  ASSERT_TRUE(game.Controller()->IsGameStarted());
  ASSERT_FALSE(game.Controller()->IsGameFinished());
}

TEST(Pause, AKeyOrALostFocusStopsTimePhysicsAndScheduledCallsUntilResumed) {
  struct Case {
    const char* name;
    void (*pause)(WindowedGame&);
    void (*resume)(WindowedGame&);
  };
  const Case cases[] = {
      {"Escape, then Enter", [](WindowedGame& g) { g.Key(SDLK_ESCAPE); },
       [](WindowedGame& g) { g.Key(SDLK_RETURN); }},
      {"P, then P", [](WindowedGame& g) { g.Key(SDLK_p); }, [](WindowedGame& g) { g.Key(SDLK_p); }},
      {"pad Start, then pad B", [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_START); },
       [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_B); }},
      {"focus lost and back, then the Resume button",
       [](WindowedGame& g) {
         g.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
         ASSERT_TRUE(g.AppFrame());
         g.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
       },
       [](WindowedGame& g) { g.Tap("ResumeButton"); }},
      {"minimised and restored, then pad A",
       [](WindowedGame& g) {
         g.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
         ASSERT_TRUE(g.AppFrame());
         g.WindowEvent(SDL_WINDOWEVENT_RESTORED);
       },
       [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::ScopedTempDir dir;
    WindowedGame game(dir);
    StartRun(game);
    ASSERT_FALSE(Take(game).balls.empty());

    c.pause(game);
    ASSERT_TRUE(game.AppFrame());
    EXPECT_TRUE(game.Host().Engine().Paused());
    EXPECT_TRUE(OverlayShown(game));
    EXPECT_TRUE(game.Host().Audio().Muted());
    const Snapshot paused = Take(game);
    // Two seconds later, with the window back: nothing moved, nothing fired, no time passed.
    ASSERT_TRUE(game.AppFrames(120));
    EXPECT_EQ(Take(game), paused);
    EXPECT_TRUE(OverlayShown(game));
    EXPECT_TRUE(game.Host().Audio().Muted());

    c.resume(game);
    ASSERT_TRUE(game.AppFrames(30));
    EXPECT_FALSE(game.Host().Engine().Paused());
    EXPECT_FALSE(OverlayShown(game));
    EXPECT_FALSE(game.Host().Audio().Muted());
    const Snapshot resumed = Take(game);
    EXPECT_GT(resumed.time, paused.time);
    EXPECT_GT(resumed.cannonY, paused.cannonY);
    EXPECT_GT(resumed.volleys, paused.volleys);
  }
}

TEST(Pause, TheMenuButtonGivesTheRunUpPaidOnceAndReloadsTheGame) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  StartRun(game);
  ASSERT_TRUE(game.AppFrames(120));
  game.Key(SDLK_ESCAPE);
  ASSERT_TRUE(game.AppFrame());
  const int score = game.Controller()->CurrentScore();
  ASSERT_GT(score, 0);
  game.Tap("PauseMenuButton");
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_EQ(game.Count("run_end"), 1);
  EXPECT_EQ(Tovani::Data::GetCash(), score);
  EXPECT_FALSE(game.Host().Engine().Paused());
  ASSERT_NE(game.Controller(), nullptr);
  // The ended run's manager would say finished; the reloaded scene's has not started. (Its
  // address proves nothing: the new one may be built where the old one was.)
  EXPECT_FALSE(game.Controller()->IsGameFinished()) << "the game scene was loaded again";
  EXPECT_FALSE(game.Controller()->IsGameStarted());
  EXPECT_FALSE(OverlayShown(game));
}

TEST(Keys, StartPlayReplayAndQuitWithoutAMouse) {
  struct Case {
    const char* name;
    SDL_Keycode key;                  // or 0 for the pad button
    SDL_GameControllerButton button;  // Submit
  };
  const Case cases[] = {{"Enter", SDLK_RETURN, SDL_CONTROLLER_BUTTON_INVALID},
                        {"Space", SDLK_SPACE, SDL_CONTROLLER_BUTTON_INVALID},
                        {"pad A", 0, SDL_CONTROLLER_BUTTON_A}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::ScopedTempDir dir;
    WindowedGame game(dir);
    auto submit = [&] { c.key != 0 ? game.Key(c.key) : game.PadButton(c.button); };
    submit();  // Play
    ASSERT_TRUE(game.AppFrames(2));
    EXPECT_EQ(game.Count("run_start"), 1);

    game.Controller()->EndGame();  // as the cannon does when it touches a block
    ASSERT_TRUE(game.AppFrames(60));
    ASSERT_TRUE(game.Controller()->IsGameFinished());
    submit();  // Replay
    ASSERT_TRUE(game.AppFrames(2));
    // The new scene's manager may be built where the ended one was, so its address proves
    // nothing: a fresh one has not finished a run.
    EXPECT_FALSE(game.Controller()->IsGameFinished());
    EXPECT_FALSE(game.Controller()->IsGameStarted());
  }
  // Escape after game over replays too; in the menu it quits.
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  StartRun(game);
  game.Controller()->EndGame();
  ASSERT_TRUE(game.AppFrames(60));
  ASSERT_TRUE(game.Controller()->IsGameFinished());
  game.Key(SDLK_ESCAPE);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_FALSE(game.Controller()->IsGameFinished());
  game.PadButton(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(game.AppFrame()) << "Back in the menu leaves";
}

TEST(Keys, EscapeClosesTheOpenPanelBeforeItLeavesTheMenu) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  struct Case {
    const char* opener;
    const char* panel;
  };
  for (const Case& c : {Case{"StoreButton", "Store"}, Case{"UpgradeButton", "UpgradeBar"}}) {
    SCOPED_TRACE(c.opener);
    game.Tap(c.opener);
    ASSERT_TRUE(game.AppFrames(30));
    ASSERT_TRUE(game.Scene().Find(c.panel)->ActiveInHierarchy());
    game.Key(SDLK_ESCAPE);
    EXPECT_TRUE(game.AppFrame()) << "Escape closed the panel, not the game";
    ASSERT_TRUE(game.AppFrames(2));
    EXPECT_FALSE(game.Scene().Find(c.panel)->ActiveInHierarchy());
  }
  game.Key(SDLK_ESCAPE);
  EXPECT_FALSE(game.AppFrame()) << "with nothing open, Escape leaves";
}

}  // namespace
}  // namespace skyvolley
