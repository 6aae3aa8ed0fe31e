#include "src/game/data.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace Tovani {
namespace {

eng::Prefs& Store() {
  return eng::Engine::Current().GetService<eng::Prefs>();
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

float Data::GetShootingSpeed() {
  return Store().GetFloat(_shootingLevel, 1.0f);
}

void Data::SetShootingSpeed(float l) {
  Store().SetFloat(_shootingLevel, l);
}

int Data::GetShootingPower() {
  return Store().GetInt(_powerLevel, 1);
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
