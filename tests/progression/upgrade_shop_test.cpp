// The upgrade bar in the real game scene, driven by taps as a player drives it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/anim/jolt.h"
#include "engine/anim/token_flight.h"
#include "engine/audio/audio_source.h"
#include "src/game/compact_number.h"
#include "src/game/game_manager.h"
#include "src/progression/ui_price_button.h"
#include "src/progression/upgrade_manager.h"
#include "tests/progression/menu.h"
#include "tests/support/child_process.h"
#include "tests/support/compiled_locale.h"
#include "tests/support/other_game.h"
#include "tests/support/scoped_temp_dir.h"

namespace progression_test {
namespace {

using game_test::ContentGame;

const char* const kSpeedPrice = "UpgradeBar/Speed/UpgradeSpeedButton/PriceText";
const char* const kPowerPrice = "UpgradeBar/Power/UpgradePowerButton/PriceText";

Tovani::UpgradeManager& Manager(ContentGame& game) {
  return *game.Find("Upgrades")->GetComponent<Tovani::UpgradeManager>();
}

TEST(UpgradeShop, FirstStartShowsPricesLevelsAndCashZero) {
  ContentGame game;
  LoadMenu(game);
  EXPECT_FALSE(game.Find("UpgradeBar")->ActiveSelf());
  EXPECT_EQ(Text(game, kSpeedPrice), "400");
  EXPECT_EQ(Text(game, kPowerPrice), "75");
  EXPECT_EQ(Text(game, "UpgradeBar/Speed/LevelText"), "Level: 1.0");
  EXPECT_EQ(Text(game, "UpgradeBar/Power/LevelText"), "Level: 1");
  EXPECT_EQ(Text(game, "StatusBar/SpeedStatus/LevelText"), "Level: 1.0");
  EXPECT_EQ(Text(game, "StatusBar/PowerStatus/LevelText"), "Level: 1");
  EXPECT_FALSE(Animating(game, "UpgradeButton"));

  game.Tap("UpgradeButton");
  game.Frame();
  EXPECT_TRUE(game.Find("UpgradeBar")->ActiveSelf());
  EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: 0");
  game.Tap("UpgradeCloseButton");
  game.Frame();
  EXPECT_FALSE(game.Find("UpgradeBar")->ActiveSelf());
}

TEST(UpgradeShop, ABuyTakesThePriceOnlyWhenTheCashCoversIt) {
  struct Case {
    const char* name;
    int cash;
    const char* button;
    int cashAfter;
    float speedAfter;
    int powerAfter;
    const char* cashLabel;  // "" when the buy is refused: the label stays as the bar opened it
    bool speedOn, powerOn, upgradeOn;
  };
  for (const Case& c : {
           Case{"speed, cash exactly the price", 400, "UpgradeSpeedButton", 0, 1.2f, 1, "Cash: 0",
                false, false, false},
           Case{"speed, one short", 399, "UpgradeSpeedButton", 399, 1.0f, 1, "", false, true, true},
           Case{"power, cash exactly the price", 75, "UpgradePowerButton", 0, 1.0f, 2, "Cash: 0",
                false, false, false},
           Case{"power, too little", 74, "UpgradePowerButton", 74, 1.0f, 1, "", false, false,
                false},
           Case{"speed, two million", 2000000, "UpgradeSpeedButton", 1999600, 1.2f, 1,
                "Cash: 1999.6k", true, true, true},
           // After a buy the cash has the k form only, whichever level was bought.
           Case{"power, two million", 2000000, "UpgradePowerButton", 1999925, 1.0f, 2,
                "Cash: 1999.9k", true, true, true},
       }) {
    SCOPED_TRACE(c.name);
    ContentGame game;
    game.Prefs().SetInt("cash", c.cash);
    LoadMenu(game);
    game.Tap("UpgradeButton");
    game.Frame();
    const std::string opened = Text(game, "UpgradeBar/CashText");
    const std::string speedPrice = Text(game, kSpeedPrice);
    game.Tap(c.button);
    game.Frame();
    EXPECT_EQ(game.Prefs().GetInt("cash", -1), c.cashAfter);
    EXPECT_EQ(game.Prefs().GetFloat("shootingLevel", 1.0f), c.speedAfter);
    EXPECT_EQ(game.Prefs().GetInt("powerLevel", 1), c.powerAfter);
    EXPECT_EQ(Text(game, "UpgradeBar/CashText"), *c.cashLabel ? c.cashLabel : opened);
    EXPECT_EQ(Animating(game, "UpgradeSpeedButton"), c.speedOn);
    EXPECT_EQ(Animating(game, "UpgradePowerButton"), c.powerOn);
    EXPECT_EQ(Animating(game, "UpgradeButton"), c.upgradeOn);
    const bool bought = c.cashAfter != c.cash;
    EXPECT_EQ(game.EventCount("upgrade"), bought ? 1 : 0);
    // Out of reach is drawn dimmed; every tap answers: a buy dips, rings and sends coins from
    // the cash line, a refusal shakes its head.
    eng::SceneObject& button = *game.Find(c.button);
    const bool speed = std::string_view(c.button) == "UpgradeSpeedButton";
    EXPECT_EQ(button.GetComponent<Tovani::UIPriceButton>()->Dimmed(),
              !(speed ? c.speedOn : c.powerOn));
    EXPECT_TRUE(button.GetComponent<eng::Jolt>()->Playing());
    EXPECT_EQ(button.GetComponent<eng::AudioSource>()->PlayCount(), bought ? 1 : 0);
    EXPECT_EQ(At(game, "Canvas/Coins").GetComponent<eng::TokenFlight>()->Flying(), bought);
    if (c.speedAfter != 1.0f) {
      EXPECT_EQ(Text(game, "UpgradeBar/Speed/LevelText"), "Level: 1.2");
      EXPECT_EQ(Text(game, "StatusBar/SpeedStatus/LevelText"), "Level: 1.2");
      EXPECT_EQ(Text(game, kSpeedPrice), "480");
    } else {
      EXPECT_EQ(Text(game, kSpeedPrice), speedPrice);
    }
    if (c.powerAfter == 2) {
      EXPECT_EQ(Text(game, "StatusBar/PowerStatus/LevelText"), "Level: 2");
      EXPECT_EQ(Text(game, kPowerPrice), "150");
    }
  }
}

struct BuyCase {
  const char* name;
  const char* button;
  const char* levelKey;
  const char* levelLabel;  // after the buy
  const char* priceLabel;  // of the next level
};

const BuyCase kBuys[] = {
    {"Speed", "UpgradeSpeedButton", "shootingLevel", "UpgradeBar/Speed/LevelText", kSpeedPrice},
    {"Power", "UpgradePowerButton", "powerLevel", "UpgradeBar/Power/LevelText", kPowerPrice},
};

// A store that refuses the level's write, as a full disk would after the cash went in: the
// purchase is one transaction, so the cash stays too and nothing shows as bought.
TEST(UpgradeShop, APurchaseWhoseLevelCannotBeStoredSpendsNothing) {
  for (const BuyCase& c : kBuys) {
    SCOPED_TRACE(c.name);
    ContentGame game;
    game.Prefs().SetInt("cash", 1000);
    LoadMenu(game);
    game.Tap("UpgradeButton");
    game.Frame();
    const std::string level = Text(game, c.levelLabel);
    sqlite3* shell = nullptr;
    ASSERT_EQ(sqlite3_open(game.Prefs().File().c_str(), &shell), SQLITE_OK);
    const std::string refuse = std::string(" ON prefs WHEN NEW.key = '") + c.levelKey +
                               "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    EXPECT_EQ(sqlite3_exec(shell,
                           ("CREATE TRIGGER full_insert BEFORE INSERT" + refuse +
                            "CREATE TRIGGER full_update BEFORE UPDATE" + refuse)
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(shell);
    game.Tap(c.button);
    game.Frame();
    EXPECT_EQ(game.Prefs().GetInt("cash", -1), 1000);
    EXPECT_FALSE(game.Prefs().HasKey(c.levelKey));
    EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: 1.0k");
    EXPECT_EQ(Text(game, c.levelLabel), level);
    EXPECT_EQ(game.EventCount("upgrade"), 0);
  }
}

// Another game on the same store bought levels and paid a run after this bar was drawn; it
// still holds the store while the player buys. The buy prices the level it finds there, from
// the cash it finds there, and the other game's payment stays.
TEST(UpgradeShop, ABuyPricesTheLevelAndTakesTheCashStoredWhenItIsMade) {
  struct Case {
    BuyCase buy;
    std::function<void(eng::Prefs&)> other;
    int cash;
    const char* level;
    const char* price;
  };
  for (const Case& c : {
           Case{kBuys[0],
                [](eng::Prefs& p) {
                  p.SetFloat("shootingLevel", 2.0f);
                  p.SetInt("cash", p.GetInt("cash") + 500);
                },
                1500 - 800, "Level: 2.2", "880"},
           Case{kBuys[1],
                [](eng::Prefs& p) {
                  p.SetInt("powerLevel", 10);
                  p.SetInt("cash", p.GetInt("cash") + 500);
                },
                1500 - 750, "Level: 11", "825"},
       }) {
    SCOPED_TRACE(c.buy.name);
    ContentGame game;
    game.Prefs().SetInt("cash", 1000);
    LoadMenu(game);
    game.Tap("UpgradeButton");
    game.Frame();
    game.Tap(c.buy.button);
    eng::test::WhileAnotherGameWrites(game.Prefs().File().parent_path(), c.other,
                                      [&] { game.Frame(); });
    EXPECT_EQ(game.Prefs().GetInt("cash", -1), c.cash);
    EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: " + std::to_string(c.cash));
    EXPECT_EQ(Text(game, c.buy.levelLabel), c.level);
    EXPECT_EQ(Text(game, c.buy.priceLabel), c.price);
  }
}

TEST(UpgradeShop, TwoMillionOpensAsMAndOpeningLeavesTheUpgradeButtonAlone) {
  ContentGame game;
  game.Prefs().SetInt("cash", 2000000);
  LoadMenu(game);
  EXPECT_TRUE(Animating(game, "UpgradeButton"));
  game.Prefs().SetInt("cash", 0);  // spent elsewhere while the menu shows
  game.Tap("UpgradeButton");
  game.Frame();
  EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: 0");
  EXPECT_FALSE(Animating(game, "UpgradeSpeedButton"));
  EXPECT_TRUE(Animating(game, "UpgradeButton")) << "opening the bar does not set it";
  game.Tap("UpgradePowerButton");
  game.Frame();
  EXPECT_FALSE(Animating(game, "UpgradeButton")) << "a buy, even a refused one, does";

  game.Prefs().SetInt("cash", 2000000);
  Manager(game).ShowUpgradeBar();
  EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: 2.0M");
}

// Prices have the k form only: a price past a million is not written with an M.
TEST(UpgradeShop, APowerPricePastAMillionKeepsTheKForm) {
  ContentGame game;
  game.Prefs().SetInt("powerLevel", 13335);  // 75 x 13335 = 1000125
  LoadMenu(game);
  EXPECT_EQ(Manager(game).CurrentPowerPrice(), 1000125);
  EXPECT_EQ(Text(game, kPowerPrice), "1000.1k");
}

// The bar in a locale with a decimal comma: every number with a decimal writes the comma. The
// user's separator is read once per process, so the shop runs in a child that sets its locale
// first.
TEST(UpgradeShop, LabelsWriteTheUsersDecimalSeparator) {
  const eng::test::ScopedTempDir locales;
  if (!eng::test::CompileLocale(locales.Path(), "de_DE", "de_DE.UTF-8")) {
    GTEST_SKIP() << "localedef or the de_DE locale source is not available";
  }
  const eng::test::ChildResult result = eng::test::RunInChild([&](std::string& out) {
    setenv("LOCPATH", locales.Path().c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    if (Tovani::UserDecimalSeparator() != ",") return 3;
    ContentGame game;
    game.Prefs().SetInt("cash", 2000000);
    game.Prefs().SetInt("powerLevel", 13335);
    LoadMenu(game);
    game.Tap("UpgradeButton");
    game.Frame();
    out = Text(game, "UpgradeBar/CashText") + " | " + Text(game, kPowerPrice);
    game.Tap("UpgradeSpeedButton");
    game.Frame();
    out += " | " + Text(game, "UpgradeBar/CashText") + " | " +
           Text(game, "UpgradeBar/Speed/LevelText") + " | " +
           Text(game, "StatusBar/SpeedStatus/LevelText");
    return 0;
  });
  if (result.status == 3) GTEST_SKIP() << "this process read its separator earlier: run alone";
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "Cash: 2,0M | 1000,1k | Cash: 1999,6k | Level: 1,2 | Level: 1,2");
}

TEST(UpgradeShop, PowerAndItsPriceStopAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  ContentGame game;
  game.Prefs().SetInt("cash", kMax);
  game.Prefs().SetInt("powerLevel", kMax);
  LoadMenu(game);
  EXPECT_EQ(Manager(game).CurrentPowerPrice(), kMax);
  Manager(game).UpgradePower();
  EXPECT_EQ(game.Prefs().GetInt("powerLevel", 0), kMax);
  EXPECT_EQ(game.Prefs().GetInt("cash", -1), 0);
  EXPECT_EQ(Text(game, "UpgradeBar/Power/LevelText"), "Level: 2147483647");
}

TEST(UpgradeShop, AtTheEndOfARunTheBarOpensAndStaysWhileScoreAndReplayShow) {
  ContentGame game;
  LoadMenu(game);
  game.Tap("PlayButton");
  game.Frame();
  EXPECT_FALSE(game.Find("StatusBar")->ActiveSelf());
  auto* controller = game.Find("GameManager")->GetComponent<Tovani::GameManager>();
  controller->IncreaseScore(1234);
  controller->EndGame();
  game.Frame();
  EXPECT_TRUE(game.Find("UpgradeBar")->ActiveSelf());
  // The payout counts up from the cash before the run to the bar's own text.
  const std::string counting = Text(game, "UpgradeBar/CashText");
  EXPECT_NE(counting, "Cash: 1.2k");
  EXPECT_EQ(counting.rfind("Cash: ", 0), 0u) << counting;
  for (int i = 0; i < 60; ++i) game.Frame();
  EXPECT_EQ(Text(game, "UpgradeBar/CashText"), "Cash: 1.2k");
  game.Tap("UpgradeCloseButton");
  game.Frame();
  EXPECT_TRUE(game.Find("UpgradeBar")->ActiveSelf()) << "the run has ended: it stays open";

  // The bar covers neither the score nor Replay, and a tap on Replay reaches it.
  const auto bar = game.Ui().ScreenRectOf(*game.Find("UpgradeBar"));
  ASSERT_TRUE(bar.has_value());
  for (const char* name : {"ScoreText", "ReplayButton"}) {
    const auto rect = game.Ui().ScreenRectOf(*game.Find(name));
    ASSERT_TRUE(rect.has_value()) << name;
    EXPECT_LE(rect->y + rect->h, bar->y) << name << " lies under the bar";
  }
  game.Tap("ReplayButton");
  game.Frame();
  game.Frame();
  EXPECT_FALSE(game.Find("GameManager")->GetComponent<Tovani::GameManager>()->IsGameFinished());
  EXPECT_FALSE(game.Find("UpgradeBar")->ActiveSelf());
}

}  // namespace
}  // namespace progression_test
