#include "calc/tool_placement.h"

#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/form_geometry.h"

namespace {

// Horizontal distance from a button centre to its edge at `height`.
long double ButtonReach(const FormToolGeometry& tool, long double height) {
  const long double rise = CheckedSub(height, tool.buttonCentreY);
  return CheckedSqrt(CheckedSub(CheckedMul(tool.buttonRadius, tool.buttonRadius), CheckedMul(rise, rise)));
}

// The tool's parts, whether or not they make a tool.
FormToolGeometry LaidOutTool(const CalcState& state) {
  FormToolGeometry tool;
  tool.buttonRadius = CheckedDiv(ButtonDiameterLength(state), 2.0L);
  tool.buttonCentreX = CheckedDiv(ButtonCentresLength(state), 2.0L);
  tool.halfThickness = CheckedDiv(CutterThicknessLength(state), 2.0L);
  tool.formDepth = FormToolDepthLength(state);

  // The button edge passes through the top of the flank, (halfThickness,
  // formDepth). Of the two centre heights that allows, the lower one puts
  // that point on the upper half of the button, so the edge rises from the
  // tip to it.
  const long double overhang = CheckedSub(tool.buttonCentreX, tool.halfThickness);
  const long double drop =
      CheckedSqrt(CheckedSub(CheckedMul(tool.buttonRadius, tool.buttonRadius), CheckedMul(overhang, overhang)));
  tool.buttonCentreY = CheckedSub(tool.formDepth, drop);
  tool.tipHalfWidth = CheckedSub(tool.buttonCentreX, ButtonReach(tool, 0.0L));
  return tool;
}

}  // namespace

FormToolGeometry ToolGeometryOf(const CalcState& state) {
  const FormToolGeometry tool = LaidOutTool(state);
  if (!(tool.tipHalfWidth > 0) || !(tool.tipHalfWidth < tool.halfThickness)) {
    throw std::domain_error("the buttons leave no tip between them");
  }
  return tool;
}

BlankGeometry BlankGeometryOf(const CalcState& state) {
  BlankGeometry blank;
  blank.outsideRadius = CheckedDiv(BlankDiameterLength(state), 2.0L);
  blank.pitchRadius = CheckedDiv(PitchDiameterLength(state), 2.0L);
  blank.rootRadius = CheckedSub(blank.outsideRadius, CutDepthLength(state));
  blank.angularPitch = CheckedMul(state.HalfTooth, 4.0L);
  return blank;
}

long double ProfileHalfWidth(const FormToolGeometry& tool, long double height) {
  if (height >= tool.formDepth) return tool.halfThickness;
  return CheckedSub(tool.buttonCentreX, ButtonReach(tool, height));
}

long double SpaceHeightAtRadius(const FormToolGeometry& tool, const BlankGeometry& blank, long double radius) {
  if (radius < blank.rootRadius || radius > blank.outsideRadius) {
    throw std::invalid_argument("radius outside the cut zone of the blank");
  }
  // Both the height and the width of the profile grow from the tip upward,
  // so the distance from the blank's centre does too: halve the interval.
  // At the cut depth above the tip the distance is already at least the
  // outside radius.
  long double low = 0;
  long double high = CheckedSub(blank.outsideRadius, blank.rootRadius);
  const long double target = CheckedMul(radius, radius);
  for (int i = 0; i < 200 && low < high; ++i) {
    const long double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    const long double along = CheckedAdd(blank.rootRadius, middle);
    const long double across = ProfileHalfWidth(tool, middle);
    const long double distanceSquared = CheckedAdd(CheckedMul(along, along), CheckedMul(across, across));
    if (distanceSquared < target) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

CalcState InModuleUnits(const CalcState& state) {
  CalcState inModuleUnits = state;
  inModuleUnits.UnitScale = 1;
  return inModuleUnits;
}

FormToolGeometry ToolGeometryInModuleUnits(const CalcState& state) { return ToolGeometryOf(InModuleUnits(state)); }

TwoButtonTool TwoButtonToolFor(const CalcState& state) {
  FormToolGeometry tool;
  try {
    tool = LaidOutTool(InModuleUnits(state));
  } catch (const CalcError&) {
    return {false, "a button cannot reach both the tool's tip and its side face"};
  }
  if (!(tool.tipHalfWidth > 0)) {
    return {false,
            "the two buttons overlap: their edges cross before they reach the tool's tip, so they leave no tip "
            "to cut the bottom of the tooth space"};
  }
  if (!(tool.tipHalfWidth < tool.halfThickness)) {
    return {false, "at the tool's tip the buttons stand wider apart than the cutter is thick"};
  }
  return {true, ""};
}
