// OfflineVideoNet: the desktop stand-in for the VideoNet network. Once initialised it keeps its
// "rewardedVideo" placement loaded by itself (a load that brings no fill is tried again), and
// reports each show once through the show options: finished (watched to the end and claimed),
// skipped (closed before the end) or failed (nothing was ready).
#pragma once

#include <string>

#include "engine/core/time.h"
#include "src/ads/offline/offline_inventory.h"
#include "src/ads/offline/video_screen.h"
#include "src/ads/videonet_sdk.h"

namespace AdNetworks {

class OfflineVideoNet : public VideoNetSdk {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  OfflineVideoNet(const OfflineNetworkSettings& settings, eng::Random& random,
                  const eng::Time& time, VideoScreen* screen)
      : inventory_(settings, random), time_(time), screen_(screen) {}

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, const ShowOptions& options) override;

  // Keeps the placement loading; the owner calls it once a frame.
  void Advance();
  const OfflineInventory& Inventory() const { return inventory_; }

 private:
  OfflineInventory inventory_;
  const eng::Time& time_;
  VideoScreen* screen_;
  bool initialized_ = false;
};

}  // namespace AdNetworks
