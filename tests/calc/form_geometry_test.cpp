/*
 * Tests FormCalc, which fills a CalcState's half tooth angle, button diameter, button centres,
 * flank angle, tool depth and cut depth in modules from its pressure angle and tooth count. It
 * also tests the output-length functions, which scale those figures by outputPerModule. The checks
 * cover recorded digits, a bit-for-bit recomputation of each step, the error each failing input
 * raises, which members a failure leaves untouched, and the text printed for metric and inch
 * pitches.
 */
#include "calc/form_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"
#include "tests/calc/expect_digits.h"
#include "tests/support/error_text.h"

namespace {

// Unlike the flycut test's helper, no NoUndercut is applied, so FormCalc sees the angle exactly as
// given.
CalcState Gear(long double degrees, long double teeth) {
  CalcState state;
  state.pressureAngleRadians = degrees * kPiOver180;
  state.teeth = teeth;
  return state;
}

TEST(FormCalc, TwentyDegreesThirtyTeeth) {
  CalcState state = Gear(20, 30);
  FormCalc(state);
  // Half tooth is 90 / 30 = 3 degrees, 0.05236 radians.
  EXPECT_TRUE(AgreesToDigits(state.halfToothRadians, "0.0523598775598298873"));
  // Button diameter is sin 20 degrees times the teeth: 0.34202 × 30 = 10.2606.
  EXPECT_TRUE(AgreesToDigits(state.buttonDiameterModules, "10.260604299770062"));
  EXPECT_TRUE(AgreesToDigits(state.buttonCentresModules, "11.046990874367359"));
  EXPECT_TRUE(AgreesToDigits(state.flankAngleRadians, "0.393628837227713953"));
  EXPECT_TRUE(AgreesToDigits(state.toolDepthModules, "3.011384462889091"));
  EXPECT_EQ(state.cutDepthModules, 2.25L);
}

// The -60 degree case shows that a negative angle follows the same steps without error.
TEST(FormCalc, FollowsTheStepsExactly) {
  // An independent step-by-step evaluation must agree bit for bit.
  for (auto [degrees, teeth] : {std::pair{20.0L, 30.0L}, {14.5L, 100.0L}, {25.0L, 12.0L}, {-60.0L, 30.0L}}) {
    CalcState state = Gear(degrees, teeth);
    FormCalc(state);
    const long double p = state.pressureAngleRadians;
    const long double half = (90.0L / teeth) * kPiOver180;
    const long double dia = sinl(p) * teeth;
    const long double a = p + half;
    const long double s0 = sinl(a) * kButtonOffset;
    // The diameter is worked out again rather than reused, so equality also confirms the two
    // evaluations give identical bits.
    const long double d2 = sinl(p) * teeth;
    const long double c0 = cosl(a) * d2;
    const long double c1 = c0 + kPiOver2;
    const long double cen = s0 + c1;
    const long double x = kButtonOffset / dia;
    const long double xx = x * x;
    const long double co = 1 - xx;
    // The flank angle is the sum angle less asin(offset / diameter), taken through atan2 of x and
    // sqrt(1 - x²).
    const long double flank = a - atan2l(x, sqrtl(co));
    const long double r = dia / 2;
    const long double rr = r * r;
    const long double k0 = cosl(flank) * (dia / 2);
    const long double k = k0 - kToolDepthConstant;
    const long double kk = k * k;
    const long double q = sqrtl(rr - kk) + 1.25L;
    const long double m = sinl(flank) * (dia / 2);
    EXPECT_EQ(state.halfToothRadians, half);
    EXPECT_EQ(state.buttonDiameterModules, dia);
    EXPECT_EQ(state.buttonCentresModules, cen);
    EXPECT_EQ(state.flankAngleRadians, flank);
    // Tool depth is sqrt(r² - k²) + 1.25 less r sin(flank), where k is r cos(flank) less
    // kToolDepthConstant.
    EXPECT_EQ(state.toolDepthModules, q - m);
  }
}

TEST(FormCalc, FifteenTeethAtTheRaisedAngle) {
  CalcState state = Gear(20, 15);
  NoUndercut(state);
  // NoUndercut raises 20 degrees to about 21.42 for 15 teeth before FormCalc runs.
  EXPECT_TRUE(AgreesToDigits(state.pressureAngleRadians / kPiOver180, "21.41671861822398"));
  FormCalc(state);
  EXPECT_TRUE(AgreesToDigits(state.buttonDiameterModules, "5.477226692563253"));
  EXPECT_TRUE(AgreesToDigits(state.buttonCentresModules, "6.469663447619027"));
  EXPECT_TRUE(AgreesToDigits(state.toolDepthModules, "2.469174057526508"));
}

TEST(FormCalc, ManyTeethDoNotOverflow) {
  CalcState state = Gear(20, 1000);
  FormCalc(state);
  // 342.02 is sin 20 degrees × 1000.
  EXPECT_TRUE(AgreesToDigits(state.buttonDiameterModules, "342.0201"));
  EXPECT_TRUE(AgreesToDigits(state.toolDepthModules, "4.4723"));
}

TEST(FormCalc, NegativeAngleCarriesThrough) {
  CalcState state = Gear(-60, 30);
  NoUndercut(state);
  EXPECT_EQ(state.pressureAngleRadians, -60 * kPiOver180);
  FormCalc(state);
  // NoUndercut keeps the -60 degree angle, and its negative sine makes both the diameter and the
  // centres negative.
  EXPECT_LT(state.buttonDiameterModules, 0);
  EXPECT_LT(state.buttonCentresModules, 0);
}

struct FailureCase {
  const char* name;
  long double degrees, teeth;
  bool guardFirst;
  const char* message;
};

// Causes: at 0 degrees the diameter is 0 and offset / diameter divides by zero; at 0.1 degrees the
// diameter is sin(0.1°) × 30 ≈ 0.052, below the 0.08 offset, so 1 - x² goes negative; at 0 teeth,
// 90 / teeth divides by zero.
TEST(FormCalc, StopsWithTheStepsError) {
  const FailureCase cases[] = {
      {"-20 deg, 30 teeth: root of a negative", -20, 30, true, kInvalidOperationMessage},
      {"70 deg, 3 teeth", 70, 3, true, kInvalidOperationMessage},
      {"80 deg, 3 teeth", 80, 3, true, kInvalidOperationMessage},
      {"button diameter 0", 0, 30, false, kDivisionByZeroMessage},
      {"button diameter inside +-0.08", 0.1L, 30, false, kInvalidOperationMessage},
      {"teeth 0", 20, 0, false, kDivisionByZeroMessage},
  };
  for (const FailureCase& c : cases) {
    CalcState state = Gear(c.degrees, c.teeth);
    if (c.guardFirst) NoUndercut(state);
    EXPECT_EQ(CalcErrorText([&] { FormCalc(state); }), c.message) << c.name;
  }
}

// At -20 degrees the root step fails after the diameter and flank angle are written, so the depth
// and cut depth set beforehand must keep 99 and 98.
TEST(FormCalc, KeepsTheMembersSetBeforeTheFailure) {
  CalcState state = Gear(-20, 30);
  state.toolDepthModules = 99;
  state.cutDepthModules = 98;
  ASSERT_EQ(CalcErrorText([&] { FormCalc(state); }), kInvalidOperationMessage);
  EXPECT_TRUE(AgreesToDigits(state.buttonDiameterModules, "-10.260604299770062"));
  EXPECT_NE(state.flankAngleRadians, 0);
  EXPECT_EQ(state.toolDepthModules, 99.0L);
  EXPECT_EQ(state.cutDepthModules, 98.0L);
}

struct Shown {
  long double (*length)(const CalcState&);
  const char* metric;  // module 1 mm, three decimals
  const char* inch;    // diametral pitch 10, four decimals
};

// Module 1 mm and diametral pitch 10 in give the same figures a tenth apart: the blank is 30 + 2 =
// 32 modules, printed as 32.000 and 3.2000; width 6 pads shorter numbers with a leading space.
TEST(OutputLengths, TwentyDegreesThirtyTeethAsShown) {
  const Shown rows[] = {
      {BlankDiameterLength, "32.000", "3.2000"},   {PitchDiameterLength, "30.000", "3.0000"},
      {ButtonDiameterLength, "10.261", "1.0261"},  {ButtonCentresLength, "11.047", "1.1047"},
      {CutterThicknessLength, " 4.000", "0.4000"}, {FormToolDepthLength, " 3.011", "0.3011"},
      {CutDepthLength, " 2.250", "0.2250"},
  };
  CalcState metric = Gear(20, 30);
  metric.pitch = 1;
  ScaleCalc(ModuleMetric, metric);
  FormCalc(metric);
  CalcState inch = Gear(20, 30);
  inch.pitch = 10;
  ScaleCalc(DpInch, inch);
  FormCalc(inch);
  for (const Shown& row : rows) {
    EXPECT_EQ(WriteNumber(row.length(metric), 6, 3), row.metric);
    EXPECT_EQ(WriteNumber(row.length(inch), 6, 4), row.inch);
  }
}

// The expected values follow the functions' own order of operations, so the results agree bit for
// bit.
TEST(OutputLengths, EvaluatedAsWritten) {
  CalcState state;
  state.teeth = 17;
  state.teethSum = 47.5L;
  state.outputPerModule = 0.1L;
  EXPECT_EQ(BlankDiameterLength(state), (17.0L + 2) * 0.1L);
  EXPECT_EQ(CentreDistanceLength(state), (47.5L * 0.1L) / 2);
}

TEST(OutputLengths, OverflowIsAnError) {
  CalcState state;
  state.teeth = 30;
  // With 30 teeth, the pitch diameter 30 × 1e4931 = 3e4932 exceeds the largest long double, while
  // 4 × 1e4931 does not.
  state.outputPerModule = 1e4931L;
  EXPECT_NO_THROW(CutterThicknessLength(state));  // 4e4931 still fits
  try {
    PitchDiameterLength(state);
    FAIL() << "expected overflow";
  } catch (const CalcError& error) {
    EXPECT_STREQ(error.what(), kOverflowMessage);
  }
}

}  // namespace
