#include "src/ads/offline/offline_videonet.h"

#include "engine/core/log.h"

namespace AdNetworks {

void OfflineVideoNet::Initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  eng::log::Get("offline-ads")
      .info("VideoNet stand-in: initialised for game {} (test mode {})", gameId, testMode);
  inventory_.RequestLoad(time_.time);
}

bool OfflineVideoNet::IsReady(const std::string& placementId) const {
  return placementId == kPlacement && inventory_.IsReady();
}

void OfflineVideoNet::Advance() {
  if (!initialized_) return;
  inventory_.Advance(time_.time);
  inventory_.RequestLoad(time_.time);  // after no fill, and after a shown video
}

void OfflineVideoNet::Show(const std::string& placementId, const ShowOptions& options) {
  const auto report = options.resultCallback;
  const bool playing =
      IsReady(placementId) && screen_ != nullptr &&
      screen_->Play("VideoNet", inventory_.Settings().videoLength, [this, report](bool watched) {
        inventory_.EndShow();
        if (report) report(watched ? ShowResult::Finished : ShowResult::Skipped);
      });
  if (!playing) {
    if (report) report(ShowResult::Failed);
    return;
  }
  inventory_.BeginShow();
}

}  // namespace AdNetworks
