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

// The power with every running power boost applied, each product saturating: a power near the
// 32-bit limit must not wrap to a negative one.
int PlayerBehaviour::BoostedPower() const {
  int power = _powerWithoutBoosts;
  for (int i = 0; i < _powerBoostsRunning; ++i) power = SaturatingMultiply(power, _powerMultiplier);
  return power;
}

void PlayerBehaviour::ActivatePower(const PowerUp& p) {
  // Halving a saturated power would not give back what the boost doubled, so each expiry
  // recomputes the power from the one before the first boost instead.
  if (_powerBoostsRunning == 0) _powerWithoutBoosts = _shootingPower;
  ++_powerBoostsRunning;
  _shootingPower = BoostedPower();
  Show(_powerSkin, true);
  _powerEneabled = true;
  Schedule("DeactivatePower", p.ActionTime());
}

void PlayerBehaviour::DeactivatePower() {
  _powerEneabled = false;
  Show(_powerSkin, false);
  if (_powerBoostsRunning > 0) --_powerBoostsRunning;
  _shootingPower = BoostedPower();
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
