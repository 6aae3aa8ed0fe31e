#include "src/ads/ad_caller_applovin.h"

#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/ads/ads_handler.h"

namespace {

constexpr const char* kUserName = "demo_user";
constexpr const char* kTestAds = "false";

spdlog::logger& Logger() {
  return eng::log::Get("ads");
}

}  // namespace

void AdCallerApplovin::OnStart() {
  AdsHandler* hub = AdsHandler::_instance;
  sdk_ = GetEngine().FindService<AdNetworks::AppLovinSdk>();
  if (hub == nullptr || sdk_ == nullptr) {
    Logger().error("AdCallerApplovin on \"{}\": {}; AppLovin shows no videos", Object().Name(),
                   hub == nullptr ? "no ad service hub is live" : "no AppLovin SDK is available");
    sdk_ = nullptr;
    return;
  }
  sdk_->SetSdkKey(hub->applovinSdkId);
  sdk_->InitializeSdk();
  // Independent of the hub's testMode.
  sdk_->SetTestAdsEnabled(kTestAds);
  sdk_->SetEventReceiver(Object().Name());
  sdk_->SetRewardedVideoUserName(kUserName);
  sdk_->LoadRewardedVideo();
}

void AdCallerApplovin::Preload() {
  Log("Preloading rewarded ad...");
  if (sdk_ != nullptr) sdk_->LoadRewardedVideo();
}

bool AdCallerApplovin::PreloadOrShowRewardedInterstitial() {
  if (sdk_ != nullptr && sdk_->IsRewardedVideoReady()) {
    Log("Showing REWARD ad...");
    sdk_->ShowRewardedVideo();
    return true;
  }
  Preload();
  return false;
}

bool AdCallerApplovin::IsRewardedAdReadyApplovin() {
  if (sdk_ != nullptr && sdk_->IsRewardedVideoReady()) return true;
  Preload();
  return false;
}

void AdCallerApplovin::onAppLovinEventReceived(const std::string& ev) {
  Log(ev);
  Logger().info("{}", ev);
  enum class Action { Reward, None, LoadNext };
  struct Marker {
    std::string_view text;
    Action action;
  };
  static constexpr std::array<Marker, 4> kMarkers{{{"REWARDAPPROVEDINFO", Action::Reward},
                                                   {"LOADEDREWARDED", Action::None},
                                                   {"LOADREWARDEDFAILED", Action::None},
                                                   {"HIDDENREWARDED", Action::LoadNext}}};
  for (const Marker& marker : kMarkers) {
    if (ev.find(marker.text) == std::string::npos) continue;
    if (marker.action == Action::Reward && AdsHandler::_instance != nullptr) {
      AdsHandler::_instance->VideoAdCompleted();
    }
    if (marker.action == Action::LoadNext && sdk_ != nullptr) sdk_->LoadRewardedVideo();
    return;
  }
}

void AdCallerApplovin::Log(const std::string& text) {
  Logger().info("{}", text);
}
