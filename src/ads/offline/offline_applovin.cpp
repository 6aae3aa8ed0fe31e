#include "src/ads/offline/offline_applovin.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace AdNetworks {

void OfflineAppLovin::InitializeSdk() {
  eng::log::Get("offline-ads")
      .info("AppLovin stand-in: initialised (key of {} characters)", sdkKey_.size());
}

void OfflineAppLovin::Send(const std::string& ev) const {
  eng::SceneObject* object = engine_.GetScene().Find(receiver_);
  auto* receiver = object == nullptr ? nullptr : object->GetComponent<AppLovinEventReceiver>();
  if (receiver == nullptr) {
    eng::log::Get("offline-ads")
        .warn("AppLovin stand-in: no receiver object \"{}\" for {}", receiver_, ev);
    return;
  }
  receiver->onAppLovinEventReceived(ev);
}

void OfflineAppLovin::Advance() {
  const std::optional<bool> filled = inventory_.Advance(engine_.GetTime().time);
  if (filled) Send(*filled ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

void OfflineAppLovin::ShowRewardedVideo() {
  if (!inventory_.IsReady() || screen_ == nullptr) return;
  const float seconds = inventory_.Settings().videoLength;
  if (!screen_->Play("AppLovin", seconds, [this](bool watchedToEnd) {
        inventory_.EndShow();
        if (watchedToEnd) Send("REWARDAPPROVEDINFO");
        Send("HIDDENREWARDED");
      })) {
    return;
  }
  inventory_.BeginShow();
  Send("DISPLAYEDREWARDED");
}

}  // namespace AdNetworks
