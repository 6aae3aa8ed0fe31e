#include "src/ads/ad_caller_admob.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/ads/ads_handler.h"

namespace {

spdlog::logger& Log() {
  return eng::log::Get("ads");
}

}  // namespace

void AdCallerAdmob::OnStart() {
  AdsHandler* hub = AdsHandler::_instance;
  sdk_ = eng::ServiceRef<AdNetworks::AdMobSdk>(GetEngine());
  if (hub == nullptr || !sdk_.Found()) {
    Log().error("AdCallerAdmob on \"{}\": {}; AdMob shows no videos", Object().Name(),
                hub == nullptr ? "no ad service hub is live" : "no AdMob SDK is available");
    return;
  }
  adRewardedUnitId = hub->admobAppRewardedVideoIdAndroid;
  sdk_.Get()->Initialize(hub->admobAppIdAndroid);
  rewardBasedVideo = &sdk_.Get()->RewardBasedVideo();
  subscription_ = rewardBasedVideo->Subscribe({
      .loaded = [this] { HandleRewardBasedVideoLoaded(); },
      .failedToLoad = [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); },
      .opening = [this] { HandleRewardBasedVideoOpened(); },
      .started = [this] { HandleRewardBasedVideoStarted(); },
      .rewarded = [this](const std::string& t,
                         double amount) { HandleRewardBasedVideoRewarded(t, amount); },
      .closed = [this] { HandleRewardBasedVideoClosed(); },
      .leftApplication = [this] { HandleRewardBasedVideoLeftApplication(); },
  });
  RequestRewardBasedVideo();
}

void AdCallerAdmob::RequestRewardBasedVideo() {
  AdNetworks::RewardBasedVideoAd* video = Video();
  if (video == nullptr) return;
  video->LoadAd(sdk_.Get()->NewAdRequest(), adRewardedUnitId);
}

bool AdCallerAdmob::WatchVideoAdAdmob() {
  if (AdNetworks::RewardBasedVideoAd* video = Video(); video != nullptr && video->IsLoaded()) {
    video->Show();
    return true;
  }
  RequestRewardBasedVideo();
  return false;
}

bool AdCallerAdmob::IsWatchVideoAdmobAvailable() {
  if (const AdNetworks::RewardBasedVideoAd* video = Video(); video != nullptr && video->IsLoaded())
    return true;
  RequestRewardBasedVideo();
  return false;
}

void AdCallerAdmob::HandleRewardBasedVideoLoaded() {
  Log().info("HandleRewardBasedVideoLoaded event received");
}

void AdCallerAdmob::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log().info("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
}

void AdCallerAdmob::HandleRewardBasedVideoOpened() {
  Log().info("HandleRewardBasedVideoOpened event received");
}

void AdCallerAdmob::HandleRewardBasedVideoStarted() {
  Log().info("HandleRewardBasedVideoStarted event received");
}

void AdCallerAdmob::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  // The reward is always the hub's cash rule; the network's type and amount are only logged.
  if (AdsHandler::_instance != nullptr) AdsHandler::_instance->VideoAdCompleted();
  Log().info("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
}

void AdCallerAdmob::HandleRewardBasedVideoClosed() {
  Log().info("HandleRewardBasedVideoClosed event received");
  RequestRewardBasedVideo();
}

void AdCallerAdmob::HandleRewardBasedVideoLeftApplication() {
  Log().info("HandleRewardBasedVideoLeftApplication event received");
}
