// OfflineAdMob: the desktop stand-in for the AdMob network. It keeps one video slot, reports
// loads through the loaded / failed-to-load events and a shown video through opening, started,
// then (watched to the end and claimed) rewarded, and closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "src/ads/admob_sdk.h"
#include "src/ads/offline/offline_inventory.h"
#include "src/ads/offline/video_screen.h"

namespace AdNetworks {

class OfflineAdMob : public AdMobSdk, public RewardBasedVideoAd {
 public:
  OfflineAdMob(const OfflineNetworkSettings& settings, eng::Random& random, const eng::Time& time,
               VideoScreen* screen)
      : inventory_(settings, random), time_(time), screen_(screen) {}

  // AdMobSdk.
  void Initialize(const std::string& appId) override;
  RewardBasedVideoAd& RewardBasedVideo() override { return *this; }
  AdRequest NewAdRequest() override { return {}; }

  // RewardBasedVideoAd.
  RewardBasedVideoSubscription Subscribe(RewardBasedVideoHandlers h) override;
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return inventory_.IsReady(); }
  void Show() override;

  // Delivers the outcome of a load that is due; the owner calls it once a frame.
  void Advance();
  const OfflineInventory& Inventory() const { return inventory_; }

 private:
  template <class Member, class... Args>
  void Emit(Member handler, const Args&... args);

  OfflineInventory inventory_;
  const eng::Time& time_;
  VideoScreen* screen_;
  std::vector<std::weak_ptr<const RewardBasedVideoHandlers>> subscribers_;
};

}  // namespace AdNetworks
