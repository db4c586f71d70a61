#include "calc/involute_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"
#include "tests/calc/expect_digits.h"
#include "tests/support/formed_gear.h"

namespace {

// The true space itself as a cutter: a point is removed when it lies within
// the space's half angle at its radius (within the base circle, within the
// angle at the base circle).
CutRegion InvoluteSpace(const InvoluteFlank& flank, long double widening = 0) {
  return [flank, widening](Vec2 p) {
    long double radius = hypotl(p.x, p.y);
    if (radius < flank.baseRadius) radius = flank.baseRadius;
    return fabsl(atan2l(p.y, p.x)) <= HalfSpaceAngle(flank, radius) + widening;
  };
}

const long double kAngles[] = {14.5L, 20, 25};
const long double kTeeth[] = {6, 12, 18, 30, 100, 1000};

// The flank's polar angle is the textbook half space angle, written here
// with the library's arccos and tan, and its points lie at their radius.
TEST(InvoluteFlank, PointsFollowTheSpaceWidthFormula) {
  for (long double degrees : kAngles) {
    for (long double teeth : kTeeth) {
      const CalcState state = FormedGear(degrees, teeth);
      const InvoluteFlank flank = InvoluteFlankOf(state);
      const long double alpha = state.pressureAngleRadians;
      for (int i = 0; i <= 50; ++i) {
        const long double r = flank.baseRadius + (flank.tipRadius - flank.baseRadius) * i / 50;
        const long double phi = acosl(flank.baseRadius / r);
        const long double expected = kPi / (2 * teeth) - (tanl(alpha) - alpha) + (tanl(phi) - phi);
        const Vec2 p = InvolutePoint(flank, r);
        EXPECT_NEAR(static_cast<double>(atan2l(p.y, p.x)), static_cast<double>(expected), 1e-12)
            << teeth << " teeth at " << static_cast<double>(degrees) << ", r " << static_cast<double>(r);
        EXPECT_NEAR(static_cast<double>(hypotl(p.x, p.y) / r), 1.0, 1e-15);
      }
    }
  }
}

// The normal is square to the curve (checked by a small chord) and its line
// touches the base circle, as an involute's normal must.
TEST(InvoluteFlank, NormalIsSquareToTheCurveAndTangentToTheBaseCircle) {
  for (long double teeth : kTeeth) {
    const InvoluteFlank flank = InvoluteFlankOf(FormedGear(20, teeth));
    for (int i = 1; i < 20; ++i) {
      const long double r = flank.baseRadius + (flank.tipRadius - flank.baseRadius) * i / 20;
      const long double h = 1e-7L * r;
      const Vec2 a = InvolutePoint(flank, r - h);
      const Vec2 b = InvolutePoint(flank, r + h);
      const Vec2 n = InvoluteNormal(flank, r);
      const long double chord = hypotl(b.x - a.x, b.y - a.y);
      EXPECT_NEAR(static_cast<double>(((b.x - a.x) * n.x + (b.y - a.y) * n.y) / chord), 0.0, 1e-7) << teeth;
      const Vec2 p = InvolutePoint(flank, r);
      const long double reach = fabsl(p.x * n.y - p.y * n.x);  // distance from the centre to the normal line
      EXPECT_NEAR(static_cast<double>(reach / flank.baseRadius), 1.0, 1e-14) << teeth;
      // Out of the tooth: the normal turns towards the centre line (y falls).
      EXPECT_LT(n.y, 0) << teeth;
    }
  }
}

// Cut by the involute itself, the flank is exact; cut by the same involute
// turned by a small angle, it stands the base radius times that angle off
// everywhere (involutes of one base circle are parallel curves), removed
// material positive.
TEST(ProfileCheck, DeviationFromTheInvoluteItselfAndFromATurnedInvolute) {
  for (long double degrees : kAngles) {
    for (long double teeth : kTeeth) {
      const InvoluteFlank flank = InvoluteFlankOf(FormedGear(degrees, teeth));
      const ProfileCheck exact = CheckProfile(flank, InvoluteSpace(flank), 61);
      EXPECT_LT(fabsl(exact.largestDeviation), 1e-12L * flank.tipRadius) << teeth;
      EXPECT_LT(fabsl(exact.pitchDeviation), 1e-12L * flank.tipRadius) << teeth;
      const long double turn = 1e-4L / teeth;
      for (long double sign : {1.0L, -1.0L}) {
        const ProfileCheck turned = CheckProfile(flank, InvoluteSpace(flank, sign * turn), 61);
        for (const ProfileSample& sample : turned.samples) {
          EXPECT_NEAR(static_cast<double>(sample.deviation / (sign * flank.baseRadius * turn)), 1.0, 1e-6)
              << teeth << " teeth, r " << static_cast<double>(sample.radius);
        }
      }
    }
  }
}

// Measured to the cut gear's surface, standing material ends at the tip
// circle, which the normal reaches the rest of the roll length away: within
// the offset's size of the tip the turned flank lies beyond it.
TEST(ProfileCheck, SurfaceDeviationEndsAtTheTipCircle) {
  for (long double teeth : kTeeth) {
    const InvoluteFlank flank = InvoluteFlankOf(FormedGear(20, teeth));
    const long double turn = 1e-3L / teeth;
    const long double offset = flank.baseRadius * turn;
    const long double tipRoll = sqrtl(flank.tipRadius * flank.tipRadius - flank.baseRadius * flank.baseRadius);
    for (long double sign : {1.0L, -1.0L}) {
      const CutRegion turned = InvoluteSpace(flank, sign * turn);
      for (long double toTip : {0.0L, offset / 4, offset / 2, 0.99L * offset, 2 * offset, 1.0L}) {
        const long double radius = hypotl(tipRoll - toTip, flank.baseRadius);
        const long double expected = sign > 0 ? offset : -fminl(offset, toTip);
        EXPECT_NEAR(static_cast<double>(SurfaceDeviationAt(flank, turned, radius)), static_cast<double>(expected),
                    static_cast<double>(1e-6L * offset))
            << teeth << " teeth, " << static_cast<double>(toTip) << " below the tip";
        // To the cutter's edge, the offset everywhere.
        EXPECT_NEAR(static_cast<double>(DeviationAt(flank, turned, radius)), static_cast<double>(sign * offset),
                    static_cast<double>(1e-6L * offset));
      }
    }
  }
}

TEST(ProfileCheck, FlankRunsFromTheLargerOfBaseAndRootToTheTip) {
  const ProfileCheck small = CheckFormToolProfile(FormedGear(20, 30));  // base circle above the root
  EXPECT_EQ(small.samples.front().radius, small.flank.baseRadius);
  EXPECT_EQ(small.samples.back().radius, 16);
  const ProfileCheck large = CheckFormToolProfile(FormedGear(20, 100));  // root above the base circle
  EXPECT_EQ(large.samples.front().radius, 48.75L);
  EXPECT_EQ(large.samples.back().radius, 51);
}

// The two-button tool's flanks, in module units: the figures the README's
// table gave. 3 teeth have no tool (the buttons overlap); 5 and 6 teeth are
// raised to 39.23 and 35.26 degrees from every angle, 12 from 14.5 and 20 to
// 24.09. Near the tip of 5 teeth the cutter is thinner than the space and
// the normal misses its edge: the material there ends at the tip circle.
TEST(ProfileCheck, FormToolDeviationsByToothCount) {
  struct Row {
    long double degrees;
    long double teeth;
    const char* largest;
    const char* radius;
    const char* onPitchCircle;
  };
  const Row rows[] = {
      {14.5L, 5, "-0.1826", "3.3494", "-0.0919"},      {14.5L, 6, "-0.8116", "4.0000", "-0.0695"},
      {14.5L, 12, "-0.0347", "6.4386", "-0.0237"},     {14.5L, 18, "-0.0195", "9.4182", "-0.0125"},
      {14.5L, 30, "-0.0097", "15.3901", "-0.0056"},    {14.5L, 100, "-0.0217", "48.7500", "-0.0016"},
      {14.5L, 1000, "-0.0009", "498.7500", "-0.0002"}, {20, 5, "-0.1826", "3.3494", "-0.0919"},
      {20, 6, "-0.8116", "4.0000", "-0.0695"},         {20, 12, "-0.0347", "6.4386", "-0.0237"},
      {20, 18, "-0.0198", "9.4259", "-0.0128"},        {20, 30, "-0.0252", "14.0954", "-0.0074"},
      {20, 100, "-0.0051", "48.7500", "-0.0021"},      {20, 1000, "-0.0004", "501.0000", "-0.0002"},
      {25, 5, "-0.1826", "3.3494", "-0.0919"},         {25, 6, "-0.8116", "4.0000", "-0.0695"},
      {25, 12, "-0.0354", "6.4476", "-0.0244"},        {25, 18, "-0.0341", "8.1568", "-0.0157"},
      {25, 30, "-0.0318", "13.7500", "-0.0091"},       {25, 100, "-0.0041", "50.8911", "-0.0026"},
      {25, 1000, "-0.0005", "501.0000", "-0.0003"},
  };
  for (const Row& row : rows) {
    const ProfileCheck check = CheckFormToolProfile(FormedGear(row.degrees, row.teeth));
    EXPECT_TRUE(AgreesToDigits(check.largestDeviation, row.largest))
        << row.teeth << " at " << static_cast<double>(row.degrees);
    EXPECT_TRUE(AgreesToDigits(check.radiusOfLargest, row.radius))
        << row.teeth << " at " << static_cast<double>(row.degrees);
    EXPECT_TRUE(AgreesToDigits(check.pitchDeviation, row.onPitchCircle))
        << row.teeth << " at " << static_cast<double>(row.degrees);
    // The largest is the largest: no sample exceeds it.
    for (const ProfileSample& sample : check.samples) EXPECT_LE(fabsl(sample.deviation), fabsl(check.largestDeviation));
  }
}

TEST(ProfileCheck, OverlappingButtonsHaveNoToolToCheck) {
  for (long double degrees : kAngles) EXPECT_THROW(CheckFormToolProfile(FormedGear(degrees, 3)), std::domain_error);
}

}  // namespace
