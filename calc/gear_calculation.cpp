#include "calc/gear_calculation.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/undercut_guard.h"

namespace {

// The guard can never free 2 teeth or fewer of undercut; refuse them before it runs.
void GuardTeeth(CalcState& state) {
  if (state.Teeth <= 2) throw CalcError(kTooFewTeethRefusal);
  NoUndercut(state);
}

// The seven lengths in kGearLengths order, each given before the next is computed.
void GiveLengths(Gear gear, const CalcState& state, GearResults& results) {
  static constexpr Result kLengthResults[kGearLengths.size()] = {
      Result::BlankDiameter,   Result::Pcd,       Result::ButtonDiameter, Result::ButtonCentres,
      Result::CutterThickness, Result::ToolDepth, Result::CutDepth};
  for (std::size_t i = 0; i < kGearLengths.size(); ++i) results.Value(gear, kLengthResults[i], kGearLengths[i](state));
}

// Reads the given dimension into the state; false when it reads as 0.
bool ReadGivenDimension(GivenDimension given, GearEntries& entries, CalcState& s) {
  switch (given) {
    case GivenDimension::Blank:
      s.BlankDia = entries.Read(Entry::BlankDiameter);
      return s.BlankDia != 0;
    case GivenDimension::Pcd:
      s.GivenDim = entries.Read(Entry::Pcd);
      return s.GivenDim != 0;
    case GivenDimension::Centres:
      s.GivenDim = CheckedMul(entries.Read(Entry::CentreDistance), 2);
      if (s.GivenDim == 0) return false;
      // As entered this time: the pair's centre distance counts fractional teeth.
      s.Teeth = entries.Read(Entry::Teeth);
      if (s.Teeth == 0) return false;
      GuardTeeth(s);
      s.TeethSum = CheckedAdd(entries.Read(Entry::PairTeeth), s.Teeth);
      return true;
    case GivenDimension::Rack:
      s.RackPitch = entries.Read(Entry::RackPitch);
      return s.RackPitch != 0;
  }
  return false;
}

std::optional<PitchKind> KindOf(const GearModes& modes) {
  if (!modes.pitchSystem || !modes.unit) return std::nullopt;
  return PitchKindOf(*modes.pitchSystem, *modes.unit);
}

// Pitch from the entry or from the given dimension; false for a silent end.
bool ReadFirstGear(const GearModes& modes, GearEntries& entries, CalcState& s) {
  if (!modes.input) return false;
  if (*modes.input == InputMode::Pitch) {
    s.PitchVal = entries.Read(Entry::Pitch);
    s.Teeth = std::truncl(entries.Read(Entry::Teeth));
    if (s.PitchVal == 0 || s.Teeth == 0) return false;
    GuardTeeth(s);
    return true;
  }
  s.Teeth = std::truncl(entries.Read(Entry::Teeth));
  if (s.Teeth == 0) return false;
  GuardTeeth(s);
  if (!modes.given) return false;  // nothing to derive the pitch from
  if (!ReadGivenDimension(*modes.given, entries, s)) return false;
  const std::optional<PitchKind> kind = KindOf(modes);
  if (!kind) return false;
  PitchCalc(*modes.given, *kind, s);
  return true;
}

}  // namespace

bool RunGearCalculation(const GearModes& modes, GearEntries& entries, GearResults& results, CalcState& s) {
  s.PresAngle = CheckedMul(entries.Read(Entry::Angle), kPiOver180);
  if (s.PresAngle == 0) return false;
  if (modes.gearPair) {
    s.Teeth = std::truncl(entries.Read(Entry::PairTeeth));
    if (s.Teeth == 0) return false;
    GuardTeeth(s);
  }
  results.BeforeFirstGearEntries();
  if (!ReadFirstGear(modes, entries, s)) return false;

  const std::optional<PitchKind> kind = KindOf(modes);
  if (!kind) return false;
  ScaleCalc(*kind, s);
  FormCalc(s);
  results.Formed(Gear::First, s);
  results.Value(Gear::First, Result::Angle, CheckedDiv(s.PresAngle, kPiOver180));
  results.Value(Gear::First, Result::Pitch, s.PitchVal);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::First, s, results);
  results.Value(Gear::First, Result::RackPitch, s.RackPitch);
  results.Finished(Gear::First, s);
  if (!modes.gearPair) return true;

  // The same angle: the guard has already raised it for both gears.
  s.Teeth = std::truncl(entries.Read(Entry::PairTeeth));
  s.TeethSum = CheckedAdd(entries.Read(Entry::Teeth), s.Teeth);
  FormCalc(s);
  results.Formed(Gear::Second, s);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::Second, s, results);
  results.Value(Gear::Second, Result::CentreDistance, CentreDistanceLength(s));
  results.Finished(Gear::Second, s);
  return true;
}
