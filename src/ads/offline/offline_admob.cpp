#include "src/ads/offline/offline_admob.h"

#include "engine/core/log.h"

namespace AdNetworks {
namespace {

constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 1.0;

}  // namespace

void OfflineAdMob::Initialize(const std::string& appId) {
  eng::log::Get("offline-ads").info("AdMob stand-in: initialised for application {}", appId);
}

RewardBasedVideoSubscription OfflineAdMob::Subscribe(RewardBasedVideoHandlers h) {
  auto subscription = std::make_shared<const RewardBasedVideoHandlers>(std::move(h));
  subscribers_.push_back(subscription);
  return subscription;
}

template <class Member, class... Args>
void OfflineAdMob::Emit(Member handler, const Args&... args) {
  std::erase_if(subscribers_, [](const auto& s) { return s.expired(); });
  // A handler may subscribe or unsubscribe; the walk goes over the subscribers of now.
  const auto subscribers = subscribers_;
  for (const auto& weak : subscribers) {
    if (auto handlers = weak.lock(); handlers && (*handlers).*handler) {
      ((*handlers).*handler)(args...);
    }
  }
}

void OfflineAdMob::LoadAd(const AdRequest& /*request*/, const std::string& /*adUnitId*/) {
  inventory_.RequestLoad(time_.time);
}

void OfflineAdMob::Advance() {
  const std::optional<bool> filled = inventory_.Advance(time_.time);
  if (!filled) return;
  if (*filled) {
    Emit(&RewardBasedVideoHandlers::loaded);
  } else {
    Emit(&RewardBasedVideoHandlers::failedToLoad, std::string("No fill"));
  }
}

void OfflineAdMob::Show() {
  if (!inventory_.IsReady() || screen_ == nullptr) return;
  const float seconds = inventory_.Settings().videoLength;
  if (!screen_->Play("AdMob", seconds, [this](bool watchedToEnd) {
        inventory_.EndShow();
        if (watchedToEnd) {
          Emit(&RewardBasedVideoHandlers::rewarded, std::string(kRewardType), kRewardAmount);
        }
        Emit(&RewardBasedVideoHandlers::closed);
      })) {
    return;
  }
  inventory_.BeginShow();
  Emit(&RewardBasedVideoHandlers::opening);
  Emit(&RewardBasedVideoHandlers::started);
}

}  // namespace AdNetworks
