// Data: the facade over the preference store for cash, record, the two upgrade levels and the
// sound and vibration settings.
//
//   Tovani::Data::SetCash(Tovani::Data::GetCash() + score);
//
// Every call reads or writes the eng::Prefs service of the current engine at once. Setters store
// what they are given; the two levels read back only within the shop's reach (a stored power
// below 1, or a speed below 1.0 or not a finite number, reads as the default, with a warning:
// the shop only ever raises them from there, and a lower one would price levels at nothing).
// Every change of cash that depends on the cash (a run's payment, a purchase, the video reward)
// reads and writes inside one transaction of the store, so another game on the same store loses
// nothing and a purchase moves cash and level together or not at all. The store screens read
// and write the four choice keys (choice_keys.h) directly in the store.
#pragma once

#include <functional>
#include <string>

namespace Tovani {

class Data {
 public:
  Data() = delete;

  // What a purchase did. Bought: the price taken, and the cash and level it left, as committed.
  // Not bought (the cash did not cover the price, or the store could not take the change): price
  // 0, and the cash and level as stored.
  template <class Level>
  struct Purchase {
    bool bought = false;
    int price = 0;
    int cash = 0;
    Level level{};
  };
  // What the video reward did: the cash it left and what it added (0 when it added nothing).
  // Kept (a store locked by another process past its wait): the reward is written later and
  // cash holds the stored cash before it.
  struct Reward {
    int cash = 0;
    int added = 0;
    bool kept = false;
  };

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
  // Shooting speed, the one float of the store ("shootingLevel", 1.0 when absent, below 1.0 or
  // not finite).
  static float GetShootingSpeed();
  static void SetShootingSpeed(float l);
  // Shooting power: hit points one ball takes off a block ("powerLevel", 1 when absent or below
  // 1, where a hit would take points off the score).
  static int GetShootingPower();
  static void SetShootingPower(int l);

  // One level of speed (speed + step) or power (power + step, saturating), in one transaction:
  // the cash and the level are read inside it, the level is priced with priceOf(level read), and
  // cash − price and the next level are stored together when the cash covers the price. A store
  // locked by another process past its wait buys nothing (the change is withdrawn, never made
  // later behind the player's back).
  static Purchase<float> BuyShootingSpeed(const std::function<int(float)>& priceOf, float step);
  static Purchase<int> BuyShootingPower(const std::function<int(int)>& priceOf, int step);
  // The rewarded video's reward, in one transaction: a cash c > 0 becomes 2c (stopping at the
  // 32-bit limit), 0 becomes 1000, a negative cash stays.
  static Reward RewardVideo();

  // True exactly when "vibro" holds "ve" (or is absent); any other string reads as off (a code
  // that is neither "ve" nor "vd" with a warning, once a process).
  static bool IsVibrationOn();
  // True exactly when "sound" holds "se" (or is absent); "SE" reads as off, with a warning.
  static bool IsSoundOn();
  static void EnableVibration();
  static void DisableVibration();
  static void EnableSound();
  static void DisableSound();

  // Erases every key of the preference store, the choice keys included.
  static void ClearData();
};

}  // namespace Tovani
