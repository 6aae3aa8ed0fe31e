// AdCallerApplovin: the AppLovin adapter of the ad service hub.
//
// At its first activation it sets up the AppLovin SDK (the engine service AdNetworks::AppLovinSdk)
// with the hub's key, names its own object as the receiver of the SDK's event messages and starts
// loading a video. An event text carrying "REWARDAPPROVEDINFO" grants the hub's reward; one
// carrying "HIDDENREWARDED" loads the next video.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "src/ads/applovin_sdk.h"

class AdCallerApplovin : public eng::Component, public AdNetworks::AppLovinEventReceiver {
 public:
  void OnStart() override;

  // Shows the ready video (true), or logs "Preloading rewarded ad..." and loads one (false).
  bool PreloadOrShowRewardedInterstitial();
  // True while a video is ready (nothing logged); otherwise the same preload, false.
  bool IsRewardedAdReadyApplovin();
  // The SDK's event messages: logged twice, then acted on by the first marker they carry.
  void onAppLovinEventReceived(const std::string& ev) override;  // NOLINT: the SDK's entry name
  // Writes the text to the log.
  void Log(const std::string& text);

 private:
  void Preload();

  AdNetworks::AppLovinSdk* sdk_ = nullptr;
};
