// The bottle panel in the real game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/progression/ui_bottle_pannel.h"
#include "tests/progression/menu.h"

namespace progression_test {
namespace {

using game_test::ContentGame;

// Which of Bottle1..Bottle5 take taps, as a string of 1 (interactable) and 0.
std::string Looks(ContentGame& game) {
  std::string out;
  for (int n = 1; n <= 5; ++n) out += Interactable(game, "Bottle" + std::to_string(n)) ? '1' : '0';
  return out;
}

TEST(BottlePanel, TheStoredBottleIsTheDisabledOne) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    const char* looks;
  };
  for (const Case& c : {Case{"nothing stored", -1, "01111"}, Case{"bottle 4", 4, "11101"},
                        Case{"a stored 0", 0, "11111"}, Case{"a stored 9", 9, "11111"}}) {
    SCOPED_TRACE(c.name);
    ContentGame game;
    if (c.stored >= 0) game.Prefs().SetInt("SelectedBottle", c.stored);
    LoadMenu(game);
    EXPECT_EQ(Looks(game), c.looks);
  }
}

TEST(BottlePanel, ATapStoresTheBottleAndANumberAboveTheCountIsCut) {
  ContentGame game;
  LoadMenu(game);
  game.Tap("Bottle3");
  game.Frame();
  EXPECT_EQ(game.Prefs().GetInt("SelectedBottle", -1), 3);
  EXPECT_EQ(Looks(game), "11011");
  EXPECT_EQ(game.EventCount("bottle"), 1);

  auto* panel = game.Find("BottlePanel")->GetComponent<Tovani::UIBottlePannel>();
  panel->SelectBottle(20);
  EXPECT_EQ(game.Prefs().GetInt("SelectedBottle", -1), 5);
  EXPECT_EQ(Looks(game), "11110");

  game.Tap("PlayButton");
  game.Frame();
  game.Frame();
  EXPECT_FALSE(game.Find("BottlePanel")->ActiveSelf());
}

}  // namespace
}  // namespace progression_test
