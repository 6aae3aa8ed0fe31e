// The cannon's power-up boosts. Each pickup schedules its own expiry; boosts of one kind stack
// and unwind one expiry at a time.
#include "engine/core/time.h"
#include "src/game/saturating.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"

namespace Tovani {
namespace {

void Show(const eng::Ref<eng::SceneObject>& skin, bool shown) {
  if (skin) skin->SetActive(shown);
}

constexpr int Kind(PowerUp::PowerUpType type) {
  return static_cast<int>(type);
}

}  // namespace

void PlayerBehaviour::ActivateSpeed(const PowerUp& p) {
  _shootingSpeed = _shootingSpeed * _speedMultiplier;
  Show(_speedSkin, true);
  Schedule("DeactivateSpeed", p.ActionTime());
  _boostClock.Started(Kind(PowerUp::PowerUpType::SPEED), GetTime().time, p.ActionTime());
}

void PlayerBehaviour::DeactivateSpeed() {
  _boostClock.Ended(Kind(PowerUp::PowerUpType::SPEED));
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
  _boostClock.Started(Kind(PowerUp::PowerUpType::POWER), GetTime().time, p.ActionTime());
}

void PlayerBehaviour::DeactivatePower() {
  _boostClock.Ended(Kind(PowerUp::PowerUpType::POWER));
  _powerEneabled = false;
  Show(_powerSkin, false);
  if (_powerBoostsRunning > 0) --_powerBoostsRunning;
  _shootingPower = BoostedPower();
}

void PlayerBehaviour::ActivateTriple(const PowerUp& p) {
  _tripleActivated = true;
  Show(_tripleSkin, true);
  Schedule("DeactivateTriple", p.ActionTime());
  _boostClock.Started(Kind(PowerUp::PowerUpType::TRIPLE), GetTime().time, p.ActionTime());
}

void PlayerBehaviour::DeactivateTriple() {
  _boostClock.Ended(Kind(PowerUp::PowerUpType::TRIPLE));
  Show(_tripleSkin, false);
  _tripleActivated = false;
}

}  // namespace Tovani
