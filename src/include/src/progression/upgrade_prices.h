// Prices and labels of the upgrade shop, derived from the stored levels.
//
//   ShootingUpgradePrice(200, 1.0f)  -> 400
//   ShootingUpgradePrice(200, 4.7999997f) -> 1919 (single precision, truncated)
//   PowerUpgradePrice(75, 14)        -> 1050
//
// Both prices stop at the 32-bit limits instead of wrapping or converting an out-of-range float.
#pragma once

#include <string>
#include <string_view>

namespace Tovani {

// Truncation toward zero of 2 x (firstPrice x speed), the product in single precision. Beyond the
// int range it gives the nearest limit; a speed that is not a number gives the upper limit, a
// price nobody can pay.
int ShootingUpgradePrice(int firstPrice, float speed);
// firstPrice x power in 32-bit integers, saturating.
int PowerUpgradePrice(int firstPrice, int power);

// "Level: 1.0", "Level: 4.8": the speed with one decimal.
std::string SpeedLevelLabel(float speed, std::string_view decimalSeparator);
// "Level: 14".
std::string PowerLevelLabel(int power);
// The cash as the opened bar shows it: the compact-number rule with k and M.
std::string CashLabelOnOpen(int cash, std::string_view decimalSeparator);
// The cash right after a level was bought: the k form only, even past a million.
std::string CashLabelAfterBuying(int cash, std::string_view decimalSeparator);

}  // namespace Tovani
