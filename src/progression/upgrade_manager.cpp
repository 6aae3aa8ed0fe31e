#include "src/progression/upgrade_manager.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/progression/upgrade_prices.h"
#include "src/ui/game_listener.h"

namespace Tovani {
namespace {

constexpr float kSpeedStep = 0.2f;
constexpr eng::Within kFirstPrices{1.0, 1000000.0};

void SetText(const eng::Ref<eng::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The shortest decimal that reads back as this float (1.2f gives 1.2, not 1.2000000476...).
double ShortestDecimal(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::stod(std::string(text, end));
}

}  // namespace

UpgradeManager::UpgradeManager() {
  Expose("UpgradeShooting", &UpgradeManager::UpgradeShooting);
  Expose("UpgradePower", &UpgradeManager::UpgradePower);
  Expose("ShowUpgradeBar", &UpgradeManager::ShowUpgradeBar);
  Expose("HideUpgradeBar", &UpgradeManager::HideUpgradeBar);
}

void UpgradeManager::Describe(eng::Fields<UpgradeManager>& f) {
  f("_statusBar", &UpgradeManager::_statusBar);
  f("_updradeBar", &UpgradeManager::_updradeBar);
  f("_upgradeButton", &UpgradeManager::_upgradeButton);
  f("_shootingspeedButton", &UpgradeManager::_shootingspeedButton);
  f("_shootingpowerButton", &UpgradeManager::_shootingpowerButton);
  f("_cashText", &UpgradeManager::_cashText);
  f("_shootingLevelText", &UpgradeManager::_shootingLevelText);
  f("_powerLevelText", &UpgradeManager::_powerLevelText);
  f("_shootingPriceText", &UpgradeManager::_shootingPriceText);
  f("_powerPriceText", &UpgradeManager::_powerPriceText);
  f("_statusShootingLevelText", &UpgradeManager::_statusShootingLevelText);
  f("_statusPowerLevelText", &UpgradeManager::_statusPowerLevelText);
  // A price of 0 or less would give levels away, or pay for taking them.
  f("_firstShootingUpgradePrice", &UpgradeManager::_firstShootingUpgradePrice, kFirstPrices);
  f("_firstPowerUpgradePrice", &UpgradeManager::_firstPowerUpgradePrice, kFirstPrices);
}

void UpgradeManager::OnStart() {
  if (_updradeBar) _updradeBar->SetActive(false);
  _gameManager = eng::Ref<GameManager>(FindGameManager(GetScene()));
  RegisterWithGameManager(*this, *this);
  SetShootingPrice();
  SetPowerPrice();
  SetShootingLevelLabels();
  SetPowerLevelLabels();
  SetUpgradeButtonAnimation(Data::GetCash());
}

void UpgradeManager::SetShootingPrice() {
  _currentShootingPrice =
      ShootingUpgradePrice(_firstShootingUpgradePrice, Data::GetShootingSpeed());
  SetText(_shootingPriceText, CompactNumberK(_currentShootingPrice));
}

void UpgradeManager::SetPowerPrice() {
  _currentPowerPrice = PowerUpgradePrice(_firstPowerUpgradePrice, Data::GetShootingPower());
  SetText(_powerPriceText, CompactNumberK(_currentPowerPrice));
}

void UpgradeManager::SetShootingLevelLabels() {
  const std::string text = SpeedLevelLabel(Data::GetShootingSpeed(), UserDecimalSeparator());
  SetText(_shootingLevelText, text);
  SetText(_statusShootingLevelText, text);
}

void UpgradeManager::SetPowerLevelLabels() {
  const std::string text = PowerLevelLabel(Data::GetShootingPower());
  SetText(_powerLevelText, text);
  SetText(_statusPowerLevelText, text);
}

void UpgradeManager::UpgradeShooting() {
  const int first = _firstShootingUpgradePrice;
  const Data::Purchase<float> bought = Data::BuyShootingSpeed(
      [first](float speed) { return ShootingUpgradePrice(first, speed); }, kSpeedStep);
  if (bought.bought) ShowBought("speed", ShortestDecimal(bought.level), bought.price, bought.cash);
  // From the store either way: another game may have changed the level since the bar opened.
  SetShootingLevelLabels();
  SetShootingPrice();
  SetAllAnimations(bought.cash);
}

void UpgradeManager::UpgradePower() {
  const int first = _firstPowerUpgradePrice;
  const Data::Purchase<int> bought =
      Data::BuyShootingPower([first](int power) { return PowerUpgradePrice(first, power); }, 1);
  if (bought.bought) ShowBought("power", std::int64_t{bought.level}, bought.price, bought.cash);
  SetPowerLevelLabels();
  SetPowerPrice();
  SetAllAnimations(bought.cash);
}

void UpgradeManager::ShowBought(const char* kind, const EventLevel& level, int price, int cash) {
  SetText(_cashText, CashLabelAfterBuying(cash, UserDecimalSeparator()));
  GetEngine().EmitEvent("upgrade", {{"kind", std::string(kind)},
                                    {"level", level},
                                    {"price", std::int64_t{price}},
                                    {"cash", std::int64_t{cash}}});
}

void UpgradeManager::SetAllAnimations(int cash) const {
  SetBuyAnimations(cash);
  SetUpgradeButtonAnimation(cash);
}

void UpgradeManager::ShowUpgradeBar() {
  if (_updradeBar) _updradeBar->SetActive(true);
  const int cash = Data::GetCash();
  SetText(_cashText, CashLabelOnOpen(cash, UserDecimalSeparator()));
  SetBuyAnimations(cash);
}

void UpgradeManager::HideUpgradeBar() {
  if (_gameManager && _gameManager->IsGameFinished()) return;
  if (_updradeBar) _updradeBar->SetActive(false);
}

void UpgradeManager::OnGameStart() {
  if (_statusBar) _statusBar->SetActive(false);
  if (_updradeBar) _updradeBar->SetActive(false);
}

void UpgradeManager::OnGameEnd() {
  ShowUpgradeBar();
  // The bar stays open after a run, so Escape and a pad's B go on to the game-over screen.
  if (_updradeBar) {
    if (auto* panel = _updradeBar->GetComponent<eng::Panel>()) panel->SetCloseButton(nullptr);
  }
}

void UpgradeManager::SetAnimation(const eng::Ref<eng::SceneObject>& button, bool on) const {
  if (!button) return;
  if (auto* animator = button->GetComponent<eng::Animator>()) animator->SetEnabled(on);
}

void UpgradeManager::SetBuyAnimations(int cash) const {
  SetAnimation(_shootingspeedButton, cash >= _currentShootingPrice);
  SetAnimation(_shootingpowerButton, cash >= _currentPowerPrice);
}

void UpgradeManager::SetUpgradeButtonAnimation(int cash) const {
  SetAnimation(_upgradeButton, cash >= _currentPowerPrice || cash >= _currentShootingPrice);
}

}  // namespace Tovani
