#pragma once
// The calculation state shared by every step of one calculation. Angles are
// in radians, tooth-form lengths in module units, scale values in output units.

struct CalcState {
  long double PresAngle = 0, Teeth = 0, PitchVal = 0, BlankDia = 0, GivenDim = 0, TeethSum = 0, RackPitch = 0,
              UnitScale = 0, HalfTooth = 0, ButtonDia = 0, ButtonCen = 0, FlankAng = 0, ToolDepth = 0, CutDepth = 0;
};
