// VideoOverlay: the full-screen stand-in video of the offline networks.
//
// Play shows the overlay's object over everything (its canvas sorts on top): a card with the
// network's name, a countdown of the video's length and a progress bar. closeButton
// (VideoCloseButton, bound to Close) ends the video early without reward; at the end it gives
// way to claimButton (VideoClaimButton, bound to Claim), which ends it watched to the end.
// The card owns the keys while it is shown: a modal Panel on the same object has Back press the
// close button while the video plays and the claim button once it has ended (Enter presses the
// claim button, its default).
//
// Scene settings: networkText, countdownText, progressBar (its width grows from 0 to
// progressWidth), progressWidth, closeButton, claimButton.
#pragma once

#include <functional>
#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "src/ads/offline/video_screen.h"

namespace AdNetworks {

class VideoOverlay : public eng::Component, public VideoScreen {
 public:
  VideoOverlay();
  static void Describe(eng::Fields<VideoOverlay>& f);

  // A video plays at most this long; a length that is not a number plays as 0 s.
  static constexpr float kLongestVideoSeconds = 3600.0f;

  bool Play(const std::string& network, float seconds,
            std::function<void(bool watchedToEnd)> ended) override;
  bool IsPlaying() const override { return playing_; }
  // Seconds left of the video playing, 0 once it has ended.
  float Remaining() const { return remaining_; }

  // Counts the video down in game time; at the end the claim button replaces the close button.
  void OnFrame() override;
  // The viewer closes the video before its end: no reward.
  void Close();
  // The viewer claims the reward after the end.
  void Claim();

  eng::Ref<eng::Label> networkText;
  eng::Ref<eng::Label> countdownText;
  eng::Ref<eng::RectTransform> progressBar;
  float progressWidth = 600.0f;
  eng::Ref<eng::SceneObject> closeButton;
  eng::Ref<eng::SceneObject> claimButton;

 private:
  void ShowProgress();
  // Back (Escape, a pad's B) presses `button` through the Panel on this object, if there is one.
  void BackPresses(const eng::Ref<eng::SceneObject>& button);
  void Finish(bool watchedToEnd);

  bool playing_ = false;
  float length_ = 0.0f;
  float remaining_ = 0.0f;
  std::function<void(bool)> ended_;
};

}  // namespace AdNetworks
