#include "src/ads/offline/offline_networks.h"

#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace AdNetworks {
namespace {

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

constexpr float kLongestFillGap = 86400.0f;  // a day
constexpr int kMostFillsPerHour = 3600;

spdlog::logger& Log() {
  return eng::log::Get("ads");
}

// A pacing setting within its bounds, else (logged) its default.
float GapWithin(std::string_view name, float seconds, float fallback) {
  if (seconds >= 0.0f && seconds <= kLongestFillGap) return seconds;
  Log().error("OfflineNetworks: {} is {}, outside 0 to {} seconds; using {}", name, seconds,
              kLongestFillGap, fallback);
  return fallback;
}

int CapWithin(std::string_view name, int fills, int fallback) {
  if (fills >= 1 && fills <= kMostFillsPerHour) return fills;
  Log().error("OfflineNetworks: {} is {}, outside 1 to {}; using {}", name, fills,
              kMostFillsPerHour, fallback);
  return fallback;
}

}  // namespace

OfflineNetworks::~OfflineNetworks() {
  Unregister();
}

void OfflineNetworks::Describe(eng::Fields<OfflineNetworks>& f) {
  f("seed", &OfflineNetworks::seed);
  f("videoScreen", &OfflineNetworks::videoScreen);
  f("admobLoadDelay", &OfflineNetworks::admobLoadDelay);
  f("admobFillRate", &OfflineNetworks::admobFillRate);
  f("admobVideoLength", &OfflineNetworks::admobVideoLength);
  f("applovinLoadDelay", &OfflineNetworks::applovinLoadDelay);
  f("applovinFillRate", &OfflineNetworks::applovinFillRate);
  f("applovinVideoLength", &OfflineNetworks::applovinVideoLength);
  f("videoNetLoadDelay", &OfflineNetworks::videoNetLoadDelay);
  f("videoNetFillRate", &OfflineNetworks::videoNetFillRate);
  f("videoNetVideoLength", &OfflineNetworks::videoNetVideoLength);
  f("admobFillGap", &OfflineNetworks::admobFillGap);
  f("admobFillsPerHour", &OfflineNetworks::admobFillsPerHour);
  f("applovinFillGap", &OfflineNetworks::applovinFillGap);
  f("applovinFillsPerHour", &OfflineNetworks::applovinFillsPerHour);
  f("videoNetFillGap", &OfflineNetworks::videoNetFillGap);
  f("videoNetFillsPerHour", &OfflineNetworks::videoNetFillsPerHour);
}

void OfflineNetworks::OnCreate() {
  Object().KeepAcrossLoads();
  engine_ = &GetEngine();
  random_.Seed(static_cast<std::uint64_t>(seed));
  VideoScreen* screen = videoScreen.Get();
  admob_ = std::make_unique<OfflineAdMob>(
      OfflineNetworkSettings{admobLoadDelay, admobFillRate, admobVideoLength,
                             GapWithin("admobFillGap", admobFillGap, kAdmobFillGap),
                             CapWithin("admobFillsPerHour", admobFillsPerHour, kAdmobFillsPerHour)},
      random_, GetEngine().GetTime(), screen);
  applovin_ = std::make_unique<OfflineAppLovin>(
      OfflineNetworkSettings{
          applovinLoadDelay, applovinFillRate, applovinVideoLength,
          GapWithin("applovinFillGap", applovinFillGap, kApplovinFillGap),
          CapWithin("applovinFillsPerHour", applovinFillsPerHour, kApplovinFillsPerHour)},
      random_, GetEngine(), screen);
  videoNet_ = std::make_unique<OfflineVideoNet>(
      OfflineNetworkSettings{
          videoNetLoadDelay, videoNetFillRate, videoNetVideoLength,
          GapWithin("videoNetFillGap", videoNetFillGap, kVideoNetFillGap),
          CapWithin("videoNetFillsPerHour", videoNetFillsPerHour, kVideoNetFillsPerHour)},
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
