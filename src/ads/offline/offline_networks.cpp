#include "src/ads/offline/offline_networks.h"

#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace AdNetworks {
namespace {

// Seconds of game time before a video is ready: at once, up to five minutes.
constexpr eng::Within kLoadDelays{0.0, 300.0};
// The chance that a load brings a video.
constexpr eng::Within kFillRates{0.0, 1.0};
// Seconds a video plays before its reward can be claimed: a reward is never at once.
constexpr eng::Within kVideoLengths{1.0, 300.0};
// Pacing as a network sets it on its side: the least gap between fills, up to a day, and a cap an
// hour.
constexpr eng::Within kFillGaps{0.0, 86400.0};
constexpr eng::Within kFillsPerHour{1.0, 3600.0};

template <class Sdk>
void RegisterIfFree(eng::Engine& engine, Sdk* standIn) {
  if (engine.FindService<Sdk>() == nullptr) engine.SetService<Sdk>(standIn);
}

template <class Sdk>
void UnregisterIfOurs(eng::Engine& engine, Sdk* standIn) {
  if (standIn != nullptr && engine.FindService<Sdk>() == standIn) {
    engine.SetService<Sdk>(nullptr);
  }
}

}  // namespace

OfflineNetworks::~OfflineNetworks() {
  Unregister();
}

void OfflineNetworks::Describe(eng::Fields<OfflineNetworks>& f) {
  f("seed", &OfflineNetworks::seed);
  f("videoScreen", &OfflineNetworks::videoScreen);
  f("admobLoadDelay", &OfflineNetworks::admobLoadDelay, kLoadDelays);
  f("admobFillRate", &OfflineNetworks::admobFillRate, kFillRates);
  f("admobVideoLength", &OfflineNetworks::admobVideoLength, kVideoLengths);
  f("applovinLoadDelay", &OfflineNetworks::applovinLoadDelay, kLoadDelays);
  f("applovinFillRate", &OfflineNetworks::applovinFillRate, kFillRates);
  f("applovinVideoLength", &OfflineNetworks::applovinVideoLength, kVideoLengths);
  f("videoNetLoadDelay", &OfflineNetworks::videoNetLoadDelay, kLoadDelays);
  f("videoNetFillRate", &OfflineNetworks::videoNetFillRate, kFillRates);
  f("videoNetVideoLength", &OfflineNetworks::videoNetVideoLength, kVideoLengths);
  f("admobFillGap", &OfflineNetworks::admobFillGap, kFillGaps);
  f("admobFillsPerHour", &OfflineNetworks::admobFillsPerHour, kFillsPerHour);
  f("applovinFillGap", &OfflineNetworks::applovinFillGap, kFillGaps);
  f("applovinFillsPerHour", &OfflineNetworks::applovinFillsPerHour, kFillsPerHour);
  f("videoNetFillGap", &OfflineNetworks::videoNetFillGap, kFillGaps);
  f("videoNetFillsPerHour", &OfflineNetworks::videoNetFillsPerHour, kFillsPerHour);
}

void OfflineNetworks::OnCreate() {
  Object().KeepAcrossLoads();
  engine_ = &GetEngine();
  random_.Seed(static_cast<std::uint64_t>(seed));
  VideoScreen* screen = videoScreen.Get();
  admob_ = std::make_unique<OfflineAdMob>(
      OfflineNetworkSettings{admobLoadDelay, admobFillRate, admobVideoLength, admobFillGap,
                             admobFillsPerHour},
      random_, GetEngine().GetTime(), screen);
  applovin_ = std::make_unique<OfflineAppLovin>(
      OfflineNetworkSettings{applovinLoadDelay, applovinFillRate, applovinVideoLength,
                             applovinFillGap, applovinFillsPerHour},
      random_, GetEngine(), screen);
  videoNet_ = std::make_unique<OfflineVideoNet>(
      OfflineNetworkSettings{videoNetLoadDelay, videoNetFillRate, videoNetVideoLength,
                             videoNetFillGap, videoNetFillsPerHour},
      random_, GetEngine().GetTime(), screen);
  RegisterIfFree<AdMobSdk>(GetEngine(), admob_.get());
  RegisterIfFree<AppLovinSdk>(GetEngine(), applovin_.get());
  RegisterIfFree<VideoNetSdk>(GetEngine(), videoNet_.get());
}

void OfflineNetworks::OnDestroyed() {
  Unregister();
}

void OfflineNetworks::Unregister() {
  if (engine_ == nullptr) return;
  UnregisterIfOurs<AdMobSdk>(*engine_, admob_.get());
  UnregisterIfOurs<AppLovinSdk>(*engine_, applovin_.get());
  UnregisterIfOurs<VideoNetSdk>(*engine_, videoNet_.get());
  engine_ = nullptr;
}

void OfflineNetworks::OnFrame() {
  if (admob_) admob_->Advance();
  if (applovin_) applovin_->Advance();
  if (videoNet_) videoNet_->Advance();
}

}  // namespace AdNetworks
