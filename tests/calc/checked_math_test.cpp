/*
 * Tests the checked long double steps: which inputs each step reports as an error, and that each
 * result matches the plain long double operation exactly. Errors are compared as text through
 * CalcErrorText, one deferred call per case. Arcsine is checked against atan2 of x and the root of
 * 1 - x².
 */
#include "calc/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "calc/calc_error.h"
#include "tests/calc/expect_digits.h"
#include "tests/support/error_text.h"

namespace {

constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Each case pairs a deferred call with the text it must produce, so one loop runs every step
// through CalcErrorText.
struct ErrorCase {
  const char* name;
  std::function<long double()> operation;
  const char* message;  // "" when the step must pass
};

TEST(CheckedMath, ClassifiesEachStep) {
  const ErrorCase cases[] = {
      {"1/0", [] { return CheckedDiv(1, 0); }, kDivisionByZeroMessage},
      {"-3/-0", [] { return CheckedDiv(-3, -0.0L); }, kDivisionByZeroMessage},
      {"0/0", [] { return CheckedDiv(0, 0); }, kInvalidOperationMessage},
      {"max/0.5", [] { return CheckedDiv(kMax, 0.5L); }, kOverflowMessage},
      {"max*2", [] { return CheckedMul(kMax, 2); }, kOverflowMessage},
      {"max+max", [] { return CheckedAdd(kMax, kMax); }, kOverflowMessage},
      {"-max-max", [] { return CheckedSub(-kMax, kMax); }, kOverflowMessage},
      {"inf-inf", [] { return CheckedSub(kInf, kInf); }, kInvalidOperationMessage},
      {"0*inf", [] { return CheckedMul(0, kInf); }, kInvalidOperationMessage},
      {"sqrt(-1e-4000)", [] { return CheckedSqrt(-1e-4000L); }, kInvalidOperationMessage},
      {"sin(inf)", [] { return CheckedSin(kInf); }, kInvalidOperationMessage},
      {"cos(-inf)", [] { return CheckedCos(-kInf); }, kInvalidOperationMessage},
      {"arcsin(1.0000001)", [] { return CheckedArcSin(1.0000001L); }, kInvalidOperationMessage},
      {"arcsin(1e3000) squares to overflow", [] { return CheckedArcSin(1e3000L); }, kOverflowMessage},
      // Not errors: underflow, inexact, infinities and NaNs carried in, -0.
      {"underflow", [] { return CheckedMul(1e-4000L, 1e-4000L); }, ""},
      {"inf+1", [] { return CheckedAdd(kInf, 1); }, ""},
      {"nan*2", [] { return CheckedMul(kNaN, 2); }, ""},
      {"sqrt(-0)", [] { return CheckedSqrt(-0.0L); }, ""},
      {"sin(1e4000)", [] { return CheckedSin(1e4000L); }, ""},
      {"arcsin(-1)", [] { return CheckedArcSin(-1); }, ""},
  };
  // The case name is streamed into the failure message so a mismatch names the failing step.
  for (const ErrorCase& c : cases) EXPECT_EQ(CalcErrorText(c.operation), c.message) << c.name;
}

TEST(CheckedMath, RoundsEachStepToExtended) {
  // 1 + 2^-64 is a tie and rounds to even (1); 1 + 2^-63 is exact.
  EXPECT_EQ(CheckedAdd(1, 0x1p-64L), 1.0L);
  EXPECT_EQ(CheckedAdd(1, 0x1p-63L), 1.0L + 0x1p-63L);
  // Exact equality, not a tolerance: each checked step must round once to the same value the
  // builtin long double operation gives.
  EXPECT_EQ(CheckedDiv(1, 3), 1.0L / 3);
  EXPECT_EQ(CheckedSqrt(2), sqrtl(2));
  EXPECT_EQ(CheckedSin(0.5L), sinl(0.5L));
  EXPECT_EQ(CheckedCos(0.5L), cosl(0.5L));
}

TEST(CheckedMath, ArcSinIsAtan2OfTheCoRoot) {
  for (long double x : {0.0L, 0.08L, -0.3L, 0.686800764212813L, 1.0L}) {
    // Each intermediate is stored as a long double, so the expected value rounds after every step,
    // and EXPECT_EQ then demands a bit-for-bit match.
    const long double square = x * x;
    const long double complement = 1 - square;
    // The cast lets the stream print x when a case fails.
    EXPECT_EQ(CheckedArcSin(x), atan2l(x, sqrtl(complement))) << static_cast<double>(x);
  }
  EXPECT_TRUE(AgreesToDigits(CheckedArcSin(0.5L), "0.523598775598298873"));  // pi/6
}

}  // namespace
