/*
 * Profile-shift arithmetic in module units: undercut limits, pitch thicknesses, the working angle
 * and centre distance of a shifted pair, blank, tip and root sizes, and the contact ratio. MeshOf
 * turns a sum of shifts into a ShiftedMesh, and ShiftSumForCentres goes back from a centre
 * distance to that sum. The tip radii and the contact ratio take that mesh's tip shortening, so
 * the mesh of the same pair comes first.
 */
#include "calc/profile_shift.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/involute_profile.h"

namespace {

// Half a unit of the third decimal: the window shows shifts to three.
constexpr long double kShownShiftStep = 0.0005L;

// Length of the path of contact inside one gear's tip circle from where
// the line of action touches its base circle.
long double TipRoll(long double teeth, long double tipRadius, long double cosine) {
  const long double baseRadius = CheckedMul(CheckedDiv(teeth, 2.0L), cosine);
  return CheckedSqrt(CheckedSub(CheckedMul(tipRadius, tipRadius), CheckedMul(baseRadius, baseRadius)));
}

// 1 - (z/2) sin^2(alpha): negative where the gear could take a negative shift.
long double UndercutLimit(long double teeth, long double pressureAngle) {
  const long double sine = CheckedSin(pressureAngle);
  // At 12 teeth and 20 degrees: 1 - 6 * 0.11698 = 0.2981.
  return CheckedSub(1.0L, CheckedMul(CheckedDiv(teeth, 2.0L), CheckedMul(sine, sine)));
}

}  // namespace

long double LeastShift(long double teeth, long double pressureAngle) {
  const long double least = UndercutLimit(teeth, pressureAngle);
  // At 20 degrees 17 teeth still need 0.0057; from 18 teeth the limit is negative, so the least
  // shift is 0.
  return least > 0 ? least : 0.0L;
}

bool ShiftUndercuts(long double teeth, long double pressureAngle, long double shift) {
  // At 12 teeth and 20 degrees the limit 0.29813 less the step is 0.29763, so a typed 0.298 passes
  // and 0.297 is warned of.
  return shift < CheckedSub(UndercutLimit(teeth, pressureAngle), kShownShiftStep);
}

long double PitchToothThickness(long double shift, long double pressureAngle) {
  return CheckedAdd(kPiOver2, CheckedMul(CheckedMul(2.0L, shift), CheckedTan(pressureAngle)));
}

long double PitchSpaceWidth(long double shift, long double pressureAngle) {
  return CheckedSub(kPiOver2, CheckedMul(CheckedMul(2.0L, shift), CheckedTan(pressureAngle)));
}

long double InverseInvolute(long double involute) {
  if (!(involute >= 0)) throw CalcError(kNoWorkingAngleMessage);
  if (involute == 0) return 0;
  if (Involute(nextafterl(kPiOver2, 0.0L)) < involute) throw CalcError(kNoWorkingAngleMessage);
  return InvoluteAngle(involute);
}

ShiftedMesh MeshOf(long double teeth1, long double teeth2, long double pressureAngle, long double shiftSum) {
  const long double teethSum = CheckedAdd(teeth1, teeth2);
  // With 12 and 12 teeth at 20 degrees and x1 + x2 = 0.6: 2 * 0.36397 * 0.6 / 24 = 0.01820, which
  // added to inv(20 degrees) = 0.01490 gives 0.03310, a working angle of about 25.8 degrees.
  const long double spread = CheckedDiv(CheckedMul(CheckedMul(2.0L, CheckedTan(pressureAngle)), shiftSum), teethSum);
  ShiftedMesh mesh;
  mesh.workingAngle = InverseInvolute(CheckedAdd(Involute(pressureAngle), spread));
  const long double standard = CheckedDiv(teethSum, 2.0L);
  mesh.centreDistance = CheckedDiv(CheckedMul(standard, CheckedCos(pressureAngle)), CheckedCos(mesh.workingAngle));
  mesh.centreModification = CheckedSub(mesh.centreDistance, standard);
  // Continuing the example: a is about 12.524, y about 0.524 and k about 0.076, the part of the
  // shift sum that the wider centres do not take up.
  mesh.tipShortening = CheckedSub(shiftSum, mesh.centreModification);
  return mesh;
}

long double ShiftSumForCentres(long double teeth1, long double teeth2, long double pressureAngle,
                               long double centreDistance) {
  if (!(centreDistance > 0)) throw CalcError(kCentresTooShortMessage);
  const long double teethSum = CheckedAdd(teeth1, teeth2);
  const long double cosine =
      CheckedDiv(CheckedMul(CheckedDiv(teethSum, 2.0L), CheckedCos(pressureAngle)), centreDistance);
  // A cosine above 1 means the distance is below a0 cos(alpha); zero and NaN fail the test too.
  if (!(cosine > 0 && cosine <= 1)) throw CalcError(kCentresTooShortMessage);
  const long double workingAngle = atan2l(CheckedSqrt(CheckedSub(1.0L, CheckedMul(cosine, cosine))), cosine);
  const long double spread = CheckedSub(Involute(workingAngle), Involute(pressureAngle));
  return CheckedDiv(CheckedMul(spread, teethSum), CheckedMul(2.0L, CheckedTan(pressureAngle)));
}

long double CentresCount(long double teethSum, long double pressureAngle, long double workingAngle) {
  return CheckedDiv(CheckedMul(teethSum, CheckedCos(pressureAngle)), CheckedCos(workingAngle));
}

long double ShiftedBlankDiameter(long double teeth, long double shift, long double tipShortening) {
  // For 12 teeth, x = 0.3 and k = 0.076: 12 + 2 + 0.6 - 0.152 = 14.448.
  return CheckedAdd(teeth, CheckedAdd(2.0L, CheckedMul(2.0L, CheckedSub(shift, tipShortening))));
}

long double ShiftedCutDepth(long double tipShortening) { return CheckedSub(2.25L, tipShortening); }

long double ShiftedTipRadius(long double teeth, long double shift, long double tipShortening) {
  return CheckedDiv(ShiftedBlankDiameter(teeth, shift, tipShortening), 2.0L);
}

long double ShiftedRootRadius(long double teeth, long double shift) {
  // k cancels here: the tip radius drops by k and the cut depth by the same k.
  return CheckedAdd(CheckedSub(CheckedDiv(teeth, 2.0L), 1.25L), shift);
}

long double ShiftedContactRatio(long double teeth1, long double teeth2, long double shift1, long double shift2,
                                long double pressureAngle, const ShiftedMesh& mesh) {
  const long double cosine = CheckedCos(pressureAngle);
  const long double tips = CheckedAdd(TipRoll(teeth1, ShiftedTipRadius(teeth1, shift1, mesh.tipShortening), cosine),
                                      TipRoll(teeth2, ShiftedTipRadius(teeth2, shift2, mesh.tipShortening), cosine));
  // The path of contact is both tip rolls less the stretch a sin(alpha_w) between the base-circle
  // tangent points; dividing by the base pitch pi cos(alpha) counts the teeth in contact.
  const long double path = CheckedSub(tips, CheckedMul(mesh.centreDistance, CheckedSin(mesh.workingAngle)));
  return CheckedDiv(path, CheckedMul(kPi, cosine));
}
