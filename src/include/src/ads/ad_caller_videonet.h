// AdCallerVideoNet: the VideoNet adapter of the ad service hub.
//
// At its first activation it initialises the VideoNet SDK (the engine service
// AdNetworks::VideoNetSdk) with the hub's game identifier and test mode. It never asks for a
// load: VideoNet keeps its "rewardedVideo" placement ready by itself. A finished show grants the
// hub's reward.
#pragma once

#include "engine/core/component.h"
#include "src/ads/videonet_sdk.h"

class AdCallerVideoNet : public eng::Component {
 public:
  void OnStart() override;

  // Shows the placement when it is ready (true); else logs "Ad is not available" (false).
  bool ShowRewardedVideo();
  // Whether the placement is ready; nothing else.
  bool IsVideoNetVideoAdAvailable();
  // The result of a show: failed (error), skipped (warning), finished (the reward).
  void HandleShowResult(AdNetworks::ShowResult result);

 private:
  AdNetworks::VideoNetSdk* sdk_ = nullptr;
};
