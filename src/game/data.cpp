#include "src/game/data.h"

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "src/game/saturating.h"

namespace Tovani {
namespace {

constexpr float kDefaultShootingSpeed = 1.0f;
constexpr int kDefaultShootingPower = 1;
constexpr int kRewardForNoCash = 1000;

eng::Prefs& Store() {
  return eng::Engine::Current().GetService<eng::Prefs>();
}

template <class T>
T OutOfDomain(const std::string& key, T stored, std::string_view domain, T fallback) {
  eng::log::Get("game").warn("stored '{}' is {}, which is not {}; using the default {}", key,
                             stored, domain, fallback);
  return fallback;
}

// A setting holds one of its two codes; anything else (another tool's "SE") reads as off, as
// documented, and is said once a process for each code found.
bool IsOnCode(const std::string& key, const std::string& onCode, const std::string& offCode) {
  const std::string stored = Store().GetString(key, onCode);
  if (stored == onCode) return true;
  if (stored != offCode) {
    static std::set<std::string> reported;
    if (reported.insert(key + '=' + stored).second) {
      eng::log::Get("game").warn("stored '{}' is '{}', neither '{}' nor '{}'; it reads as off", key,
                                 stored, onCode, offCode);
    }
  }
  return false;
}

// Kept by the store for a later try: another process holds it past the busy timeout.
bool Kept(const eng::Result<eng::Prefs::Stored>& result) {
  return !result && result.Error().kind == eng::ErrorKind::kBusy;
}

float ReadShootingSpeed(const eng::Prefs& prefs) {
  const float speed = prefs.GetFloat(Data::_shootingLevel, kDefaultShootingSpeed);
  if (std::isfinite(speed) && speed >= kDefaultShootingSpeed) return speed;
  return OutOfDomain(Data::_shootingLevel, speed, "a finite number of at least 1.0",
                     kDefaultShootingSpeed);
}

int ReadShootingPower(const eng::Prefs& prefs) {
  const int power = prefs.GetInt(Data::_powerLevel, kDefaultShootingPower);
  if (power >= kDefaultShootingPower) return power;
  return OutOfDomain(Data::_powerLevel, power, "at least 1", kDefaultShootingPower);
}

void StoreLevel(eng::Prefs& prefs, float speed) {
  prefs.SetFloat(Data::_shootingLevel, speed);
}

void StoreLevel(eng::Prefs& prefs, int power) {
  prefs.SetInt(Data::_powerLevel, power);
}

// The purchase as one transaction; shared with the change, which the store may keep past this
// call (and which then must do nothing).
template <class Level>
struct PurchaseState {
  Data::Purchase<Level> outcome;
  bool withdrawn = false;
};

template <class Level>
Data::Purchase<Level> Buy(Level (*read)(const eng::Prefs&), std::function<int(Level)> priceOf,
                          std::function<Level(Level)> next) {
  auto state = std::make_shared<PurchaseState<Level>>();
  const eng::Result<eng::Prefs::Stored> result =
      Store().Update([state, read, priceOf, next](eng::Prefs& p) {
        state->outcome = {};
        if (state->withdrawn) return;
        const int cash = p.GetInt(Data::_cash, 0);
        const Level level = read(p);
        const int price = priceOf(level);
        if (cash < price) {
          state->outcome = {false, 0, cash, level};
          return;
        }
        const Level raised = next(level);
        // A negative price (only a damaged content file gives one) must not wrap the cash.
        const int left = SaturatingSubtract(cash, price);
        p.SetInt(Data::_cash, left);
        StoreLevel(p, raised);
        state->outcome = {true, price, left, raised};
      });
  if (result) return state->outcome;
  if (Kept(result)) {
    state->withdrawn = true;
    eng::log::Get("game").warn(
        "another process holds the store: the level was not bought, and will not be");
  }
  return {false, 0, Data::GetCash(), read(Store())};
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
  // The change may run again later, so it holds nothing but the score; a run's pay is never
  // withdrawn, and a failure is logged by the store.
  [[maybe_unused]] const eng::Result<eng::Prefs::Stored> paid =
      Store().Update([score](eng::Prefs& p) {
        const int record = p.GetInt(_record, 0);
        if (score > record) p.SetInt(_record, score);
        p.SetInt(_cash, SaturatingAdd(p.GetInt(_cash, 0), score));
      });
}

float Data::GetShootingSpeed() {
  return ReadShootingSpeed(Store());
}

void Data::SetShootingSpeed(float l) {
  Store().SetFloat(_shootingLevel, l);
}

int Data::GetShootingPower() {
  return ReadShootingPower(Store());
}

void Data::SetShootingPower(int l) {
  Store().SetInt(_powerLevel, l);
}

Data::Purchase<float> Data::BuyShootingSpeed(const std::function<int(float)>& priceOf, float step) {
  return Buy<float>(ReadShootingSpeed, priceOf, [step](float speed) { return speed + step; });
}

Data::Purchase<int> Data::BuyShootingPower(const std::function<int(int)>& priceOf, int step) {
  return Buy<int>(ReadShootingPower, priceOf,
                  [step](int power) { return SaturatingAdd(power, step); });
}

Data::Reward Data::RewardVideo() {
  auto reward = std::make_shared<Reward>();
  const eng::Result<eng::Prefs::Stored> result = Store().Update([reward](eng::Prefs& p) {
    const int cash = p.GetInt(_cash, 0);
    int after = cash;
    // Doubling a cash above 1073741823 leaves the 32-bit range; it stops at the limit.
    if (cash > 0) after = SaturatingAdd(cash, cash);
    if (cash == 0) after = kRewardForNoCash;
    if (after != cash) p.SetInt(_cash, after);
    *reward = {after, after - cash, false};
  });
  if (result) return *reward;
  return {GetCash(), 0, Kept(result)};
}

bool Data::IsVibrationOn() {
  return IsOnCode(_vibration, _vibrationEnabled, _vibrationDisabled);
}

bool Data::IsSoundOn() {
  return IsOnCode(_sound, _soundEnabled, _soundDisabled);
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
