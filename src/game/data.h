// Data: the facade over the preference store for cash, record, the two upgrade levels and the
// sound and vibration settings.
//
//   Tovani::Data::SetCash(Tovani::Data::GetCash() + score);
//
// Every call reads or writes the eng::Prefs service of the current engine at once. Setters store
// what they are given; the two levels read back only within their domain (a stored power below 1
// or a speed that is not a positive finite number reads as the default, with a warning). The
// store screens read and write the four choice keys (choice_keys.h) directly in the store.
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
  // Pays a finished run in one transaction of the store: the record becomes the larger of the
  // stored record and the score, the cash grows by the score (saturating). Both are read inside
  // the transaction, so another game on the same store loses neither. A store locked by another
  // process keeps the payment and writes it later (eng::Prefs::Update).
  static void PayRun(int score);
  // Shooting speed, the one float of the store ("shootingLevel", 1.0 when absent or not a
  // positive finite number).
  static float GetShootingSpeed();
  static void SetShootingSpeed(float l);
  // Shooting power: hit points one ball takes off a block ("powerLevel", 1 when absent or below
  // 1, where a hit would take points off the score).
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
