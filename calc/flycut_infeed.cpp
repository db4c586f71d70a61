#include "calc/flycut_infeed.h"

#include "calc/checked_math.h"

void FlyCalc(CalcState& state) {
  const long double radius = CheckedDiv(state.ButtonDia, 2.0L);
  const long double height = CheckedSub(CheckedDiv(state.ButtonCen, 2.0L), 2.0L);
  const long double angle = CheckedArcSin(CheckedDiv(height, radius));
  state.ToolDepth = CheckedSub(radius, CheckedSub(CheckedMul(CheckedCos(angle), radius), state.ToolDepth));
  state.ButtonCen = CheckedSub(radius, height);
}
