// The compact-number rule: how scores, records, cash, prices and hit points are written.
//
//   CompactNumber(999)      -> "999"
//   CompactNumber(1050)     -> "1.1k"     (1.05f is 1.0499999..., 7 digits give 1.050000)
//   CompactNumber(999999)   -> "1000.0k"
//   CompactNumber(1550000)  -> "1.6M"
//   CompactNumberK(1000000) -> "1000.0k"  (the k-only form has no M)
//
// The quotient is computed in single precision; its exact decimal value is rounded to 7
// significant digits and then to one decimal, each time half away from zero. The decimal
// separator is the one of the user's locale unless given, as UTF-8 text: some locales write one
// of more than a byte (Pashto's U+066B).
#pragma once

#include <locale>
#include <string>
#include <string_view>

namespace Tovani {

// v < 1000 (negatives included): plain digits; 1000..999999: "{0:0.0}k" of v / 1000;
// above: "{0:0.0}M" of v / 1000000.
std::string CompactNumber(int v);
std::string CompactNumber(int v, std::string_view decimalSeparator);

// The k-only form of block labels and prices: v >= 1000 gives "{0:0.0}k" of v / 1000, else
// plain digits.
std::string CompactNumberK(int v);
std::string CompactNumberK(int v, std::string_view decimalSeparator);

// The cash line of the store and of a payout's count: "Cash: " and the compact form of the cash.
std::string CashLine(int cash);

// q in the "0.0" form: at least one digit before the separator, exactly one after.
std::string FormatOneDecimal(float q, std::string_view decimalSeparator);

// The decimal separator of a locale as UTF-8, read from its wide-character facet so that a
// separator of more than one byte arrives whole.
std::string DecimalSeparatorOf(const std::locale& locale);
// The decimal separator of the locale the environment names (LC_ALL, LC_NUMERIC, LANG), read
// now; "." when that locale is not installed. The process's global locale is left alone.
std::string EnvironmentDecimalSeparator();
// EnvironmentDecimalSeparator(), read once per process: the separator the game writes with.
const std::string& UserDecimalSeparator();

}  // namespace Tovani
