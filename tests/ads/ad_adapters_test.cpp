// The three network adapters over scripted networks: start-up, loads, handlers and markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "src/ads/ad_caller_admob.h"
#include "src/ads/ad_caller_applovin.h"
#include "src/ads/ad_caller_videonet.h"
#include "src/game/data.h"
#include "tests/ads/ads_scene.h"

namespace ads_test {
namespace {

using spdlog::level::info;

const std::string kLoad = "LoadAd ca-app-pub-3940256099942544/5224354917";

template <class T>
T& Adapter(AdsScene& ads, const char* name) {
  return *ads.engine.GetScene().Find(name)->GetComponent<T>();
}

// Index of the first captured line containing `text`, or the line count.
std::size_t LineOf(const eng::log::CaptureLog& log, std::string_view text) {
  const auto lines = log.Lines();
  return static_cast<std::size_t>(
      std::find_if(lines.begin(), lines.end(),
                   [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
      lines.begin());
}

TEST(AdCallers, EachInitialisesItsNetworkWithTheHubSettingsAtItsFirstActivation) {
  AdsScene ads(R"(, "testMode": false)");
  EXPECT_TRUE(ads.admob.calls.empty());
  ads.Frame();
  EXPECT_EQ(ads.admob.calls,
            (Calls{"Initialize ca-app-pub-3940256099942544~3347511713", "Subscribe", kLoad}));
  EXPECT_EQ(ads.applovin.calls,
            (Calls{"SetSdkKey key-1", "InitializeSdk", "SetTestAds false",
                   "SetEventReceiver Applovin", "SetUserName demo_user", "Load"}));
  EXPECT_EQ(ads.videoNet.calls, Calls{"Initialize 1234567 live"});
}

TEST(AdCallerAdmob, ShowsALoadedVideoAndOtherwiseAsksForOne) {
  AdsScene ads;
  ads.Frame();
  auto& admob = Adapter<AdCallerAdmob>(ads, "Admob");
  ads.admob.calls.clear();
  EXPECT_FALSE(admob.WatchVideoAdAdmob());
  EXPECT_EQ(ads.admob.calls, (Calls{"IsLoaded", kLoad}));

  ads.admob.calls.clear();
  ads.admob.Handlers().loaded();
  ads.admob.loaded = true;
  EXPECT_TRUE(admob.IsWatchVideoAdmobAvailable());
  EXPECT_TRUE(admob.WatchVideoAdAdmob());
  EXPECT_EQ(ads.admob.calls, (Calls{"IsLoaded", "IsLoaded", "Show"}));
}

TEST(AdCallerAdmob, TheRewardStepComesBeforeTheLogLineAndClosingAsksForTheNextVideo) {
  AdsScene ads;
  ads.Frame();
  Tovani::Data::SetCash(40);
  ads.admob.calls.clear();
  eng::log::CaptureLog log;
  ads.admob.Handlers().rewarded("coins", 2.5);
  EXPECT_EQ(Tovani::Data::GetCash(), 80);  // the hub's rule, not the network's amount
  const std::size_t reward = LineOf(log, "Video Ad Completed Successfully");
  const std::size_t line =
      LineOf(log, "HandleRewardBasedVideoRewarded event received for 2.5 coins");
  EXPECT_LT(reward, line);
  EXPECT_LT(line, log.Lines().size());
  EXPECT_TRUE(ads.admob.calls.empty());

  ads.admob.Handlers().closed();
  EXPECT_EQ(ads.admob.calls, Calls{kLoad});
  EXPECT_EQ(Tovani::Data::GetCash(), 80);
}

TEST(AdCallerAdmob, EveryHandlerLogsItsLineAndOnlyRewardedPays) {
  AdsScene ads;
  ads.Frame();
  Tovani::Data::SetCash(5);
  const auto& h = ads.admob.Handlers();
  eng::log::CaptureLog log;
  ads.admob.calls.clear();
  h.loaded();
  h.failedToLoad("No fill");
  // A failed load waits for the next ask: one inside the handler would hammer a network that
  // has nothing to give.
  EXPECT_TRUE(ads.admob.calls.empty());
  h.opening();
  h.started();
  h.leftApplication();
  h.closed();
  for (const char* text :
       {"HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoLeftApplication event received",
        "HandleRewardBasedVideoClosed event received"}) {
    EXPECT_TRUE(log.Contains(info, text)) << text;
  }
  EXPECT_EQ(Tovani::Data::GetCash(), 5);
  EXPECT_TRUE(ads.events.empty());
}

struct MarkerCase {
  const char* ev;
  int rewards;
  Calls calls;
};

class AppLovinMarkers : public testing::TestWithParam<MarkerCase> {};

TEST_P(AppLovinMarkers, TheFirstMarkerAnEventCarriesDecides) {
  const MarkerCase& c = GetParam();
  AdsScene ads;
  ads.Frame();
  ads.applovin.calls.clear();
  eng::log::CaptureLog log;
  Adapter<AdCallerApplovin>(ads, "Applovin").onAppLovinEventReceived(c.ev);
  EXPECT_EQ(std::count(ads.events.begin(), ads.events.end(), "ad_reward cash=1000 reward=1000"),
            c.rewards);
  EXPECT_EQ(ads.applovin.calls, c.calls);
  const auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("info ads: ") + c.ev), 2);
}

INSTANTIATE_TEST_SUITE_P(Events, AppLovinMarkers,
                         testing::Values(MarkerCase{"REWARDAPPROVEDINFO", 1, {}},
                                         MarkerCase{"zone:REWARDAPPROVEDINFO:ok", 1, {}},
                                         MarkerCase{"HIDDENREWARDED", 0, {"Load"}},
                                         MarkerCase{"LOADEDREWARDED", 0, {}},
                                         MarkerCase{"LOADREWARDEDFAILED", 0, {}},
                                         // Only the first marker in the table's order acts.
                                         MarkerCase{"HIDDENREWARDED REWARDAPPROVEDINFO", 1, {}},
                                         MarkerCase{"rewardapprovedinfo", 0, {}},
                                         MarkerCase{"DISPLAYEDREWARDED", 0, {}}));

TEST(AdCallerApplovin, AReadyQueryLogsNothingAndAMissingVideoIsPreloaded) {
  AdsScene ads;
  ads.Frame();
  auto& applovin = Adapter<AdCallerApplovin>(ads, "Applovin");
  ads.applovin.calls.clear();
  ads.applovin.ready = true;
  {
    eng::log::CaptureLog log;
    EXPECT_TRUE(applovin.IsRewardedAdReadyApplovin());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ads.applovin.calls, Calls{"IsReady"});
  }
  ads.applovin.calls.clear();
  ads.applovin.ready = false;
  eng::log::CaptureLog log;
  EXPECT_FALSE(applovin.IsRewardedAdReadyApplovin());
  EXPECT_FALSE(applovin.PreloadOrShowRewardedInterstitial());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"info ads: Preloading rewarded ad...",
                                                   "info ads: Preloading rewarded ad..."}));
  EXPECT_EQ(ads.applovin.calls, (Calls{"IsReady", "Load", "IsReady", "Load"}));
}

struct ResultCase {
  AdNetworks::ShowResult result;
  spdlog::level::level_enum level;
  const char* text;
  int cashAfter;
};

class VideoNetResults : public testing::TestWithParam<ResultCase> {};

TEST_P(VideoNetResults, OnlyAFinishedVideoPays) {
  const ResultCase& c = GetParam();
  AdsScene ads;
  ads.Frame();
  Tovani::Data::SetCash(7);
  ads.videoNet.ready = true;
  ASSERT_TRUE(Adapter<AdCallerVideoNet>(ads, "VideoNet").ShowRewardedVideo());
  ASSERT_TRUE(ads.videoNet.options.resultCallback);
  eng::log::CaptureLog log;
  ads.videoNet.options.resultCallback(c.result);
  EXPECT_TRUE(log.Contains(c.level, c.text));
  EXPECT_EQ(Tovani::Data::GetCash(), c.cashAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Results, VideoNetResults,
    testing::Values(ResultCase{AdNetworks::ShowResult::Failed, spdlog::level::err,
                               "Video failed to show", 7},
                    ResultCase{AdNetworks::ShowResult::Skipped, spdlog::level::warn,
                               "Video was skipped - Do NOT reward the player", 7},
                    ResultCase{AdNetworks::ShowResult::Finished, spdlog::level::info,
                               "Video completed - Offer a reward to the player", 14}));

TEST(AdCallerVideoNet, TheAvailabilityQueryOnlyAsksAndANotReadyShowSaysSo) {
  AdsScene ads;
  ads.Frame();
  auto& videoNet = Adapter<AdCallerVideoNet>(ads, "VideoNet");
  ads.videoNet.calls.clear();
  EXPECT_FALSE(videoNet.IsVideoNetVideoAdAvailable());
  ads.videoNet.ready = true;
  EXPECT_TRUE(videoNet.IsVideoNetVideoAdAvailable());
  EXPECT_EQ(ads.videoNet.calls, (Calls{"IsReady rewardedVideo", "IsReady rewardedVideo"}));

  ads.videoNet.ready = false;
  eng::log::CaptureLog log;
  EXPECT_FALSE(videoNet.ShowRewardedVideo());
  EXPECT_TRUE(log.Contains(info, "Ad is not available"));
}

TEST(AdCallerVideoNet, AResultAfterTheAdapterIsGoneIsDropped) {
  AdsScene ads;
  ads.Frame();
  ads.videoNet.ready = true;
  ASSERT_TRUE(Adapter<AdCallerVideoNet>(ads, "VideoNet").ShowRewardedVideo());
  ads.engine.GetScene().DestroyNow(*ads.engine.GetScene().Find("VideoNet"));
  Tovani::Data::SetCash(3);
  ads.videoNet.options.resultCallback(AdNetworks::ShowResult::Finished);
  EXPECT_EQ(Tovani::Data::GetCash(), 3);
}

}  // namespace
}  // namespace ads_test
