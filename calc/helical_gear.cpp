#include "calc/helical_gear.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/involute_profile.h"
#include "calc/tooth_measurement.h"

namespace {

// The angles every figure starts from, refusing a helix that is no helix.
struct HelixAngles {
  long double sinBeta = 0, cosBeta = 0;
  long double transverse = 0;  // alpha_t
  long double base = 0;        // beta_b
};

void CheckModule(long double normalModule) {
  if (!(normalModule > 0) || !std::isfinite(normalModule)) {
    throw CalcError("The normal module must be a positive length");
  }
}

HelixAngles AnglesOf(long double normalPressureAngle, long double helixDegrees) {
  CheckHelix(helixDegrees);
  if (!(normalPressureAngle > 0 && normalPressureAngle < kPiOver2)) {
    throw CalcError("The pressure angle must lie between 0 and 90 degrees");
  }
  HelixAngles a;
  const long double beta = CheckedMul(helixDegrees, kPiOver180);
  a.sinBeta = CheckedSin(beta);
  a.cosBeta = CheckedCos(beta);
  const long double cosAlpha = CheckedCos(normalPressureAngle);
  const long double tanAlpha = CheckedDiv(CheckedSin(normalPressureAngle), cosAlpha);
  a.transverse = atanl(CheckedDiv(tanAlpha, a.cosBeta));
  a.base = CheckedArcSin(CheckedMul(a.sinBeta, cosAlpha));
  return a;
}

void CheckTeeth(long double teeth) {
  if (!(teeth >= 3)) throw CalcError(kTooFewTeethRefusal);
  if (!std::isfinite(teeth)) throw CalcError(kOverflowMessage);
}

int SpanTeethOf(long double teeth, const HelixAngles& a) {
  // The anvils lie in the plane tangent to the base cylinder; a point W/2
  // along it, square to the base helix, is W cos(beta_b) / 2 round the base
  // circle from the tangent line. At the pitch cylinder that roll is
  // rb tan(alpha_t), which makes z alpha' / pi + 0.5 teeth with
  // alpha' = tan(alpha_t) / cos^2(beta_b) - inv(alpha_t); for a spur gear
  // alpha' is the pressure angle itself, so the spur rounding applies as is.
  // (z / cos^3(beta) is the curvature at the pitch point only, and picks a
  // k one too many for 30 teeth at 20 degrees.)
  const long double cosBase = CheckedCos(a.base);
  const long double tanTransverse = CheckedDiv(CheckedSin(a.transverse), CheckedCos(a.transverse));
  const long double equivalentAngle =
      CheckedSub(CheckedDiv(tanTransverse, CheckedMul(cosBase, cosBase)), Involute(a.transverse));
  try {
    return SpanTeethFor(teeth, equivalentAngle);
  } catch (const std::domain_error&) {
    throw CalcError("Too many teeth or too steep a helix to measure over a span");
  }
}

}  // namespace

void CheckHelix(long double helixDegrees) {
  if (!(helixDegrees > 0 && helixDegrees < 90)) throw CalcError(kHelixAngleRefusal);
}

HelixHand OtherHand(HelixHand hand) { return hand == HelixHand::Right ? HelixHand::Left : HelixHand::Right; }

long double FormativeTeeth(long double teeth, long double helixRadians) {
  if (helixRadians == 0) return teeth;
  const long double cosBeta = CheckedCos(helixRadians);
  return CheckedDiv(teeth, CheckedMul(cosBeta, CheckedMul(cosBeta, cosBeta)));
}

long double PitchCircleCount(long double teeth, long double helixRadians) {
  if (helixRadians == 0) return teeth;
  return CheckedDiv(teeth, CheckedCos(helixRadians));
}

long double TransverseAngle(long double normalPressureAngle, long double helixRadians) {
  if (helixRadians == 0) return normalPressureAngle;
  return atanl(CheckedDiv(CheckedTan(normalPressureAngle), CheckedCos(helixRadians)));
}

// In the transverse plane the module is mn / cos(beta): a shift of x normal
// modules is x cos(beta) transverse ones, and a transverse length comes back
// to normal modules divided by cos(beta).
ShiftedMesh HelicalMeshOf(long double teeth1, long double teeth2, long double normalPressureAngle,
                          long double helixRadians, long double shiftSum) {
  if (helixRadians == 0) return MeshOf(teeth1, teeth2, normalPressureAngle, shiftSum);
  const long double cosBeta = CheckedCos(helixRadians);
  ShiftedMesh mesh =
      MeshOf(teeth1, teeth2, TransverseAngle(normalPressureAngle, helixRadians), CheckedMul(shiftSum, cosBeta));
  mesh.centreDistance = CheckedDiv(mesh.centreDistance, cosBeta);
  mesh.centreModification = CheckedDiv(mesh.centreModification, cosBeta);
  mesh.tipShortening = CheckedDiv(mesh.tipShortening, cosBeta);
  return mesh;
}

long double HelicalShiftSumForCentres(long double teeth1, long double teeth2, long double normalPressureAngle,
                                      long double helixRadians, long double centreDistance) {
  if (helixRadians == 0) return ShiftSumForCentres(teeth1, teeth2, normalPressureAngle, centreDistance);
  const long double cosBeta = CheckedCos(helixRadians);
  const long double transverseSum = ShiftSumForCentres(
      teeth1, teeth2, TransverseAngle(normalPressureAngle, helixRadians), CheckedMul(centreDistance, cosBeta));
  return CheckedDiv(transverseSum, cosBeta);
}

int HelicalSpanTeethFor(long double teeth, long double normalPressureAngleRadians, long double helixDegrees) {
  CheckTeeth(teeth);
  return SpanTeethOf(teeth, AnglesOf(normalPressureAngleRadians, helixDegrees));
}

long double HelixLead(long double pitchDiameter, long double helixRadians) {
  return CheckedDiv(CheckedMul(kPi, pitchDiameter), CheckedDiv(CheckedSin(helixRadians), CheckedCos(helixRadians)));
}

HelicalGear HelicalGearOf(const HelicalGearInput& input) {
  const HelixAngles a = AnglesOf(input.normalPressureAngleRadians, input.helixDegrees);
  CheckTeeth(input.teeth);
  CheckModule(input.normalModule);
  const long double mn = input.normalModule;
  const long double z = input.teeth;

  HelicalGear g;
  g.pitchDiameter = CheckedDiv(CheckedMul(z, mn), a.cosBeta);
  g.blankDiameter = CheckedAdd(g.pitchDiameter, CheckedMul(2.0L, mn));
  g.cutDepth = CheckedMul(2.25L, mn);
  g.virtualTeeth = CheckedDiv(z, CheckedMul(a.cosBeta, CheckedMul(a.cosBeta, a.cosBeta)));
  g.transversePressureAngle = a.transverse;
  g.baseHelixAngle = a.base;
  g.lead = HelixLead(g.pitchDiameter, CheckedMul(input.helixDegrees, kPiOver180));
  g.tableAngle = input.helixDegrees;

  g.spanTeeth = SpanTeethOf(z, a);
  const long double cosAlpha = CheckedCos(input.normalPressureAngleRadians);
  const long double turns =
      CheckedAdd(CheckedMul(kPi, static_cast<long double>(g.spanTeeth) - 0.5L), CheckedMul(z, Involute(a.transverse)));
  g.span = CheckedMul(CheckedMul(mn, cosAlpha), turns);
  const long double pitchRadius = g.pitchDiameter / 2;
  const long double baseRadius = CheckedMul(pitchRadius, CheckedCos(a.transverse));
  const long double roll = CheckedMul(g.span, CheckedCos(a.base)) / 2;
  const long double contactRadius = CheckedSqrt(CheckedAdd(CheckedMul(baseRadius, baseRadius), CheckedMul(roll, roll)));
  g.spanContactDiameter = 2 * contactRadius;
  // The flank begins at the base circle, or higher where the root lies above it.
  const long double startRadius = std::max(baseRadius, CheckedSub(pitchRadius, CheckedMul(1.25L, mn)));
  g.spanOnFlank = contactRadius >= startRadius && contactRadius <= g.blankDiameter / 2;
  g.leastFaceWidth = CheckedMul(g.span, CheckedSin(a.base));
  return g;
}

long double HelicalCentreDistance(long double normalModule, long double teeth1, long double teeth2,
                                  long double helixDegrees) {
  CheckHelix(helixDegrees);
  CheckTeeth(teeth1);
  CheckTeeth(teeth2);
  CheckModule(normalModule);
  const long double cosBeta = CheckedCos(CheckedMul(helixDegrees, kPiOver180));
  return CheckedDiv(CheckedMul(CheckedAdd(teeth1, teeth2), normalModule), CheckedMul(2.0L, cosBeta));
}

std::string TableSwingText(HelixHand hand) {
  // Facing the column with the cutter above the blank, the top of a
  // right-hand tooth runs from back left to front right: the table turns
  // the other way to bring it under the cutter's plane.
  return hand == HelixHand::Right ? "counterclockwise seen from above, the right-hand end toward the column"
                                  : "clockwise seen from above, the right-hand end toward you";
}

const char* HelixHandName(HelixHand hand) { return hand == HelixHand::Right ? "Right" : "Left"; }
