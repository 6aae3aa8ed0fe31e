#include "src/progression/upgrade_prices.h"

#include <cmath>
#include <limits>

#include "src/game/compact_number.h"
#include "src/game/saturating.h"

namespace Tovani {

int ShootingUpgradePrice(int firstPrice, float speed) {
  const float inner = static_cast<float>(firstPrice) * speed;
  const float doubled = 2.0f * inner;
  // NaN (a damaged store) gives a price nobody can pay rather than a free level.
  if (std::isnan(doubled)) return std::numeric_limits<int>::max();
  return ClampToInt(doubled);
}

int PowerUpgradePrice(int firstPrice, int power) {
  return SaturatingMultiply(firstPrice, power);
}

std::string SpeedLevelLabel(float speed, std::string_view decimalSeparator) {
  // Only a damaged store holds these; the one-decimal form is defined for finite numbers.
  if (std::isnan(speed)) return "Level: NaN";
  if (std::isinf(speed)) return speed > 0.0f ? "Level: Infinity" : "Level: -Infinity";
  return "Level: " + FormatOneDecimal(speed, decimalSeparator);
}

std::string PowerLevelLabel(int power) {
  return "Level: " + std::to_string(power);
}

std::string CashLabelOnOpen(int cash, std::string_view decimalSeparator) {
  return "Cash: " + CompactNumber(cash, decimalSeparator);
}

std::string CashLabelAfterBuying(int cash, std::string_view decimalSeparator) {
  return "Cash: " + CompactNumberK(cash, decimalSeparator);
}

}  // namespace Tovani
