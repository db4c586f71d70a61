#include "calc/involute_profile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/golden_section.h"
#include "calc/profile_shift.h"

long double Involute(long double x) { return CheckedSub(CheckedDiv(CheckedSin(x), CheckedCos(x)), x); }

long double InvoluteAngle(long double value) {
  // The involute rises steadily from 0 towards a quarter turn, so halving
  // the bracket always converges, to the last bit.
  long double low = 0, high = kPiOver2;
  for (int step = 0; step < 200 && high - low > 0; ++step) {
    const long double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    if (Involute(middle) < value) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low + (high - low) / 2;
}

InvoluteFlank InvoluteFlankOf(const CalcState& state) {
  InvoluteFlank flank;
  flank.teeth = state.teeth;
  flank.pressureAngle = state.pressureAngleRadians;
  flank.pitchRadius = CheckedDiv(state.teeth, 2.0L);
  flank.baseRadius = CheckedMul(flank.pitchRadius, CheckedCos(state.pressureAngleRadians));
  flank.tipRadius = CheckedAdd(flank.pitchRadius, 1.0L);
  flank.rootRadius = CheckedSub(flank.pitchRadius, 1.25L);
  if (state.shiftModules != 0 || state.tipShorteningModules != 0) {
    flank.shift = state.shiftModules;
    flank.tipShortening = state.tipShorteningModules;
    flank.tipRadius = CheckedAdd(flank.tipRadius, CheckedSub(state.shiftModules, state.tipShorteningModules));
    flank.rootRadius = CheckedAdd(flank.rootRadius, state.shiftModules);
  }
  flank.startRadius = flank.baseRadius > flank.rootRadius ? flank.baseRadius : flank.rootRadius;
  return flank;
}

namespace {

// Pressure angle of the involute at `radius`, arccos(rb/r) as the arctangent
// of sqrt(r^2 - rb^2) over rb: exact at the base circle, where arccos is not.
long double RollPressureAngle(const InvoluteFlank& flank, long double radius) {
  return atan2l(RollLength(flank, radius), flank.baseRadius);
}

}  // namespace

long double HalfSpaceAngle(const InvoluteFlank& flank, long double radius) {
  long double halfPitchAngle = CheckedDiv(kPiOver2, flank.teeth);
  if (flank.shift != 0) {
    // The shifted space is narrower on the pitch circle by 2x tan(alpha).
    halfPitchAngle = CheckedDiv(PitchSpaceWidth(flank.shift, flank.pressureAngle), flank.teeth);
  }
  return CheckedAdd(CheckedSub(halfPitchAngle, Involute(flank.pressureAngle)),
                    Involute(RollPressureAngle(flank, radius)));
}

long double ToothThicknessAt(const InvoluteFlank& flank, long double radius) {
  // The tooth spans the pitch angle less the space.
  const long double halfTooth = CheckedSub(CheckedDiv(kPi, flank.teeth), HalfSpaceAngle(flank, radius));
  return CheckedMul(2 * radius, halfTooth);
}

long double PointedRadius(const InvoluteFlank& flank, long double thicknessChange) {
  // The change turns each flank by the same angle, so it thickens the tooth
  // in proportion to the radius. The thickness falls steadily above the base
  // circle: bisect between it and a radius where the tooth has crossed.
  const long double turn = CheckedDiv(thicknessChange, flank.pitchRadius);
  auto thickness = [&](long double radius) { return ToothThicknessAt(flank, radius) + radius * turn; };
  long double low = flank.baseRadius;
  long double high = CheckedMul(flank.baseRadius, 2.0L);
  for (int i = 0; i < 64 && thickness(high) > 0; ++i) high = CheckedMul(high, 2.0L);
  for (int i = 0; i < 200; ++i) {
    const long double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    (thickness(middle) > 0 ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

Vec2 InvolutePoint(const InvoluteFlank& flank, long double radius) {
  const long double angle = HalfSpaceAngle(flank, radius);
  return Vec2{radius * cosl(angle), radius * sinl(angle)};
}

Vec2 InvoluteNormal(const InvoluteFlank& flank, long double radius) {
  // The normal touches the base circle: it leans out of the radial direction
  // by the roll pressure angle, towards the space.
  const long double angle = HalfSpaceAngle(flank, radius);
  const long double roll = RollPressureAngle(flank, radius);
  const long double outward = sinl(roll);
  const long double across = cosl(roll);
  return Vec2{outward * cosl(angle) + across * sinl(angle), outward * sinl(angle) - across * cosl(angle)};
}

CutRegion ToolCut(const FormToolGeometry& tool, const InvoluteFlank& flank) {
  // A button centred inside the side face rises above the form depth: its
  // circle, not the full cutter, bounds the steel up to its top there.
  const bool buttonTopAboveDepth = tool.buttonCentreX < tool.halfThickness;
  return [tool, root = flank.rootRadius, buttonTopAboveDepth](Vec2 p) {
    const long double height = p.x - root;
    if (height < 0) return false;
    // Plunged, the tip sweeps through all above it: a button centred above
    // the tip narrows the steel there, not the cut.
    const long double across = fabsl(p.y);
    if (across > ProfileHalfWidth(tool, height) && across > tool.tipHalfWidth) return false;
    if (!buttonTopAboveDepth || height < tool.formDepth) return true;
    const long double dx = across - tool.buttonCentreX;
    const long double dy = height - tool.buttonCentreY;
    return dx * dx + dy * dy > tool.buttonRadius * tool.buttonRadius;
  };
}

long double ShiftThickening(const InvoluteFlank& flank) {
  if (flank.shift == 0) return 0;
  return CheckedSub(PitchToothThickness(flank.shift, flank.pressureAngle), kPiOver2);
}

long double PitchThicknessChange(const InvoluteFlank& flank, const CutRegion& cut) {
  const long double radius = flank.pitchRadius;
  const long double halfPitchAngle = CheckedDiv(kPiOver2, flank.teeth);
  // The true space's half angle on the pitch circle: narrower when shifted.
  const long double halfSpaceAngle =
      flank.shift == 0 ? halfPitchAngle : CheckedDiv(PitchSpaceWidth(flank.shift, flank.pressureAngle), flank.teeth);
  // Points of the circle by their distance across the centre line: a root
  // is cheaper than a sine and a cosine, and the search makes many.
  auto cutAt = [&](long double across) { return cut(Vec2{sqrtl(radius * radius - across * across), across}); };
  // The tooth's own centre line is a pitch angle's half from the space's,
  // at most 60 degrees (3 teeth): across grows all the way to it.
  const long double toothCentre = CheckedMul(radius, CheckedSin(2 * halfPitchAngle));
  long double edge = 0;
  if (cutAt(0)) {
    // Out from the centre line in steps, so that the first edge is found
    // and not one beyond a slot, then halved down to the last bit.
    constexpr int kSteps = 64;
    long double inside = 0, outside = toothCentre;
    bool found = false;
    for (int i = 1; i <= kSteps; ++i) {
      const long double across = toothCentre * i / kSteps;
      if (!cutAt(across)) {
        outside = across;
        found = true;
        break;
      }
      inside = across;
    }
    // The whole tooth is taken: its thickness, pi/2 and what a shift adds.
    if (!found) return CheckedSub(CheckedMul(-2 * radius, halfPitchAngle), ShiftThickening(flank));
    for (int i = 0; i < 200; ++i) {
      const long double middle = inside + (outside - inside) / 2;
      if (middle <= inside || middle >= outside) break;
      (cutAt(middle) ? inside : outside) = middle;
    }
    edge = CheckedArcSin(CheckedDiv(inside + (outside - inside) / 2, radius));
  }
  // The true space spans its half angle each side of its centre line.
  return CheckedMul(2 * radius, CheckedSub(halfSpaceAngle, edge));
}

long double RollLength(const InvoluteFlank& flank, long double radius) {
  // A radius a rounding step below the base circle (from RadiusAtRoll(0)) is on it.
  const long double square = CheckedSub(CheckedMul(radius, radius), CheckedMul(flank.baseRadius, flank.baseRadius));
  return square > 0 ? CheckedSqrt(square) : 0;
}

long double RadiusAtRoll(const InvoluteFlank& flank, long double roll) {
  return CheckedSqrt(CheckedAdd(CheckedMul(roll, roll), CheckedMul(flank.baseRadius, flank.baseRadius)));
}

namespace {

// Distance along the normal from the involute point to where its side of
// the cutter's edge ends. Standing material the normal carries out of the
// blank before the edge ends at the tip circle when `endsAtTip`; the normal
// is the line of action, so that lies the rest of the roll length away.
long double NormalDeviation(const InvoluteFlank& flank, const CutRegion& cut, long double radius, bool endsAtTip) {
  const Vec2 point = InvolutePoint(flank, radius);
  const Vec2 normal = InvoluteNormal(flank, radius);
  // s > 0 walks into the tooth. A removed involute point has the cutter's
  // edge inside the tooth; a standing one has it out in the space.
  auto at = [&](long double s) { return Vec2{point.x - s * normal.x, point.y - s * normal.y}; };
  const bool removedHere = cut(point);
  const long double direction = removedHere ? 1 : -1;
  const long double toTip = std::max(0.0L, RollLength(flank, flank.tipRadius) - RollLength(flank, radius));
  const long double reach = removedHere || !endsAtTip ? 2 * flank.tipRadius : toTip;
  if (!(reach > 0)) return 0;  // standing on the tip circle itself
  long double inside = 0;      // last distance on the starting side
  long double outside = 0;
  bool found = false;
  for (long double step = 1e-12L; step <= reach; step *= 2) {
    if (cut(at(direction * step)) != removedHere) {
      outside = step;
      found = true;
      break;
    }
    inside = step;
  }
  if (!found && cut(at(direction * reach)) != removedHere) {
    outside = reach;
    found = true;
  }
  if (!found) {
    // Where the cutter is thinner than the space (few teeth, near the tip)
    // the normal of a standing point may never meet its edge: the material
    // then ends at the blank's outside.
    if (!removedHere) return -toTip;
    throw std::domain_error("the cutter's edge does not cross the involute's normal");
  }
  for (int i = 0; i < 200; ++i) {
    const long double middle = inside + (outside - inside) / 2;
    if (middle <= inside || middle >= outside) break;
    if (cut(at(direction * middle)) == removedHere) {
      inside = middle;
    } else {
      outside = middle;
    }
  }
  return direction * (inside + (outside - inside) / 2);
}

}  // namespace

long double DeviationAt(const InvoluteFlank& flank, const CutRegion& cut, long double radius) {
  return NormalDeviation(flank, cut, radius, false);
}

long double SurfaceDeviationAt(const InvoluteFlank& flank, const CutRegion& cut, long double radius) {
  return NormalDeviation(flank, cut, radius, true);
}

ProfileCheck CheckProfile(const InvoluteFlank& flank, const CutRegion& cut, int samples) {
  if (samples < 2) throw std::invalid_argument("a profile check needs at least 2 samples");
  ProfileCheck check;
  check.flank = flank;
  const long double span = flank.tipRadius - flank.startRadius;
  std::size_t largest = 0;
  for (int i = 0; i < samples; ++i) {
    const long double radius = i + 1 == samples ? flank.tipRadius : flank.startRadius + span * i / (samples - 1);
    check.samples.push_back({radius, DeviationAt(flank, cut, radius)});
    if (fabsl(check.samples.back().deviation) > fabsl(check.samples[largest].deviation))
      largest = check.samples.size() - 1;
  }
  check.largestDeviation = check.samples[largest].deviation;
  check.radiusOfLargest = check.samples[largest].radius;

  // The largest size between the neighbours; a peak at either end of the
  // flank stays the sampled end.
  const long double low = check.samples[largest == 0 ? 0 : largest - 1].radius;
  const long double high = check.samples[largest + 1 == check.samples.size() ? largest : largest + 1].radius;
  const Peak peak = GoldenSectionPeak([&](long double r) { return fabsl(DeviationAt(flank, cut, r)); }, low, high,
                                      1e-15L * flank.tipRadius, 80);
  if (peak.value > fabsl(check.largestDeviation)) {
    check.largestDeviation = DeviationAt(flank, cut, peak.at);
    check.radiusOfLargest = peak.at;
  }
  check.pitchDeviation = DeviationAt(flank, cut, flank.pitchRadius);
  return check;
}

ProfileCheck CheckFormToolProfile(const CalcState& state, int samples) {
  const InvoluteFlank flank = InvoluteFlankOf(state);
  return CheckProfile(flank, ToolCut(ToolGeometryInModuleUnits(state), flank), samples);
}
