// Fuzzes the field-text reader and writer.
// Input: byte 0 picks the decimal separator, byte 1 the decimals, byte 2 the
// width; the rest is the field text.
// Checks: the reader agrees bit for bit with the C library's correctly
// rounded conversion wherever the text is a number, reads everything else
// as 0, never yields NaN or infinity; what the writer makes of a value reads
// back within the rounding of its last decimal.
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text in the form the C library reads, or nullopt when the text is not
// a number: blanks, sign, digits, one separator, digits, exponent, blanks.
std::optional<std::string> ReferenceForm(std::string_view text, char separator) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string form;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) form.push_back(text[pos++]);
  bool anyDigit = false;
  while (pos < text.size() && IsDigit(text[pos])) {
    form.push_back(text[pos++]);
    anyDigit = true;
  }
  if (pos < text.size() && (text[pos] == separator || text[pos] == '.')) {
    ++pos;
    form.push_back('.');
    while (pos < text.size() && IsDigit(text[pos])) {
      form.push_back(text[pos++]);
      anyDigit = true;
    }
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    form.push_back(text[pos++]);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) form.push_back(text[pos++]);
    if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
    while (pos < text.size() && IsDigit(text[pos])) form.push_back(text[pos++]);
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size() || !anyDigit) return std::nullopt;
  return form;
}

long double ReferenceValue(std::string_view text, char separator) {
  std::optional<std::string> form = ReferenceForm(text, separator);
  if (!form) return 0;
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const long double value = strtold_l(form->c_str(), nullptr, cLocale);
  return std::isinf(value) ? 0 : value;  // beyond the range reads as 0
}

bool SameNumber(long double a, long double b) {
  if (a == 0 || b == 0) return a == b;  // the sign of a zero does not matter
  return std::memcmp(&a, &b, 10) == 0;  // the 80 value bits, not the padding
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static const char kSeparators[] = {'.', ',', '\'', ' ', 'e', '-', '0', '\0'};
  const char separator = kSeparators[data[0] % sizeof kSeparators];
  const int decimals = data[1] % 19;
  const int width = data[2] % 48;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  // ---- reading ----
  const long double value = ReadNumber(text, separator);
  FUZZ_CHECK(std::isfinite(value));
  // A separator that is itself part of the number grammar makes the text
  // ambiguous; the reference only judges the plain ones.
  if (separator == '.' || separator == ',' || separator == '\'') {
    FUZZ_CHECK(SameNumber(value, ReferenceValue(text, separator)));
  }

  // ---- writing and reading back ----
  const std::string written = WriteNumber(value, width, decimals);
  FUZZ_CHECK(written.size() >= static_cast<std::size_t>(width));
  FUZZ_CHECK(written.find(',') == std::string::npos);
  const long double back = ReadNumber(written, '.');
  const long double magnitude = std::fabs(value);
  if (magnitude < 1e36L) {
    const long double tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-15L) + 2e-17L + magnitude * 2e-17L;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance);
  } else {
    // Two significant digits in exponent form; near the top of the range
    // rounding up leaves the range, and such a text reads as 0.
    const bool roundedBeyondRange = back == 0 && magnitude > 1.1e4932L;
    FUZZ_CHECK(roundedBeyondRange || std::fabs(back - value) <= magnitude * 0.06L);
  }
  return 0;
}
