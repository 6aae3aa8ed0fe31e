// Prices and labels of the upgrade shop, from the stored levels.
#include "src/progression/upgrade_prices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "src/progression/upgrade_manager.h"
#include "tests/game/game_scene_fixture.h"
#include "tests/support/inline_scene.h"

namespace {

using namespace Tovani;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The stored speed after `levels` buys: 0.2f added to a float each time, rounding included.
float SpeedAfter(int levels) {
  float speed = 1.0f;
  for (int i = 0; i < levels; ++i) speed = speed + 0.2f;
  return speed;
}

TEST(UpgradePrices, SpeedPriceTruncatesTheSinglePrecisionDrift) {
  struct Case {
    int levels;
    int price;
    const char* level;
    const char* priceLabel;
  };
  for (const Case& c : {Case{0, 400, "Level: 1.0", "400"}, Case{1, 480, "Level: 1.2", "480"},
                        Case{8, 1040, "Level: 2.6", "1.0k"}, Case{19, 1919, "Level: 4.8", "1.9k"},
                        Case{20, 1999, "Level: 5.0", "2.0k"}}) {
    SCOPED_TRACE(c.levels);
    const float speed = SpeedAfter(c.levels);
    EXPECT_EQ(ShootingUpgradePrice(200, speed), c.price);
    EXPECT_EQ(SpeedLevelLabel(speed, "."), c.level);
  }
  EXPECT_EQ(SpeedAfter(19), 4.7999997f);
}

TEST(UpgradePrices, PowerPriceIsBaseTimesLevelAndStopsAtTheLimits) {
  struct Case {
    int power;
    int price;
  };
  for (const Case& c : {Case{1, 75}, Case{2, 150}, Case{14, 1050}, Case{28633115, 2147483625},
                        Case{28633116, kMax}, Case{kMax, kMax}, Case{-28633116, kMin}}) {
    SCOPED_TRACE(c.power);
    EXPECT_EQ(PowerUpgradePrice(75, c.power), c.price);
  }
  EXPECT_EQ(PowerLevelLabel(14), "Level: 14");
}

TEST(UpgradePrices, SpeedPriceOutOfTheIntRangeSaturatesInsteadOfConverting) {
  struct Case {
    float speed;
    int price;
  };
  for (const Case& c : {Case{1000000.0f, 400000000}, Case{5368709.0f, kMax}, Case{1e30f, kMax},
                        Case{std::numeric_limits<float>::infinity(), kMax}, Case{-1e30f, kMin},
                        Case{std::numeric_limits<float>::quiet_NaN(), kMax}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(ShootingUpgradePrice(200, c.speed), c.price);
  }
  EXPECT_EQ(SpeedLevelLabel(std::numeric_limits<float>::infinity(), "."), "Level: Infinity");
}

TEST(UpgradePrices, CashLabelsOpeningTheBarAndAfterBuying) {
  struct Case {
    int cash;
    const char* onOpen;
    const char* afterBuying;
  };
  for (const Case& c :
       {Case{0, "Cash: 0", "Cash: 0"}, Case{999, "Cash: 999", "Cash: 999"},
        Case{1050, "Cash: 1.1k", "Cash: 1.1k"}, Case{2000000, "Cash: 2.0M", "Cash: 2000.0k"},
        Case{1999600, "Cash: 2.0M", "Cash: 1999.6k"}}) {
    SCOPED_TRACE(c.cash);
    EXPECT_EQ(CashLabelOnOpen(c.cash, "."), c.onOpen);
    EXPECT_EQ(CashLabelAfterBuying(c.cash, "."), c.afterBuying);
  }
}

// The content sets both first prices; these are the component's own, for a scene that does not.
TEST(UpgradePrices, TheBarsOwnFirstPricesAre200And75) {
  game_test::EngineWithPrefs env;
  eng::test::SceneFromJson(env.engine, game_test::TestRegistry(),
                           R"({"objects": [{"name": "Upgrades",
                                            "components": [{"type": "UpgradeManager"}]}]})");
  env.engine.RunFrame(1.0f / 60.0f);
  const auto* bar = env.engine.GetScene().Find("Upgrades")->GetComponent<UpgradeManager>();
  EXPECT_EQ(bar->CurrentShootingPrice(), 400);  // 2 x 200 x speed 1.0
  EXPECT_EQ(bar->CurrentPowerPrice(), 75);
}

}  // namespace
