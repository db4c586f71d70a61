/*
 * Maps the pitch system and length unit to one of four pitch kinds, derives state.pitch from
 * whichever dimension was given, and derives rackPitch and outputPerModule from that pitch.
 * ScaleCalc reads the pitch PitchCalc writes, so it must run after it to see the new value.
 */
#include "calc/pitch_scaling.h"

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"

// Module (1) in Metric (1) indexes 1 + 2 * 1 = 3, ModuleMetric; Module in Inch indexes 1, giving
// ModuleInch (2).
const unsigned char PitchKindTable[4] = {0, 2, 1, 3};

PitchKind PitchKindOf(PitchSystem system, LengthUnit unit) {
  return static_cast<PitchKind>(PitchKindTable[static_cast<int>(system) + 2 * static_cast<int>(unit)]);
}

// The Blank, Pcd and Centres rows share one shape: a count of module units
// over a length in output units.
long double PitchFromCount(PitchKind kind, long double count, long double length) {
  // Diametral kinds divide the count by the length in inches, module kinds the length in
  // millimetres by the count: 20 teeth on a 40 mm PCD in ModuleMetric give 40 / 20 = 2. A value
  // outside the four kinds falls through to 0.
  switch (kind) {
    case DpInch:
      return CheckedDiv(count, length);
    case DpMetric: {
      const long double inches = CheckedDiv(length, kMmPerInch);
      return CheckedDiv(count, inches);
    }
    case ModuleInch: {
      const long double millimetres = CheckedMul(length, kMmPerInch);
      return CheckedDiv(millimetres, count);
    }
    case ModuleMetric:
      return CheckedDiv(length, count);
  }
  return 0;
}

namespace {

// Inverts rack pitch = pi / DP in inches, or pi times the module in millimetres, converting the
// rack pitch's unit first where it differs from the kind's.
long double PitchFromRack(PitchKind kind, long double rackPitch) {
  switch (kind) {
    case DpInch:
      return CheckedDiv(kPi, rackPitch);
    case DpMetric: {
      const long double inches = CheckedDiv(rackPitch, kMmPerInch);
      return CheckedDiv(kPi, inches);
    }
    case ModuleInch: {
      const long double perInch = CheckedDiv(kPi, rackPitch);
      return CheckedDiv(kMmPerInch, perInch);
    }
    case ModuleMetric:
      return CheckedDiv(rackPitch, kPi);
  }
  return 0;
}

}  // namespace

void PitchCalc(GivenDimension mode, PitchKind kind, CalcState& state) {
  switch (mode) {
    case GivenDimension::Blank:
      // The count plus 2 module units is what spans the blank diameter.
      state.pitch = PitchFromCount(kind, CheckedAdd(PitchCircleCountOf(state), 2.0L), state.givenBlankDiameter);
      return;
    case GivenDimension::Pcd:
      state.pitch = PitchFromCount(kind, PitchCircleCountOf(state), state.givenDiameter);
      return;
    case GivenDimension::Centres:
      state.pitch = PitchFromCount(kind, PitchCircleSumOf(state), state.givenDiameter);
      return;
    case GivenDimension::Rack:
      state.pitch = PitchFromRack(kind, state.rackPitch);
      return;
  }
}

// For every kind rackPitch equals pi times outputPerModule, and PitchFromRack applied to that
// rackPitch gives back the pitch.
void ScaleCalc(PitchKind kind, CalcState& state) {
  switch (kind) {
    case DpInch:
      state.rackPitch = CheckedDiv(kPi, state.pitch);
      state.outputPerModule = CheckedDiv(1.0L, state.pitch);
      return;
    case DpMetric:
      state.rackPitch = CheckedDiv(kMmPerInch, CheckedDiv(state.pitch, kPi));
      state.outputPerModule = CheckedDiv(kMmPerInch, state.pitch);
      return;
    case ModuleInch:
      state.rackPitch = CheckedDiv(CheckedMul(kPi, state.pitch), kMmPerInch);
      state.outputPerModule = CheckedDiv(state.pitch, kMmPerInch);
      return;
    case ModuleMetric:
      state.rackPitch = CheckedMul(kPi, state.pitch);
      state.outputPerModule = state.pitch;
      return;
  }
}
