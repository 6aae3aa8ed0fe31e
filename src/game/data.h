// Data: the facade over the preference store for cash, record, the two upgrade levels and the
// sound and vibration settings.
//
//   Tovani::Data::SetCash(Tovani::Data::GetCash() + score);
//
// Every call reads or writes the eng::Prefs service of the current engine at once; nothing is
// clamped or checked. The store screens read and write the four choice keys (choice_keys.h)
// directly in the preference store.
#pragma once

#include <string>

namespace Tovani {

class Data {
 public:
  Data() = delete;

  // Keys of the store.
  static inline const std::string _vibration = "vibro";
  static inline const std::string _sound = "sound";
  static inline const std::string _record = "record";
  static inline const std::string _cash = "cash";
  static inline const std::string _powerLevel = "powerLevel";
  static inline const std::string _shootingLevel = "shootingLevel";
  // Stored values of the two settings.
  static inline const std::string _vibrationEnabled = "ve";
  static inline const std::string _soundEnabled = "se";
  static inline const std::string _vibrationDisabled = "vd";
  static inline const std::string _soundDisabled = "sd";

  // 1 while a completed rewarded video may pay its reward; not persisted, 1 at program start.
  static inline int watchVideoAd = 1;

  // Cash held ("cash", 0 when absent).
  static int GetCash();
  static void SetCash(int c);
  // Best score of any run ("record", 0 when absent).
  static int GetRecord();
  static void SetRecord(int score);
  // Shooting speed, the one float of the store ("shootingLevel", 1.0 when absent).
  static float GetShootingSpeed();
  static void SetShootingSpeed(float l);
  // Shooting power: hit points one ball takes off a block ("powerLevel", 1 when absent).
  static int GetShootingPower();
  static void SetShootingPower(int l);

  // True exactly when "vibro" holds "ve" (or is absent); any other string reads as off.
  static bool IsVibrationOn();
  // True exactly when "sound" holds "se" (or is absent); "SE" reads as off.
  static bool IsSoundOn();
  static void EnableVibration();
  static void DisableVibration();
  static void EnableSound();
  static void DisableSound();

  // Erases every key of the preference store, the choice keys included.
  static void ClearData();
};

}  // namespace Tovani
