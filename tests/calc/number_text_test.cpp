/*
 * Pins down how numeric field text is read and written back. ReadNumber takes a text and the
 * decimal separator, and any text outside its grammar or beyond the extended range reads as 0.
 * WriteNumber pads to a minimum width with a fixed count of decimals and switches to an exponent
 * form for very large values. The locale test changes the process numeric locale and restores it
 * at its end.
 */
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// One reading: the text, the separator it is read with, and the exact value expected, where 0 also
// stands for a refused text.
struct ReadCase {
  const char* text;
  char separator;
  long double value;
};

// Spaces may surround the number, but a tab anywhere refuses it. With ',' as the separator a '.'
// is still accepted, yet with '.' a ',' is refused, and a text holding both is refused. Hex
// floats, inf, nan, digit grouping, exponents without digits and values that overflow or underflow
// all read as 0.
TEST(ReadNumber, FollowsTheFieldGrammar) {
  const ReadCase cases[] = {
      {"20", '.', 20},
      {"  20  ", '.', 20},
      {"+20", '.', 20},
      {"-20", '.', -20},
      {".5", '.', 0.5L},
      {"5.", '.', 5},
      {"-.5", '.', -0.5L},
      {"1e3", '.', 1000},
      {"1E+3", '.', 1000},
      {"2.5e-1", '.', 0.25L},
      {" -1.5E2 ", '.', -150},
      {"007.250", '.', 7.25L},
      {"20,5", ',', 20.5L},
      {"20.5", ',', 20.5L},
      {" 2,5e1", ',', 25},
      {"0.0000", '.', 0},
      // Garbage and incomplete texts read as 0.
      {"", '.', 0},
      {"   ", '.', 0},
      {"abc", '.', 0},
      {"20\xB0", '.', 0},
      {"1e", '.', 0},
      {"1e+", '.', 0},
      {"--1", '.', 0},
      {"+-1", '.', 0},
      {"1,5", '.', 0},
      {"1.2.3", '.', 0},
      {"1,5.0", ',', 0},
      {"20 5", '.', 0},
      {"\t20", '.', 0},
      {"20\t", '.', 0},
      {"0x1p3", '.', 0},
      {"inf", '.', 0},
      {"nan", '.', 0},
      {"1_000", '.', 0},
      {"1 000", '.', 0},
      {"1e5.", '.', 0},
      // Beyond the extended range.
      {"1e5000", '.', 0},
      {"-1e5000", '.', 0},
      {"1e-5000", '.', 0},
      {"1e999999999999999999999", '.', 0},
  };
  for (const ReadCase& c : cases) {
    const long double value = ReadNumber(c.text, c.separator);
    EXPECT_EQ(value, c.value) << '"' << c.text << "\" with '" << c.separator << "'";
  }
}

// Each text must land on the nearest extended value, which the literal beside it gives; the hex
// literal spells out the exact bits the long digit string must round to.
TEST(ReadNumber, RoundsCorrectlyToExtended) {
  EXPECT_EQ(ReadNumber("0.1", '.'), 0.1L);
  EXPECT_EQ(ReadNumber("25.4", '.'), 25.4L);
  EXPECT_EQ(ReadNumber("3.14159265358979323846264338327950288", '.'), 0xC90FDAA22168C235p-62L);
  EXPECT_EQ(ReadNumber("1e4932", '.'), 1e4932L);
  EXPECT_EQ(ReadNumber("1.18973149535723176502e+4932", '.'), std::numeric_limits<long double>::max());
  // Halfway between 1 and its successor, then a hair above it.
  EXPECT_EQ(ReadNumber("1.0000000000000000000542101086242752217003726400434970855712890625", '.'), 1.0L);
  // One digit past the exact midpoint tips the rounding up to 1 + 2^-63, so digits far past the
  // 64-bit mantissa still decide the result.
  EXPECT_EQ(ReadNumber("1.00000000000000000005421010862427522170037264004349708557128906250001", '.'), 1.0L + 0x1p-63L);
}

TEST(ReadNumber, IgnoresTheProcessLocale) {
  // The returned string may be overwritten by the next setlocale call, so it is copied first; a
  // null result falls back to "C".
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // Both locales use a comma as the decimal separator, so any conversion that followed the process
  // locale would show up in the checks below.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "neither de_DE.UTF-8 nor fr_FR.UTF-8 is installed";
  }
  EXPECT_EQ(ReadNumber("20.5", '.'), 20.5L);
  EXPECT_EQ(ReadNumber("20,5", ','), 20.5L);
  EXPECT_EQ(WriteNumber(20.5L, 6, 3), "20.500");
  EXPECT_EQ(WriteNumber(-0.0004L, 6, 3), "-0.000");
  EXPECT_EQ(WriteNumber(123.4567L, 6, 3), "123.457");
  EXPECT_EQ(WriteNumber(1e40L, 6, 3), " 1.0E+0040");
  // Numbers inside sentences: the raised angle, the advice, the sheet's echo.
  EXPECT_EQ(GeneralText(20.5L, 6), "20.5");
  EXPECT_EQ(GeneralText(1.5e-7L, 10), "1.5e-07");
  EXPECT_EQ(FixedText(34.44L, 1), "34.4");
  EXPECT_EQ(FixedText(5, 0), "5");
  // The checks above are EXPECTs, which do not return on failure, so this restore is always
  // reached once the locale was changed.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Ten million characters must be handled without blowing up: an integer part past the range, a
// fraction that rounds to 7/9, a lone digit far past the last place, and spaces before garbage.
TEST(ReadNumber, HugeTextsStayLinear) {
  const std::string digits(10'000'000, '7');
  EXPECT_EQ(ReadNumber(digits, '.'), 0);  // about 7.8e9999999, beyond the range
  EXPECT_EQ(ReadNumber("0." + digits, '.'), 7.0L / 9 + 0);
  EXPECT_EQ(ReadNumber("0." + std::string(10'000'000, '0') + "1", '.'), 0);
  // The mantissa carries 4000 trailing zeros that the exponent cancels, giving exactly 1.
  EXPECT_EQ(ReadNumber("1" + std::string(4000, '0') + "e-4000", '.'), 1);
  EXPECT_EQ(ReadNumber(std::string(10'000'000, ' ') + "x", '.'), 0);
}

struct WriteCase {
  long double value;
  int width, decimals;
  const char* text;
};

// Halves round away from zero: 0.5625 gives 0.563 and -0.5625 gives -0.563, and a negative value
// that rounds to zero keeps its minus sign. Once the value, rounded to 18 significant digits,
// reaches 1e36, the output becomes a one-decimal mantissa with a four-digit signed exponent.
TEST(WriteNumber, FixedPointWithHalfUpRounding) {
  const WriteCase cases[] = {
      {1, 6, 3, " 1.000"},
      {3.14159265358979323846L, 8, 6, "3.141593"},
      {0.314159265358979323846L, 8, 6, "0.314159"},
      {12.3456L, 6, 3, "12.346"},
      {3.402L, 6, 4, "3.4020"},
      {0.5625L, 6, 3, " 0.563"},
      {-0.5625L, 6, 3, "-0.563"},
      {0.0625L, 6, 3, " 0.063"},
      {2.25L, 6, 3, " 2.250"},
      {123.4567L, 6, 3, "123.457"},
      {-0.0004L, 6, 3, "-0.000"},
      {-1e-30L, 6, 3, "-0.000"},
      {0.0004L, 6, 3, " 0.000"},
      {0, 6, 3, " 0.000"},
      {9.9995L, 6, 3, "10.000"},
      {999.9996L, 6, 3, "1000.000"},
      {21.416718618223980L, 6, 3, "21.417"},
      // The first rounding to 17 decimals makes 0.12345 exactly half-way.
      {0.12345L, 6, 4, "0.1235"},
      // 18 significant digits above 10.
      {123456789012345678901.0L, 6, 2, "123456789012345679000.00"},
      {9.99e35L, 6, 1, "999000000000000000000000000000000000.0"},
      {1e40L, 6, 3, " 1.0E+0040"},
      {-1e40L, 6, 3, "-1.0E+0040"},
      {9.96e40L, 6, 3, " 1.0E+0041"},
      {1.26e36L, 6, 3, " 1.3E+0036"},
      {3.5e4000L, 6, 4, " 3.5E+4000"},
      // Exponent form rounds twice as well: 18 significant digits, then half up.
      {2.2499999999999999998980e36L, 6, 3, " 2.3E+0036"},
      {-2.2499999999999999998980e36L, 6, 3, "-2.3E+0036"},
      {2.2499999999999999e36L, 6, 3, " 2.2E+0036"},
      {9.949999999999999e300L, 6, 4, " 9.9E+0300"},
      {9.95e300L, 6, 4, " 1.0E+0301"},
      {1e36L, 6, 3, " 1.0E+0036"},
      // Its 18 digits are 1.00000000000000000e36: exponent form, not 37 digits.
      {9.999999999999999999e35L, 6, 3, " 1.0E+0036"},
      {9.99999999999999999e35L, 6, 1, "999999999999999999000000000000000000.0"},
      {1e40L, 12, 3, "   1.0E+0040"},
      {20.5L, 6, 3, "20.500"},
      {6.2831853L, 8, 6, "6.283185"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(WriteNumber(c.value, c.width, c.decimals), c.text) << static_cast<double>(c.value);
  }
}

// Infinities and NaN come out as upper-case words right-aligned in the width.
TEST(WriteNumber, NonFiniteDoesNotCrash) {
  EXPECT_EQ(WriteNumber(std::numeric_limits<long double>::infinity(), 6, 3), "   INF");
  EXPECT_EQ(WriteNumber(-std::numeric_limits<long double>::infinity(), 6, 3), "  -INF");
  EXPECT_EQ(WriteNumber(std::numeric_limits<long double>::quiet_NaN(), 6, 3), "   NAN");
}

// Reading the padded text with either separator must equal reading the unpadded one with '.'. The
// second check rules out both reading as 0, which a refused text also gives.
TEST(NumberText, WrittenTextReadsBack) {
  for (char separator : {'.', ','}) {
    for (long double value : {20.5L, -0.563L, 1234.5678L, 0.001L}) {
      EXPECT_EQ(ReadNumber(WriteNumber(value, 6, 3), separator), ReadNumber(WriteNumber(value, 0, 3), '.'));
      EXPECT_NE(ReadNumber(WriteNumber(value, 6, 3), separator), 0);
    }
  }
  EXPECT_EQ(ReadNumber(WriteNumber(1e40L, 6, 3), '.'), 1e40L);
}

}  // namespace
