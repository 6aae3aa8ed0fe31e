// The cannon's power-up boosts. Each pickup schedules its own expiry; boosts of one kind stack
// and unwind one expiry at a time.
#include "src/game/saturating.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"

namespace Tovani {
namespace {

void Show(const eng::Ref<eng::SceneObject>& skin, bool shown) {
  if (skin) skin->SetActive(shown);
}

}  // namespace

void PlayerBehaviour::ActivateSpeed(const PowerUp& p) {
  _shootingSpeed = _shootingSpeed * _speedMultiplier;
  Show(_speedSkin, true);
  Schedule("DeactivateSpeed", p.ActionTime());
}

void PlayerBehaviour::DeactivateSpeed() {
  Show(_speedSkin, false);
  _shootingSpeed = _shootingSpeed / _speedMultiplier;
}

void PlayerBehaviour::ActivatePower(const PowerUp& p) {
  // Saturates: a power near the 32-bit limit must not wrap to a negative one.
  _shootingPower = SaturatingMultiply(_shootingPower, _powerMultiplier);
  Show(_powerSkin, true);
  _powerEneabled = true;
  Schedule("DeactivatePower", p.ActionTime());
}

void PlayerBehaviour::DeactivatePower() {
  _powerEneabled = false;
  Show(_powerSkin, false);
  _shootingPower = _shootingPower / _powerMultiplier;
}

void PlayerBehaviour::ActivateTriple(const PowerUp& p) {
  _tripleActivated = true;
  Show(_tripleSkin, true);
  Schedule("DeactivateTriple", p.ActionTime());
}

void PlayerBehaviour::DeactivateTriple() {
  Show(_tripleSkin, false);
  _tripleActivated = false;
}

}  // namespace Tovani
