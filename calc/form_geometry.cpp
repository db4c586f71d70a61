#include "calc/form_geometry.h"

#include "calc/checked_math.h"
#include "calc/extended_constants.h"

void FormCalc(CalcState& state) {
  state.HalfTooth = CheckedMul(CheckedDiv(90.0L, state.Teeth), kPiOver180);
  state.ButtonDia = CheckedMul(CheckedSin(state.PresAngle), state.Teeth);

  // sin(A) * 0.08 + (cos(A) * (sin(PresAngle) * Teeth) + pi/2); the inner
  // product is ButtonDia itself: the same operations give the same bits.
  const long double angleA = CheckedAdd(state.PresAngle, state.HalfTooth);
  const long double offset = CheckedMul(CheckedSin(angleA), kButtonOffset);
  const long double projection = CheckedMul(CheckedCos(angleA), state.ButtonDia);
  state.ButtonCen = CheckedAdd(offset, CheckedAdd(projection, kPiOver2));

  state.FlankAng = CheckedSub(angleA, CheckedArcSin(CheckedDiv(kButtonOffset, state.ButtonDia)));

  const long double radius = CheckedDiv(state.ButtonDia, 2.0L);
  const long double radiusSquared = CheckedMul(radius, radius);
  const long double reach = CheckedSub(CheckedMul(CheckedCos(state.FlankAng), radius), kToolDepthConstant);
  const long double depth = CheckedAdd(CheckedSqrt(CheckedSub(radiusSquared, CheckedMul(reach, reach))), 1.25L);
  state.ToolDepth = CheckedSub(depth, CheckedMul(CheckedSin(state.FlankAng), radius));

  state.CutDepth = 2.25L;
}

long double BlankDiameterLength(const CalcState& state) {
  return CheckedMul(CheckedAdd(state.Teeth, 2.0L), state.UnitScale);
}
long double PitchDiameterLength(const CalcState& state) { return CheckedMul(state.Teeth, state.UnitScale); }
long double ButtonDiameterLength(const CalcState& state) { return CheckedMul(state.ButtonDia, state.UnitScale); }
long double ButtonCentresLength(const CalcState& state) { return CheckedMul(state.ButtonCen, state.UnitScale); }
long double CutterThicknessLength(const CalcState& state) { return CheckedMul(state.UnitScale, 4.0L); }
long double FormToolDepthLength(const CalcState& state) { return CheckedMul(state.ToolDepth, state.UnitScale); }
long double CutDepthLength(const CalcState& state) { return CheckedMul(state.CutDepth, state.UnitScale); }
long double CentreDistanceLength(const CalcState& state) {
  return CheckedDiv(CheckedMul(state.TeethSum, state.UnitScale), 2.0L);
}
