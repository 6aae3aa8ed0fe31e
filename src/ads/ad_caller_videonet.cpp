#include "src/ads/ad_caller_videonet.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/ads/ads_handler.h"

namespace {

constexpr const char* kPlacement = "rewardedVideo";

spdlog::logger& Log() {
  return eng::log::Get("ads");
}

}  // namespace

void AdCallerVideoNet::OnStart() {
  AdsHandler* hub = AdsHandler::_instance;
  sdk_ = GetEngine().FindService<AdNetworks::VideoNetSdk>();
  if (hub == nullptr || sdk_ == nullptr) {
    Log().error("AdCallerVideoNet on \"{}\": {}; VideoNet shows no videos", Object().Name(),
                hub == nullptr ? "no ad service hub is live" : "no VideoNet SDK is available");
    sdk_ = nullptr;
    return;
  }
  sdk_->Initialize(hub->videoNetIdAndroid, hub->testMode);
}

bool AdCallerVideoNet::ShowRewardedVideo() {
  // The result may come after this adapter's object is gone; the handle then drops it.
  AdNetworks::ShowOptions options{
      .resultCallback = [self = eng::Ref<AdCallerVideoNet>(this)](AdNetworks::ShowResult r) {
        if (self) self->HandleShowResult(r);
      }};
  if (sdk_ != nullptr && sdk_->IsReady(kPlacement)) {
    sdk_->Show(kPlacement, options);
    return true;
  }
  Log().info("Ad is not available");
  return false;
}

bool AdCallerVideoNet::IsVideoNetVideoAdAvailable() {
  return sdk_ != nullptr && sdk_->IsReady(kPlacement);
}

void AdCallerVideoNet::HandleShowResult(AdNetworks::ShowResult result) {
  switch (result) {
    case AdNetworks::ShowResult::Failed:
      Log().error("Video failed to show");
      break;
    case AdNetworks::ShowResult::Skipped:
      Log().warn("Video was skipped - Do NOT reward the player");
      break;
    case AdNetworks::ShowResult::Finished:
      Log().info("Video completed - Offer a reward to the player");
      if (AdsHandler::_instance != nullptr) AdsHandler::_instance->VideoAdCompleted();
      break;
  }
}
