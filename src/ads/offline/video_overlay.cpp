#include "src/ads/offline/video_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

namespace AdNetworks {
namespace {

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void VideoOverlay::BackPresses(const eng::Ref<eng::SceneObject>& button) {
  eng::Panel* panel = Object().GetComponent<eng::Panel>();
  if (panel == nullptr) return;
  panel->SetCloseButton(button ? button->GetComponent<eng::Button>() : nullptr);
}

VideoOverlay::VideoOverlay() {
  Expose("Close", &VideoOverlay::Close);
  Expose("Claim", &VideoOverlay::Claim);
}

void VideoOverlay::Describe(eng::Fields<VideoOverlay>& f) {
  f("networkText", &VideoOverlay::networkText);
  f("countdownText", &VideoOverlay::countdownText);
  f("progressBar", &VideoOverlay::progressBar);
  f("progressWidth", &VideoOverlay::progressWidth);
  f("closeButton", &VideoOverlay::closeButton);
  f("claimButton", &VideoOverlay::claimButton);
}

bool VideoOverlay::Play(const std::string& network, float seconds,
                        std::function<void(bool watchedToEnd)> ended) {
  if (playing_) return false;
  playing_ = true;
  // Whatever a network asks for, the countdown stays a whole number of seconds an int holds.
  length_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongestVideoSeconds) : 0.0f;
  remaining_ = length_;
  ended_ = std::move(ended);
  if (networkText) networkText->SetText(network + " video");
  SetActive(closeButton, true);
  SetActive(claimButton, false);
  BackPresses(closeButton);
  ShowProgress();
  Object().SetActive(true);
  return true;
}

void VideoOverlay::OnFrame() {
  if (!playing_ || remaining_ <= 0.0f) return;
  remaining_ = std::max(remaining_ - GetTime().deltaTime, 0.0f);
  ShowProgress();
}

void VideoOverlay::ShowProgress() {
  const bool over = remaining_ <= 0.0f;
  if (countdownText) {
    countdownText->SetText(
        over ? std::string("Reward ready")
             : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s");
  }
  if (progressBar) {
    const float done = length_ > 0.0f ? 1.0f - remaining_ / length_ : 1.0f;
    const eng::Vec2 size = progressBar->SizeDelta();
    progressBar->SetSizeDelta({progressWidth * done, size.y});
  }
  if (over) {
    SetActive(closeButton, false);
    SetActive(claimButton, true);
    BackPresses(claimButton);
  }
}

void VideoOverlay::Close() {
  if (playing_ && remaining_ > 0.0f) Finish(false);
}

void VideoOverlay::Claim() {
  if (playing_ && remaining_ <= 0.0f) Finish(true);
}

void VideoOverlay::Finish(bool watchedToEnd) {
  playing_ = false;
  Object().SetActive(false);
  // The network's report may start another video; it gets a clean overlay.
  std::function<void(bool)> ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(watchedToEnd);
}

}  // namespace AdNetworks
