// The profile rating checked against independent constructions: the line
// of action drawn with plain vectors, the figures worked by hand for a bent
// line, and the figures of the real tool against a brute-force evaluation of
// their definitions at many points.
#include "calc/profile_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/calc_error.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/pitch_scaling.h"
#include "calc/tool_placement.h"
#include "calc/undercut_guard.h"
#include "tests/support/formed_gear.h"

namespace {

CutRegion FormToolCut(const CalcState& state, const InvoluteFlank& flank) {
  return ToolCut(ToolGeometryInModuleUnits(state), flank);
}

struct Point {
  long double x, y;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(long double s, Point a) { return {s * a.x, s * a.y}; }
long double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
long double Length(Point a) { return hypotl(a.x, a.y); }

// The foot of the perpendicular from `centre` onto the line through `on`
// along the unit vector `along`: where the line touches that gear's base circle.
Point Foot(Point centre, Point on, Point along) { return on + Dot(centre - on, along) * along; }

// A gear meshing with a rack: the pitch line touches the pitch circle at P,
// the line of action runs through P at the pressure angle, and the rack's
// tip line lies 1 module inside the pitch line. The SAP is where the two
// lines cross; its roll length is its distance from the base circle's
// tangent point.
TEST(ActiveProfile, AgainstTheRackTheSapIsWhereTheLineOfActionMeetsTheRacksTipLine) {
  for (long double degrees : {14.5L, 20.0L, 25.0L}) {
    for (long double teeth : {5.0L, 12.0L, 18.0L, 30.0L, 100.0L, 1000.0L}) {
      const InvoluteFlank flank = InvoluteFlankOf(FormedGear(degrees, teeth));
      const long double alpha = flank.pressureAngle;
      const Point centre{0, 0};
      const Point pitchPoint{0, flank.pitchRadius};
      const Point along{-cosl(alpha), -sinl(alpha)};  // down from the pitch point, toward the base circle
      const long double tipLineY = flank.pitchRadius - 1;
      const Point sap = pitchPoint + ((tipLineY - pitchPoint.y) / along.y) * along;
      const Point tangent = Foot(centre, pitchPoint, along);
      ASSERT_NEAR(static_cast<double>(Length(tangent - centre)), static_cast<double>(flank.baseRadius), 1e-12);

      const ActiveProfile active = ActiveProfileAgainstRack(flank);
      const long double tolerance = 1e-15L * flank.tipRadius;
      EXPECT_NEAR(static_cast<double>(active.startRoll), static_cast<double>(Length(sap - tangent)),
                  static_cast<double>(tolerance))
          << teeth << " teeth at " << static_cast<double>(degrees);
      EXPECT_NEAR(static_cast<double>(RadiusAtRoll(flank, active.startRoll)), static_cast<double>(Length(sap)),
                  static_cast<double>(tolerance));
      EXPECT_NEAR(static_cast<double>(active.pitchRoll), static_cast<double>(Length(pitchPoint - tangent)),
                  static_cast<double>(tolerance));
      const long double tipRoll = sqrtl(flank.tipRadius * flank.tipRadius - flank.baseRadius * flank.baseRadius);
      EXPECT_NEAR(static_cast<double>(active.tipRoll), static_cast<double>(tipRoll), static_cast<double>(tolerance));
      EXPECT_NEAR(static_cast<double>(active.evaluationEndRoll),
                  static_cast<double>(active.startRoll + 0.92L * (tipRoll - active.startRoll)),
                  static_cast<double>(tolerance));
      // The rack's tip never reaches below the tool's root circle.
      EXPECT_GT(RadiusAtRoll(flank, active.startRoll), flank.rootRadius);
    }
  }
}

// Two gears: centres a apart, the line of action through the pitch point
// touches both base circles, and each gear's SAP is where the other gear's
// tip circle crosses it. The path of contact between the SAPs and the tips
// is the same length seen from either gear: the contact ratio times the
// base pitch.
TEST(ActiveProfile, InAPairTheMatesTipCircleCutsTheLineOfAction) {
  struct Pair {
    long double degrees, teeth, mateTeeth;
  };
  for (const Pair& pair : {Pair{20, 12, 40}, Pair{20, 30, 30}, Pair{14.5L, 40, 100}, Pair{25, 18, 1000}}) {
    const CalcState first = FormedGear(pair.degrees, pair.teeth);
    const CalcState second = FormedGear(first.pressureAngleRadians / kPiOver180, pair.mateTeeth);
    ASSERT_EQ(first.pressureAngleRadians,
              second.pressureAngleRadians);  // both free of undercut at the first gear's angle
    const InvoluteFlank one = InvoluteFlankOf(first);
    const InvoluteFlank two = InvoluteFlankOf(second);
    const long double alpha = one.pressureAngle;
    const Point centreOne{0, 0};
    const Point centreTwo{0, one.pitchRadius + two.pitchRadius};
    const Point pitchPoint{0, one.pitchRadius};
    const Point along{-cosl(alpha), -sinl(alpha)};
    // Points of the line within the mate's tip circle: |P + t u - O2| = ra2,
    // the root toward gear one's base tangent.
    const Point fromTwo = pitchPoint - centreTwo;
    const long double b = Dot(fromTwo, along);
    const long double c = Dot(fromTwo, fromTwo) - two.tipRadius * two.tipRadius;
    const long double t = -b + sqrtl(b * b - c);
    const Point sapOne = pitchPoint + t * along;
    const Point tangentOne = Foot(centreOne, pitchPoint, along);

    const ActiveProfile active = ActiveProfileInPair(one, two);
    const long double tolerance = 1e-14L * (one.tipRadius + two.tipRadius);
    EXPECT_NEAR(static_cast<double>(active.startRoll), static_cast<double>(Length(sapOne - tangentOne)),
                static_cast<double>(tolerance))
        << pair.teeth << " with " << pair.mateTeeth;
    // The mate's tip reaches less far than the rack's.
    EXPECT_GE(active.startRoll, ActiveProfileAgainstRack(one).startRoll);

    const ActiveProfile mateActive = ActiveProfileInPair(two, one);
    const long double path =
        ContactRatio(pair.teeth, pair.mateTeeth, pair.teeth + pair.mateTeeth, alpha) * kPi * cosl(alpha);
    EXPECT_NEAR(static_cast<double>(active.tipRoll - active.startRoll), static_cast<double>(path),
                static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(mateActive.tipRoll - mateActive.startRoll), static_cast<double>(path),
                static_cast<double>(tolerance));

    const ProfileRating rating = RateFormToolProfile(first, pair.mateTeeth);
    EXPECT_EQ(rating.active.startRoll, active.startRoll);
  }
}

// d(u) = |u - 1| on [0, 3], its corner between grid points. By hand:
// F = 2 - 0; the integrals of d and u d are 5/2 and 29/6, so the line is
// 1/9 + 13/27 u and rises 13/9; the curve less the line is 8/9 at u = 0,
// -16/27 at the corner and 4/9 at u = 3, so f_f = 40/27.
TEST(ProfileFigures, ABentLineWorkedByHand) {
  for (long double start : {0.0L, 7.25L}) {
    const DeviationCurve bent = [start](long double roll) { return fabsl(roll - start - 1); };
    const ProfileFigures figures = FiguresOf(bent, start, start + 3);
    EXPECT_NEAR(static_cast<double>(figures.total), 2.0, 1e-11);
    EXPECT_NEAR(static_cast<double>(figures.lineAtStart), 1.0 / 9, 1e-12);
    EXPECT_NEAR(static_cast<double>(figures.lineGradient), 13.0 / 27, 1e-12);
    EXPECT_NEAR(static_cast<double>(figures.slope), 13.0 / 9, 1e-12);
    EXPECT_NEAR(static_cast<double>(figures.form), 40.0 / 27, 1e-12);
  }
  // Falling the other way the slope keeps its sign.
  const ProfileFigures falling = FiguresOf([](long double roll) { return 0.5L - 0.25L * roll; }, 2, 6);
  EXPECT_NEAR(static_cast<double>(falling.slope), -1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(falling.total), 1.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(falling.form), 0.0, 1e-15);
  EXPECT_THROW(FiguresOf([](long double) { return 0.0L; }, 1, 1), std::invalid_argument);
}

// The same definitions evaluated the plain way: the deviation at many evenly
// spaced roll lengths, largest minus smallest, and the least-squares line
// with trapezoid weights (the continuous fit in the limit).
ProfileFigures BruteForceFigures(const DeviationCurve& curve, long double start, long double end, int intervals) {
  std::vector<long double> u(intervals + 1);
  std::vector<long double> d(intervals + 1);
  long double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
  for (int i = 0; i <= intervals; ++i) {
    u[i] = (end - start) * i / intervals;
    d[i] = curve(start + u[i]);
    const long double w = i == 0 || i == intervals ? 0.5L : 1;
    s0 += w;
    s1 += w * u[i];
    s2 += w * u[i] * u[i];
    t0 += w * d[i];
    t1 += w * u[i] * d[i];
  }
  ProfileFigures figures;
  figures.lineGradient = (s0 * t1 - s1 * t0) / (s0 * s2 - s1 * s1);
  figures.lineAtStart = (t0 - figures.lineGradient * s1) / s0;
  figures.slope = figures.lineGradient * (end - start);
  figures.total = *std::max_element(d.begin(), d.end()) - *std::min_element(d.begin(), d.end());
  long double high = -INFINITY, low = INFINITY;
  for (int i = 0; i <= intervals; ++i) {
    const long double off = d[i] - (figures.lineAtStart + figures.lineGradient * u[i]);
    high = std::max(high, off);
    low = std::min(low, off);
  }
  figures.form = high - low;
  return figures;
}

// Printed to 0.1 um at module 70 a figure needs 1.4e-6 module; the two ways
// agree far inside that. 5 and 6 teeth rise to the tip circle, 12 teeth are
// raised to 24.09 degrees, 100 teeth at 14.5 degrees have the root corner
// below their SAP.
TEST(ProfileRating, FiguresAgreeWithABruteForceEvaluation) {
  struct Case {
    long double degrees, teeth;
  };
  for (const Case& gear : {Case{20, 5}, Case{20, 6}, Case{20, 12}, Case{20, 30}, Case{14.5L, 100}, Case{25, 1000}}) {
    const CalcState state = FormedGear(gear.degrees, gear.teeth);
    const ProfileRating rating = RateFormToolProfile(state);
    const InvoluteFlank& flank = rating.flank;
    const CutRegion cut = FormToolCut(state, flank);
    const DeviationCurve curve = [&](long double roll) {
      return SurfaceDeviationAt(flank, cut, RadiusAtRoll(flank, roll));
    };
    const ProfileFigures brute =
        BruteForceFigures(curve, rating.active.startRoll, rating.active.evaluationEndRoll, 12000);
    const double tolerance = 5e-9;
    EXPECT_NEAR(static_cast<double>(rating.figures.total), static_cast<double>(brute.total), tolerance) << gear.teeth;
    EXPECT_NEAR(static_cast<double>(rating.figures.slope), static_cast<double>(brute.slope), tolerance) << gear.teeth;
    EXPECT_NEAR(static_cast<double>(rating.figures.form), static_cast<double>(brute.form), tolerance) << gear.teeth;
    // Sampling can only miss a peak, never invent one.
    EXPECT_GE(rating.figures.total, brute.total - 1e-15L) << gear.teeth;
  }
}

// The fault the rating mends: at 14.5 degrees and 100 teeth the old check's
// largest deviation, -0.0217 module, came from the root corner, where the
// involute's normal runs almost along the tool's flat tip; along the working
// flank above it the largest is -0.0099. The rack's tip reaches no lower
// than r = 49.15, so the rating starts there. Reshaping the corner (taking
// away a slab along the root) moves the old figure but not one bit of the
// rating.
TEST(ProfileRating, TheRootCornerDecidesNoFigure) {
  struct Case {
    long double degrees, teeth, cornerFigure, workingFlankFigure;
  };
  const Case cases[] = {
      {14.5L, 100, -0.0217L, -0.0099L}, {20, 100, -0.0051L, -0.0036L}, {14.5L, 1000, -0.0009L, -0.0004L}};
  for (const Case& gear : cases) {
    const CalcState state = FormedGear(gear.degrees, gear.teeth);
    const ProfileCheck old = CheckFormToolProfile(state);
    ASSERT_NEAR(static_cast<double>(old.largestDeviation), static_cast<double>(gear.cornerFigure), 5e-5);
    ASSERT_EQ(old.radiusOfLargest, old.flank.rootRadius);  // the corner it came from

    const InvoluteFlank& flank = old.flank;
    const CutRegion tool = FormToolCut(state, flank);
    const CutRegion reshaped = [&](Vec2 p) {
      return tool(p) || (p.x >= flank.rootRadius && p.x < flank.rootRadius + 0.1L && fabsl(p.y) < 1.5L);
    };
    EXPECT_GT(fabsl(CheckProfile(flank, reshaped).largestDeviation - old.largestDeviation), 0.0002L);

    const ActiveProfile active = ActiveProfileAgainstRack(flank);
    EXPECT_GT(RadiusAtRoll(flank, active.startRoll), flank.rootRadius + 0.25L);
    const ProfileRating rating = RateProfile(flank, active, tool);
    const ProfileRating withoutCorner = RateProfile(flank, active, reshaped);
    EXPECT_EQ(rating.figures.total, withoutCorner.figures.total) << gear.teeth;
    EXPECT_EQ(rating.figures.form, withoutCorner.figures.form) << gear.teeth;
    EXPECT_EQ(rating.figures.slope, withoutCorner.figures.slope) << gear.teeth;
    for (const RollDeviation& point : rating.curve) {
      EXPECT_LT(fabsl(point.deviation), fabsl(gear.workingFlankFigure) + 0.00005L) << static_cast<double>(point.roll);
    }
  }
}

// Cut by the true involute turned by a small angle, both flanks of the space
// move rb * angle along their normals, which is rp * angle along the pitch
// circle: the tooth thins by 2 rp * angle. A parallel flank has no form or
// slope deviation.
TEST(ProfileRating, ThicknessChangeOfAParallelFlank) {
  for (long double teeth : {12.0L, 200.0L}) {
    const InvoluteFlank flank = InvoluteFlankOf(FormedGear(20, teeth));
    for (long double turn : {2e-5L / teeth, -2e-5L / teeth}) {
      const CutRegion turned = [flank, turn](Vec2 p) {
        long double radius = hypotl(p.x, p.y);
        if (radius < flank.baseRadius) radius = flank.baseRadius;
        return fabsl(atan2l(p.y, p.x)) <= HalfSpaceAngle(flank, radius) + turn;
      };
      const ProfileRating rating = RateProfile(flank, ActiveProfileAgainstRack(flank), turned);
      const long double offset = flank.baseRadius * turn;
      EXPECT_NEAR(static_cast<double>(rating.pitchDeviation / offset), 1.0, 1e-9) << teeth;
      EXPECT_NEAR(static_cast<double>(rating.thicknessChange / (-2 * flank.pitchRadius * turn)), 1.0, 1e-9) << teeth;
      EXPECT_LT(rating.figures.total, 1e-9L * fabsl(offset)) << teeth;
      EXPECT_LT(rating.figures.form, 1e-9L * fabsl(offset)) << teeth;
      EXPECT_LT(fabsl(rating.figures.slope), 1e-9L * fabsl(offset)) << teeth;
    }
  }
}

// The distance along the normal found by walking it in small steps: the
// material is the blank within its tip circle less what the cutter takes.
long double WalkedDeviation(const InvoluteFlank& flank, const CutRegion& cut, long double radius) {
  const Vec2 p = InvolutePoint(flank, radius);
  const Vec2 n = InvoluteNormal(flank, radius);
  auto material = [&](long double s) {
    const Vec2 q{p.x + s * n.x, p.y + s * n.y};
    return hypotl(q.x, q.y) <= flank.tipRadius && !cut(q);
  };
  const long double step = 1e-5L;
  if (material(0)) {
    long double s = 0;
    while (material(s + step)) s += step;
    return -(s + step / 2);
  }
  long double s = 0;
  while (!material(-(s + step))) s += step;
  return s + step / 2;
}

// Five teeth (raised to 39.23 degrees from any lower angle) are the fewest
// a two-button tool cuts; near their tip the space is wider than the
// cutter, whose side face runs nearly along the involute's normal there.
// The deviation still follows the walked one, up to the tip circle.
TEST(ProfileRating, FiveTeethAtEveryAngleAndPitch) {
  struct Pitch {
    PitchKind kind;
    long double value;
  };
  const Pitch pitches[] = {{ModuleMetric, 6}, {DpInch, 8}, {DpMetric, 32}, {ModuleInch, 2.5L}};
  const ProfileRating reference = RateFormToolProfile(FormedGear(20, 5));
  for (long double degrees : {5.0L, 14.5L, 25.0L, 39.0L}) {
    const ProfileRating atThisAngle = RateFormToolProfile(FormedGear(degrees, 5));
    // Every angle below 39.23 degrees is raised to within one step of it.
    EXPECT_NEAR(static_cast<double>(atThisAngle.figures.total), static_cast<double>(reference.figures.total), 1e-5);
    for (const Pitch& pitch : pitches) {
      // In module units the pitch changes nothing.
      const ProfileRating rating = RateFormToolProfile(FormedGear(degrees, 5, pitch.kind, pitch.value));
      EXPECT_EQ(rating.figures.total, atThisAngle.figures.total) << static_cast<double>(degrees);
      EXPECT_EQ(rating.figures.slope, atThisAngle.figures.slope) << static_cast<double>(degrees);
      EXPECT_EQ(rating.figures.form, atThisAngle.figures.form) << static_cast<double>(degrees);
    }
  }
  EXPECT_GT(reference.figures.total, 0.05L);
  EXPECT_LT(reference.figures.total, 0.1L);
  EXPECT_TRUE(std::isfinite(static_cast<double>(reference.thicknessChange)));

  for (long double degrees : {20.0L, 40.0L}) {
    const CalcState state = FormedGear(degrees, 5);
    const InvoluteFlank flank = InvoluteFlankOf(state);
    const CutRegion cut = FormToolCut(state, flank);
    for (int i = 0; i <= 40; ++i) {
      const long double radius = flank.baseRadius + (flank.tipRadius - flank.baseRadius) * i / 40;
      EXPECT_NEAR(static_cast<double>(SurfaceDeviationAt(flank, cut, radius)),
                  static_cast<double>(WalkedDeviation(flank, cut, radius)), 1e-5)
          << static_cast<double>(degrees) << " degrees, r " << static_cast<double>(radius);
    }
  }
}

// Five and six teeth: the classic button's centre lies inside the
// cutter's side face, so the button's circle rises above the form depth and
// bounds the steel up to its top. The rating is that of the steel built here
// on its own, within the side faces and outside both buttons; for five
// teeth its side face cuts the flank toward the tip, where a cutter taken
// full width above the form depth would rate 0.0667 module.
TEST(ProfileRating, ButtonCentredInsideTheCutterRatesTheCuttersSteel) {
  for (long double teeth : {5.0L, 6.0L}) {
    const CalcState state = FormedGear(20, teeth);
    const InvoluteFlank flank = InvoluteFlankOf(state);
    const ActiveProfile active = ActiveProfileAgainstRack(flank);
    const long double radius = state.buttonDiameterModules / 2, centre = state.buttonCentresModules / 2,
                      halfThickness = 2;
    ASSERT_LT(centre, halfThickness);
    const long double centreHeight =
        state.toolDepthModules - sqrtl(radius * radius - (halfThickness - centre) * (halfThickness - centre));
    // At or below the tip, the steel stands on itself: a plunge sweeps no more.
    ASSERT_LE(centreHeight, 0);
    const CutRegion steel = [&](Vec2 p) {
      const long double height = p.x - flank.rootRadius, across = fabsl(p.y);
      if (height < 0 || across > halfThickness) return false;
      return hypotl(across - centre, height - centreHeight) > radius;
    };
    const ProfileRating rating = RateFormToolProfile(state);
    const ProfileRating ofSteel = RateProfile(flank, active, steel);
    EXPECT_NEAR(rating.figures.total, ofSteel.figures.total, 1e-9L) << static_cast<double>(teeth);
    EXPECT_NEAR(rating.figures.form, ofSteel.figures.form, 1e-9L) << static_cast<double>(teeth);
    EXPECT_NEAR(rating.figures.slope, ofSteel.figures.slope, 1e-9L) << static_cast<double>(teeth);
    // The curve drawn is the steel's, walked, over the flank's outer third.
    for (std::size_t i = 0; i < rating.curve.size(); i += 8) {
      const RollDeviation& point = rating.curve[i];
      if (point.roll < active.pitchRoll + (active.tipRoll - active.pitchRoll) / 3) continue;
      EXPECT_NEAR(static_cast<double>(point.deviation),
                  static_cast<double>(WalkedDeviation(flank, steel, RadiusAtRoll(flank, point.roll))), 1e-5)
          << static_cast<double>(teeth) << " teeth, roll " << static_cast<double>(point.roll);
    }
  }
  EXPECT_NEAR(static_cast<double>(RateFormToolProfile(FormedGear(20, 5)).figures.total), 0.05448, 0.00001);
}

// Every tooth count the window calculates either has no tool (the buttons
// leave no tip between them) or gets a deviation at every point of its
// flank and a rating.
TEST(ProfileRating, EveryToothCountGetsARatingOrHasNoTool) {
  for (long double degrees : {14.5L, 20.0L, 25.0L, 40.0L}) {
    for (int teeth = 3; teeth <= 2000; ++teeth) {
      const CalcState state = FormedGear(degrees, teeth);
      try {
        ToolGeometryInModuleUnits(state);
      } catch (const std::domain_error&) {
        continue;
      }
      const InvoluteFlank flank = InvoluteFlankOf(state);
      const CutRegion cut = FormToolCut(state, flank);
      const ActiveProfile active = ActiveProfileAgainstRack(flank);
      ASSERT_LT(active.startRoll, active.evaluationEndRoll);
      for (int i = 0; i <= 8; ++i) {
        const long double radius = flank.startRadius + (flank.tipRadius - flank.startRadius) * i / 8;
        EXPECT_NO_THROW(DeviationAt(flank, cut, radius)) << teeth << " teeth at " << static_cast<double>(degrees);
        EXPECT_NO_THROW(SurfaceDeviationAt(flank, cut, radius))
            << teeth << " teeth at " << static_cast<double>(degrees);
      }
      if (teeth <= 12 || teeth % 500 == 0) {
        EXPECT_NO_THROW(RateFormToolProfile(state)) << teeth << " teeth at " << static_cast<double>(degrees);
      }
    }
  }
}

}  // namespace
