#pragma once
// A gear as Calculate leaves it for one gear in Pitch mode: the guard run,
// scaled, its form worked out (not converted for flycutting).
#include "calc/calc_state.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"

inline CalcState FormedGear(long double degrees, long double teeth, PitchKind kind = ModuleMetric,
                            long double pitch = 1) {
  CalcState state;
  state.pressureAngleRadians = degrees * kPiOver180;
  state.teeth = teeth;
  state.pitch = pitch;
  NoUndercut(state);
  ScaleCalc(kind, state);
  FormCalc(state);
  return state;
}
