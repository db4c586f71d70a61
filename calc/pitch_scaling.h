#pragma once
// Pitch kinds, the derivation of the pitch from an entered dimension, and the
// two scale values (rack pitch and unit scale) the geometry is multiplied by.
#include <optional>

#include "calc/calc_state.h"

enum PitchKind : unsigned char { DpInch = 0, DpMetric = 1, ModuleInch = 2, ModuleMetric = 3 };

// Indexed by (Pitch selection) + 2 * (Dimen selection).
extern const unsigned char PitchKindTable[4];

// The kind for the Pitch (0 "DPitch", 1 "Module") and Dimen (0 "Inch",
// 1 "Metric") selections; nullopt when either is not 0 or 1 (no selection).
std::optional<PitchKind> LookUpPitchKind(int pitchSelection, int dimenSelection);

// Which dimension the user entered in place of the pitch.
enum class GivenDimension { Blank = 0, Pcd = 1, Centers = 2, Rack = 3 };

// Sets PitchVal from the mode's inputs: Blank reads Teeth and BlankDia, Pcd
// Teeth and GivenDim, Centers TeethSum and GivenDim, Rack RackPitch.
void PitchCalc(GivenDimension mode, PitchKind kind, CalcState& state);

// Sets RackPitch, then UnitScale, from PitchVal.
void ScaleCalc(PitchKind kind, CalcState& state);
