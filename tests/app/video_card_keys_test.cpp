// The stand-in video card owns the keys while it is shown: Back skips a playing video as the
// cross does, Back and Submit claim a finished one, and nothing behind the card hears a key.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/button.h"
#include "src/ads/offline/video_overlay.h"
#include "src/game/data.h"
#include "tests/app/windowed_game.h"

namespace skyvolley {
namespace {

using test::WindowedGame;

struct Card {
  WindowedGame& game;
  std::optional<bool> watched;  // what the card reported at its end

  AdNetworks::VideoOverlay& Overlay() {
    return *game.Scene().Find("VideoOverlay")->GetComponent<AdNetworks::VideoOverlay>();
  }
  bool Shown() { return game.Scene().Find("VideoOverlay")->ActiveInHierarchy(); }
  bool StoreOpen() { return game.Scene().Find("Store")->ActiveInHierarchy(); }
  std::string Focused() {
    const eng::Button* b = game.Host().Ui().FocusedButton();
    return b != nullptr ? b->Object().Name() : "";
  }
  // A one-second video over the open store, as a network's report would start it.
  void Play() {
    watched.reset();
    ASSERT_TRUE(Overlay().Play("Test", 1.0f, [this](bool toEnd) { watched = toEnd; }));
    ASSERT_TRUE(game.AppFrames(2));  // the card's panel starts
  }
  void PlayToTheEnd() {
    Play();
    ASSERT_TRUE(game.AppFrames(70));
    ASSERT_EQ(Overlay().Remaining(), 0.0f);
    ASSERT_TRUE(game.Scene().Find("VideoClaimButton")->ActiveInHierarchy());
  }
};

void OpenStore(WindowedGame& game) {
  game.Tap("StoreButton");
  ASSERT_TRUE(game.AppFrames(30));
  ASSERT_TRUE(game.Scene().Find("Store")->ActiveInHierarchy());
}

using Press = void (*)(WindowedGame&);
const Press kEscape = [](WindowedGame& g) { g.Key(SDLK_ESCAPE); };
const Press kEnter = [](WindowedGame& g) { g.Key(SDLK_RETURN); };
const Press kPadA = [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_A); };
const Press kPadB = [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_B); };

TEST(VideoCardKeys, KeysThatDoNotEndAPlayingVideoReachNothingBehindIt) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  OpenStore(game);
  Card card{game, {}};
  ASSERT_NO_FATAL_FAILURE(card.Play());
  struct Case {
    const char* name;
    Press press;
  };
  const Case cases[] = {
      {"Enter", kEnter},
      {"Space", [](WindowedGame& g) { g.Key(SDLK_SPACE); }},
      {"pad A", kPadA},
      {"P", [](WindowedGame& g) { g.Key(SDLK_p); }},
      {"Tab", [](WindowedGame& g) { g.Key(SDLK_TAB); }},
      {"Shift+Tab", [](WindowedGame& g) { g.Key(SDLK_TAB, KMOD_LSHIFT); }},
      {"Left", [](WindowedGame& g) { g.Key(SDLK_LEFT); }},
      {"Down", [](WindowedGame& g) { g.Key(SDLK_DOWN); }},
      {"d-pad up", [](WindowedGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(game);
    EXPECT_TRUE(game.AppFrame()) << "the game did not leave";
    EXPECT_TRUE(card.Shown());
    EXPECT_TRUE(card.StoreOpen());
    EXPECT_FALSE(card.watched.has_value());
    EXPECT_TRUE(card.Focused().empty() || card.Focused() == "VideoCloseButton")
        << "the ring stays on the card: " << card.Focused();
  }
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_EQ(game.Count("run_start"), 0) << "Play behind the store was not pressed";
  EXPECT_EQ(game.Count("store_select"), 0);
  EXPECT_EQ(game.Count("pause"), 0);
}

TEST(VideoCardKeys, BackSkipsAPlayingVideoAndBackOrSubmitClaimsAFinishedOne) {
  struct Case {
    const char* name;
    bool finished;  // pressed on "Reward ready", else while it plays
    Press press;
    bool watched;
  };
  const Case cases[] = {
      {"Escape while playing", false, kEscape, false},
      {"pad B while playing", false, kPadB, false},
      {"Escape on Reward ready", true, kEscape, true},
      {"Enter on Reward ready", true, kEnter, true},
      {"pad A on Reward ready", true, kPadA, true},
      {"pad B on Reward ready", true, kPadB, true},
  };
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  OpenStore(game);
  Card card{game, {}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(c.finished ? card.PlayToTheEnd() : card.Play());
    c.press(game);
    ASSERT_TRUE(game.AppFrame()) << "the game did not leave";
    EXPECT_FALSE(card.Shown());
    EXPECT_EQ(card.watched, std::optional<bool>(c.watched));
    EXPECT_TRUE(card.StoreOpen()) << "the store behind the card stays open";
  }
}

// The whole path a player takes: a real stand-in network's video from the store's button, by
// keys only, claimed with Escape; then Escape closes the store and the next leaves the game.
TEST(VideoCardKeys, EscapeOnAFinishedVideoPaysTheRewardAndLeavesTheStoreOpen) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  OpenStore(game);
  eng::SceneObject* watch = game.Scene().Find("WatchVideoButton");
  for (int i = 0; i < 60 * 120 && !watch->ActiveInHierarchy(); ++i) ASSERT_TRUE(game.AppFrame());
  ASSERT_TRUE(watch->ActiveInHierarchy()) << "no stand-in video came ready in two minutes";
  Card card{game, {}};
  for (int i = 0; i < 40 && card.Focused() != "WatchVideoButton"; ++i) {
    game.Key(SDLK_TAB);
    ASSERT_TRUE(game.AppFrame());
  }
  ASSERT_EQ(card.Focused(), "WatchVideoButton");
  game.Key(SDLK_RETURN);
  ASSERT_TRUE(game.AppFrames(2));
  ASSERT_TRUE(card.Shown());
  EXPECT_EQ(card.Focused(), "VideoCloseButton") << "the ring moves onto the card";
  for (int i = 0; i < 60 * 30 && card.Overlay().Remaining() > 0.0f; ++i) {
    ASSERT_TRUE(game.AppFrame());
  }
  ASSERT_TRUE(game.AppFrame());
  EXPECT_EQ(card.Focused(), "VideoClaimButton");
  game.Key(SDLK_ESCAPE);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_FALSE(card.Shown());
  EXPECT_EQ(game.Count("ad_reward"), 1);
  EXPECT_EQ(Tovani::Data::GetCash(), 1000) << "the reward of an empty purse";
  EXPECT_TRUE(card.StoreOpen());
  game.Key(SDLK_ESCAPE);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_FALSE(card.StoreOpen());
  game.Key(SDLK_ESCAPE);
  EXPECT_FALSE(game.AppFrame()) << "with nothing open, Escape leaves";
}

}  // namespace
}  // namespace skyvolley
