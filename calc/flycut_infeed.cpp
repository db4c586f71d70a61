/*
 * Converts a two-button tool's centres and depth into flycutter infeeds, using one circle of the
 * button's radius. FlyCalc writes both infeeds back over the state fields they were computed from.
 */
#include "calc/flycut_infeed.h"

#include "calc/checked_math.h"

FlycutInfeeds FlycutInfeedsOf(long double buttonDiameter, long double buttonCentres, long double toolDepth) {
  const long double radius = CheckedDiv(buttonDiameter, 2.0L);
  // Half the centres less 2 modules, which is half the 4-module cutter thickness.
  const long double height = CheckedSub(CheckedDiv(buttonCentres, 2.0L), 2.0L);
  const long double angle = CheckedArcSin(CheckedDiv(height, radius));
  FlycutInfeeds infeeds;
  infeeds.radial = CheckedSub(radius, CheckedSub(CheckedMul(CheckedCos(angle), radius), toolDepth));
  infeeds.axial = CheckedSub(radius, height);
  return infeeds;
}

void FlyCalc(CalcState& state) {
  const FlycutInfeeds infeeds =
      FlycutInfeedsOf(state.buttonDiameterModules, state.buttonCentresModules, state.toolDepthModules);
  // Both infeeds are computed before either field is overwritten, because FlycutInfeedsOf reads
  // both of those fields.
  state.toolDepthModules = infeeds.radial;
  state.buttonCentresModules = infeeds.axial;
}
