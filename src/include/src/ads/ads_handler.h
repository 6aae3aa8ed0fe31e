// AdsHandler: the ad service hub. The one place through which the game reaches the three
// rewarded-video networks (through their adapters) and the two links of the main menu.
//
// Exactly one hub is live: the first one created claims _instance and keeps its object across
// scene loads; a hub created while another is live removes its own object at the end of that
// frame. The live hub also serves the game controller's More apps and Rate us buttons as the
// Tovani::StoreLinks engine service.
//
//   if (AdsHandler::_instance && AdsHandler::_instance->Is_VideoAdsAvailable()) ...
//
// Scene settings: moreAppsUrl, admobAppIdAndroid, admobAppRewardedVideoIdAndroid,
// videoNetIdAndroid, testMode, applovinSdkId, Admob, Applovin, VideoNetAds, is_Admob,
// is_VideoNet, is_Applovin, storeHost.
#pragma once

#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/game/store_links.h"

class AdCallerAdmob;
class AdCallerApplovin;
class AdCallerVideoNet;

class AdsHandler : public eng::Component, public Tovani::StoreLinks {
 public:
  static void Describe(eng::Fields<AdsHandler>& f);

  // Claims _instance, or removes this duplicate's object; keeps the object across loads.
  void OnCreate() override;
  // PackageName = the application's package identifier.
  void OnStart() override;
  // The live hub leaves _instance (and the StoreLinks service) when its engine ends.
  void OnDestroyed() override;

  // Asks all three adapters (VideoNet, AppLovin, AdMob, whatever the is_ flags say), logs
  // "VideoNet Ad: <v> Applovin:<a> Admob:<m>" and answers whether any has a video ready.
  bool Is_VideoAdsAvailable() const;
  // Shows a video from the first network, in the order VideoNet, AppLovin, AdMob, that has one;
  // the later networks are not asked.
  void WatchVideoAd();
  // The reward step, once per completion report: while Data::watchVideoAd is 1, cash > 0 is
  // doubled (stopping at the 32-bit limit), 0 becomes 1000, a negative cash stays, read and
  // written in one transaction of the store (Data::RewardVideo). Reported as an "ad_reward"
  // event {cash, reward}: the cash committed and what the reward added.
  void VideoAdCompleted();
  // One network's show, skipped (false) while its is_ flag is off.
  bool ShowRewardedAdVideoNet() const;
  bool ShowRewardedVideoAdApplovin() const;
  bool ShowRewardedAdAdmob() const;
  // Opens moreAppsUrl; an empty address opens nothing and says so in the log.
  void More_Apps();
  // Opens the platform store's page of this application (the package identifier escaped).
  void Rate_Us();

  // Tovani::StoreLinks.
  void OpenMoreApps() override { More_Apps(); }
  void RateUs() override { Rate_Us(); }

  std::string PackageName;
  std::string moreAppsUrl;
  // The network's published sample identifiers.
  std::string admobAppIdAndroid = "ca-app-pub-3940256099942544~3347511713";
  std::string admobAppRewardedVideoIdAndroid = "ca-app-pub-3940256099942544/5224354917";
  // Supplied by the build's content; nothing is built into the code.
  std::string videoNetIdAndroid;
  bool testMode = true;
  std::string applovinSdkId;
  eng::Ref<AdCallerAdmob> Admob;
  eng::Ref<AdCallerApplovin> Applovin;
  eng::Ref<AdCallerVideoNet> VideoNetAds;
  bool is_Admob = true;
  bool is_VideoNet = true;
  bool is_Applovin = true;
  // Host of the platform store's app-details page.
  std::string storeHost = "play.google.com";

  // The single live hub, or nullptr before the first one is created.
  static inline AdsHandler* _instance = nullptr;  // NOLINT: shared by every component

 private:
  // Hands an http, https or market address to the platform (SDL, never a shell) and reports
  // it as an open_url event; refuses and logs anything else.
  void OpenAddress(const std::string& url);
};
