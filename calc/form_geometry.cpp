/*
 * Works out one gear's classic two-button form tool and cut depth in module units, and the
 * window's lengths as those figures times outputPerModule. FormCalc needs teeth,
 * pressureAngleRadians, shiftModules and tipShorteningModules set first, with teeth set by
 * TakeTeeth to the formative count for a helical gear. It stores each figure as soon as it is
 * known, and later steps read buttonDiameterModules and flankAngleRadians back from the state. The
 * length functions only read the state, so they can run after FormCalc in any order.
 */
#include "calc/form_geometry.h"

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/helical_gear.h"
#include "calc/profile_shift.h"

void FormCalc(CalcState& state) {
  // This is a quarter of the angle between neighbouring teeth; for example, 20 teeth give 4.5
  // degrees.
  state.halfToothRadians = CheckedMul(CheckedDiv(90.0L, state.teeth), kPiOver180);
  // For example, 20 teeth at 20 degrees give sin 20° × 20 ≈ 6.84 modules.
  state.buttonDiameterModules = CheckedMul(CheckedSin(state.pressureAngleRadians), state.teeth);

  // sin(A) * 0.08 + (cos(A) * (sin(pressureAngleRadians) * teeth) + pi/2); the inner
  // product is buttonDiameterModules itself: the same operations give the same bits.
  const long double angleA = CheckedAdd(state.pressureAngleRadians, state.halfToothRadians);
  const long double offset = CheckedMul(CheckedSin(angleA), kButtonOffset);
  const long double projection = CheckedMul(CheckedCos(angleA), state.buttonDiameterModules);
  // pi/2: the space on the pitch circle, narrower by 2x tan(alpha) when shifted.
  const long double space =
      state.shiftModules == 0 ? kPiOver2 : PitchSpaceWidth(state.shiftModules, state.pressureAngleRadians);
  state.buttonCentresModules = CheckedAdd(offset, CheckedAdd(projection, space));

  // Reads the diameter stored above, so this must come after it.
  state.flankAngleRadians = CheckedSub(angleA, CheckedArcSin(CheckedDiv(kButtonOffset, state.buttonDiameterModules)));

  const long double radius = CheckedDiv(state.buttonDiameterModules, 2.0L);
  const long double radiusSquared = CheckedMul(radius, radius);
  // The square root below is the other leg of a right triangle whose hypotenuse is the radius and
  // whose known leg is reach, so it needs |reach| ≤ radius.
  const long double reach = CheckedSub(CheckedMul(CheckedCos(state.flankAngleRadians), radius), kToolDepthConstant);
  // 1.25: from the pitch circle down to the root, which a shift raises.
  const long double dedendum = state.shiftModules == 0 ? 1.25L : CheckedSub(1.25L, state.shiftModules);
  const long double depth = CheckedAdd(CheckedSqrt(CheckedSub(radiusSquared, CheckedMul(reach, reach))), dedendum);
  // The tool depth is that depth less the circle's rise, sin(flank angle) × radius.
  state.toolDepthModules = CheckedSub(depth, CheckedMul(CheckedSin(state.flankAngleRadians), radius));

  // 2.25 modules is the addendum of 1 plus the dedendum of 1.25 when the tip is not shortened.
  state.cutDepthModules = state.tipShorteningModules == 0 ? 2.25L : ShiftedCutDepth(state.tipShorteningModules);
}

long double GearTeethOf(const CalcState& state) { return state.helixRadians == 0 ? state.teeth : state.helicalTeeth; }

void TakeTeeth(CalcState& state, long double teeth) {
  state.teeth = teeth;
  if (state.helixRadians == 0) return;
  state.helicalTeeth = teeth;
  state.teeth = FormativeTeeth(teeth, state.helixRadians);
  // When this raises, teeth and helicalTeeth have already been overwritten.
  if (state.teeth > kMostFormativeTeeth) throw CalcError(kTooSteepHelixMessage);
}

long double PitchCircleCountOf(const CalcState& state) {
  if (state.helixRadians == 0) return state.teeth;
  return PitchCircleCount(state.helicalTeeth, state.helixRadians);
}
long double PitchCircleSumOf(const CalcState& state) { return PitchCircleCount(state.teethSum, state.helixRadians); }

long double BlankDiameterLength(const CalcState& state) {
  const long double count = PitchCircleCountOf(state);
  // A shifted or shortened blank goes to ShiftedBlankDiameter; otherwise, for example, 20 teeth at
  // 2 per module give (20 + 2) × 2 = 44.
  if (state.shiftModules != 0 || state.tipShorteningModules != 0) {
    return CheckedMul(ShiftedBlankDiameter(count, state.shiftModules, state.tipShorteningModules),
                      state.outputPerModule);
  }
  return CheckedMul(CheckedAdd(count, 2.0L), state.outputPerModule);
}
long double PitchDiameterLength(const CalcState& state) {
  return CheckedMul(PitchCircleCountOf(state), state.outputPerModule);
}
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
  // For example, a teethSum of 50 at 2 per module gives 50 × 2 / 2 = 50.
  return CheckedDiv(CheckedMul(PitchCircleSumOf(state), state.outputPerModule), 2.0L);
}
