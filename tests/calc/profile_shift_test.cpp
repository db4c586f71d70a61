#include "calc/profile_shift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/calc_error.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/profile_rating.h"

namespace {

long double Degrees(long double d) { return d * kPiOver180; }

// Worked by hand: x = 1 - (z/2) sin^2(alpha), blank z + 2 + 2x at module 1.
TEST(ProfileShift, LeastShiftAndBlankOfSingleGears) {
  const struct {
    long double teeth, angle;
    const char* shift;
    const char* blank;
  } cases[] = {
      {12, 20, "0.2981", "14.596"}, {20, 14.5L, "0.3731", "22.746"},
      {17, 20, "0.0057", "19.011"},  // just under the 17.1 teeth 20 degrees frees
      {18, 20, "0.0000", "20.000"},  // free of undercut without a shift
      {3, 20, "0.8245", "6.649"},
  };
  for (const auto& c : cases) {
    const long double shift = LeastShift(c.teeth, Degrees(c.angle));
    EXPECT_EQ(WriteNumber(shift, 0, 4), c.shift) << c.teeth << " teeth at " << c.angle;
    EXPECT_EQ(WriteNumber(ShiftedBlankDiameter(c.teeth, shift, 0), 0, 3), c.blank) << c.teeth << " teeth";
    EXPECT_FALSE(ShiftUndercuts(c.teeth, Degrees(c.angle), shift));
  }
}

TEST(ProfileShift, UndercutWarningAllowsTheShiftAsShown) {
  const long double angle = Degrees(20);  // least shift of 12 teeth 0.29813
  EXPECT_FALSE(ShiftUndercuts(12, angle, 0.298L));
  EXPECT_TRUE(ShiftUndercuts(12, angle, 0.297L));
  EXPECT_TRUE(ShiftUndercuts(12, angle, 0));
  EXPECT_FALSE(ShiftUndercuts(40, angle, -0.5L));  // 40 teeth take a negative shift
  EXPECT_TRUE(ShiftUndercuts(40, angle, -1.5L));
}

// The flank model and the closed formula are two routes to the tooth's
// thickness on the pitch circle: a shift turned the wrong way parts them.
TEST(ProfileShift, FlankOfAShiftedGearHasTheShiftedThickness) {
  for (const long double shift : {0.0L, 0.2981L, 0.6L, -0.3L}) {
    CalcState s;
    s.teeth = 12;
    s.pressureAngleRadians = Degrees(20);
    s.shiftModules = shift;
    s.tipShorteningModules = 0.1L;
    const InvoluteFlank flank = InvoluteFlankOf(s);
    EXPECT_NEAR(ToothThicknessAt(flank, flank.pitchRadius), PitchToothThickness(shift, s.pressureAngleRadians), 1e-15L)
        << shift;
    EXPECT_NEAR(flank.tipRadius, 7 + shift - 0.1L, 1e-16L);
    EXPECT_NEAR(flank.rootRadius, 4.75L + shift, 1e-16L);
  }
  // 12 teeth at the least shift: 0.437 module on the tip circle, by hand from
  // s_a = d_a (s/d + inv(alpha) - inv(alpha_a)).
  CalcState s;
  s.teeth = 12;
  s.pressureAngleRadians = Degrees(20);
  s.shiftModules = LeastShift(12, s.pressureAngleRadians);
  const InvoluteFlank flank = InvoluteFlankOf(s);
  EXPECT_EQ(WriteNumber(ToothThicknessAt(flank, flank.tipRadius), 0, 4), "0.4370");
}

TEST(ProfileShift, InverseInvoluteRoundTripsOverItsWholeRange) {
  // Below about a degree the involute's own rounding (tan x - x) limits the
  // round trip, not the solver; working angles lie far above that.
  for (const long double angle : {0.02L, Degrees(20), Degrees(26.0886L), 1.0L, 1.5L, 1.5707L, 1.57079632L}) {
    const long double back = InverseInvolute(Involute(angle));
    EXPECT_NEAR(back, angle, 1e-15L * angle + 1e-17L) << angle;
  }
  EXPECT_EQ(InverseInvolute(0), 0);
}

TEST(ProfileShift, InverseInvoluteRefusesValuesNoAngleReaches) {
  for (const long double value : {-1e-9L, -1.0L, std::numeric_limits<long double>::quiet_NaN(), 1e30L, HUGE_VALL}) {
    try {
      InverseInvolute(value);
      ADD_FAILURE() << "no error for " << value;
    } catch (const CalcError& e) {
      EXPECT_STREQ(e.what(), kNoWorkingAngleMessage);
    }
  }
}

// The published 12 + 24 pair, module 3, 20 degrees, x1 = 0.6, x2 = 0.36:
// inv(alpha_w) = 0.034316, alpha_w = 26.0886 deg, y = 0.8333, a = 56.4999 mm,
// tip diameters 44.840 and 79.400 mm.
TEST(ProfileShift, PublishedShiftedPair) {
  const long double angle = Degrees(20);
  const ShiftedMesh mesh = MeshOf(12, 24, angle, 0.96L);
  EXPECT_EQ(WriteNumber(Involute(mesh.workingAngle), 0, 6), "0.034316");
  EXPECT_EQ(WriteNumber(mesh.workingAngle / kPiOver180, 0, 4), "26.0886");
  EXPECT_EQ(WriteNumber(mesh.centreModification, 0, 4), "0.8333");
  EXPECT_EQ(WriteNumber(mesh.centreDistance * 3, 0, 4), "56.4999");
  EXPECT_EQ(WriteNumber(mesh.tipShortening, 0, 4), "0.1267");
  EXPECT_EQ(WriteNumber(ShiftedBlankDiameter(12, 0.6L, mesh.tipShortening) * 3, 0, 3), "44.840");
  EXPECT_EQ(WriteNumber(ShiftedBlankDiameter(24, 0.36L, mesh.tipShortening) * 3, 0, 3), "79.400");
  EXPECT_EQ(WriteNumber(ShiftedCutDepth(mesh.tipShortening) * 3, 0, 3), "6.370");
  EXPECT_EQ(WriteNumber(ShiftedContactRatio(12, 24, 0.6L, 0.36L, angle, mesh), 0, 3), "1.202");
  // The housing's centre distance gives the shifts' sum back.
  EXPECT_NEAR(ShiftSumForCentres(12, 24, angle, mesh.centreDistance), 0.96L, 1e-15L);
}

TEST(ProfileShift, UnshiftedPairIsTheStandardPair) {
  const long double angle = Degrees(20);
  const ShiftedMesh mesh = MeshOf(30, 45, angle, 0);
  EXPECT_NEAR(mesh.workingAngle, angle, 1e-18L);
  EXPECT_NEAR(mesh.centreDistance, 37.5L, 1e-15L);
  EXPECT_NEAR(mesh.tipShortening, 0, 1e-15L);
  EXPECT_NEAR(ShiftedContactRatio(30, 45, 0, 0, angle, mesh), ContactRatio(30, 45, 75, angle), 1e-15L);
  // Equal and opposite shifts keep the centre distance and the angle.
  const ShiftedMesh balanced = MeshOf(12, 40, angle, 0.2981L - 0.2981L);
  EXPECT_NEAR(balanced.centreDistance, 26, 1e-15L);
  EXPECT_NEAR(CentresCount(52, angle, balanced.workingAngle), 52, 1e-15L);
}

TEST(ProfileShift, CentresThePairCannotReachAreRefused) {
  const long double angle = Degrees(20);
  // Below a0 cos(alpha) = 24.43 the base circles would have to overlap.
  for (const long double centres : {24.4L, 0.0L, -26.0L}) {
    try {
      ShiftSumForCentres(12, 40, angle, centres);
      ADD_FAILURE() << "no error for " << centres;
    } catch (const CalcError& e) {
      EXPECT_STREQ(e.what(), kCentresTooShortMessage) << centres;
    }
  }
  // Far too negative a sum has no working angle.
  EXPECT_THROW(MeshOf(12, 40, angle, -30), CalcError);
  // A housing a little short of standard asks for a negative sum.
  EXPECT_LT(ShiftSumForCentres(12, 40, angle, 25.9L), 0);
}

CalcState ShiftedState(long double teeth, long double shift, long double tipShortening) {
  CalcState s;
  s.teeth = teeth;
  s.pressureAngleRadians = Degrees(20);
  s.shiftModules = shift;
  s.tipShorteningModules = tipShortening;
  return s;
}

// A cut that leaves exactly the true shifted space changes nothing; one that
// takes the whole tooth takes its shifted thickness.
TEST(ProfileShift, PitchThicknessChangeIsAgainstTheShiftedTooth) {
  for (const long double shift : {0.0L, 0.2981L, 0.6L, -0.3L}) {
    const InvoluteFlank flank = InvoluteFlankOf(ShiftedState(12, shift, 0));
    const CutRegion trueSpace = [&](Vec2 p) {
      const long double radius = hypotl(p.x, p.y);
      return radius >= flank.baseRadius && fabsl(atan2l(p.y, p.x)) < HalfSpaceAngle(flank, radius);
    };
    EXPECT_NEAR(PitchThicknessChange(flank, trueSpace), 0, 1e-15L) << shift;
    const CutRegion everything = [](Vec2) { return true; };
    EXPECT_NEAR(PitchThicknessChange(flank, everything), -PitchToothThickness(shift, flank.pressureAngle), 1e-15L)
        << shift;
  }
}

// Where the rack's or the mate's tip starts the active profile, worked by
// hand: 12 teeth x = 0.6 against the rack 6 sin(20) - 0.4 / sin(20) = 0.8826;
// in the published 12 + 24 pair a sin(alpha_w) - sqrt(ra2^2 - rb2^2) = 1.3565.
TEST(ProfileShift, ActiveProfileStartsWhereTheShiftedMateReaches) {
  const InvoluteFlank pinion = InvoluteFlankOf(ShiftedState(12, 0.6L, 0));
  EXPECT_NEAR(ActiveProfileAgainstRack(pinion).startRoll, 0.8825990998887775L, 1e-15L);
  // The least shift brings the rack's addendum line down to the base circle.
  const InvoluteFlank least = InvoluteFlankOf(ShiftedState(12, LeastShift(12, Degrees(20)), 0));
  EXPECT_NEAR(ActiveProfileAgainstRack(least).startRoll, 0, 1e-15L);
  const long double k = MeshOf(12, 24, Degrees(20), 0.96L).tipShortening;
  const InvoluteFlank first = InvoluteFlankOf(ShiftedState(12, 0.6L, k));
  const InvoluteFlank second = InvoluteFlankOf(ShiftedState(24, 0.36L, k));
  EXPECT_NEAR(ActiveProfileInPair(first, second).startRoll, 1.3564662009488752L, 1e-15L);
}

}  // namespace
