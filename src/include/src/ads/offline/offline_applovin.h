// OfflineAppLovin: the desktop stand-in for the AppLovin network. It keeps one video slot and
// sends its event texts to the scene object named as receiver: "LOADEDREWARDED" or
// "LOADREWARDEDFAILED" for a load, "DISPLAYEDREWARDED" when a video shows, then
// "REWARDAPPROVEDINFO" (watched to the end and claimed) and "HIDDENREWARDED".
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "src/ads/applovin_sdk.h"
#include "src/ads/offline/offline_inventory.h"
#include "src/ads/offline/video_screen.h"

namespace AdNetworks {

class OfflineAppLovin : public AppLovinSdk {
 public:
  OfflineAppLovin(const OfflineNetworkSettings& settings, eng::Random& random, eng::Engine& engine,
                  VideoScreen* screen)
      : inventory_(settings, random), engine_(engine), screen_(screen) {}

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  void SetTestAdsEnabled(const std::string& enabled) override { testAds_ = enabled; }
  void SetEventReceiver(const std::string& objectName) override { receiver_ = objectName; }
  void SetRewardedVideoUserName(const std::string& userName) override { userName_ = userName; }
  void LoadRewardedVideo() override { inventory_.RequestLoad(engine_.GetTime().time); }
  bool IsRewardedVideoReady() const override { return inventory_.IsReady(); }
  void ShowRewardedVideo() override;

  // Delivers the outcome of a load that is due; the owner calls it once a frame.
  void Advance();
  const OfflineInventory& Inventory() const { return inventory_; }

 private:
  // Sends the event text to the receiver object, as the network's messages go.
  void Send(const std::string& ev) const;

  OfflineInventory inventory_;
  eng::Engine& engine_;
  VideoScreen* screen_;
  std::string sdkKey_;
  std::string testAds_;
  std::string receiver_;
  std::string userName_;
};

}  // namespace AdNetworks
