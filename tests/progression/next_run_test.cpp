// What the menu chose, the very next run obeys.
#include <gtest/gtest.h>

#include "src/level/generator.h"
#include "src/player/player_behaviour.h"
#include "tests/progression/menu.h"

namespace progression_test {
namespace {

using game_test::ContentGame;

struct RunSeen {
  float speed = 0.0f;
  int power = 0;
  int minHP = 0;
  int maxHP = 0;
  int volleys = 0;  // in the first two seconds
};

// Buys `speedLevels` and `powerLevels` in the menu with taps, then plays two seconds.
RunSeen PlayAfterBuying(int speedLevels, int powerLevels) {
  ContentGame game;
  game.Prefs().SetInt("cash", 100000);
  LoadMenu(game);
  game.Tap("UpgradeButton");
  game.Frame();
  for (int i = 0; i < speedLevels; ++i) {
    game.Tap("UpgradeSpeedButton");
    game.Frame();
  }
  for (int i = 0; i < powerLevels; ++i) {
    game.Tap("UpgradePowerButton");
    game.Frame();
  }
  game.Tap("UpgradeCloseButton");
  game.Frame();
  game.Tap("PlayButton");
  game.Frame();
  RunSeen seen;
  const auto* cannon = game.Find("Cannon")->GetComponent<Tovani::PlayerBehaviour>();
  const auto* generator = game.Find("Generator")->GetComponent<Tovani::Generator>();
  seen.speed = cannon->ShootingSpeed();
  seen.power = cannon->ShootingPower();
  seen.minHP = generator->MinBlockXP();
  seen.maxHP = generator->MaxBlockXP();
  const int before = game.EventCount("volley");
  for (int frame = 0; frame < 120; ++frame) game.Frame();
  seen.volleys = game.EventCount("volley") - before;
  return seen;
}

TEST(NextRun, LevelsBoughtInTheMenuMakeItFireFasterAndMeetTougherBlocks) {
  const RunSeen plain = PlayAfterBuying(0, 0);
  EXPECT_EQ(plain.speed, 1.0f);
  EXPECT_EQ(plain.minHP, 1);
  EXPECT_EQ(plain.maxHP, 4);

  const RunSeen upgraded = PlayAfterBuying(5, 2);  // speed 2.0 (as stored), power 3
  EXPECT_FLOAT_EQ(upgraded.speed, 2.0f);
  EXPECT_EQ(upgraded.power, 3);
  // The generator read the levels at run start, after they were bought: [6, 24).
  EXPECT_EQ(upgraded.minHP, 6);
  EXPECT_EQ(upgraded.maxHP, 24);
  EXPECT_GT(upgraded.volleys, plain.volleys + 3) << plain.volleys << " vs " << upgraded.volleys;
}

// Plays with the sound toggle tapped in the menu (or not) and counts what sounded.
struct Heard {
  int shots = 0, hits = 0, breaks = 0;
};

Heard PlayHearing(bool switchSoundOff) {
  ContentGame game;
  LoadMenu(game);
  if (switchSoundOff) {
    game.Tap("SettingsButton");
    for (int frame = 0; frame < 30; ++frame) game.Frame();
    game.Tap("SoundToggle");
    game.Frame();
  }
  game.Audio().ResetCounts();
  game.Tap("PlayButton");
  for (int frame = 0; frame < 600 && game.Report().state != "ended"; ++frame) game.Frame();
  return {game.Audio().PlayCount("shot"), game.Audio().PlayCount("hit"),
          game.Audio().PlayCount("break")};
}

TEST(NextRun, SoundSwitchedOffInTheMenuSilencesShotsHitsAndBreaks) {
  const Heard on = PlayHearing(false);
  EXPECT_GT(on.shots, 0);
  EXPECT_GT(on.hits, 0);
  EXPECT_GT(on.breaks, 0);
  const Heard off = PlayHearing(true);
  EXPECT_EQ(off.shots, 0);
  EXPECT_EQ(off.hits, 0);
  EXPECT_EQ(off.breaks, 0);
}

}  // namespace
}  // namespace progression_test
