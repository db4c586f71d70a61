#include "calc/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A "C" locale of our own, so a regional decimal comma set by the window
// cannot change how the normalised text is parsed.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Makes printf-style formatting on this thread use the "C" locale while it
// lives: the window's process runs under the user's regional settings, whose
// decimal comma would otherwise reach the digits being cut apart below.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept for the parse; the rest collapse into one sticky
// digit. This is far beyond the digits any halfway case between two extended
// values needs, and keeps enormous texts linear.
constexpr std::size_t kKeptDigits = 20000;
// Decimal exponents this far out are zero or overflow whatever the digits.
constexpr std::int64_t kExponentLimit = 100000;

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// An optional sign; true for '-'.
bool ReadSign(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  return text[pos++] == '-';
}

// Significant digits without leading zeros, and the decimal exponent of
// the position just after the last kept digit.
struct Mantissa {
  std::string digits;
  std::int64_t exponent = 0;
  bool droppedNonZero = false;

  void Take(char c, bool fraction) {
    if (digits.empty() && c == '0') {
      if (fraction) --exponent;
      return;
    }
    if (digits.size() < kKeptDigits) {
      digits.push_back(c);
      if (fraction) --exponent;
    } else {
      if (c != '0') droppedNonZero = true;
      if (!fraction) ++exponent;
    }
  }
};

// The digits before and after the decimal separator (or '.').
Mantissa ReadMantissa(std::string_view text, std::size_t& pos, char decimalSeparator) {
  Mantissa m;
  const std::size_t size = text.size();
  while (pos < size && IsDigit(text[pos])) m.Take(text[pos++], false);
  if (pos < size && (text[pos] == decimalSeparator || text[pos] == '.')) {
    ++pos;
    while (pos < size && IsDigit(text[pos])) m.Take(text[pos++], true);
  }
  return m;
}

// An optional "E" exponent added to `exponent`; false for an "E" without digits.
bool ReadExponent(std::string_view text, std::size_t& pos, std::int64_t& exponent) {
  const std::size_t size = text.size();
  if (pos >= size || (text[pos] != 'E' && text[pos] != 'e')) return true;
  ++pos;
  const bool exponentNegative = ReadSign(text, pos);
  if (pos >= size || !IsDigit(text[pos])) return false;
  std::int64_t written = 0;
  while (pos < size && IsDigit(text[pos])) {
    if (written < kExponentLimit * 10) written = written * 10 + (text[pos] - '0');
    ++pos;
  }
  exponent += exponentNegative ? -written : written;
  return true;
}

// The value of the kept digits, parsed in the "C" locale; 0 for what lies
// beyond the exponent limits or overflows.
long double ValueOf(const Mantissa& m, bool negative) {
  // The kept digits stand for 0.ddd... * 10^(exponent + count).
  const std::int64_t magnitude = m.exponent + static_cast<std::int64_t>(m.digits.size());
  if (magnitude > kExponentLimit) return 0;
  if (magnitude < -kExponentLimit) return 0;

  std::string normalised;
  normalised.reserve(m.digits.size() + 32);
  if (negative) normalised.push_back('-');
  normalised += "0.";
  normalised += m.digits;
  if (m.droppedNonZero) normalised.push_back('1');
  normalised += 'e';
  normalised += std::to_string(magnitude);

  const long double value = strtold_l(normalised.c_str(), nullptr, CLocale());
  if (std::isinf(value)) return 0;
  return value;
}

}  // namespace

long double ReadNumber(std::string_view text, char decimalSeparator) {
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  const bool negative = ReadSign(text, pos);
  Mantissa mantissa = ReadMantissa(text, pos, decimalSeparator);
  if (!ReadExponent(text, pos, mantissa.exponent)) return 0;
  SkipBlanks(text, pos);
  if (pos != text.size()) return 0;
  if (mantissa.digits.empty()) return 0;
  return ValueOf(mantissa, negative);
}

namespace {

// Adds one unit at the last digit of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// Exponent form from the value's 18 significant digits (`digits18`, the first
// one standing for 10^exponent10), rounded half up at the second digit, so
// 2.24999999999999999990e36, whose 18 digits are 2.25000000000000000e36,
// shows as 2.3e36 and 9.96e40 as 1.0e41.
std::string ExponentForm(const std::string& digits18, int exponent10, bool negative) {
  std::string digits = digits18.substr(0, 2);
  if (digits18.size() > 2 && digits18[2] >= '5') IncrementDigits(digits);
  if (digits.size() > 2) {  // 99 became 100
    digits.resize(2);
    ++exponent10;
  }
  char result[64];
  std::snprintf(result, sizeof result, "%c%c.%cE%c%04d", negative ? '-' : ' ', digits[0], digits[1],
                exponent10 < 0 ? '-' : '+', exponent10 < 0 ? -exponent10 : exponent10);
  return result;
}

}  // namespace

std::string WriteNumber(long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return PadLeft("NAN", width);
  if (std::isinf(value)) return PadLeft(negative ? "-INF" : "INF", width);

  const ScopedCLocale cLocale;
  const long double magnitude = std::fabs(value);

  // First rounding: to nearest, 17 decimals below 10, else 18 significant
  // digits. Split into integer digits and fraction digits.
  std::string integerDigits;
  std::string fractionDigits;
  char buffer[128];
  if (magnitude < 10) {
    std::snprintf(buffer, sizeof buffer, "%.17Lf", magnitude);
    const std::string text(buffer);
    const std::size_t point = text.find('.');
    integerDigits = text.substr(0, point);
    fractionDigits = text.substr(point + 1);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    const std::string text(buffer);  // "d.ddddddddddddddddde+XX"
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);  // 18 digits
    const int exponent10 = static_cast<int>(std::strtol(text.c_str() + e + 1, nullptr, 10));
    // The 18-digit decimal, not the binary value, decides the form.
    if (exponent10 >= 36) return PadLeft(ExponentForm(mantissa, exponent10, negative), width);
    const int integerCount = exponent10 + 1;  // at least 2, since magnitude >= 10
    if (integerCount >= static_cast<int>(mantissa.size())) {
      integerDigits = mantissa + std::string(integerCount - mantissa.size(), '0');
    } else {
      integerDigits = mantissa.substr(0, integerCount);
      fractionDigits = mantissa.substr(integerCount);
    }
  }

  // Second rounding: half up at the requested decimal.
  if (static_cast<int>(fractionDigits.size()) > decimals) {
    const bool roundUp = fractionDigits[decimals] >= '5';
    fractionDigits.resize(decimals);
    if (roundUp) {
      std::string all = integerDigits + fractionDigits;
      IncrementDigits(all);
      integerDigits = all.substr(0, all.size() - decimals);
      fractionDigits = all.substr(all.size() - decimals);
    }
  } else {
    fractionDigits.append(decimals - fractionDigits.size(), '0');
  }

  std::string text = negative ? "-" : "";
  text += integerDigits;
  if (decimals > 0) {
    text += '.';
    text += fractionDigits;
  }
  return PadLeft(std::move(text), width);
}

namespace {

std::string CharsText(long double value, std::chars_format format, int precision) {
  char text[128];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, format, precision);
  if (written.ec != std::errc()) return "";
  return std::string(text, written.ptr);
}

}  // namespace

std::string GeneralText(long double value, int significantDigits) {
  return CharsText(value, std::chars_format::general, significantDigits);
}

std::string FixedText(long double value, int decimals) { return CharsText(value, std::chars_format::fixed, decimals); }
