// The offline stand-in networks: the load slot, the overlay video, and each network's own
// way of reporting it, through the real hub and adapters.
#include "src/ads/offline/offline_networks.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/label.h"
#include "src/ads/ads_handler.h"
#include "src/game/data.h"
#include "tests/ads/ads_scene.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace ads_test {
namespace {

using AdNetworks::OfflineInventory;
using State = OfflineInventory::State;

struct SlotCase {
  float delay;
  float fill;
  double askedAt;
  double checkedAt;
  std::optional<bool> outcome;
  State state;
};

class Slot : public testing::TestWithParam<SlotCase> {};

TEST_P(Slot, ALoadEndsAfterItsDelayFilledByItsRate) {
  const SlotCase& c = GetParam();
  eng::Random random(3);
  OfflineInventory slot({.loadDelay = c.delay, .fillRate = c.fill, .videoLength = 1}, random);
  slot.RequestLoad(c.askedAt);
  slot.RequestLoad(c.askedAt + 0.5);  // a second request while loading changes nothing
  EXPECT_EQ(slot.Advance(c.checkedAt), c.outcome);
  EXPECT_EQ(slot.GetState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Loads, Slot,
                         testing::Values(SlotCase{2, 1, 1, 2.99, std::nullopt, State::Loading},
                                         SlotCase{2, 1, 1, 3.0, true, State::Ready},
                                         SlotCase{2, 0, 1, 3.0, false, State::Empty},
                                         SlotCase{0, 1, 0, 0, true, State::Ready}));

TEST(OfflineSlot, AShownVideoEmptiesTheSlot) {
  eng::Random random(1);
  OfflineInventory slot({.loadDelay = 0, .fillRate = 1, .videoLength = 1}, random);
  EXPECT_FALSE(slot.BeginShow());
  slot.RequestLoad(0);
  ASSERT_EQ(slot.Advance(0), true);
  slot.RequestLoad(0);  // ready: nothing to load
  EXPECT_TRUE(slot.BeginShow());
  EXPECT_FALSE(slot.IsReady());
  slot.EndShow();
  EXPECT_EQ(slot.GetState(), State::Empty);
}

// A network paces its fills as real ones do: a gap after each fill, a cap over any hour.
struct PacingCase {
  const char* name;
  float gap;
  int perHour;
  std::vector<double> loadsEndAt;  // one load asked for and ended at each time, in turn
  std::vector<bool> filled;
};

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, AFillTooSoonAfterTheLastOrOverTheHoursCapBringsNoVideo) {
  const PacingCase& c = GetParam();
  eng::Random random(2);
  OfflineInventory slot({.loadDelay = 0,
                         .fillRate = 1,
                         .videoLength = 1,
                         .fillGap = c.gap,
                         .fillsPerHour = c.perHour},
                        random);
  std::vector<bool> filled;
  for (const double at : c.loadsEndAt) {
    slot.RequestLoad(at);
    filled.push_back(slot.Advance(at) == std::optional<bool>(true));
    if (slot.BeginShow()) slot.EndShow();
  }
  EXPECT_EQ(filled, c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, Pacing,
    testing::Values(
        PacingCase{"Unpaced", 0, 3600, {0, 0, 1}, {true, true, true}},
        // A refused load does not restart the gap: 100 s after the fill at 0 is
        // free although a load was refused at 99.
        PacingCase{"Gap", 100, 3600, {0, 99, 100, 150}, {true, false, true, false}},
        // Three an hour: the fourth waits until the first is an hour old.
        PacingCase{
            "Cap", 0, 3, {0, 10, 20, 30, 3599, 3600}, {true, true, true, false, false, true}}),
    [](const auto& p) { return std::string(p.param.name); });

// The hub and adapters of the ads fixture over the real stand-ins and overlay. They do not pace
// their fills, so each test sees the next video after a load delay.
constexpr const char* kNetworks = R"({"objects": [{
    "name": "AdNetworks",
    "components": [{"type": "OfflineNetworks", "seed": 5, "videoScreen": "AdNetworks/Overlay",
      "admobLoadDelay": 0.5, "admobFillRate": 1, "admobVideoLength": 2,
      "applovinLoadDelay": 0.5, "applovinFillRate": 1, "applovinVideoLength": 2,
      "videoNetLoadDelay": 0.5, "videoNetFillRate": 1, "videoNetVideoLength": 2,
      "admobFillGap": 0, "admobFillsPerHour": 3600, "applovinFillGap": 0,
      "applovinFillsPerHour": 3600, "videoNetFillGap": 0, "videoNetFillsPerHour": 3600}],
    "children": [{"name": "Overlay", "active": false,
      "components": [{"type": "VideoOverlay", "closeButton": "AdNetworks/Overlay/Close",
                      "claimButton": "AdNetworks/Overlay/Claim"}],
      "children": [{"name": "Close"}, {"name": "Claim", "active": false}]}]}]})";

struct OfflineScene {
  explicit OfflineScene(const std::string& hubSettings, std::uint64_t seed = 1) : engine(seed) {
    Tovani::Data::watchVideoAd = 1;
    engine.SetService(&prefs);
    std::string hub = HubSceneJson(hubSettings);
    std::string networks = kNetworks;
    // One scene: the networks first, so that their services exist when the adapters start.
    const std::string both =
        networks.substr(0, networks.rfind(']')) + "," + hub.substr(hub.find('[') + 1);
    eng::test::SceneFromJson(engine, Registry(), both);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  AdNetworks::VideoOverlay& Overlay() {
    return *engine.GetScene().Find("Overlay")->GetComponent<AdNetworks::VideoOverlay>();
  }

  eng::test::ScopedTempDir dir;
  eng::Prefs prefs{dir.Path()};
  eng::Engine engine;
};

struct ReportCase {
  const char* name;
  const char* flags;  // leaves one network to show
  bool claim;         // watched to the end and claimed, else closed early
  std::vector<const char*> lines;
  int cash;
};

class NetworkReports : public testing::TestWithParam<ReportCase> {};

TEST_P(NetworkReports, EachNetworkReportsTheVideoInItsOwnWay) {
  const ReportCase& c = GetParam();
  OfflineScene ads(c.flags);
  ads.Frames(40);  // past the 0.5 s loads
  ASSERT_TRUE(AdsHandler::_instance->Is_VideoAdsAvailable());
  Tovani::Data::SetCash(300);
  eng::log::CaptureLog log;
  AdsHandler::_instance->WatchVideoAd();
  AdNetworks::VideoOverlay& overlay = ads.Overlay();
  ASSERT_TRUE(overlay.IsPlaying());
  EXPECT_TRUE(overlay.Object().ActiveSelf());
  if (c.claim) {
    overlay.Claim();  // before the end: nothing
    EXPECT_TRUE(overlay.IsPlaying());
    ads.Frames(130);
    EXPECT_FALSE(ads.engine.GetScene().Find("Close")->ActiveSelf());
    EXPECT_TRUE(ads.engine.GetScene().Find("Claim")->ActiveSelf());
    overlay.Claim();
  } else {
    ads.Frames(30);
    overlay.Close();
  }
  EXPECT_FALSE(overlay.IsPlaying());
  EXPECT_FALSE(overlay.Object().ActiveSelf());
  const auto lines = log.Lines();
  std::size_t at = 0;
  for (const char* expected : c.lines) {
    const auto found =
        std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
                     [&](const std::string& l) { return l.find(expected) != l.npos; });
    ASSERT_NE(found, lines.end()) << "missing, or out of order: " << expected;
    at = static_cast<std::size_t>(found - lines.begin()) + 1;
  }
  EXPECT_EQ(Tovani::Data::GetCash(), c.cash);
}

constexpr const char* kOnlyAdMob = R"(, "is_VideoNet": false, "is_Applovin": false)";
constexpr const char* kOnlyAppLovin = R"(, "is_VideoNet": false)";

INSTANTIATE_TEST_SUITE_P(
    Networks, NetworkReports,
    testing::Values(
        ReportCase{
            "VideoNetFinished",
            "",
            true,
            {"VideoNet Video Ad is Successfully Shown",
             "Video completed - Offer a reward to the player", "Video Ad Completed Successfully"},
            600},
        ReportCase{"VideoNetSkipped",
                   "",
                   false,
                   {"VideoNet Video Ad is Successfully Shown",
                    "Video was skipped - Do NOT reward the player"},
                   300},
        ReportCase{"AppLovinApproved",
                   kOnlyAppLovin,
                   true,
                   {"DISPLAYEDREWARDED", "Apploving Video Ad is successfully Shown",
                    "REWARDAPPROVEDINFO", "Video Ad Completed Successfully", "HIDDENREWARDED"},
                   600},
        ReportCase{
            "AppLovinHidden", kOnlyAppLovin, false, {"DISPLAYEDREWARDED", "HIDDENREWARDED"}, 300},
        ReportCase{"AdMobRewarded",
                   kOnlyAdMob,
                   true,
                   {"HandleRewardBasedVideoOpened", "HandleRewardBasedVideoStarted",
                    "Admob Video Ad is successfully Shown", "Video Ad Completed Successfully",
                    "HandleRewardBasedVideoRewarded event received for 1 coins",
                    "HandleRewardBasedVideoClosed"},
                   600},
        ReportCase{"AdMobClosed",
                   kOnlyAdMob,
                   false,
                   {"HandleRewardBasedVideoOpened", "HandleRewardBasedVideoClosed"},
                   300}),
    [](const auto& p) { return std::string(p.param.name); });

struct NextLoadCase {
  const char* name;
  const char* flags;
  bool (AdsHandler::*show)() const;
  bool claim;  // watched to the end and claimed, else closed early
};

class NextLoad : public testing::TestWithParam<NextLoadCase> {};

TEST_P(NextLoad, AVideoShownIsFollowedByTheNextLoad) {
  const NextLoadCase& c = GetParam();
  OfflineScene ads(c.flags);
  ads.Frames(40);
  ASSERT_TRUE((AdsHandler::_instance->*c.show)());
  if (c.claim) {
    ads.Frames(130);
    ads.Overlay().Claim();
  } else {
    ads.Overlay().Close();
  }
  ASSERT_FALSE(ads.Overlay().IsPlaying());
  EXPECT_FALSE((AdsHandler::_instance->*c.show)()) << "the next one is loading";
  ads.Frames(40);
  EXPECT_TRUE((AdsHandler::_instance->*c.show)()) << "a second video";
}

INSTANTIATE_TEST_SUITE_P(
    Networks, NextLoad,
    testing::Values(
        NextLoadCase{"AdMobClosed", kOnlyAdMob, &AdsHandler::ShowRewardedAdAdmob, false},
        NextLoadCase{"AdMobClaimed", kOnlyAdMob, &AdsHandler::ShowRewardedAdAdmob, true},
        NextLoadCase{"AppLovinClosed", kOnlyAppLovin, &AdsHandler::ShowRewardedVideoAdApplovin,
                     false},
        NextLoadCase{"AppLovinClaimed", kOnlyAppLovin, &AdsHandler::ShowRewardedVideoAdApplovin,
                     true},
        NextLoadCase{"VideoNetSkipped", "", &AdsHandler::ShowRewardedAdVideoNet, false},
        NextLoadCase{"VideoNetClaimed", "", &AdsHandler::ShowRewardedAdVideoNet, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OfflineNetworks, WatchingAVideoLeavesTheGamesRandomDrawsAlone) {
  auto draws = [](bool watch) {
    OfflineScene ads("", 11);
    ads.Frames(40);
    if (watch) {
      AdsHandler::_instance->WatchVideoAd();
      ads.Frames(130);
      ads.Overlay().Claim();
    } else {
      ads.Frames(130);
    }
    ads.Frames(60);
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(ads.engine.GetRandom().Range(0, 1'000'000));
    return out;
  };
  EXPECT_EQ(draws(true), draws(false));
}

// Whatever length a network asks for, the countdown reads a whole number of seconds an int holds.
TEST(VideoOverlay, TheCountdownOfAnyLengthIsAWholeNumberOfSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  const Case cases[] = {
      {5.0f, "Reward in 5 s"},
      {2.5f, "Reward in 3 s"},
      {1e30f, "Reward in 3600 s"},
      {std::numeric_limits<float>::infinity(), "Reward ready"},
      {std::numeric_limits<float>::quiet_NaN(), "Reward ready"},
      {-5.0f, "Reward ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    eng::Engine engine;
    eng::test::SceneFromJson(engine, Registry(), R"({"objects": [{"name": "Overlay",
        "components": [{"type": "VideoOverlay", "countdownText": "Overlay/Countdown"}],
        "children": [{"name": "Countdown", "components": [{"type": "Label"}]}]}]})");
    auto* overlay = engine.GetScene().Find("Overlay")->GetComponent<AdNetworks::VideoOverlay>();
    ASSERT_TRUE(overlay->Play("AdMob", c.seconds, [](bool) {}));
    EXPECT_EQ(engine.GetScene().Find("Countdown")->GetComponent<eng::Label>()->Text(), c.shown);
  }
}

}  // namespace
}  // namespace ads_test
