// The figures a machinist measures a tooth by, against values worked by
// hand from the textbook formulas (30 digits, then cut), a published span,
// and an over-pins measurement found by placing the pin on the flanks
// numerically.
#include "calc/tooth_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "calc/extended_constants.h"
#include "tests/calc/expect_digits.h"

namespace {

InvoluteFlank FlankOf(long double teeth, long double degrees, long double shift = 0, long double tipShortening = 0) {
  CalcState state;
  state.teeth = teeth;
  state.pressureAngleRadians = degrees * kPiOver180;
  state.shiftModules = shift;
  state.tipShorteningModules = tipShortening;
  return InvoluteFlankOf(state);
}

struct HandRow {
  long double teeth, degrees;
  const char *chordalThickness, *chordalAddendum;
  int spanTeeth;
  const char *span, *overPins;  // pins of 1.728 module
  long double shift = 0, tipShortening = 0;
};

// Even and odd counts at 14.5, 20 and 25 degrees.
const HandRow kHandRows[] = {
    {30, 20, "1.57007868729", "1.02055697868", 4, "10.7526262055", "32.4101995526"},
    {31, 20, "1.570124234", "1.01989413885", 4, "10.766631745", "33.3709598734"},
    {18, 20, "1.56880336946", "1.03424771717", 2, "4.68029686282", "20.3839850637"},
    {100, 20, "1.57073173118", "1.00616837592", 12, "35.3500654458", "102.445639305"},
    {40, 14.5L, "1.57039263036", "1.01541927519", 4, "10.8600683607", "42.4638114255"},
    {33, 14.5L, "1.57020322218", "1.01868890348", 3, "7.78096526065", "35.411924451"},
    {12, 25, "1.56631430664", "1.05133083176", 2, "4.59687749328", "14.3767880175"},
    {13, 25, "1.56697684332", "1.04739231836", 2, "4.62404438202", "15.2813722064"},
    // Shifted: s = pi/2 + 2x tan(alpha) on the pitch circle, the tip at
    // r + 1 + x - k, the span W + 2x sin(alpha) over k teeth chosen at
    // arccos(rb / (r + x)), pins from inv(phi) = s/d + inv(alpha) + D/db - pi/z.
    // The least shifts free of undercut, the 12 + 24 pair of x = 0.6 and 0.36
    // (k = 0.12671), a negative shift.
    {12, 20, "1.78121308251", "1.36459981309", 2, "4.80019883366", "14.784253349", 0.298133329356934105607L},
    {20, 14.5L, "1.76149067428", "1.4119596625", 3, "7.89801114205", "22.9017662546", 0.373098535696979001423L},
    {12, 20, "1.99820903902", "1.55705882955", 3, "7.95881923167", "15.1774827522", 0.6L, 0.126710093231605925802L},
    {24, 20, "1.83107381364", "1.26826620549", 4, "10.9148474714", "26.9748946475", 0.36L, 0.126710093231605925802L},
    {40, 20, "1.35215653448", "0.711430311887", 4, "10.6874695148", "41.8629091744", -0.3L},
};

TEST(ToothMeasurement, AgreesWithFiguresWorkedByHand) {
  for (const HandRow& row : kHandRows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.teeth)) + " teeth at " +
                 std::to_string(static_cast<double>(row.degrees)) +
                 ", x = " + std::to_string(static_cast<double>(row.shift)));
    const ToothMeasurement m =
        MeasureTooth(FlankOf(row.teeth, row.degrees, row.shift, row.tipShortening), kUsualPinDiameter);
    EXPECT_TRUE(AgreesToDigits(m.chordalThickness, row.chordalThickness));
    EXPECT_TRUE(AgreesToDigits(m.chordalAddendum, row.chordalAddendum));
    EXPECT_EQ(m.spanTeeth, row.spanTeeth);
    EXPECT_TRUE(AgreesToDigits(m.span, row.span));
    EXPECT_TRUE(m.spanOnFlank);
    EXPECT_TRUE(AgreesToDigits(m.overPins, row.overPins));
    EXPECT_EQ(m.pinSeat, PinSeat::OnFlanks);
  }
}

TEST(ToothMeasurement, PublishedSpanOf30TeethModule1) {
  const ToothMeasurement m = MeasureTooth(FlankOf(30, 20), kUsualPinDiameter);
  EXPECT_EQ(m.spanTeeth, 4);
  EXPECT_TRUE(AgreesToDigits(m.span, "10.7526"));
}

// k = round(z alpha / 180 + 0.5): halfway counts go down as the tables have them.
TEST(ToothMeasurement, TeethSpannedFollowTheUsualTable) {
  struct Row {
    long double teeth, degrees;
    int k;
  };
  const Row rows[] = {{3, 54.7356L, 2}, {9, 20, 2},  {18, 20, 2},    {19, 20, 3},    {27, 20, 3},
                      {28, 20, 4},      {36, 20, 4}, {37, 20, 5},    {40, 14.5L, 4}, {12, 25, 2},
                      {15, 25, 3},      {36, 25, 5}, {1000, 20, 112}};
  for (const Row& row : rows) {
    EXPECT_EQ(SpanTeethFor(row.teeth, row.degrees * kPiOver180), row.k) << row.teeth << " teeth";
  }
}

// ---- An independent route to the measurement over pins: the flank drawn
// point by point from the string unwound off the base circle, the pin
// pushed out along the space's centre line until it just clears the flank.

struct Point2 {
  long double x, y;
};

// The +y flank of the tooth centred on the x axis, `roll` the unwound
// string's length over the base radius.
Point2 FlankPoint(long double teeth, long double alpha, long double thicknessChange, long double roll) {
  const long double rb = teeth * cosl(alpha) / 2;
  const long double start = (kPiOver2 + thicknessChange) / teeth + (tanl(alpha) - alpha);
  const long double u = start - roll;
  // The tangent point at angle u, the string off it towards where it started.
  return Point2{rb * (cosl(u) - roll * sinl(u)), rb * (sinl(u) + roll * cosl(u))};
}

// Nearest approach of the flank (base circle to tip) to `centre`.
long double ClearanceToFlank(long double teeth, long double alpha, long double change, Point2 centre) {
  const long double rb = teeth * cosl(alpha) / 2;
  const long double ra = teeth / 2 + 1;
  const long double lastRoll = sqrtl(ra * ra - rb * rb) / rb;
  auto distance = [&](long double roll) {
    const Point2 p = FlankPoint(teeth, alpha, change, roll);
    return hypotl(p.x - centre.x, p.y - centre.y);
  };
  constexpr int kSteps = 400;
  int best = 0;
  for (int i = 1; i <= kSteps; ++i) {
    if (distance(lastRoll * i / kSteps) < distance(lastRoll * best / kSteps)) best = i;
  }
  long double low = lastRoll * std::max(best - 1, 0) / kSteps, high = lastRoll * std::min(best + 1, kSteps) / kSteps;
  for (int i = 0; i < 200; ++i) {  // golden section
    const long double a = high - (high - low) * 0.6180339887498948482L;
    const long double b = low + (high - low) * 0.6180339887498948482L;
    if (distance(a) < distance(b)) {
      high = b;
    } else {
      low = a;
    }
  }
  return distance((low + high) / 2);
}

long double OverPinsByPlacing(long double teeth, long double degrees, long double pin, long double change) {
  const long double alpha = degrees * kPiOver180;
  const long double spaceAngle = kPi / teeth;  // the first space's centre line
  auto centreAt = [&](long double radius, long double angle) {
    return Point2{radius * cosl(angle), radius * sinl(angle)};
  };
  // Touching by symmetry both flanks of the space: the first radius at
  // which the pin clears the flank.
  long double low = teeth / 2 - 1.25L, high = teeth / 2 + 1 + pin;
  for (int i = 0; i < 200; ++i) {
    const long double middle = (low + high) / 2;
    if (ClearanceToFlank(teeth, alpha, change, centreAt(middle, spaceAngle)) < pin / 2) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const long double radius = (low + high) / 2;
  // The second pin: the opposite space, or for an odd count the space
  // half a pitch short of opposite.
  const int count = static_cast<int>(teeth);
  const long double other = spaceAngle + 2 * kPi / teeth * (count / 2);
  const Point2 a = centreAt(radius, spaceAngle), b = centreAt(radius, other);
  return hypotl(a.x - b.x, a.y - b.y) + pin;
}

TEST(ToothMeasurement, OverPinsAgreesWithPinPlacedOnTheFlanks) {
  struct Row {
    long double teeth, degrees, pin, change;
  };
  const Row rows[] = {
      {30, 20, 1.728L, 0},    {31, 20, 1.728L, 0},       {12, 25, 1.728L, 0},
      {33, 14.5L, 1.728L, 0}, {30, 20, 2.5L, 0},         {30, 20, 1.728L, 0.01L},
      {13, 25, 1.6L, -0.02L}, {100, 20, 1.728L, 0.004L}, {3, 54.7356L, 1.728L, 0},
  };
  for (const Row& row : rows) {
    const long double measured = MeasureTooth(FlankOf(row.teeth, row.degrees), row.pin, row.change).overPins;
    EXPECT_NEAR(static_cast<double>(measured),
                static_cast<double>(OverPinsByPlacing(row.teeth, row.degrees, row.pin, row.change)), 1e-9)
        << row.teeth << " teeth, pin " << static_cast<double>(row.pin) << ", change "
        << static_cast<double>(row.change);
  }
}

// A thicker tooth reads more on every instrument except the addendum, which
// grows only by the chord's sag; worked by hand for 0.01 module thicker.
TEST(ToothMeasurement, ThicknessChangeAsTheToolCutsIt) {
  const ToothMeasurement m = MeasureTooth(FlankOf(30, 20), kUsualPinDiameter, 0.01L);
  EXPECT_TRUE(AgreesToDigits(m.chordalThickness, "1.58006489522"));
  EXPECT_TRUE(AgreesToDigits(m.chordalAddendum, "1.02081949065"));
  EXPECT_TRUE(AgreesToDigits(m.span, "10.7620231317"));
  EXPECT_TRUE(AgreesToDigits(m.overPins, "32.4339560663"));
}

// The rates that turn a reading's error into a thickness error, against a
// small change of thickness made through the whole calculation.
TEST(ToothMeasurement, ReadingsGrowWithThicknessAtTheirRates) {
  for (long double teeth : {30.0L, 31.0L, 12.0L}) {
    const InvoluteFlank flank = FlankOf(teeth, 20);
    const long double step = 1e-7L;
    const ToothMeasurement thin = MeasureTooth(flank, kUsualPinDiameter, -step);
    const ToothMeasurement thick = MeasureTooth(flank, kUsualPinDiameter, step);
    const ToothMeasurement m = MeasureTooth(flank, kUsualPinDiameter);
    auto rate = [&](long double ToothMeasurement::*reading) { return (thick.*reading - thin.*reading) / (2 * step); };
    EXPECT_NEAR(static_cast<double>(rate(&ToothMeasurement::chordalThickness)),
                static_cast<double>(m.chordalPerThickness), 1e-8);
    EXPECT_NEAR(static_cast<double>(rate(&ToothMeasurement::span)), static_cast<double>(m.spanPerThickness), 1e-8);
    EXPECT_NEAR(static_cast<double>(rate(&ToothMeasurement::overPins)), static_cast<double>(m.overPinsPerThickness),
                1e-8)
        << teeth << " teeth";
  }
}

TEST(ToothMeasurement, PinsThatDoNotSitOnTheFlanks) {
  struct Row {
    long double teeth, degrees, pin;
    PinSeat seat;
  };
  const Row rows[] = {
      {30, 20, 0.5L, PinSeat::BelowInvolute},  // centre inside the base circle
      {30, 20, 1.0L, PinSeat::BelowInvolute},  // still touches below the base circle
      {30, 20, 3.0L, PinSeat::OnFlanks},       // touches just under the tip
      {30, 20, 3.3L, PinSeat::AboveTip},       // would touch above the tip
      {100, 20, 1.3L, PinSeat::BelowTips},     // on the flanks, but the anvils rest on the tips
      {100, 20, 1.728L, PinSeat::OnFlanks},
      {3, 54.7356L, 1.728L, PinSeat::OnFlanks},  // the fewest teeth at the angle the guard leaves
      {6, 35.3L, 25.0L, PinSeat::OnFlanks},      // pointed teeth: touches just under the point
      {6, 35.3L, 27.0L, PinSeat::AbovePoint},    // between the point (r 3.919) and the tip circle (r 4)
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MeasureTooth(FlankOf(row.teeth, row.degrees), row.pin).pinSeat, row.seat)
        << row.teeth << " teeth, pin " << static_cast<double>(row.pin);
  }
}

TEST(ToothMeasurement, RefusesAPinThatIsNoLength) {
  for (long double pin : {0.0L, -1.728L, static_cast<long double>(NAN), static_cast<long double>(INFINITY)}) {
    EXPECT_THROW(MeasureTooth(FlankOf(30, 20), pin), std::domain_error);
  }
}

// depth = thickness error / (2 tan alpha): at 20 degrees 1.37373870972731...
TEST(ToothMeasurement, DepthThatCorrectsAThicknessError) {
  EXPECT_TRUE(AgreesToDigits(DepthForThickness(1, 20 * kPiOver180), "1.37373870972731"));
  EXPECT_TRUE(AgreesToDigits(DepthForThickness(0.01L, 14.5L * kPiOver180), "0.0193335654745"));
}

}  // namespace
