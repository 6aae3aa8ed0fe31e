#include "src/game/data.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "src/game/saturating.h"

namespace Tovani {
namespace {

constexpr float kDefaultShootingSpeed = 1.0f;
constexpr int kDefaultShootingPower = 1;

eng::Prefs& Store() {
  return eng::Engine::Current().GetService<eng::Prefs>();
}

template <class T>
T OutOfDomain(const std::string& key, T stored, std::string_view domain, T fallback) {
  eng::log::Get("game").warn("stored '{}' is {}, which is not {}; using the default {}", key,
                             stored, domain, fallback);
  return fallback;
}

}  // namespace

int Data::GetCash() {
  return Store().GetInt(_cash, 0);
}

void Data::SetCash(int c) {
  Store().SetInt(_cash, c);
}

int Data::GetRecord() {
  return Store().GetInt(_record, 0);
}

void Data::SetRecord(int score) {
  Store().SetInt(_record, score);
}

void Data::PayRun(int score) {
  // The change may run again later, so it holds nothing but the score.
  Store().Update([score](eng::Prefs& p) {
    const int record = p.GetInt(_record, 0);
    if (score > record) p.SetInt(_record, score);
    p.SetInt(_cash, SaturatingAdd(p.GetInt(_cash, 0), score));
  });
}

float Data::GetShootingSpeed() {
  const float speed = Store().GetFloat(_shootingLevel, kDefaultShootingSpeed);
  if (std::isfinite(speed) && speed > 0.0f) return speed;
  return OutOfDomain(_shootingLevel, speed, "a positive finite number", kDefaultShootingSpeed);
}

void Data::SetShootingSpeed(float l) {
  Store().SetFloat(_shootingLevel, l);
}

int Data::GetShootingPower() {
  const int power = Store().GetInt(_powerLevel, kDefaultShootingPower);
  if (power >= 1) return power;
  return OutOfDomain(_powerLevel, power, "at least 1", kDefaultShootingPower);
}

void Data::SetShootingPower(int l) {
  Store().SetInt(_powerLevel, l);
}

bool Data::IsVibrationOn() {
  return Store().GetString(_vibration, _vibrationEnabled) == _vibrationEnabled;
}

bool Data::IsSoundOn() {
  return Store().GetString(_sound, _soundEnabled) == _soundEnabled;
}

void Data::EnableVibration() {
  Store().SetString(_vibration, _vibrationEnabled);
}

void Data::DisableVibration() {
  Store().SetString(_vibration, _vibrationDisabled);
}

void Data::EnableSound() {
  Store().SetString(_sound, _soundEnabled);
}

void Data::DisableSound() {
  Store().SetString(_sound, _soundDisabled);
}

void Data::ClearData() {
  Store().DeleteAll();
}

}  // namespace Tovani
