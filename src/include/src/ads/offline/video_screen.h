// VideoScreen: where the offline stand-in networks play their videos.
#pragma once

#include <functional>
#include <string>

namespace AdNetworks {

class VideoScreen {
 public:
  virtual ~VideoScreen() = default;
  // Plays a stand-in video of `seconds` for `network`. `ended(true)` follows once the viewer
  // claims the reward after the end, `ended(false)` when the viewer closes it before. False (and
  // no call of `ended`) when a video is already playing.
  virtual bool Play(const std::string& network, float seconds,
                    std::function<void(bool watchedToEnd)> ended) = 0;
  virtual bool IsPlaying() const = 0;
};

}  // namespace AdNetworks
