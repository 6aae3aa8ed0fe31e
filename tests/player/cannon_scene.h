// The scene the cannon suites play in: a controller, the climbing camera with its ball sink, a
// touch pad and the cannon with five muzzles, triple streams of 2, 1 and 2 markers and its three
// skins, using the real ball, pickup and crash templates. The cannon's body and first collider
// start out the wrong way (kinematic, with gravity, a trigger) so that its start-up has to set
// them.
#pragma once

#include <string>
#include <utility>

namespace player_test {

// What a suite changes in the scene: CannonScene(CannonSetup().CannonX(2.5f)).
struct CannonSetup {
  // More PlayerBehaviour settings, each followed by a comma: R"("_withData": false,)".
  CannonSetup& CannonSettings(std::string json) {
    cannonSettings = std::move(json);
    return *this;
  }
  // More GameManager settings, each followed by a comma.
  CannonSetup& ManagerSettings(std::string json) {
    managerSettings = std::move(json);
    return *this;
  }
  CannonSetup& CannonX(float x) {
    cannonX = x;
    return *this;
  }
  // More root objects, each followed by a comma.
  CannonSetup& MoreObjects(std::string json) {
    moreObjects = std::move(json);
    return *this;
  }

  std::string cannonSettings;
  std::string managerSettings;
  float cannonX = 0.0f;
  std::string moreObjects;
};

std::string CannonScene(const CannonSetup& setup = CannonSetup());

}  // namespace player_test
