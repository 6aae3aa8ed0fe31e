#include "src/game/compact_number.h"

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace Tovani {
namespace {

// A non-negative decimal number digits / 10^scale, digits most significant first.
struct Decimal {
  std::string digits;
  int scale = 0;
};

// The exact decimal value of |q| (every float is a finite sum of powers of two).
Decimal ExactDecimal(float q) {
  int exponent = 0;
  const float mantissa = std::frexp(std::fabs(q), &exponent);  // |q| = mantissa * 2^exponent
  // 24 bits of mantissa as an integer m: |q| = m * 2^(exponent - 24).
  auto m = static_cast<unsigned long>(std::ldexp(mantissa, 24));
  int shift = exponent - 24;
  Decimal d{std::to_string(m), 0};
  // Doubling (shift > 0) or halving as x * 5 / 10 (shift < 0), one bit at a time.
  const int factor = shift > 0 ? 2 : 5;
  for (; shift != 0; shift += shift > 0 ? -1 : 1) {
    int carry = 0;
    for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
      const int value = (*it - '0') * factor + carry;
      *it = static_cast<char>('0' + value % 10);
      carry = value / 10;
    }
    if (carry != 0) d.digits.insert(d.digits.begin(), static_cast<char>('0' + carry));
    if (factor == 5) ++d.scale;
  }
  return d;
}

// Drops the last `count` digits, rounding half away from zero on the dropped part.
void DropDigits(Decimal& d, int count) {
  if (count <= 0) return;
  // Leading zeros let the rounding position lie before the first significant digit.
  if (static_cast<std::size_t>(count) > d.digits.size()) {
    d.digits.insert(0, static_cast<std::size_t>(count) - d.digits.size(), '0');
  }
  const auto keep = d.digits.size() - static_cast<std::size_t>(count);
  const bool roundUp = d.digits[keep] >= '5';
  d.digits.resize(keep);
  d.scale -= count;
  if (!roundUp) return;
  for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
}

constexpr int kSignificantDigits = 7;

std::string Suffixed(int v, float divisor, char suffix, std::string_view separator) {
  const float q = static_cast<float>(v) / divisor;
  return FormatOneDecimal(q, separator) + suffix;
}

// One code point as UTF-8; "." for 0 or a value that is not a Unicode scalar value.
std::string Utf8(char32_t c) {
  std::string out;
  if (c == 0) return ".";
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return ".";
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    return ".";
  }
  return out;
}

}  // namespace

std::string FormatOneDecimal(float q, std::string_view decimalSeparator) {
  assert(std::isfinite(q));
  Decimal d = ExactDecimal(q);
  // Strip leading zeros so that the digit count is the count of significant digits.
  const auto firstNonZero = d.digits.find_first_not_of('0');
  d.digits.erase(0, firstNonZero == std::string::npos ? d.digits.size() : firstNonZero);
  if (d.digits.empty()) d = {"0", 0};
  DropDigits(d, static_cast<int>(d.digits.size()) - kSignificantDigits);
  DropDigits(d, d.scale - 1);
  while (d.scale < 1) {
    d.digits.push_back('0');
    ++d.scale;
  }
  // Now exactly one digit stands after the separator.
  if (d.digits.size() < 2) d.digits.insert(0, 2 - d.digits.size(), '0');
  std::string text = d.digits.substr(0, d.digits.size() - 1);
  const auto nonZero = text.find_first_not_of('0');
  text.erase(0, nonZero == std::string::npos ? text.size() - 1 : nonZero);
  const bool negative = std::signbit(q) && (text != "0" || d.digits.back() != '0');
  std::string out = negative ? "-" : "";
  out += text;
  out += decimalSeparator;
  out += d.digits.back();
  return out;
}

std::string CompactNumber(int v, std::string_view decimalSeparator) {
  if (v >= 1000 && v <= 999999) return Suffixed(v, 1000.0f, 'k', decimalSeparator);
  if (v <= 999999) return std::to_string(v);
  return Suffixed(v, 1000000.0f, 'M', decimalSeparator);
}

std::string CompactNumber(int v) {
  return CompactNumber(v, UserDecimalSeparator());
}

std::string CashLine(int cash) {
  return "Cash: " + CompactNumber(cash);
}

std::string CompactNumberK(int v, std::string_view decimalSeparator) {
  if (v >= 1000) return Suffixed(v, 1000.0f, 'k', decimalSeparator);
  return std::to_string(v);
}

std::string CompactNumberK(int v) {
  return CompactNumberK(v, UserDecimalSeparator());
}

std::string DecimalSeparatorOf(const std::locale& locale) {
  // The narrow facet keeps only the first byte of a separator of several (glibc).
  const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point();
  return Utf8(static_cast<char32_t>(point));
}

std::string EnvironmentDecimalSeparator() {
  try {
    return DecimalSeparatorOf(std::locale(""));
  } catch (const std::runtime_error&) {
    return ".";  // the environment names a locale that is not installed
  }
}

const std::string& UserDecimalSeparator() {
  static const std::string separator = EnvironmentDecimalSeparator();
  return separator;
}

}  // namespace Tovani
