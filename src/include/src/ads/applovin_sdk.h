// AppLovinSdk: what the AppLovin adapter asks of the AppLovin network, and nothing more.
//
// The network answers with event texts ("...LOADEDREWARDED...", "...REWARDAPPROVEDINFO...",
// "...HIDDENREWARDED...") that it delivers to the scene object named by SetEventReceiver: it
// finds that object by name and calls the AppLovinEventReceiver on it.
#pragma once

#include <string>

namespace AdNetworks {

// What a scene object that receives AppLovin's event messages carries.
class AppLovinEventReceiver {
 public:
  virtual ~AppLovinEventReceiver() = default;
  virtual void onAppLovinEventReceived(const std::string& ev) = 0;  // NOLINT: the SDK's entry name
};

class AppLovinSdk {
 public:
  virtual ~AppLovinSdk() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  // "true" or "false".
  virtual void SetTestAdsEnabled(const std::string& enabled) = 0;
  // Names the scene object (by its object name) that receives the event messages.
  virtual void SetEventReceiver(const std::string& objectName) = 0;
  // The user name reported with rewarded videos.
  virtual void SetRewardedVideoUserName(const std::string& userName) = 0;
  // Loads a rewarded video for the default zone.
  virtual void LoadRewardedVideo() = 0;
  // True while a rewarded video for the default zone is ready.
  virtual bool IsRewardedVideoReady() const = 0;
  // Shows the ready rewarded video.
  virtual void ShowRewardedVideo() = 0;
};

}  // namespace AdNetworks
