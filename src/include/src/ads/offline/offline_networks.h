// OfflineNetworks: the three offline stand-in ad networks of the desktop build.
//
// No ad network serves a desktop game, and the game must work offline, so this component puts
// a stand-in behind each SDK interface of src/ads (AdMobSdk, AppLovinSdk, VideoNetSdk) and
// registers them as the engine's services while it lives. Each loads a video after a delay of
// game time, fills it with its own chance, and plays it on the VideoOverlay. Their draws come
// from a random source of their own, so watching a video leaves the game's draws unchanged.
// The component keeps its object across scene loads; it belongs in the boot scene.
//
// Scene settings: seed, videoScreen, and per network (admob, applovin, videoNet) LoadDelay (0 to
// 300 s), FillRate (0 to 1), VideoLength (1 to 300 s), FillGap (least seconds from one fill to the
// next, 0 to 86400) and FillsPerHour (1 to 3600), e.g. admobLoadDelay.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "src/ads/offline/offline_admob.h"
#include "src/ads/offline/offline_applovin.h"
#include "src/ads/offline/offline_videonet.h"
#include "src/ads/offline/video_overlay.h"

namespace AdNetworks {

class OfflineNetworks : public eng::Component {
 public:
  OfflineNetworks() = default;
  OfflineNetworks(const OfflineNetworks&) = delete;
  OfflineNetworks& operator=(const OfflineNetworks&) = delete;
  ~OfflineNetworks() override;
  static void Describe(eng::Fields<OfflineNetworks>& f);

  // Builds the stand-ins and registers each where no network of that kind is registered yet.
  void OnCreate() override;
  // Gives up the services it registered.
  void OnDestroyed() override;
  // Delivers the loads that are due.
  void OnFrame() override;

  int seed = 1;
  eng::Ref<VideoOverlay> videoScreen;
  // Defaults: a video ready within a few seconds most of the time, none longer than 10 s.
  float admobLoadDelay = 1.5f;
  float admobFillRate = 0.8f;
  float admobVideoLength = 8.0f;
  float applovinLoadDelay = 2.5f;
  float applovinFillRate = 0.7f;
  float applovinVideoLength = 6.0f;
  float videoNetLoadDelay = 2.0f;
  float videoNetFillRate = 0.75f;
  float videoNetVideoLength = 5.0f;
  // Pacing, as real networks cap rewarded videos: a run's cash stays worth earning.
  static constexpr float kAdmobFillGap = 1800.0f;
  static constexpr int kAdmobFillsPerHour = 2;
  static constexpr float kApplovinFillGap = 2400.0f;
  static constexpr int kApplovinFillsPerHour = 1;
  static constexpr float kVideoNetFillGap = 3600.0f;
  static constexpr int kVideoNetFillsPerHour = 1;
  float admobFillGap = kAdmobFillGap;
  int admobFillsPerHour = kAdmobFillsPerHour;
  float applovinFillGap = kApplovinFillGap;
  int applovinFillsPerHour = kApplovinFillsPerHour;
  float videoNetFillGap = kVideoNetFillGap;
  int videoNetFillsPerHour = kVideoNetFillsPerHour;

  OfflineAdMob* AdMob() const { return admob_.get(); }
  OfflineAppLovin* AppLovin() const { return applovin_.get(); }
  OfflineVideoNet* VideoNet() const { return videoNet_.get(); }

 private:
  void Unregister();

  eng::Random random_;
  std::unique_ptr<OfflineAdMob> admob_;
  std::unique_ptr<OfflineAppLovin> applovin_;
  std::unique_ptr<OfflineVideoNet> videoNet_;
  eng::Engine* engine_ = nullptr;
};

}  // namespace AdNetworks
