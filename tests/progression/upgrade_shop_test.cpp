// The upgrade bar in the real game scene, driven by taps as a player drives it.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "engine/anim/jolt.h"
#include "engine/anim/token_flight.h"
#include "engine/audio/audio_source.h"
#include "src/game/game_manager.h"
#include "src/progression/ui_price_button.h"
#include "src/progression/upgrade_manager.h"
#include "tests/progression/menu.h"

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
