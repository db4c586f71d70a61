#pragma once
// The dimensioned drawing of a blank and its two-button form tool, made from
// one calculated gear.
#include <string>

#include "calc/calc_state.h"
#include "calc/pitch_scaling.h"

// The entries of one single-gear calculation in Pitch mode, not flycut, as
// they are typed into the window.
struct PitchModeEntries {
  std::string pressureAngle;  // degrees
  std::string teeth;
  std::string pitch;          // diametral pitch or module, as `kind` says
  PitchKind kind = ModuleMetric;
};

// Runs the calculation the Calculate command runs for these entries: the
// undercut guard, ScaleCalc and FormCalc. Raises CalcError as they do and
// std::invalid_argument for an entry that reads as 0.
CalcState CalculatePitchMode(const PitchModeEntries& entries);

// The drawing as SVG text: the blank, the form tool, the buttons that form
// it and the dimensions the window shows, all to one scale in which one
// module unit is 20 px. `state` must come from CalculatePitchMode with the
// same kind.
std::string DrawFormToolSheet(const CalcState& state, PitchKind kind);
