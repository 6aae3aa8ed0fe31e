// The hub and its three adapters in an inline scene, over the scripted networks, with a
// preference store, a recording platform and the game events collected.
//
//   AdsScene ads;              // built and awake; the adapters start at the first Frame()
//   ads.Frame();
//   ads.videoNet.ready = true;
//   ads.Hub().WatchVideoAd();
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "src/ads/ads_handler.h"
#include "tests/ads/fake_networks.h"
#include "tests/support/scoped_temp_dir.h"

namespace ads_test {

// The app's component types.
const eng::ComponentRegistry& Registry();

// The hub's scene text: hub settings `hubSettings` (a JSON fragment starting with a comma, or
// empty) and the three adapters under it.
std::string HubSceneJson(const std::string& hubSettings = "");

struct AdsScene {
  explicit AdsScene(const std::string& hubSettings = "");
  ~AdsScene();
  AdsScene(const AdsScene&) = delete;
  AdsScene& operator=(const AdsScene&) = delete;

  void Frame() { engine.RunFrame(1.0f / 60.0f); }
  AdsHandler& Hub() const;

  eng::test::ScopedTempDir dir;
  eng::Prefs prefs{dir.Path()};
  FakeAdMob admob;
  FakeAppLovin applovin;
  FakeVideoNet videoNet;
  RecordingPlatform platform;
  std::vector<std::string> events;  // "name" or "name key=value ..."
  eng::Engine engine;
};

}  // namespace ads_test
