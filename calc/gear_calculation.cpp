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
  if (state.teeth <= 2) throw CalcError(kTooFewTeethRefusal);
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
      s.givenBlankDiameter = entries.Read(Entry::BlankDiameter);
      return s.givenBlankDiameter != 0;
    case GivenDimension::Pcd:
      s.givenDiameter = entries.Read(Entry::Pcd);
      return s.givenDiameter != 0;
    case GivenDimension::Centres:
      s.givenDiameter = CheckedMul(entries.Read(Entry::CentreDistance), 2);
      if (s.givenDiameter == 0) return false;
      // As entered this time: the pair's centre distance counts fractional teeth.
      s.teeth = entries.Read(Entry::Teeth);
      if (s.teeth == 0) return false;
      GuardTeeth(s);
      s.teethSum = CheckedAdd(entries.Read(Entry::PairTeeth), s.teeth);
      return true;
    case GivenDimension::Rack:
      s.rackPitch = entries.Read(Entry::RackPitch);
      return s.rackPitch != 0;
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
    s.pitch = entries.Read(Entry::Pitch);
    s.teeth = std::truncl(entries.Read(Entry::Teeth));
    if (s.pitch == 0 || s.teeth == 0) return false;
    GuardTeeth(s);
    return true;
  }
  s.teeth = std::truncl(entries.Read(Entry::Teeth));
  if (s.teeth == 0) return false;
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
  s.pressureAngleRadians = CheckedMul(entries.Read(Entry::Angle), kPiOver180);
  if (s.pressureAngleRadians == 0) return false;
  if (modes.gearPair) {
    s.teeth = std::truncl(entries.Read(Entry::PairTeeth));
    if (s.teeth == 0) return false;
    GuardTeeth(s);
  }
  results.BeforeFirstGearEntries();
  if (!ReadFirstGear(modes, entries, s)) return false;

  const std::optional<PitchKind> kind = KindOf(modes);
  if (!kind) return false;
  ScaleCalc(*kind, s);
  FormCalc(s);
  results.Formed(Gear::First, s);
  results.Value(Gear::First, Result::Angle, CheckedDiv(s.pressureAngleRadians, kPiOver180));
  results.Value(Gear::First, Result::Pitch, s.pitch);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::First, s, results);
  results.Value(Gear::First, Result::RackPitch, s.rackPitch);
  results.Finished(Gear::First, s);
  if (!modes.gearPair) return true;

  // The same angle: the guard has already raised it for both gears.
  s.teeth = std::truncl(entries.Read(Entry::PairTeeth));
  s.teethSum = CheckedAdd(entries.Read(Entry::Teeth), s.teeth);
  FormCalc(s);
  results.Formed(Gear::Second, s);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::Second, s, results);
  results.Value(Gear::Second, Result::CentreDistance, CentreDistanceLength(s));
  results.Finished(Gear::Second, s);
  return true;
}
