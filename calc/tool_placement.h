#pragma once
// Where the form tool and its buttons lie, and where the tool stands in a
// tooth space of the blank, derived from one calculated gear. All
// lengths are output lengths (the window's unit).
//
// Tool frame: origin at the middle of the form tool's tip, x across the tool
// (its thickness), y from the tip up into the tool body. The two buttons sit
// symmetrically, their centres the button centres apart; each button's edge
// is the tool's flank from the tip up to the point where it meets the side
// face of a tool of the cutter thickness, and that point lies the form tool
// depth above the tip. The tip itself is what cuts the bottom of a tooth
// space, so it reaches the cut depth below the blank's outside.
#include <string>

#include "calc/calc_state.h"

struct FormToolGeometry {
  long double buttonRadius = 0;
  long double buttonCentreX = 0;  // half the button centres
  long double buttonCentreY = 0;  // height of the button centres above the tip; below it is negative
  long double halfThickness = 0;
  long double formDepth = 0;  // height where a flank meets a side face
  long double tipHalfWidth = 0;
};

// Blank frame: origin at the blank's centre.
struct BlankGeometry {
  long double outsideRadius = 0;
  long double pitchRadius = 0;
  long double rootRadius = 0;    // reached by the tool's tip, the cut depth inside the outside
  long double angularPitch = 0;  // radians from one tooth space to the next
};

// From a state that FormCalc and ScaleCalc have filled (not converted for
// flycutting). Raises CalcError when a button cannot reach a side face or the
// tip's height, std::domain_error when the buttons leave no tip between them
// or reach past the side faces there.
FormToolGeometry ToolGeometryOf(const CalcState& state);
BlankGeometry BlankGeometryOf(const CalcState& state);
// The state with its lengths in module units (outputPerModule 1), whatever its
// unit: the frame the flank checks and the drawings work in.
CalcState InModuleUnits(const CalcState& state);
// ToolGeometryOf that state.
FormToolGeometry ToolGeometryInModuleUnits(const CalcState& state);

// Half the width of the tool profile at a height above the tip: on a button's
// edge up to the form depth, the side face above it.
long double ProfileHalfWidth(const FormToolGeometry& tool, long double height);

// Height above the tip at which a flank of a tooth space reaches the given
// distance from the blank's centre, the tool's tip lying on the root circle
// and its middle on a radius of the blank. The distance must lie between the
// root and the outside radius.
long double SpaceHeightAtRadius(const FormToolGeometry& tool, const BlankGeometry& blank, long double radius);

// Whether the form tool for the gear a state describes (FormCalc done, not
// converted for flycutting) can be made, and if not, why and what to change,
// in the machinist's words. The same rule holds whether buttons or a
// flycutter shape the tool: the flycutter's circle is the button's, and its
// second pass would take away the tip the first flank ends in. The flanks
// must not cross where they shape the tool: between them they must leave a
// flat tip, narrower than the cutter is thick. (Buttons of a large gear may
// overlap above the tool; that makes no difference to the shape they grind,
// nor does it to a flycutter, which cuts one flank at a time.)
enum class ToolMaker { Buttons, Flycutter };

// What stands in the way: the pressure angle, where a smaller one would give
// these teeth a tool; the tooth count, where no angle free of undercut does.
enum class NoToolCause { None, AngleTooSteep, TooFewTeeth };

struct TwoButtonTool {
  bool exists = false;
  std::string whyNot;  // empty when it exists
  NoToolCause cause = NoToolCause::None;
  // What to change, fitting the cause: a smaller angle, or the fewest teeth
  // that give a tool. Empty when it exists.
  std::string advice;
};
TwoButtonTool TwoButtonToolFor(const CalcState& state, ToolMaker maker = ToolMaker::Buttons);
