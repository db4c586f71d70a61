#include "calc/form_geometry.h"

#include "calc/checked_math.h"
#include "calc/extended_constants.h"

void FormCalc(CalcState& state) {
  state.halfToothRadians = CheckedMul(CheckedDiv(90.0L, state.teeth), kPiOver180);
  state.buttonDiameterModules = CheckedMul(CheckedSin(state.pressureAngleRadians), state.teeth);

  // sin(A) * 0.08 + (cos(A) * (sin(pressureAngleRadians) * teeth) + pi/2); the inner
  // product is buttonDiameterModules itself: the same operations give the same bits.
  const long double angleA = CheckedAdd(state.pressureAngleRadians, state.halfToothRadians);
  const long double offset = CheckedMul(CheckedSin(angleA), kButtonOffset);
  const long double projection = CheckedMul(CheckedCos(angleA), state.buttonDiameterModules);
  state.buttonCentresModules = CheckedAdd(offset, CheckedAdd(projection, kPiOver2));

  state.flankAngleRadians = CheckedSub(angleA, CheckedArcSin(CheckedDiv(kButtonOffset, state.buttonDiameterModules)));

  const long double radius = CheckedDiv(state.buttonDiameterModules, 2.0L);
  const long double radiusSquared = CheckedMul(radius, radius);
  const long double reach = CheckedSub(CheckedMul(CheckedCos(state.flankAngleRadians), radius), kToolDepthConstant);
  const long double depth = CheckedAdd(CheckedSqrt(CheckedSub(radiusSquared, CheckedMul(reach, reach))), 1.25L);
  state.toolDepthModules = CheckedSub(depth, CheckedMul(CheckedSin(state.flankAngleRadians), radius));

  state.cutDepthModules = 2.25L;
}

long double BlankDiameterLength(const CalcState& state) {
  return CheckedMul(CheckedAdd(state.teeth, 2.0L), state.outputPerModule);
}
long double PitchDiameterLength(const CalcState& state) { return CheckedMul(state.teeth, state.outputPerModule); }
long double ButtonDiameterLength(const CalcState& state) {
  return CheckedMul(state.buttonDiameterModules, state.outputPerModule);
}
long double ButtonCentresLength(const CalcState& state) {
  return CheckedMul(state.buttonCentresModules, state.outputPerModule);
}
long double CutterThicknessLength(const CalcState& state) { return CheckedMul(state.outputPerModule, 4.0L); }
long double FormToolDepthLength(const CalcState& state) {
  return CheckedMul(state.toolDepthModules, state.outputPerModule);
}
long double CutDepthLength(const CalcState& state) { return CheckedMul(state.cutDepthModules, state.outputPerModule); }
long double CentreDistanceLength(const CalcState& state) {
  return CheckedDiv(CheckedMul(state.teethSum, state.outputPerModule), 2.0L);
}
