#pragma once
// Pitch kinds, the derivation of the pitch from an entered dimension, and the
// two scale values (rack pitch and unit scale) the geometry is multiplied by.
#include "calc/calc_state.h"

enum PitchKind : unsigned char { DpInch = 0, DpMetric = 1, ModuleInch = 2, ModuleMetric = 3 };

// The two choices that make a pitch kind, and the dimension the user may
// give in place of the pitch.
enum class PitchSystem { DiametralPitch, Module };
enum class LengthUnit { Inch, Metric };
enum class GivenDimension { Blank, Pcd, Centres, Rack };
inline constexpr GivenDimension kGivenDimensions[] = {GivenDimension::Blank, GivenDimension::Pcd,
                                                      GivenDimension::Centres, GivenDimension::Rack};
// The dimension's name as the window's item and the report write it: "Blank",
// "PCD", "Centers", "Rack".
constexpr const char* GivenDimensionName(GivenDimension given) {
  switch (given) {
    case GivenDimension::Blank:
      return "Blank";
    case GivenDimension::Pcd:
      return "PCD";
    case GivenDimension::Centres:
      return "Centers";
    case GivenDimension::Rack:
      return "Rack";
  }
  return "";
}

// Indexed by (pitch system) + 2 * (unit), each counted from 0 in the order above.
extern const unsigned char PitchKindTable[4];

PitchKind PitchKindOf(PitchSystem system, LengthUnit unit);

// The pitch that makes `count` module units measure `length` (output unit):
// the shape of the Blank, Pcd and Centres derivations.
long double PitchFromCount(PitchKind kind, long double count, long double length);

// Sets pitch from the mode's inputs: Blank reads the pitch circle's count
// (PitchCircleCountOf) and givenBlankDiameter, Pcd that count and
// givenDiameter, Centres the pair's (PitchCircleSumOf) and givenDiameter,
// Rack rackPitch.
void PitchCalc(GivenDimension mode, PitchKind kind, CalcState& state);

// Sets rackPitch, then outputPerModule, from pitch.
void ScaleCalc(PitchKind kind, CalcState& state);
