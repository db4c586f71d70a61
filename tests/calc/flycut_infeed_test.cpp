/*
 * Tests FlyCalc, which turns a formed tool's button diameter, button centres and tool depth (all
 * in modules) into flycutter infeeds, overwriting the centres and depth in place. It is checked
 * against recorded digits, against an independent recomputation from the three inputs alone, on an
 * arcsine it cannot take, and across a grid of angles and tooth counts.
 */
#include "calc/flycut_infeed.h"

#include <gtest/gtest.h>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/undercut_guard.h"
#include "tests/calc/expect_digits.h"

namespace {

// NoUndercut runs before FormCalc because it may raise the pressure angle that FormCalc reads; at
// 12 teeth, 20 degrees becomes about 24.09.
CalcState FormedGear(long double degrees, long double teeth) {
  CalcState state;
  state.pressureAngleRadians = degrees * kPiOver180;
  state.teeth = teeth;
  NoUndercut(state);
  FormCalc(state);
  return state;
}

TEST(FlyCalc, TwentyDegreesThirtyTeeth) {
  CalcState state = FormedGear(20, 30);
  const long double radius = state.buttonDiameterModules / 2;
  // Height is half the centres less 2 modules: 11.047 / 2 - 2 = 3.5235, against a radius of
  // 5.1303, so the ratio is 0.6868.
  const long double height = state.buttonCentresModules / 2 - 2;
  EXPECT_TRUE(AgreesToDigits(radius, "5.130302149885031"));
  EXPECT_TRUE(AgreesToDigits(height, "3.523495437183679"));
  EXPECT_TRUE(AgreesToDigits(height / radius, "0.686800764212813"));
  // After this call the centres field holds the axial infeed, radius less height: 5.1303 - 3.5235
  // = 1.6068.
  FlyCalc(state);
  EXPECT_TRUE(AgreesToDigits(state.buttonCentresModules, "1.606806712701352"));
  EXPECT_TRUE(AgreesToDigits(state.toolDepthModules, "4.412748418963347"));
  state.outputPerModule = 1;
  EXPECT_EQ(WriteNumber(ButtonCentresLength(state), 6, 3), " 1.607");
  EXPECT_EQ(WriteNumber(FormToolDepthLength(state), 6, 3), " 4.413");
}

TEST(FlyCalc, TwelveTeethAtTheRaisedAngle) {
  CalcState state = FormedGear(20, 12);
  EXPECT_TRUE(AgreesToDigits(state.pressureAngleRadians / kPiOver180, "24.0948477"));
  FlyCalc(state);
  EXPECT_TRUE(AgreesToDigits(state.buttonCentresModules, "1.5567"));
  EXPECT_TRUE(AgreesToDigits(state.toolDepthModules, "2.4505"));
}

// Inputs are set by hand, so FlyCalc is checked to read only diameter, centres and depth: r =
// 5.125, h = 3.75, axial infeed r - h = 1.375, radial infeed r - (r cos(asin(h/r)) - depth), all
// compared bit for bit.
TEST(FlyCalc, UsesTheOldValuesOnly) {
  CalcState state;
  state.buttonDiameterModules = 10.25L;
  state.buttonCentresModules = 11.5L;
  state.toolDepthModules = 3.25L;
  const long double r = 10.25L / 2;
  const long double h = 11.5L / 2 - 2;
  const long double x = h / r;
  const long double xx = x * x;
  const long double angle = atan2l(x, sqrtl(1 - xx));
  const long double inner = cosl(angle) * r - 3.25L;
  FlyCalc(state);
  EXPECT_EQ(state.toolDepthModules, r - inner);
  EXPECT_EQ(state.buttonCentresModules, r - h);
  EXPECT_EQ(state.buttonDiameterModules, 10.25L);
  // Any tool's infeeds, without a calculation state: the same bits.
  const FlycutInfeeds infeeds = FlycutInfeedsOf(10.25L, 11.5L, 3.25L);
  EXPECT_EQ(infeeds.radial, r - inner);
  EXPECT_EQ(infeeds.axial, r - h);
}

// h / r = 6, so the arcsine is undefined; FlyCalc must report an invalid operation and leave
// centres and depth as they were.
TEST(FlyCalc, ArcsineBeyondOneIsInvalid) {
  CalcState state;
  state.buttonDiameterModules = 1;
  state.buttonCentresModules = 10;  // H = 3, R = 0.5
  state.toolDepthModules = 1;
  try {
    FlyCalc(state);
    FAIL() << "expected an invalid operation";
  } catch (const CalcError& error) {
    EXPECT_STREQ(error.what(), kInvalidOperationMessage);
  }
  EXPECT_EQ(state.buttonCentresModules, 10.0L);
  EXPECT_EQ(state.toolDepthModules, 1.0L);
}

// Every pair here, after NoUndercut, keeps h / r within the arcsine's range.
TEST(FlyCalc, InRangeAcrossTheWorkingAngles) {
  for (long double degrees : {5.0L, 14.5L, 20.0L, 30.0L, 45.0L, 60.0L}) {
    for (long double teeth : {3.0L, 7.0L, 12.0L, 40.0L, 400.0L, 2000.0L}) {
      CalcState state = FormedGear(degrees, teeth);
      EXPECT_NO_THROW(FlyCalc(state)) << static_cast<double>(degrees) << " deg, " << static_cast<double>(teeth);
    }
  }
}

}  // namespace
