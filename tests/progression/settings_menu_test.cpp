// The settings button and its two toggles in the real game scene.
#include <gtest/gtest.h>

#include "tests/progression/menu.h"

namespace progression_test {
namespace {

using game_test::ContentGame;

bool IsShown(ContentGame& game, const char* name) {
  return At(game, name).GetComponent<eng::Animator>()->GetBool("IsShown");
}

TEST(SettingsMenu, TheButtonUnfoldsAndFoldsTheTogglesAndDisappearsAtRunStart) {
  ContentGame game;
  LoadMenu(game);
  for (bool shown : {true, false, true}) {
    game.Tap("SettingsButton");
    game.Frame();
    EXPECT_EQ(IsShown(game, "SettingsButton"), shown);
    EXPECT_EQ(IsShown(game, "SoundToggle"), shown);
    EXPECT_EQ(IsShown(game, "VibrationToggle"), shown);
  }
  for (int frame = 0; frame < 30; ++frame) game.Frame();
  EXPECT_TRUE(At(game, "SoundToggle/Tap").ActiveSelf()) << "unfolded toggles take taps";

  game.Tap("PlayButton");
  game.Frame();
  EXPECT_EQ(At(game, "SettingsButton").GetComponent<eng::Animator>()->CurrentState(), "Disappear");
  EXPECT_FALSE(IsShown(game, "SoundToggle"));
  EXPECT_FALSE(IsShown(game, "VibrationToggle"));
  for (int frame = 0; frame < 30; ++frame) game.Frame();
  // Gone for the run: nothing of the menu takes the steering finger's taps.
  EXPECT_FALSE(At(game, "SettingsButton/Plate").ActiveSelf());
  EXPECT_FALSE(At(game, "SoundToggle/Tap").ActiveSelf());
  EXPECT_EQ(At(game, "SettingsButton").GetComponent<eng::Animator>()->CurrentState(), "Disappear");
}

TEST(SettingsMenu, EveryTapFlipsLookAndStoredSettingTogetherWhateverTheLook) {
  struct Case {
    const char* toggle;
    const char* key;
    const char* on;
    const char* off;
  };
  for (const Case& c :
       {Case{"SoundToggle", "sound", "se", "sd"}, Case{"VibrationToggle", "vibro", "ve", "vd"}}) {
    SCOPED_TRACE(c.toggle);
    ContentGame game;
    LoadMenu(game);
    EXPECT_TRUE(Interactable(game, c.toggle)) << "on when nothing is stored";
    game.Tap("SettingsButton");
    for (int frame = 0; frame < 30; ++frame) game.Frame();
    // The look is told by shape too: the off icon is struck through, the on one is not.
    const std::string icon = std::string(c.toggle) + "/Icon/";
    const auto showsIconOf = [&](bool on) {
      return At(game, icon + "On").ActiveSelf() == on && At(game, icon + "Off").ActiveSelf() == !on;
    };
    EXPECT_TRUE(showsIconOf(true));
    for (bool on : {false, true, false}) {
      game.Tap(c.toggle);
      game.Frame();
      EXPECT_EQ(Interactable(game, c.toggle), on);
      EXPECT_TRUE(showsIconOf(on)) << "after switching " << (on ? "on" : "off");
      EXPECT_EQ(game.Prefs().GetString(c.key, "none"), on ? c.on : c.off);
    }
    EXPECT_EQ(game.EventCount("setting"), 3);
    // A new load shows the stored look.
    ASSERT_TRUE(game.Load(kGameScene));
    game.Frame();
    EXPECT_FALSE(Interactable(game, c.toggle));
    EXPECT_TRUE(showsIconOf(false));
  }
}

}  // namespace
}  // namespace progression_test
