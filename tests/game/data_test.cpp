#include "src/game/data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "src/game/choice_keys.h"
#include "tests/game/game_test_support.h"

namespace Tovani {
namespace {

class DataTest : public ::testing::Test {
 protected:
  game_test::EngineWithPrefs env;
  eng::Prefs& prefs = env.prefs;
};

void ExpectFreshInstallation(const eng::Prefs& prefs) {
  EXPECT_EQ(Data::GetCash(), 0);
  EXPECT_EQ(Data::GetRecord(), 0);
  EXPECT_EQ(Data::GetShootingSpeed(), 1.0f);
  EXPECT_EQ(Data::GetShootingPower(), 1);
  EXPECT_TRUE(Data::IsVibrationOn());
  EXPECT_TRUE(Data::IsSoundOn());
  for (const std::string* key : {&ChoiceKeys::SelectedTheme, &ChoiceKeys::SelectedShooter,
                                 &ChoiceKeys::SelectedBall, &ChoiceKeys::SelectedBottle}) {
    EXPECT_EQ(prefs.GetInt(*key, ChoiceKeys::kDefaultChoice), 1) << *key;
    EXPECT_FALSE(prefs.HasKey(*key)) << *key;
  }
}

TEST_F(DataTest, FreshInstallationReadsTheDefaults) {
  ExpectFreshInstallation(prefs);
  EXPECT_EQ(Data::watchVideoAd, 1);
}

TEST_F(DataTest, ValuesGoUnderTheirKeysWithTheirTypesAndUnchanged) {
  Data::SetCash(-5);  // stored as given, nothing corrects it
  Data::SetRecord(51);
  Data::SetShootingSpeed(1.25f);
  Data::SetShootingPower(7);
  EXPECT_EQ(Data::GetCash(), -5);
  EXPECT_EQ(Data::GetRecord(), 51);
  EXPECT_EQ(Data::GetShootingSpeed(), 1.25f);
  EXPECT_EQ(Data::GetShootingPower(), 7);
  EXPECT_EQ(prefs.GetInt("cash", 0), -5);
  EXPECT_EQ(prefs.GetInt("record", 0), 51);
  EXPECT_EQ(prefs.GetFloat("shootingLevel", 0.0f), 1.25f);
  EXPECT_EQ(prefs.GetInt("shootingLevel", -1), -1);  // the one float of the store
  EXPECT_EQ(prefs.GetInt("powerLevel", 0), 7);
}

TEST_F(DataTest, SettingsStoreTheirCodesAndOnlyTheExactOnCodeReadsAsOn) {
  Data::DisableSound();
  Data::DisableVibration();
  EXPECT_EQ(prefs.GetString("sound"), "sd");
  EXPECT_EQ(prefs.GetString("vibro"), "vd");
  EXPECT_FALSE(Data::IsSoundOn());
  EXPECT_FALSE(Data::IsVibrationOn());

  Data::EnableSound();
  Data::EnableVibration();
  EXPECT_EQ(prefs.GetString("sound"), "se");
  EXPECT_EQ(prefs.GetString("vibro"), "ve");
  EXPECT_TRUE(Data::IsSoundOn());
  EXPECT_TRUE(Data::IsVibrationOn());

  struct Case {
    const char* stored;
    bool on;
  };
  for (const Case& c : {Case{"se", true}, Case{"SE", false}, Case{"", false}, Case{"ve", false}}) {
    prefs.SetString("sound", c.stored);
    EXPECT_EQ(Data::IsSoundOn(), c.on) << "sound = \"" << c.stored << "\"";
  }
  prefs.SetString("vibro", "VE");
  EXPECT_FALSE(Data::IsVibrationOn());
}

// Levels the shop cannot reach (it starts them at 1 and only raises them) read as the default:
// a speed of 1e-45 would price every level at 0.
TEST_F(DataTest, LevelsOutsideTheShopsReachReadAsTheDefaultWithAWarningThatNamesTheKey) {
  struct PowerCase {
    int stored;
    int read;
  };
  for (const PowerCase& c : {PowerCase{-1, 1}, PowerCase{0, 1}, PowerCase{INT_MIN, 1},
                             PowerCase{1, 1}, PowerCase{7, 7}}) {
    prefs.SetInt("powerLevel", c.stored);
    eng::log::CaptureLog log;
    EXPECT_EQ(Data::GetShootingPower(), c.read) << c.stored;
    EXPECT_EQ(log.Contains(spdlog::level::warn, "'powerLevel'"), c.stored < 1) << c.stored;
    if (c.stored < 1) {
      EXPECT_TRUE(log.Contains(spdlog::level::warn, "using the default 1"));
    }
  }
  struct SpeedCase {
    float stored;
    float read;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const SpeedCase& c :
       {SpeedCase{0.0f, 1.0f}, SpeedCase{-2.5f, 1.0f}, SpeedCase{inf, 1.0f}, SpeedCase{-inf, 1.0f},
        SpeedCase{1e-45f, 1.0f}, SpeedCase{1e-3f, 1.0f}, SpeedCase{0.99999994f, 1.0f},
        SpeedCase{1.0f, 1.0f}, SpeedCase{1.2f, 1.2f}, SpeedCase{3.0f, 3.0f}}) {
    prefs.SetFloat("shootingLevel", c.stored);
    eng::log::CaptureLog log;
    EXPECT_EQ(Data::GetShootingSpeed(), c.read) << c.stored;
    const bool refused = !(c.read == c.stored);
    EXPECT_EQ(log.Contains(spdlog::level::warn, "'shootingLevel'"), refused) << c.stored;
    if (refused) {
      EXPECT_TRUE(log.Contains(spdlog::level::warn, "using the default 1"));
    }
  }
}

TEST_F(DataTest, ASettingCodeThatIsNeitherOnNorOffReadsAsOffAndIsReportedOnce) {
  prefs.SetString("sound", "Se ");
  eng::log::CaptureLog log;
  EXPECT_FALSE(Data::IsSoundOn());
  EXPECT_FALSE(Data::IsSoundOn());
  const auto lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("'sound'") != l.npos; }),
            1);
  EXPECT_TRUE(log.Contains(spdlog::level::warn, "stored 'sound' is 'Se ', neither 'se' nor 'sd'"));
  Data::DisableSound();
  EXPECT_FALSE(Data::IsSoundOn());
  EXPECT_EQ(log.Lines().size(), lines.size()) << "the off code is no news";
}

TEST_F(DataTest, ClearDataErasesEveryKeyTheChoicesIncluded) {
  Data::SetCash(300);
  Data::SetRecord(9);
  Data::SetShootingSpeed(2.0f);
  Data::SetShootingPower(3);
  Data::DisableSound();
  Data::DisableVibration();
  for (const std::string* key : {&ChoiceKeys::SelectedTheme, &ChoiceKeys::SelectedShooter,
                                 &ChoiceKeys::SelectedBall, &ChoiceKeys::SelectedBottle}) {
    prefs.SetInt(*key, 4);
  }
  Data::ClearData();
  ExpectFreshInstallation(prefs);
}

}  // namespace
}  // namespace Tovani
