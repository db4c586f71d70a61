#include "calc/pitch_scaling.h"

#include "calc/checked_math.h"
#include "calc/extended_constants.h"

const unsigned char PitchKindTable[4] = {0, 2, 1, 3};

PitchKind PitchKindOf(PitchSystem system, LengthUnit unit) {
  return static_cast<PitchKind>(PitchKindTable[static_cast<int>(system) + 2 * static_cast<int>(unit)]);
}

namespace {

// The Blank, Pcd and Centres rows share one shape: a count of module units
// over a length in output units.
long double PitchFromCount(PitchKind kind, long double count, long double length) {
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
      state.PitchVal = PitchFromCount(kind, CheckedAdd(state.Teeth, 2.0L), state.BlankDia);
      return;
    case GivenDimension::Pcd:
      state.PitchVal = PitchFromCount(kind, state.Teeth, state.GivenDim);
      return;
    case GivenDimension::Centres:
      state.PitchVal = PitchFromCount(kind, state.TeethSum, state.GivenDim);
      return;
    case GivenDimension::Rack:
      state.PitchVal = PitchFromRack(kind, state.RackPitch);
      return;
  }
}

void ScaleCalc(PitchKind kind, CalcState& state) {
  switch (kind) {
    case DpInch:
      state.RackPitch = CheckedDiv(kPi, state.PitchVal);
      state.UnitScale = CheckedDiv(1.0L, state.PitchVal);
      return;
    case DpMetric:
      state.RackPitch = CheckedDiv(kMmPerInch, CheckedDiv(state.PitchVal, kPi));
      state.UnitScale = CheckedDiv(kMmPerInch, state.PitchVal);
      return;
    case ModuleInch:
      state.RackPitch = CheckedDiv(CheckedMul(kPi, state.PitchVal), kMmPerInch);
      state.UnitScale = CheckedDiv(state.PitchVal, kMmPerInch);
      return;
    case ModuleMetric:
      state.RackPitch = CheckedMul(kPi, state.PitchVal);
      state.UnitScale = state.PitchVal;
      return;
  }
}
