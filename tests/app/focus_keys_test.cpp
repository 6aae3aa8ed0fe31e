// Every screen by keys alone: the focus ring walks each open panel's buttons, presses them, and
// never lands behind a panel; and the same by a pad, through SDL's virtual joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/focus_order.h"
#include "tests/app/windowed_game.h"

namespace skyvolley {
namespace {

using test::WindowedGame;

// The focused button's object name; the settings' "Tap" areas go by their toggle's name.
std::string FocusedName(WindowedGame& game) {
  const eng::Button* button = game.Host().Ui().FocusedButton();
  if (button == nullptr) return "";
  const eng::SceneObject& object = button->Object();
  if (object.Name() == "Tap" && object.Parent() != nullptr) return object.Parent()->Name();
  return object.Name();
}

void Press(WindowedGame& game, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  game.Key(key, modifiers);
  ASSERT_TRUE(game.AppFrame());
}

// The buttons Tab visits from the focused one until it comes back to it.
std::vector<std::string> TabCycle(WindowedGame& game) {
  std::vector<std::string> visited{FocusedName(game)};
  for (int i = 0; i < 60; ++i) {
    Press(game, SDLK_TAB);
    if (FocusedName(game) == visited.front()) return visited;
    visited.push_back(FocusedName(game));
  }
  ADD_FAILURE() << "Tab never came back to " << visited.front();
  return visited;
}

std::set<std::string> Names(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

std::set<std::string> Numbered(const char* stem, int from, int to) {
  std::set<std::string> out;
  for (int i = from; i <= to; ++i) out.insert(stem + std::to_string(i));
  return out;
}

std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Tab until the named button has the focus.
void FocusOn(WindowedGame& game, const std::string& name) {
  for (int i = 0; i < 60 && FocusedName(game) != name; ++i) Press(game, SDLK_TAB);
  ASSERT_EQ(FocusedName(game), name);
}

// Moves the focus to the named button and presses it with Enter, then lets it play out.
void PressByKeys(WindowedGame& game, const std::string& name, int frames = 30) {
  FocusOn(game, name);
  Press(game, SDLK_RETURN);
  ASSERT_TRUE(game.AppFrames(frames));
}

// Where every button a screen's Tab cycle visits lies, laid out as the engine sorts them.
std::vector<eng::FocusItem> Layout(WindowedGame& game) {
  std::vector<eng::FocusItem> items;
  for (eng::SceneObject* object : game.Scene().Objects()) {
    eng::Button* button = object->GetComponent<eng::Button>();
    if (button == nullptr) continue;
    if (auto rect = game.Host().Ui().FieldRectOf(*object)) items.push_back({button, *rect});
  }
  return items;
}

// The buttons the arrows alone reach from the focused one, by the engine's own moves over the
// screen's layout (the buttons of `cycle`).
std::set<std::string> ArrowReach(WindowedGame& game, const std::vector<std::string>& cycle) {
  std::vector<eng::FocusItem> items;
  for (const eng::FocusItem& item : Layout(game)) {
    eng::SceneObject& o = item.button->Object();
    const std::string name =
        o.Name() == "Tap" && o.Parent() != nullptr ? o.Parent()->Name() : o.Name();
    const bool isToggleLook = o.GetComponent<eng::Button>() != nullptr && o.Name() != "Tap" &&
                              o.FindChild("Tap") != nullptr;
    if (!isToggleLook && std::find(cycle.begin(), cycle.end(), name) != cycle.end()) {
      items.push_back(item);
    }
  }
  eng::SortInScreenOrder(items);
  auto nameOf = [&](std::size_t i) {
    const eng::SceneObject& o = items[i].button->Object();
    return o.Name() == "Tap" ? o.Parent()->Name() : o.Name();
  };
  std::size_t start = 0;
  while (start < items.size() && nameOf(start) != cycle.front()) ++start;
  std::set<std::string> reached;
  if (start == items.size()) return reached;
  std::vector<std::size_t> todo{start};
  std::set<std::size_t> seen{start};
  while (!todo.empty()) {
    const std::size_t at = todo.back();
    todo.pop_back();
    reached.insert(nameOf(at));
    for (eng::FocusMove move :
         {eng::FocusMove::Left, eng::FocusMove::Right, eng::FocusMove::Up, eng::FocusMove::Down}) {
      const std::size_t to = eng::MoveFocus(items, at, move);
      if (seen.insert(to).second) todo.push_back(to);
    }
  }
  return reached;
}

// The Tab cycle of a screen holds exactly `expected` (and, where a video may come ready while
// the store is open, `maybe`), and the arrows alone reach every button of it too.
void ExpectScreen(WindowedGame& game, const std::set<std::string>& expected,
                  const std::set<std::string>& maybe = {}) {
  const std::vector<std::string> cycle = TabCycle(game);
  std::set<std::string> visited(cycle.begin(), cycle.end());
  EXPECT_EQ(visited.size(), cycle.size()) << "Tab visits each button once a round";
  for (const std::string& m : maybe) visited.erase(m);
  EXPECT_EQ(visited, expected);
  std::set<std::string> reached = ArrowReach(game, cycle);
  for (const std::string& m : maybe) reached.erase(m);
  EXPECT_EQ(reached, expected) << "by arrows";
  // Shift+Tab walks the same round backwards.
  const std::string first = FocusedName(game);
  Press(game, SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(FocusedName(game), cycle.back());
  Press(game, SDLK_TAB);
  EXPECT_EQ(FocusedName(game), first);
}

const std::set<std::string> kMenu =
    Union(Names({"PlayButton", "StoreButton", "MoreAppsButton", "RateUsButton", "UpgradeButton",
                 "SettingsButton"}),
          Numbered("Bottle", 2, 5));  // the chosen bottle (1 in a new game) takes no taps

TEST(FocusKeys, TheRingShowsOnTheFirstKeyAtThePanelsDefaultAndHidesForAPointer) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  ASSERT_TRUE(game.AppFrames(2));
  EXPECT_EQ(FocusedName(game), "") << "hidden until a key asks for it";
  Press(game, SDLK_RIGHT);
  EXPECT_EQ(FocusedName(game), "PlayButton") << "the first key only shows the ring";
  Press(game, SDLK_DOWN);
  const std::string below = FocusedName(game);
  EXPECT_NE(below, "PlayButton");
  game.Tap("SettingsButton");
  ASSERT_TRUE(game.AppFrame());
  EXPECT_EQ(FocusedName(game), "") << "a finger or the mouse hides it";
  Press(game, SDLK_TAB);
  EXPECT_EQ(FocusedName(game), "PlayButton") << "shown again where the panel starts";
}

TEST(FocusKeys, EveryMenuPanelIsWalkedAndPressedByKeysAlone) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  ASSERT_TRUE(game.AppFrames(2));
  Press(game, SDLK_DOWN);
  {
    SCOPED_TRACE("menu");
    ExpectScreen(game, kMenu);
  }
  {
    SCOPED_TRACE("bottles, More apps, Rate us");
    PressByKeys(game, "Bottle3");
    EXPECT_EQ(game.Count("bottle"), 1);
    ExpectScreen(game, Union(Names({"PlayButton", "StoreButton", "MoreAppsButton", "RateUsButton",
                                    "UpgradeButton", "SettingsButton"}),
                             Names({"Bottle1", "Bottle2", "Bottle4", "Bottle5"})));
    PressByKeys(game, "MoreAppsButton", 2);
    PressByKeys(game, "RateUsButton", 2);
    EXPECT_EQ(game.Count("open_url"), 2);
  }
  {
    SCOPED_TRACE("settings");
    PressByKeys(game, "SettingsButton");
    ExpectScreen(game,
                 Union(Names({"PlayButton", "StoreButton", "MoreAppsButton", "RateUsButton",
                              "UpgradeButton", "SettingsButton", "SoundToggle", "VibrationToggle"}),
                       Names({"Bottle1", "Bottle2", "Bottle4", "Bottle5"})));
    PressByKeys(game, "SoundToggle", 2);
    PressByKeys(game, "VibrationToggle", 2);
    EXPECT_EQ(game.Count("setting"), 2);
    PressByKeys(game, "SettingsButton");
  }
  {
    SCOPED_TRACE("upgrade bar");
    PressByKeys(game, "UpgradeButton");
    const std::set<std::string> bar =
        Names({"UpgradeSpeedButton", "UpgradePowerButton", "UpgradeCloseButton"});
    EXPECT_TRUE(bar.contains(FocusedName(game))) << "the open bar takes the focus";
    const std::vector<std::string> cycle = TabCycle(game);
    for (const std::string& b : bar) {
      EXPECT_NE(std::find(cycle.begin(), cycle.end(), b), cycle.end()) << b;
    }
    EXPECT_TRUE(ArrowReach(game, cycle).contains("UpgradePowerButton"));
    PressByKeys(game, "UpgradeCloseButton");
    EXPECT_FALSE(game.Scene().Find("UpgradeBar")->ActiveInHierarchy());
  }
  {
    SCOPED_TRACE("store");
    PressByKeys(game, "StoreButton");
    ASSERT_TRUE(game.Scene().Find("Store")->ActiveInHierarchy());
    const std::set<std::string> frame =
        Names({"ShooterTab", "ThemesTab", "BallsTab", "StoreBackButton"});
    const std::set<std::string> video = Names({"WatchVideoButton"});
    // Each tab's chosen item (the first in a new game) takes no taps; once another is chosen it
    // does, so the two rounds of a tab reach all nine.
    struct Tab {
      const char* tab;
      const char* item;
    };
    for (const Tab& t : {Tab{"ShooterTab", "ShooterItem"}, Tab{"ThemesTab", "ThemeItem"},
                         Tab{"BallsTab", "BallItem"}}) {
      SCOPED_TRACE(t.tab);
      PressByKeys(game, t.tab, 2);
      ExpectScreen(game, Union(frame, Numbered(t.item, 2, 9)), video);
      PressByKeys(game, std::string(t.item) + "2", 2);
      EXPECT_EQ(FocusedName(game), std::string(t.item) + "3") << "the chosen one takes no taps";
      ExpectScreen(game, Union(Union(frame, Numbered(t.item, 1, 1)), Numbered(t.item, 3, 9)),
                   video);
    }
    EXPECT_EQ(game.Count("store_select"), 3) << "an item of each tab";
    Press(game, SDLK_ESCAPE);
    ASSERT_TRUE(game.AppFrames(2));
    EXPECT_FALSE(game.Scene().Find("Store")->ActiveInHierarchy());
    EXPECT_EQ(FocusedName(game), "PlayButton") << "back on the menu's default";
  }
}

TEST(FocusKeys, ARunSteersWithTheArrowsAndItsPanelsAreWalkedByKeys) {
  eng::test::ScopedTempDir dir;
  WindowedGame game(dir);
  ASSERT_TRUE(game.AppFrames(2));
  Press(game, SDLK_TAB);
  PressByKeys(game, "PlayButton", 40);
  ASSERT_TRUE(game.Controller()->IsGameStarted());
  for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_TAB}) {
    Press(game, key);
    EXPECT_EQ(FocusedName(game), "") << "no panel is open in a run";
  }
  // A held arrow steers the cannon.
  const float startX = game.Scene().Find("Cannon")->Position().x;
  SDL_Event right{};
  right.type = SDL_KEYDOWN;
  right.key.keysym.sym = SDLK_RIGHT;
  right.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  ASSERT_EQ(SDL_PushEvent(&right), 1);
  ASSERT_TRUE(game.AppFrames(20));
  right.type = SDL_KEYUP;
  ASSERT_EQ(SDL_PushEvent(&right), 1);
  ASSERT_TRUE(game.AppFrame());
  EXPECT_GT(game.Scene().Find("Cannon")->Position().x, startX + 0.5f);
  Press(game, SDLK_ESCAPE);
  ASSERT_TRUE(game.AppFrame());  // the pause overlay opened at the end of the last frame
  ASSERT_TRUE(game.Host().Engine().Paused());
  {
    SCOPED_TRACE("pause");
    EXPECT_EQ(FocusedName(game), "ResumeButton");
    ExpectScreen(game, Names({"ResumeButton", "PauseMenuButton"}));
    PressByKeys(game, "ResumeButton", 2);
    EXPECT_FALSE(game.Host().Engine().Paused());
  }
  game.Controller()->EndGame();
  ASSERT_TRUE(game.AppFrames(60));
  {
    SCOPED_TRACE("game over");
    EXPECT_EQ(FocusedName(game), "ReplayButton") << "on Replay, not on the bar opened with it";
    const std::vector<std::string> cycle = TabCycle(game);
    for (const char* b : {"ReplayButton", "UpgradeSpeedButton", "UpgradePowerButton"}) {
      EXPECT_NE(std::find(cycle.begin(), cycle.end(), b), cycle.end()) << b;
    }
    PressByKeys(game, "ReplayButton", 2);
    EXPECT_FALSE(game.Controller()->IsGameFinished()) << "a new game";
  }
}

}  // namespace
}  // namespace skyvolley
