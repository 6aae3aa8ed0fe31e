#include "src/ads/ads_handler.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "src/ads/ad_caller_admob.h"
#include "src/ads/ad_caller_applovin.h"
#include "src/ads/ad_caller_videonet.h"
#include "src/ads/store_page.h"
#include "src/game/data.h"

namespace {

spdlog::logger& Log() {
  return eng::log::Get("ads");
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void AdsHandler::Describe(eng::Fields<AdsHandler>& f) {
  f("moreAppsUrl", &AdsHandler::moreAppsUrl);
  f("admobAppIdAndroid", &AdsHandler::admobAppIdAndroid);
  f("admobAppRewardedVideoIdAndroid", &AdsHandler::admobAppRewardedVideoIdAndroid);
  f("videoNetIdAndroid", &AdsHandler::videoNetIdAndroid);
  f("testMode", &AdsHandler::testMode);
  f("applovinSdkId", &AdsHandler::applovinSdkId);
  f("Admob", &AdsHandler::Admob);
  f("Applovin", &AdsHandler::Applovin);
  f("VideoNetAds", &AdsHandler::VideoNetAds);
  f("is_Admob", &AdsHandler::is_Admob);
  f("is_VideoNet", &AdsHandler::is_VideoNet);
  f("is_Applovin", &AdsHandler::is_Applovin);
  f("storeHost", &AdsHandler::storeHost);
}

void AdsHandler::OnCreate() {
  if (_instance == nullptr) {
    _instance = this;
    GetEngine().SetService<Tovani::StoreLinks>(this);
  } else if (_instance != this) {
    GetScene().Destroy(Object());
  }
  Object().KeepAcrossLoads();
}

void AdsHandler::OnStart() {
  if (const auto* platform = GetEngine().FindService<eng::Platform>()) {
    PackageName = platform->PackageIdentifier();
  }
}

void AdsHandler::OnDestroyed() {
  if (_instance != this) return;
  _instance = nullptr;
  if (GetEngine().FindService<Tovani::StoreLinks>() == this) {
    GetEngine().SetService<Tovani::StoreLinks>(nullptr);
  }
}

bool AdsHandler::Is_VideoAdsAvailable() const {
  const bool v = VideoNetAds && VideoNetAds->IsVideoNetVideoAdAvailable();
  const bool a = Applovin && Applovin->IsRewardedAdReadyApplovin();
  const bool m = Admob && Admob->IsWatchVideoAdmobAvailable();
  Log().info("VideoNet Ad: {} Applovin:{} Admob:{}", TrueFalse(v), TrueFalse(a), TrueFalse(m));
  return v || a || m;
}

void AdsHandler::WatchVideoAd() {
  if (ShowRewardedAdVideoNet()) {
    Log().info("VideoNet Video Ad is Successfully Shown");
    GetEngine().EmitEvent("ad_shown", {{"network", std::string("VideoNet")}});
  } else if (ShowRewardedVideoAdApplovin()) {
    Log().info("Apploving Video Ad is successfully Shown");
    GetEngine().EmitEvent("ad_shown", {{"network", std::string("AppLovin")}});
  } else if (ShowRewardedAdAdmob()) {
    Log().info("Admob Video Ad is successfully Shown");
    GetEngine().EmitEvent("ad_shown", {{"network", std::string("AdMob")}});
  } else {
    Log().info("Sorry No Video Ad is Shown");
  }
}

bool AdsHandler::ShowRewardedAdVideoNet() const {
  return is_VideoNet && VideoNetAds && VideoNetAds->ShowRewardedVideo();
}

bool AdsHandler::ShowRewardedVideoAdApplovin() const {
  return is_Applovin && Applovin && Applovin->PreloadOrShowRewardedInterstitial();
}

bool AdsHandler::ShowRewardedAdAdmob() const {
  return is_Admob && Admob && Admob->WatchVideoAdAdmob();
}

void AdsHandler::VideoAdCompleted() {
  Log().info("Video Ad Completed Successfully");
  if (Tovani::Data::watchVideoAd != 1) {
    GetEngine().EmitEvent("ad_reward", {{"cash", std::int64_t{Tovani::Data::GetCash()}},
                                        {"reward", std::int64_t{0}}});
    return;
  }
  const Tovani::Data::Reward reward = Tovani::Data::RewardVideo();
  if (reward.kept) {
    // Written when the other process lets go of the store; the event reports a committed cash.
    Log().warn("the reward waits for another process's lock on the store");
    return;
  }
  GetEngine().EmitEvent(
      "ad_reward", {{"cash", std::int64_t{reward.cash}}, {"reward", std::int64_t{reward.added}}});
}

void AdsHandler::More_Apps() {
  if (moreAppsUrl.empty()) {
    Log().info("More apps: no address is set (moreAppsUrl); nothing is opened");
    return;
  }
  OpenAddress(moreAppsUrl);
}

void AdsHandler::Rate_Us() {
  OpenAddress(AdNetworks::StorePageUrl(storeHost, PackageName));
}

void AdsHandler::OpenAddress(const std::string& url) {
  if (!eng::IsOpenableUrl(url)) {
    Log().warn("refused to open \"{}\": only http://, https:// and market:// addresses are opened",
               url);
    return;
  }
  GetEngine().EmitEvent("open_url", {{"url", url}});
  if (auto* platform = GetEngine().FindService<eng::Platform>()) {
    platform->OpenURL(url);
  } else {
    Log().warn("cannot open {}: no platform service", url);
  }
}
