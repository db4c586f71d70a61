/*
 * These functions compute the spur and helical contact ratios in module units, and VerdictOf turns
 * a ratio into a word. Both ratios take the length of the path of contact and divide it by the
 * base pitch.
 */
#include "calc/contact_ratio.h"

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/helical_gear.h"

namespace {

// Length of the path of contact inside one gear's tip circle, from the
// point where the line of action touches the base circle.
long double ApproachLength(long double teeth, long double cosine) {
  // Example: 20 teeth at 20 degrees gives pitch radius 10, tip radius 11, base radius 9.397, and
  // sqrt(121 - 88.30) = 5.718.
  const long double pitchRadius = CheckedDiv(teeth, 2.0L);
  const long double tipRadius = CheckedAdd(pitchRadius, 1.0L);
  const long double baseRadius = CheckedMul(pitchRadius, cosine);
  return CheckedSqrt(CheckedSub(CheckedMul(tipRadius, tipRadius), CheckedMul(baseRadius, baseRadius)));
}

}  // namespace

long double ContactRatio(long double teeth1, long double teeth2, long double teethSum, long double pressureAngle) {
  const long double cosine = CheckedCos(pressureAngle);
  const long double centreDistance = CheckedDiv(teethSum, 2.0L);
  // a sin(alpha) is the line of action between the two base tangent points. For two 20-tooth gears
  // the path is 11.436 - 6.840 = 4.596.
  const long double path = CheckedSub(CheckedAdd(ApproachLength(teeth1, cosine), ApproachLength(teeth2, cosine)),
                                      CheckedMul(centreDistance, CheckedSin(pressureAngle)));
  // The base pitch is pi cos(alpha), 2.952 at 20 degrees, which gives a ratio of 1.557 in the
  // example.
  return CheckedDiv(path, CheckedMul(kPi, cosine));
}

long double HelicalContactRatio(long double teeth1, long double teeth2, long double shift1, long double shift2,
                                long double normalPressureAngle, long double helixRadians, const ShiftedMesh& mesh) {
  const long double cosBeta = CheckedCos(helixRadians);
  const long double transverse = TransverseAngle(normalPressureAngle, helixRadians);
  const long double cosine = CheckedCos(transverse);
  const auto roll = [&](long double teeth, long double shift) {
    const long double pitchRadius = CheckedDiv(teeth, CheckedMul(2.0L, cosBeta));
    // The shift raises the tip and the tip shortening lowers it.
    const long double tipRadius = CheckedAdd(pitchRadius, CheckedAdd(1.0L, CheckedSub(shift, mesh.tipShortening)));
    const long double baseRadius = CheckedMul(pitchRadius, cosine);
    return CheckedSqrt(CheckedSub(CheckedMul(tipRadius, tipRadius), CheckedMul(baseRadius, baseRadius)));
  };
  // The working centre distance and angle of the shifted mesh stand in for the nominal ones.
  const long double path = CheckedSub(CheckedAdd(roll(teeth1, shift1), roll(teeth2, shift2)),
                                      CheckedMul(mesh.centreDistance, CheckedSin(mesh.workingAngle)));
  // Multiplying by cos(beta) divides by the transverse base pitch pi cos(alpha_t) / cos(beta).
  return CheckedDiv(CheckedMul(path, cosBeta), CheckedMul(kPi, cosine));
}

ContactVerdict VerdictOf(long double contactRatio) {
  // The bounds are half-open: exactly 1 counts as Rough and exactly 1.2 as Smooth.
  if (contactRatio < 1) return ContactVerdict::LosesContact;
  if (contactRatio < 1.2L) return ContactVerdict::Rough;
  return ContactVerdict::Smooth;
}
