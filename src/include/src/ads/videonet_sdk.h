// VideoNetSdk: what the VideoNet adapter asks of the VideoNet network, and nothing more.
//
// VideoNet keeps its placements loaded by itself; the game only asks whether one is ready and
// shows it. The outcome of a show arrives once, through the show options' result callback.
#pragma once

#include <functional>
#include <string>

namespace AdNetworks {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoNetSdk {
 public:
  virtual ~VideoNetSdk() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // True while the placement has a video ready.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows the placement; the result goes to options.resultCallback.
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace AdNetworks
