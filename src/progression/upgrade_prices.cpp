#include "src/progression/upgrade_prices.h"

#include <cmath>
#include <limits>

#include "src/game/compact_number.h"
#include "src/player/saturating_multiply.h"

namespace Tovani {

int ShootingUpgradePrice(int firstPrice, float speed) {
  const float inner = static_cast<float>(firstPrice) * speed;
  const float doubled = 2.0f * inner;
  if (std::isnan(doubled) || doubled >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (doubled <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(doubled);
}

int PowerUpgradePrice(int firstPrice, int power) {
  return SaturatingMultiply(firstPrice, power);
}

std::string SpeedLevelLabel(float speed, char decimalSeparator) {
  // Only a damaged store holds these; the one-decimal form is defined for finite numbers.
  if (std::isnan(speed)) return "Level: NaN";
  if (std::isinf(speed)) return speed > 0.0f ? "Level: Infinity" : "Level: -Infinity";
  return "Level: " + FormatOneDecimal(speed, decimalSeparator);
}

std::string PowerLevelLabel(int power) {
  return "Level: " + std::to_string(power);
}

std::string CashLabelOnOpen(int cash, char decimalSeparator) {
  return "Cash: " + CompactNumber(cash, decimalSeparator);
}

std::string CashLabelAfterBuying(int cash, char decimalSeparator) {
  return "Cash: " + CompactNumberK(cash, decimalSeparator);
}

}  // namespace Tovani
