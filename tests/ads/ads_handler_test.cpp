// The ad service hub: one live instance, the show order, the availability query, the reward
// step and the two links.
#include "src/ads/ads_handler.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "tests/ads/ads_scene.h"
#include "tests/support/inline_scene.h"
#include "tests/support/other_game.h"

namespace ads_test {
namespace {

using spdlog::level::info;

TEST(AdsHandler, AHubInASceneLoadedAgainRemovesItselfAtTheEndOfThatFrame) {
  AdsScene ads;
  ads.Frame();
  AdsHandler* first = AdsHandler::_instance;
  ASSERT_NE(first, nullptr);
  auto blueprint = eng::test::SceneFromJson(ads.engine, Registry(), HubSceneJson());

  // The kept hub and the new one both exist until the frame ends; the first stays the live one.
  EXPECT_EQ(AdsHandler::_instance, first);
  std::vector<eng::SceneObject*> hubs;
  for (eng::SceneObject* o : ads.engine.GetScene().Objects()) {
    if (o->GetComponent<AdsHandler>() != nullptr) hubs.push_back(o);
  }
  ASSERT_EQ(hubs.size(), 2u);
  EXPECT_FALSE(hubs[0]->IsDestroying());
  EXPECT_TRUE(hubs[1]->IsDestroying());
  EXPECT_TRUE(hubs[1]->KeptAcrossLoads());
  const std::weak_ptr<eng::SceneObject> duplicate = hubs[1]->weak_from_this();

  ads.Frame();
  EXPECT_TRUE(duplicate.expired());
  EXPECT_EQ(AdsHandler::_instance, first);
  EXPECT_EQ(&first->Object(), hubs[0]);
  EXPECT_FALSE(hubs[0]->IsDestroying());
}

struct RewardCase {
  int cash;
  int watchVideoAd;
  int expected;
};

class Reward : public testing::TestWithParam<RewardCase> {};

TEST_P(Reward, FollowsTheCashRuleAndReportsTheCashAfterIt) {
  const RewardCase c = GetParam();
  AdsScene ads;
  ads.Frame();
  Tovani::Data::SetCash(c.cash);
  Tovani::Data::watchVideoAd = c.watchVideoAd;
  eng::log::CaptureLog log;
  ads.Hub().VideoAdCompleted();
  EXPECT_EQ(Tovani::Data::GetCash(), c.expected);
  EXPECT_TRUE(log.Contains(info, "Video Ad Completed Successfully"));
  EXPECT_EQ(ads.events, std::vector<std::string>{"ad_reward cash=" + std::to_string(c.expected) +
                                                 " reward=" + std::to_string(c.expected - c.cash)});
}

INSTANTIATE_TEST_SUITE_P(
    CashRule, Reward,
    testing::Values(RewardCase{250, 1, 500}, RewardCase{1, 1, 2}, RewardCase{0, 1, 1000},
                    RewardCase{-10, 1, -10}, RewardCase{250, 0, 250}, RewardCase{250, 2, 250},
                    RewardCase{0, 0, 0},
                    // Doubling stops at the 32-bit limit instead of wrapping negative.
                    RewardCase{1073741823, 1, 2147483646}, RewardCase{1073741824, 1, INT_MAX},
                    RewardCase{INT_MAX, 1, INT_MAX}));

// Another game pays a run of 500 while the reward waits for the store: the reward doubles the
// cash that holds the payment, and the payment stays.
TEST(AdsHandler, TheRewardDoublesTheCashAnotherGameJustPaidIn) {
  AdsScene ads;
  ads.Frame();
  Tovani::Data::SetCash(250);
  eng::test::WhileAnotherGameWrites(
      ads.dir.Path(), [](eng::Prefs& p) { p.SetInt("cash", p.GetInt("cash") + 500); },
      [&] { ads.Hub().VideoAdCompleted(); });
  EXPECT_EQ(Tovani::Data::GetCash(), 1500);
  EXPECT_EQ(ads.events, std::vector<std::string>{"ad_reward cash=1500 reward=750"});
}

struct ShowCase {
  const char* name;
  bool videoNetReady, appLovinReady, admobReady;
  const char* flags;  // hub settings
  const char* log;
  std::vector<std::string> events;
  Calls videoNetCalls, appLovinCalls, admobCalls;  // during WatchVideoAd
};

class ShowOrder : public testing::TestWithParam<ShowCase> {};

TEST_P(ShowOrder, TriesVideoNetThenAppLovinThenAdMobAndAsksNoFurther) {
  const ShowCase& c = GetParam();
  AdsScene ads(c.flags);
  ads.Frame();
  ads.videoNet.ready = c.videoNetReady;
  ads.applovin.ready = c.appLovinReady;
  ads.admob.loaded = c.admobReady;
  ads.videoNet.calls.clear();
  ads.applovin.calls.clear();
  ads.admob.calls.clear();
  eng::log::CaptureLog log;
  ads.Hub().WatchVideoAd();
  EXPECT_TRUE(log.Contains(info, c.log));
  EXPECT_EQ(ads.events, c.events);
  EXPECT_EQ(ads.videoNet.calls, c.videoNetCalls);
  EXPECT_EQ(ads.applovin.calls, c.appLovinCalls);
  EXPECT_EQ(ads.admob.calls, c.admobCalls);
}

const std::string kUnit = "LoadAd ca-app-pub-3940256099942544/5224354917";

INSTANTIATE_TEST_SUITE_P(
    Networks, ShowOrder,
    testing::Values(ShowCase{"VideoNetFirst",
                             true,
                             true,
                             true,
                             "",
                             "VideoNet Video Ad is Successfully Shown",
                             {"ad_shown network=VideoNet"},
                             {"IsReady rewardedVideo", "Show rewardedVideo"},
                             {},
                             {}},
                    ShowCase{"AppLovinSecond",
                             false,
                             true,
                             true,
                             "",
                             "Apploving Video Ad is successfully Shown",
                             {"ad_shown network=AppLovin"},
                             {"IsReady rewardedVideo"},
                             {"IsReady", "Show"},
                             {}},
                    ShowCase{"AdMobLast",
                             false,
                             false,
                             true,
                             "",
                             "Admob Video Ad is successfully Shown",
                             {"ad_shown network=AdMob"},
                             {"IsReady rewardedVideo"},
                             {"IsReady", "Load"},
                             {"IsLoaded", "Show"}},
                    ShowCase{"NothingReadyLoadsAppLovinAndAdMob",
                             false,
                             false,
                             false,
                             "",
                             "Sorry No Video Ad is Shown",
                             {},
                             {"IsReady rewardedVideo"},
                             {"IsReady", "Load"},
                             {"IsLoaded", kUnit}},
                    ShowCase{"AFlagOffSkipsItsNetwork",
                             true,
                             false,
                             true,
                             R"(, "is_VideoNet": false)",
                             "Admob Video Ad is successfully Shown",
                             {"ad_shown network=AdMob"},
                             {},
                             {"IsReady", "Load"},
                             {"IsLoaded", "Show"}},
                    ShowCase{"AllFlagsOff",
                             true,
                             true,
                             true,
                             R"(, "is_VideoNet": false, "is_Applovin": false, "is_Admob": false)",
                             "Sorry No Video Ad is Shown",
                             {},
                             {},
                             {},
                             {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct AvailabilityCase {
  bool videoNetReady, appLovinReady, admobReady;
  const char* flags;
  const char* line;
  bool answer;
};

class Availability : public testing::TestWithParam<AvailabilityCase> {};

TEST_P(Availability, AsksAllThreeWhateverTheFlagsAndLogsTheirAnswers) {
  const AvailabilityCase& c = GetParam();
  AdsScene ads(c.flags);
  ads.Frame();
  ads.videoNet.ready = c.videoNetReady;
  ads.applovin.ready = c.appLovinReady;
  ads.admob.loaded = c.admobReady;
  ads.videoNet.calls.clear();
  ads.applovin.calls.clear();
  ads.admob.calls.clear();
  eng::log::CaptureLog log;
  EXPECT_EQ(ads.Hub().Is_VideoAdsAvailable(), c.answer);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back(), std::string("info ads: ") + c.line);
  EXPECT_EQ(ads.videoNet.calls, Calls{"IsReady rewardedVideo"});
  EXPECT_EQ(ads.applovin.calls, (c.appLovinReady ? Calls{"IsReady"} : Calls{"IsReady", "Load"}));
  EXPECT_EQ(ads.admob.calls, (c.admobReady ? Calls{"IsLoaded"} : Calls{"IsLoaded", kUnit}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Availability,
    testing::Values(AvailabilityCase{false, false, false, "",
                                     "VideoNet Ad: False Applovin:False Admob:False", false},
                    AvailabilityCase{false, true, false, "",
                                     "VideoNet Ad: False Applovin:True Admob:False", true},
                    AvailabilityCase{true, false, true, "",
                                     "VideoNet Ad: True Applovin:False Admob:True", true},
                    // AdMob alone has a video: the store must still offer it.
                    AvailabilityCase{false, false, true, "",
                                     "VideoNet Ad: False Applovin:False Admob:True", true},
                    AvailabilityCase{
                        true, false, false,
                        R"(, "is_VideoNet": false, "is_Applovin": false, "is_Admob": false)",
                        "VideoNet Ad: True Applovin:False Admob:False", true}));

struct LinkCase {
  const char* name;
  const char* package;
  const char* moreAppsUrl;
  bool rateUs;  // else More apps
  std::vector<std::string> opened;
  const char* log;
  spdlog::level::level_enum level = spdlog::level::warn;
};

class Links : public testing::TestWithParam<LinkCase> {};

TEST_P(Links, OpenOnlyWebAndStoreAddressesThroughThePlatform) {
  const LinkCase& c = GetParam();
  AdsScene ads(std::string(R"(, "moreAppsUrl": ")") + c.moreAppsUrl + "\"");
  ads.platform.package = c.package;
  ads.Frame();
  eng::log::CaptureLog log;
  if (c.rateUs) {
    ads.Hub().Rate_Us();
  } else {
    ads.Hub().More_Apps();
  }
  EXPECT_EQ(ads.platform.opened, c.opened);
  std::vector<std::string> expectedEvents;
  for (const std::string& url : c.opened) expectedEvents.push_back("open_url url=" + url);
  EXPECT_EQ(ads.events, expectedEvents);
  if (*c.log != '\0') {
    EXPECT_TRUE(log.Contains(c.level, c.log)) << c.log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Links,
    testing::Values(
        LinkCase{"RateUsOpensTheStorePage",
                 "a.b.c",
                 "",
                 true,
                 {"https://play.google.com/store/apps/details?id=a.b.c"},
                 ""},
        LinkCase{"RateUsEscapesThePackage",
                 "a&b=1#c d",
                 "",
                 true,
                 {"https://play.google.com/store/apps/details?id=a%26b%3D1%23c%20d"},
                 ""},
        LinkCase{"MoreAppsOpensItsAddress",
                 "a.b",
                 "https://example.org/apps?x=1",
                 false,
                 {"https://example.org/apps?x=1"},
                 ""},
        LinkCase{"MoreAppsOpensAStoreAddress",
                 "a.b",
                 "market://search?q=pub:Tovani",
                 false,
                 {"market://search?q=pub:Tovani"},
                 ""},
        LinkCase{"AnEmptyMoreAppsAddressOpensNothing",
                 "a.b",
                 "",
                 false,
                 {},
                 "More apps: no address is set",
                 spdlog::level::info},
        LinkCase{"AFileAddressIsRefused",
                 "a.b",
                 "file:///etc/passwd",
                 false,
                 {},
                 "refused to open \"file:///etc/passwd\""},
        LinkCase{
            "AScriptAddressIsRefused", "a.b", "javascript:alert(1)", false, {}, "refused to open"},
        LinkCase{"AnAddressWithSpacesIsRefused",
                 "a.b",
                 "https://x.org/ ; rm -rf ~",
                 false,
                 {},
                 "refused to open"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AdsHandler, TheMenuButtonsOfTheGameControllerReachTheLiveHub) {
  AdsScene ads(R"(, "moreAppsUrl": "https://example.org/more")");
  ads.platform.package = "org.example.sky";
  eng::test::SceneFromJson(ads.engine, Registry(), R"({"objects": [
      {"name": "GameManager", "tag": "GameManager",
       "components": [{"type": "GameManager", "_withData": false}]}]})");
  ads.Frame();
  auto* controller = ads.engine.GetScene().Find("GameManager")->GetComponent<Tovani::GameManager>();
  controller->MoreAppsButton();
  controller->RateUsButton();
  EXPECT_EQ(
      ads.platform.opened,
      (std::vector<std::string>{"https://example.org/more",
                                "https://play.google.com/store/apps/details?id=org.example.sky"}));
}

}  // namespace
}  // namespace ads_test
