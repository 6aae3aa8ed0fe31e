// AdCallerAdmob: the AdMob adapter of the ad service hub.
//
// At its first activation it initialises the AdMob SDK (the engine service AdNetworks::AdMobSdk)
// with the hub's identifiers, subscribes its seven handlers to the shared rewarded-video object
// and asks for a video. It keeps one loaded: a load is requested whenever the hub finds none and
// after each video is closed. The rewarded event grants the hub's reward.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/service_ref.h"
#include "src/ads/admob_sdk.h"

class AdCallerAdmob : public eng::Component {
 public:
  void OnStart() override;

  // Shows the loaded video (true), or requests a load (false).
  bool WatchVideoAdAdmob();
  // True while a video is loaded; otherwise requests a load and answers false.
  bool IsWatchVideoAdmobAvailable();
  // Loads a video for adRewardedUnitId with a request of no options.
  void RequestRewardBasedVideo();

  // The SDK's events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // The SDK's video object; used only while the SDK's owner keeps it registered (see Video()).
  AdNetworks::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::string adRewardedUnitId;

 private:
  // rewardBasedVideo while the SDK is still the registered one, else nullptr (said once).
  AdNetworks::RewardBasedVideoAd* Video() const { return sdk_.Get() ? rewardBasedVideo : nullptr; }

  eng::ServiceRef<AdNetworks::AdMobSdk> sdk_;
  AdNetworks::RewardBasedVideoSubscription subscription_;
};
