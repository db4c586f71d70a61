#include "calc/tool_placement.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"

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
  blank.angularPitch = CheckedMul(state.halfToothRadians, 4.0L);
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
  inModuleUnits.outputPerModule = 1;
  return inModuleUnits;
}

FormToolGeometry ToolGeometryInModuleUnits(const CalcState& state) { return ToolGeometryOf(InModuleUnits(state)); }

namespace {

enum class Shape { Tool, ButtonMissesSideFace, FlanksCross, TipTooWide };

Shape ShapeOf(const CalcState& state) {
  FormToolGeometry tool;
  try {
    tool = LaidOutTool(InModuleUnits(state));
  } catch (const CalcError&) {
    return Shape::ButtonMissesSideFace;
  }
  if (!(tool.tipHalfWidth > 0)) return Shape::FlanksCross;
  if (!(tool.tipHalfWidth < tool.halfThickness)) return Shape::TipTooWide;
  return Shape::Tool;
}

// The shape of `teeth` teeth at `angle` radians; any arithmetic failure on
// the way is no tool.
bool ToolAt(long double angle, long double teeth) {
  CalcState probe;
  probe.pressureAngleRadians = angle;
  probe.teeth = teeth;
  probe.outputPerModule = 1;
  try {
    FormCalc(probe);
  } catch (const CalcError&) {
    return false;
  }
  return ShapeOf(probe) == Shape::Tool;
}

// The smallest angle that frees `teeth` of undercut, a hair above the limit
// (the guard's own stepping is not needed to advise), and never below the
// usual 20 degrees.
long double LeastAngleFor(long double teeth) {
  const long double usual = 20 * kPiOver180;
  if (!(teeth > 2)) return usual;
  const long double limit = asinl(sqrtl(2 / teeth)) + 1e-9L;
  return limit > usual ? limit : usual;
}

// Cut down to a tenth of a degree, so the angle named still gives a tool.
std::string DegreesText(long double radians) { return FixedText(std::floor(radians / kPiOver180 * 10) / 10, 1); }

std::string WhyNot(Shape shape, ToolMaker maker) {
  const bool fly = maker == ToolMaker::Flycutter;
  switch (shape) {
    case Shape::ButtonMissesSideFace:
      return fly ? "the flycutter's circle cannot reach both the tool's tip and its side face"
                 : "a button cannot reach both the tool's tip and its side face";
    case Shape::FlanksCross:
      return fly ? "the flycutter's two passes cross before they reach the tool's tip: the second pass removes "
                   "the tip the first flank ends in, so no tip is left to cut the bottom of the tooth space"
                 : "the two buttons overlap: their edges cross before they reach the tool's tip, so they leave "
                   "no tip to cut the bottom of the tooth space";
    case Shape::TipTooWide:
      return fly ? "at the tool's tip the two passes stand wider apart than the cutter is thick"
                 : "at the tool's tip the buttons stand wider apart than the cutter is thick";
    case Shape::Tool:
      break;
  }
  return "";
}

}  // namespace

TwoButtonTool TwoButtonToolFor(const CalcState& state, ToolMaker maker) {
  const Shape shape = ShapeOf(state);
  if (shape == Shape::Tool) return {true, "", NoToolCause::None, ""};
  TwoButtonTool verdict{false, WhyNot(shape, maker), NoToolCause::TooFewTeeth, ""};

  // A smaller angle that still frees these teeth of undercut and gives a
  // tool: the angle is the cause. The steepest such angle is found by halving.
  const long double least = LeastAngleFor(state.teeth);
  if (least < state.pressureAngleRadians && ToolAt(least, state.teeth)) {
    long double good = least, bad = state.pressureAngleRadians;
    for (int i = 0; i < 60 && bad - good > 1e-6L; ++i) {
      const long double middle = good + (bad - good) / 2;
      (ToolAt(middle, state.teeth) ? good : bad) = middle;
    }
    verdict.cause = NoToolCause::AngleTooSteep;
    verdict.advice = "Use a smaller pressure angle: up to " + DegreesText(good) +
                     " degrees gives this tooth count a tool (20 is usual).";
    return verdict;
  }
  // Otherwise no angle free of undercut gives these teeth a tool: the fewest
  // teeth that have one, each at the smallest angle that frees it.
  const long double from = std::floor(state.teeth) + 1;
  for (long double teeth = from > 3 ? from : 3; teeth <= 1000; ++teeth) {
    if (ToolAt(LeastAngleFor(teeth), teeth)) {
      verdict.advice =
          "Give the gear more teeth: " + FixedText(teeth, 0) +
          " teeth, at 20 degrees or the angle that frees them of undercut, are the fewest that give a tool.";
      return verdict;
    }
  }
  verdict.advice = "Give the gear more teeth.";
  return verdict;
}
