// StoreLinks: the two links of the main menu (more apps, rate us), served by whoever can open
// them — the ad service hub registers itself as this engine service while it lives.
#pragma once

namespace Tovani {

class StoreLinks {
 public:
  virtual ~StoreLinks() = default;
  // Opens the more-apps address.
  virtual void OpenMoreApps() = 0;
  // Opens the game's page in the platform store.
  virtual void RateUs() = 0;
};

}  // namespace Tovani
