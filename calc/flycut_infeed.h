#pragma once
// Flycut mode: the button centres and tool depth of one gear become the
// axial and radial infeeds of a single-point flycutter.
#include "calc/calc_state.h"

struct FlycutInfeeds {
  long double axial = 0, radial = 0;
};

// The infeeds of a flycutter whose circle stands where the two buttons of
// `buttonDiameter` at `buttonCentres`, `toolDepth` deep, would cut; all in
// module units, as are the infeeds.
FlycutInfeeds FlycutInfeedsOf(long double buttonDiameter, long double buttonCentres, long double toolDepth);

// Reads buttonDiameterModules, buttonCentresModules, toolDepthModules; stores the radial infeed into
// toolDepthModules and the axial infeed into buttonCentresModules (neither when it raises).
void FlyCalc(CalcState& state);
