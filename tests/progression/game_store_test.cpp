// The cosmetics store: presentation, selection, the cash line and the watch-video button.
#include "src/progression/game_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "src/game/choice_keys.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"
#include "tests/ads/ads_scene.h"
#include "tests/support/inline_scene.h"

namespace ads_test {
namespace {

// A store with three pages of nine items each (item: Button, first child a Label), closed.
std::string StoreJson() {
  auto holder = [](const std::string& page, const std::string& prefix, const std::string& method) {
    std::string items;
    for (int n = 1; n <= 9; ++n) {
      items +=
          std::string(n > 1 ? "," : "") + R"({"name": ")" + prefix + std::to_string(n) +
          R"(", "components": [{"type": "Button", "onClick": [{"target": "Store", "method": ")" +
          method + R"(", "arg": )" + std::to_string(n) +
          R"(}]}], "children": [{"name": "Label", "components": [{"type": "Label"}]}]})";
    }
    return R"({"name": ")" + page + R"(", "children": [{"name": "Pannel", "children": [)" + items +
           "]}]}";
  };
  return R"({"objects": [{"name": "Store", "active": false, "components": [{"type": "GameStore",
      "shooterStore": "Store/Shooters", "themesStore": "Store/Themes", "ballsStore": "Store/Balls",
      "shooterPannel": "Store/Shooters/Pannel", "themesPannel": "Store/Themes/Pannel",
      "ballsPannel": "Store/Balls/Pannel", "cashText": "Store/Cash",
      "watchVideoAd": "Store/Watch"}],
    "children": [)" +
         holder("Shooters", "ShooterItem", "SelectShooter") + "," +
         holder("Themes", "ThemeItem", "SelectThemes") + "," +
         holder("Balls", "BallItem", "SelectBalls") +
         R"(, {"name": "Cash", "components": [{"type": "Label"}]}, {"name": "Watch"}]}]})";
}

struct StoreScene : AdsScene {
  StoreScene() {
    eng::test::SceneFromJson(engine, Registry(), StoreJson());
    Frame();
  }
  eng::SceneObject& Find(const std::string& name) { return *engine.GetScene().Find(name); }
  Tovani::GameStore& Store() { return *Find("Store").GetComponent<Tovani::GameStore>(); }
  void Open() { Find("Store").SetActive(true); }
  // Item numbers that show "Selected" and cannot be tapped; fails on an item in between.
  std::vector<int> Marked(const std::string& prefix) {
    std::vector<int> marked;
    for (int n = 1; n <= 9; ++n) {
      eng::SceneObject& item = Find(prefix + std::to_string(n));
      const bool tappable = item.GetComponent<eng::Button>()->IsInteractable();
      const bool labelled = item.Child(0).ActiveSelf();
      EXPECT_NE(tappable, labelled) << prefix << n;
      if (labelled) {
        EXPECT_EQ(item.Child(0).GetComponent<eng::Label>()->Text(), "Selected");
        marked.push_back(n);
      }
    }
    return marked;
  }
};

TEST(GameStore, WithNoStoredChoicesTheFirstItemOfEachCategoryIsSelected) {
  StoreScene s;
  s.Open();
  for (const char* prefix : {"ShooterItem", "ThemeItem", "BallItem"}) {
    EXPECT_EQ(s.Marked(prefix), std::vector<int>{1}) << prefix;
  }
}

struct SelectCase {
  const char* category;  // the item prefix
  int stored;            // before opening; 0 for none
  int tapped;            // 0 for no selection
  int written;
  std::vector<int> marked;
  const char* event;
};

class Selection : public testing::TestWithParam<SelectCase> {};

TEST_P(Selection, WritesTheClampedChoiceAndMarksOnlyTheStoredItem) {
  const SelectCase& c = GetParam();
  StoreScene s;
  const std::string prefix = c.category;
  const std::string key = prefix == "ShooterItem" ? Tovani::ChoiceKeys::SelectedShooter
                          : prefix == "ThemeItem" ? Tovani::ChoiceKeys::SelectedTheme
                                                  : Tovani::ChoiceKeys::SelectedBall;
  if (c.stored != 0) s.prefs.SetInt(key, c.stored);
  s.Open();
  s.events.clear();
  if (c.tapped != 0) {
    const char* method = prefix == "ShooterItem" ? "SelectShooter"
                         : prefix == "ThemeItem" ? "SelectThemes"
                                                 : "SelectBalls";
    ASSERT_TRUE(s.Store().Invoke(method, c.tapped));
    EXPECT_EQ(s.events, std::vector<std::string>{c.event});
  }
  EXPECT_EQ(s.prefs.GetInt(key, -1), c.written);
  EXPECT_EQ(s.Marked(prefix), c.marked);
  EXPECT_EQ(Tovani::Data::GetCash(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Selection,
    testing::Values(SelectCase{"ThemeItem", 0, 4, 4, {4}, "store_select category=theme n=4"},
                    SelectCase{"ThemeItem", 2, 4, 4, {4}, "store_select category=theme n=4"},
                    SelectCase{"ShooterItem", 0, 12, 9, {9}, "store_select category=shooter n=9"},
                    SelectCase{"BallItem", 0, 3, 3, {3}, "store_select category=ball n=3"},
                    SelectCase{"BallItem", 0, 9, 9, {9}, "store_select category=ball n=9"},
                    // A stored number that names no item leaves every item tappable and unmarked.
                    SelectCase{"BallItem", -3, 0, -3, {}, ""},
                    SelectCase{"BallItem", 10, 0, 10, {}, ""},
                    SelectCase{"ShooterItem", INT_MAX, 0, INT_MAX, {}, ""}));

TEST(GameStore, ANumberBelowOneIsStoredAsGivenAndMarksNothing) {
  // No item passes one; the store keeps the rule it has for every stored number.
  StoreScene s;
  s.Open();
  s.Store().SelectBalls(0);
  EXPECT_EQ(s.prefs.GetInt(Tovani::ChoiceKeys::SelectedBall, -1), 0);
  EXPECT_TRUE(s.Marked("BallItem").empty());
}

// The opening draws 0, 1 or 2 from the game's random source: themes, balls, shooters.
TEST(GameStore, EachOpeningShowsThePageItsDrawNamesAndNoOther) {
  StoreScene s;
  const char* const pageOfDraw[] = {"Themes", "Balls", "Shooters"};
  std::set<std::string> seen;
  for (int i = 0; i < 24; ++i) {
    eng::Random ahead = s.engine.GetRandom();
    const int draw = ahead.Range(0, 3);
    s.Open();
    std::vector<std::string> shown;
    for (const char* page : {"Shooters", "Themes", "Balls"}) {
      if (s.Find(page).ActiveSelf()) shown.emplace_back(page);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], pageOfDraw[draw]) << "draw " << draw;
    seen.insert(shown[0]);
    s.Store().BackToMM();
    EXPECT_FALSE(s.Find("Store").ActiveSelf());
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(GameStore, TheTabsShowTheirPageAndHideTheOthers) {
  StoreScene s;
  s.Open();
  const std::vector<std::pair<const char*, const char*>> tabs{
      {"ShooterButton", "Shooters"}, {"ThemesButton", "Themes"}, {"BallsButton", "Balls"}};
  for (const auto& [method, page] : tabs) {
    ASSERT_TRUE(s.Store().Invoke(method));
    for (const char* other : {"Shooters", "Themes", "Balls"}) {
      EXPECT_EQ(s.Find(other).ActiveSelf(), std::string(other) == page) << method;
    }
  }
}

struct CashCase {
  int cash;
  const char* line;
};

class CashLine : public testing::TestWithParam<CashCase> {};

TEST_P(CashLine, UsesTheScoreThresholds) {
  StoreScene s;
  Tovani::Data::SetCash(GetParam().cash);
  s.Open();
  s.Frame();
  EXPECT_EQ(s.Find("Cash").GetComponent<eng::Label>()->Text(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CashLine,
                         testing::Values(CashCase{0, "Cash: 0"}, CashCase{999, "Cash: 999"},
                                         CashCase{1000, "Cash: 1.0k"},
                                         CashCase{999999, "Cash: 1000.0k"},
                                         CashCase{1000000, "Cash: 1.0M"},
                                         CashCase{-250, "Cash: -250"}));

TEST(GameStore, TheWatchVideoButtonFollowsAvailabilityFromTheNextFrame) {
  StoreScene s;
  s.Open();
  s.Frame();
  EXPECT_FALSE(s.Find("Watch").ActiveSelf());
  s.videoNet.ready = true;
  EXPECT_FALSE(s.Find("Watch").ActiveSelf());
  s.Frame();
  EXPECT_TRUE(s.Find("Watch").ActiveSelf());
  s.videoNet.ready = false;
  s.applovin.ready = true;
  s.Frame();
  EXPECT_TRUE(s.Find("Watch").ActiveSelf());
  s.applovin.ready = false;
  s.Frame();
  EXPECT_FALSE(s.Find("Watch").ActiveSelf());

  // Closed, the store asks nobody.
  s.Store().BackToMM();
  s.videoNet.calls.clear();
  s.Frame();
  EXPECT_TRUE(s.videoNet.calls.empty());
}

TEST(GameStore, TheRewardShowsWithoutReopeningTheStore) {
  StoreScene s;
  Tovani::Data::SetCash(250);
  s.videoNet.ready = true;
  s.Open();
  s.Frame();
  Tovani::Data::watchVideoAd = 0;
  ASSERT_TRUE(s.Store().Invoke("WatchVideoToDoubleCash"));
  EXPECT_EQ(Tovani::Data::watchVideoAd, 1);
  EXPECT_EQ(s.videoNet.calls.back(), "Show rewardedVideo");
  s.videoNet.options.resultCallback(AdNetworks::ShowResult::Finished);
  s.Frame();
  EXPECT_EQ(s.Find("Cash").GetComponent<eng::Label>()->Text(), "Cash: 500");
}

}  // namespace
}  // namespace ads_test
