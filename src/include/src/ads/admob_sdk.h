// AdMobSdk: what the AdMob adapter asks of the AdMob network, and nothing more.
//
// The app registers an implementation as an engine service (the desktop build ships the offline
// stand-in of offline/offline_admob.h); the adapter finds it there and never knows which one it
// talks to.
//
//   sdk.Initialize(appId);
//   RewardBasedVideoAd& video = sdk.RewardBasedVideo();
//   subscription = video.Subscribe(handlers);
//   video.LoadAd(sdk.NewAdRequest(), unitId);
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace AdNetworks {

// An ad request; the game builds it with no options (no keywords, targeting or test devices).
struct AdRequest {};

// The handlers of the rewarded-video object's events. An unset handler is not called.
struct RewardBasedVideoHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(const std::string& rewardType, double amount)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

// Handlers stay subscribed while the subscriber holds this; dropping it unsubscribes them.
using RewardBasedVideoSubscription = std::shared_ptr<const RewardBasedVideoHandlers>;

// The one rewarded-video object the SDK keeps per process.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  // Subscribes the handlers to this object's events.
  [[nodiscard]] virtual RewardBasedVideoSubscription Subscribe(RewardBasedVideoHandlers h) = 0;
  // Loads a video for the unit; the outcome arrives as the loaded or failed-to-load event.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  // True while a loaded video waits to be shown.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; its events follow.
  virtual void Show() = 0;
};

class AdMobSdk {
 public:
  virtual ~AdMobSdk() = default;
  // Initialises the SDK with the application identifier.
  virtual void Initialize(const std::string& appId) = 0;
  // The shared rewarded-video object.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
  // A new ad request with no options.
  virtual AdRequest NewAdRequest() = 0;
};

}  // namespace AdNetworks
