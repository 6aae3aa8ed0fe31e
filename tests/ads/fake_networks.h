// Scripted ad networks for the hub and adapter tests: each records every SDK call as a line of
// text, answers readiness from a flag the test sets, and lets the test deliver the network's
// events by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "src/ads/admob_sdk.h"
#include "src/ads/applovin_sdk.h"
#include "src/ads/videonet_sdk.h"

namespace ads_test {

using Calls = std::vector<std::string>;

class FakeAdMob : public AdNetworks::AdMobSdk, public AdNetworks::RewardBasedVideoAd {
 public:
  void Initialize(const std::string& appId) override { calls.push_back("Initialize " + appId); }
  AdNetworks::RewardBasedVideoAd& RewardBasedVideo() override { return *this; }
  AdNetworks::AdRequest NewAdRequest() override { return {}; }
  AdNetworks::RewardBasedVideoSubscription Subscribe(
      AdNetworks::RewardBasedVideoHandlers h) override;
  void LoadAd(const AdNetworks::AdRequest&, const std::string& unit) override {
    calls.push_back("LoadAd " + unit);
  }
  bool IsLoaded() const override {
    calls.push_back("IsLoaded");
    return loaded;
  }
  void Show() override { calls.push_back("Show"); }

  // The handlers of the (last) live subscriber; fails the test when there is none.
  const AdNetworks::RewardBasedVideoHandlers& Handlers() const;

  bool loaded = false;
  mutable Calls calls;
  std::weak_ptr<const AdNetworks::RewardBasedVideoHandlers> subscriber;
};

class FakeAppLovin : public AdNetworks::AppLovinSdk {
 public:
  void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
  void InitializeSdk() override { calls.push_back("InitializeSdk"); }
  void SetTestAdsEnabled(const std::string& v) override { calls.push_back("SetTestAds " + v); }
  void SetEventReceiver(const std::string& n) override { calls.push_back("SetEventReceiver " + n); }
  void SetRewardedVideoUserName(const std::string& n) override {
    calls.push_back("SetUserName " + n);
  }
  void LoadRewardedVideo() override { calls.push_back("Load"); }
  bool IsRewardedVideoReady() const override {
    calls.push_back("IsReady");
    return ready;
  }
  void ShowRewardedVideo() override { calls.push_back("Show"); }

  bool ready = false;
  mutable Calls calls;
};

class FakeVideoNet : public AdNetworks::VideoNetSdk {
 public:
  void Initialize(const std::string& gameId, bool testMode) override {
    calls.push_back("Initialize " + gameId + (testMode ? " test" : " live"));
  }
  bool IsReady(const std::string& placement) const override {
    calls.push_back("IsReady " + placement);
    return ready;
  }
  void Show(const std::string& placement, const AdNetworks::ShowOptions& o) override {
    calls.push_back("Show " + placement);
    options = o;
  }

  bool ready = false;
  mutable Calls calls;
  AdNetworks::ShowOptions options;
};

// Records the addresses it is asked to open instead of handing them to the system.
class RecordingPlatform : public eng::Platform {
 public:
  bool OpenURL(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  std::string PackageIdentifier() const override { return package; }

  std::string package = "com.example.game";
  std::vector<std::string> opened;
};

}  // namespace ads_test
