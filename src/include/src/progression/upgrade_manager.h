// UpgradeManager: the upgrade bar, where cash buys shooting speed (+0.2 a level) and shooting
// power (+1 a level). Prices follow from the stored levels (upgrade_prices.h); a buy prices the
// level it finds in the store and moves cash and level in one transaction (Data::Buy...), so a
// game sharing the store cannot make it charge an old price or lose a payment; each buy button,
// and the upgrade button outside the bar, pulses (its Animator enabled) while the cash covers a
// price. The bar opens by itself with the new cash when a run ends and then stays open until the
// scene is loaded again.
//
// Content settings: _statusBar, _updradeBar, _upgradeButton, _shootingspeedButton,
// _shootingpowerButton (objects; the three buttons carry an Animator), _cashText,
// _shootingLevelText, _powerLevelText, _shootingPriceText, _powerPriceText,
// _statusShootingLevelText, _statusPowerLevelText (labels), _firstShootingUpgradePrice (200),
// _firstPowerUpgradePrice (75), each price 1 to 1,000,000.
// Button bindings: UpgradeShooting, UpgradePower, ShowUpgradeBar, HideUpgradeBar.
// Events: "upgrade" {kind: "speed"|"power", level, price, cash} for every level bought.
#pragma once

#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/game/igame_notifier.h"

namespace eng {
class Label;
}

namespace Tovani {

class GameManager;

class UpgradeManager : public eng::Component, public IGameNotifier {
 public:
  UpgradeManager();
  static void Describe(eng::Fields<UpgradeManager>& f);

  // Hides the bar, registers with the game controller, sets prices, price and level labels and
  // the upgrade button's animation. The cash label waits for the bar to open.
  void OnStart() override;

  // Buys one speed level when the cash covers its price; the level and price labels and the
  // animations are set again from the store either way.
  void UpgradeShooting();
  // Buys one power level when the cash covers its price; as UpgradeShooting.
  void UpgradePower();
  // Opens the bar with the cash (k and M forms) and sets the two buy buttons' animations.
  void ShowUpgradeBar();
  // Closes the bar, unless the run has ended.
  void HideUpgradeBar();

  // Hides the status bar and the bar.
  void OnGameStart() override;
  // Opens the bar: the cash already holds the run's score.
  void OnGameEnd() override;

  int CurrentShootingPrice() const { return _currentShootingPrice; }
  int CurrentPowerPrice() const { return _currentPowerPrice; }

 private:
  void SetShootingPrice();
  void SetPowerPrice();
  void SetShootingLevelLabels();
  void SetPowerLevelLabels();
  // The cash label and the "upgrade" event of a level bought, with the committed values.
  using EventLevel = decltype(eng::EventField::value);
  void ShowBought(const char* kind, const EventLevel& level, int price, int cash);
  void SetAnimation(const eng::Ref<eng::SceneObject>& button, bool on) const;
  void SetBuyAnimations(int cash) const;
  void SetUpgradeButtonAnimation(int cash) const;
  // The speed button, then the power button, then the upgrade button.
  void SetAllAnimations(int cash) const;

  eng::Ref<eng::SceneObject> _statusBar;
  eng::Ref<eng::SceneObject> _updradeBar;
  eng::Ref<eng::SceneObject> _upgradeButton;
  eng::Ref<eng::SceneObject> _shootingspeedButton;
  eng::Ref<eng::SceneObject> _shootingpowerButton;
  eng::Ref<eng::Label> _cashText;
  eng::Ref<eng::Label> _shootingLevelText;
  eng::Ref<eng::Label> _powerLevelText;
  eng::Ref<eng::Label> _shootingPriceText;
  eng::Ref<eng::Label> _powerPriceText;
  eng::Ref<eng::Label> _statusShootingLevelText;
  eng::Ref<eng::Label> _statusPowerLevelText;
  int _firstShootingUpgradePrice = 200;
  int _firstPowerUpgradePrice = 75;
  int _currentShootingPrice = 0;
  int _currentPowerPrice = 0;
  eng::Ref<GameManager> _gameManager;
};

}  // namespace Tovani
