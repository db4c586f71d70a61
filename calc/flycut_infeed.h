#pragma once
// Flycut mode: the button centres and tool depth of one gear become the
// axial and radial infeeds of a single-point flycutter.
#include "calc/calc_state.h"

// Reads ButtonDia, ButtonCen, ToolDepth; stores the radial infeed into
// ToolDepth, then the axial infeed into ButtonCen.
void FlyCalc(CalcState& state);
