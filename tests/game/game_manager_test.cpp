#include "src/game/game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/label.h"
#include "src/game/data.h"
#include "src/game/run_report.h"
#include "tests/game/game_scene_fixture.h"

namespace game_test {
namespace {

using Strings = std::vector<std::string>;

TEST(GameManager, PlayPressedTwiceBeforeTheNextFrameStartsTheRunOnceInTheNextFrame) {
  GameScene game;
  game.Load();
  game.Frame();
  Tovani::GameManager& controller = game.Controller();
  EXPECT_TRUE(controller.Invoke("PlayButton"));
  EXPECT_TRUE(controller.Invoke("PlayButton"));
  EXPECT_FALSE(controller.IsGameStarted());  // never inside the button handler
  EXPECT_TRUE(game.heard.empty());

  game.Frame();
  EXPECT_TRUE(controller.IsGameStarted());
  EXPECT_FALSE(controller.IsGameFinished());
  controller.PlayButton();
  game.Frame();
  game.Frame();
  EXPECT_EQ(game.events, Strings{"run_start"});
  EXPECT_EQ(game.heard, (Strings{"First:start", "Twice:start", "Twice:start"}));
}

TEST(GameManager, ListenersHearStartAndEndInRegistrationOrderOncePerRegistration) {
  GameScene game;
  game.Load();
  game.Frame();
  game.StartRun();
  game.Controller().EndGame();
  EXPECT_EQ(game.heard, (Strings{"First:start", "Twice:start", "Twice:start", "First:end",
                                 "Twice:end", "Twice:end"}));
}

TEST(GameManager, ADestroyedListenerIsSkipped) {
  GameScene game;
  game.Load();
  game.Frame();
  game.Engine().GetScene().DestroyNow(game.At("First"));
  game.StartRun();
  game.Controller().EndGame();
  EXPECT_EQ(game.heard, (Strings{"Twice:start", "Twice:start", "Twice:end", "Twice:end"}));
}

// One run: the store seeded, points scored one call at a time, then the end.
struct RunCase {
  const char* name;
  std::optional<int> storedRecord;
  std::optional<int> storedCash;
  bool withData;
  std::vector<int> hits;
  std::vector<bool> badgeAfterHit;  // the badge's visibility after each hit
  int recordAfter;
  int cashAfter;
  const char* scoreText;
};

const RunCase kRuns[] = {
    {"record 50, score 50: badge stays, record stays",
     50,
     20,
     true,
     {30, 20},
     {false, false},
     50,
     70,
     "50"},
    {"record 50, score 51: badge at 51", 50, 20, true, {50, 1}, {false, true}, 51, 71, "51"},
    {"record 2^24, score 2^24 + 1: beaten, though a float cannot tell the two apart",
     1 << 24,
     0,
     true,
     {1 << 24, 1},
     {false, true},
     (1 << 24) + 1,
     (1 << 24) + 1,
     "16.8M"},
    {"nothing stored: the first point shows the badge",
     std::nullopt,
     std::nullopt,
     true,
     {1},
     {true},
     1,
     1,
     "1"},
    {"a run that scored 0 leaves the cash alone", 9, 120, true, {}, {}, 9, 120, "0"},
    {"score counts in compact form",
     std::nullopt,
     5,
     true,
     {999, 1, 50},
     {true, true, true},
     1050,
     1055,
     "1.1k"},
    {"without data the record is not read and nothing is written",
     100,
     7,
     false,
     {1},
     {true},
     100,
     7,
     "1"},
    {"score and record saturate at the 32-bit limit",
     std::nullopt,
     3,
     true,
     {INT_MAX, 5},
     {true, true},
     INT_MAX,
     INT_MAX,
     "2147.5M"},
    {"cash saturates at the 32-bit limit",
     0,
     INT_MAX - 10,
     true,
     {100},
     {true},
     100,
     INT_MAX,
     "100"},
};

TEST(GameManager, RunPaysTheScoreIntoTheCashAndBeatsTheRecordOnlyAbove) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    GameScene game;
    if (c.storedRecord) game.Prefs().SetInt("record", *c.storedRecord);
    if (c.storedCash) game.Prefs().SetInt("cash", *c.storedCash);
    game.Load({.withData = c.withData});
    game.Frame();
    eng::SceneObject& badge = game.At("Canvas/BestScoreBadge");
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_FALSE(game.At("Canvas/ReplayButton").ActiveSelf());
    game.StartRun();
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      game.Controller().IncreaseScore(c.hits[i]);
      EXPECT_EQ(badge.ActiveSelf(), c.badgeAfterHit[i]) << "after hit " << i;
    }
    EXPECT_EQ(game.At("Canvas/ScoreText").GetComponent<eng::Label>()->Text(),
              c.hits.empty() ? "0" : c.scoreText);
    game.Controller().EndGame();
    EXPECT_TRUE(game.Controller().IsGameFinished());
    EXPECT_TRUE(game.At("Canvas/ReplayButton").ActiveSelf());
    EXPECT_EQ(Tovani::Data::GetRecord(), c.recordAfter);
    EXPECT_EQ(Tovani::Data::GetCash(), c.cashAfter);
    if (!c.withData) {
      EXPECT_EQ(game.Prefs().HasKey("record"), c.storedRecord.has_value());
    }
  }
}

TEST(GameManager, EndGameCalledAgainPaysAndNotifiesOnce) {
  GameScene game;
  game.Prefs().SetInt("cash", 10);
  game.Load();
  game.Frame();
  game.StartRun();
  game.Controller().IncreaseScore(40);
  for (int call = 0; call < 3; ++call) game.Controller().EndGame();
  EXPECT_EQ(Tovani::Data::GetCash(), 50);
  EXPECT_EQ(Tovani::Data::GetRecord(), 40);
  EXPECT_EQ(game.events, (Strings{"run_start", "run_end score=40 cash=50 record=40"}));
  EXPECT_EQ(game.heard, (Strings{"First:start", "Twice:start", "Twice:start", "First:end",
                                 "Twice:end", "Twice:end"}));
}

TEST(GameManager, TheEndOfARunComparesWithTheRecordStoredThenNotAtSceneStart) {
  GameScene game;
  game.Prefs().SetInt("record", 30);
  game.Load();
  game.Frame();
  game.StartRun();
  game.Controller().IncreaseScore(40);
  // Another game on the same data dir ends meanwhile with a higher score and pays it.
  game.Prefs().SetInt("record", 90);
  game.Prefs().SetInt("cash", 90);
  game.Controller().EndGame();
  EXPECT_EQ(Tovani::Data::GetRecord(), 90);
  EXPECT_EQ(Tovani::Data::GetCash(), 130);
  EXPECT_EQ(game.Prefs().UnsavedWrites(), 0u);
}

TEST(GameManager, HitsAfterTheEndNoLongerScore) {
  GameScene game;
  game.Load();
  game.Frame();
  game.StartRun();
  game.Controller().IncreaseScore(7);
  game.Controller().EndGame();
  game.Controller().IncreaseScore(5);  // a ball that was still in flight
  EXPECT_EQ(game.Controller().CurrentScore(), 7);
  EXPECT_EQ(game.At("Canvas/ScoreText").GetComponent<eng::Label>()->Text(), "7");
  EXPECT_EQ(Tovani::Data::GetCash(), 7);
}

TEST(GameManager, RunStartShowsTheStoredThemeAndShooter) {
  struct Case {
    std::optional<int> theme;
    std::optional<int> shooter;
    const char* bgFile;
    const char* cannonFile;
  };
  const Case kCases[] = {
      {std::nullopt, std::nullopt, "bg_1.svg", "shooter_1.svg"},
      {3, 2, "bg_3.svg", "shooter_2.svg"},
  };
  for (bool withData : {true, false}) {
    for (const Case& c : kCases) {
      GameScene game;
      if (c.theme) game.Prefs().SetInt("SelectedTheme", *c.theme);
      if (c.shooter) game.Prefs().SetInt("SelectedShooter", *c.shooter);
      game.Load({.withData = withData});
      game.Frame();
      game.StartRun();
      const auto* bg = game.At("Main Camera/BG").GetComponent<eng::SpriteDisplay>();
      const auto* cannon = game.At("Cannon").GetComponent<eng::SpriteDisplay>();
      ASSERT_NE(bg->GetSprite(), nullptr);
      ASSERT_NE(cannon->GetSprite(), nullptr);
      EXPECT_EQ(bg->GetSprite()->file.filename(), c.bgFile) << "withData " << withData;
      EXPECT_EQ(cannon->GetSprite()->file.filename(), c.cannonFile) << "withData " << withData;
    }
  }
}

TEST(GameManager, RunStartStretchesTheBackgroundOverTheViewWithASmallOverlap) {
  // Orthographic size 5 on 1080 x 1920: the view is 5.625 x 10 units; the picture is 6 x 12.
  GameScene game;
  game.Load();
  game.Frame();
  game.Controller().bgSprites = {SpriteOfSize(6.0f, 12.0f)};
  game.StartRun();
  const eng::Vec3 scale = game.At("Main Camera/BG").LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 0.9475f);
  EXPECT_FLOAT_EQ(scale.y, 10.0f / 12.0f + 0.01f);
  EXPECT_EQ(scale.z, 1.0f);
}

TEST(GameManager, RunReportFollowsTheRun) {
  GameScene game;
  Tovani::RunReport report;
  game.Engine().SetService<Tovani::RunReport>(&report);
  game.Load();
  game.Frame();
  EXPECT_EQ(report.state, "menu");
  game.StartRun();
  EXPECT_EQ(report.state, "running");
  game.Controller().IncreaseScore(12);
  EXPECT_EQ(report.score, 12);
  game.Controller().EndGame();
  EXPECT_EQ(report.state, "ended");
  EXPECT_EQ(report.score, 12);
}

TEST(GameManager, UntaggedControllerLogsTheFixedMessageAndPlayGoesOn) {
  eng::log::CaptureLog log;
  GameScene game;
  game.Load({.controllerTag = "Untagged"});
  game.Frame();
  EXPECT_TRUE(log.Contains(spdlog::level::err, "GameManager has to be tagged as GameManager"));
  game.StartRun();
  EXPECT_TRUE(game.Controller().IsGameStarted());
  EXPECT_TRUE(game.heard.empty());  // nobody found the controller to register with
}

TEST(GameManager, StoreButtonOpensTheStoreAndUnbuiltButtonsOnlyLog) {
  eng::log::CaptureLog log;
  GameScene game;
  game.Load();
  game.Frame();
  game.Controller().OpenStore();
  EXPECT_TRUE(game.At("Canvas/Store").ActiveSelf());
  game.Controller().MoreAppsButton();
  game.Controller().RateUsButton();
  EXPECT_TRUE(log.Contains(spdlog::level::info, "More apps"));
  EXPECT_TRUE(log.Contains(spdlog::level::info, "Rate us"));
  EXPECT_FALSE(game.Controller().IsGameStarted());
}

}  // namespace
}  // namespace game_test
