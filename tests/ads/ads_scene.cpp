#include "tests/ads/ads_scene.h"

#include <gtest/gtest.h>

#include "app/registry.h"
#include "engine/core/scene.h"
#include "src/game/data.h"
#include "tests/support/inline_scene.h"

namespace ads_test {

const eng::ComponentRegistry& Registry() {
  static const eng::ComponentRegistry registry = skyvolley::BuildRegistry();
  return registry;
}

std::string HubSceneJson(const std::string& hubSettings) {
  return R"({"objects": [{
    "name": "Ads",
    "components": [{"type": "AdsHandler", "moreAppsUrl": "https://example.org/apps",
                    "videoNetIdAndroid": "1234567", "applovinSdkId": "key-1",
                    "Admob": "Ads/Admob", "Applovin": "Ads/Applovin",
                    "VideoNetAds": "Ads/VideoNet")" +
         hubSettings + R"(}],
    "children": [
      {"name": "Admob", "components": [{"type": "AdCallerAdmob"}]},
      {"name": "Applovin", "components": [{"type": "AdCallerApplovin"}]},
      {"name": "VideoNet", "components": [{"type": "AdCallerVideoNet"}]}]}]})";
}

AdsScene::AdsScene(const std::string& hubSettings) {
  Tovani::Data::watchVideoAd = 1;
  engine.SetService(&prefs);
  engine.SetService<eng::Platform>(&platform);
  engine.SetService<AdNetworks::AdMobSdk>(&admob);
  engine.SetService<AdNetworks::AppLovinSdk>(&applovin);
  engine.SetService<AdNetworks::VideoNetSdk>(&videoNet);
  engine.SetEventListener(
      [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>& fields) {
        std::string line(name);
        for (const eng::EventField& f : fields) {
          line += " " + f.key + "=";
          std::visit(
              [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                  line += v;
                } else {
                  line += std::to_string(v);
                }
              },
              f.value);
        }
        events.push_back(line);
      });
  eng::test::SceneFromJson(engine, Registry(), HubSceneJson(hubSettings));
}

AdsScene::~AdsScene() {
  Tovani::Data::watchVideoAd = 1;
}

AdsHandler& AdsScene::Hub() const {
  EXPECT_NE(AdsHandler::_instance, nullptr);
  return *AdsHandler::_instance;
}

}  // namespace ads_test
