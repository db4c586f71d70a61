#include "calc/gear_calculation.h"

#include <cmath>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/fitted_buttons.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/helical_gear.h"
#include "calc/number_text.h"
#include "calc/profile_shift.h"
#include "calc/undercut_guard.h"

namespace {

// The guard can never free 2 teeth or fewer of undercut; refuse them before
// it runs. With the angle kept the guard never changes it.
void GuardTeeth(CalcState& state, AngleChoice choice) {
  if (GearTeethOf(state) <= 2) throw CalcError(kTooFewTeethRefusal);
  if (choice == AngleChoice::Raise) NoUndercut(state);
}

// The helix at the pitch circle, radians: 0 for spur gears.
long double HelixOf(GearEntries& entries) {
  const std::optional<long double> degrees = entries.ReadTyped(TypedEntry::Helix);
  if (!degrees || *degrees == 0) return 0;
  CheckHelix(*degrees);
  return CheckedMul(*degrees, kPiOver180);
}

// The shifts of the angle kept and the mesh they make (a pair only). The
// counts are the gears' own; undercut is judged on the formative counts.
struct ShiftPlan {
  long double teeth = 0, pairTeeth = 0;  // pairTeeth 0: one gear
  long double helix = 0;                 // radians
  long double shift = 0, pairShift = 0;
  ShiftedMesh mesh;
};

void MeshPlan(ShiftPlan& plan, long double angle) {
  plan.mesh = ShiftedMesh{angle, 0, 0, 0};
  if (plan.pairTeeth == 0) return;
  plan.mesh = HelicalMeshOf(plan.teeth, plan.pairTeeth, angle, plan.helix, CheckedAdd(plan.shift, plan.pairShift));
}

// The shifts as typed; empty, the first gear takes the least shift free of
// undercut and the mate (the gear the user has) none.
ShiftPlan TypedShifts(GearEntries& entries, long double teeth, long double pairTeeth, const CalcState& s) {
  const long double angle = s.pressureAngleRadians;
  ShiftPlan plan;
  plan.teeth = teeth;
  plan.pairTeeth = pairTeeth;
  plan.helix = s.helixRadians;
  const std::optional<long double> shift = entries.ReadTyped(TypedEntry::Shift);
  plan.shift = shift ? *shift : LeastShift(FormativeTeeth(teeth, plan.helix), angle);
  if (pairTeeth != 0) {
    const std::optional<long double> pairShift = entries.ReadTyped(TypedEntry::PairShift);
    plan.pairShift = pairShift ? *pairShift : 0;
  }
  MeshPlan(plan, angle);
  return plan;
}

std::string ShiftText(long double shift) {
  const std::string text = WriteNumber(shift, 0, 3);
  return text.substr(text.find_first_not_of(' '));
}

void WarnOfUndercut(long double teeth, long double helix, long double shift, long double angle,
                    std::vector<std::string>& warnings) {
  const long double formative = FormativeTeeth(teeth, helix);
  if (!ShiftUndercuts(formative, angle, shift)) return;
  warnings.push_back("Profile shift " + ShiftText(shift) + " leaves the " + GeneralText(teeth, 10) +
                     "-tooth gear undercut: a shift of at least " + ShiftText(LeastShift(formative, angle)) +
                     " frees its teeth of undercut.");
}

// The seven lengths in kGearLengths order, each given before the next is computed.
void GiveLengths(Gear gear, const CalcState& state, GearResults& results) {
  static constexpr Result kLengthResults[kGearLengths.size()] = {
      Result::BlankDiameter,   Result::Pcd,       Result::ButtonDiameter, Result::ButtonCentres,
      Result::CutterThickness, Result::ToolDepth, Result::CutDepth};
  for (std::size_t i = 0; i < kGearLengths.size(); ++i) results.Value(gear, kLengthResults[i], kGearLengths[i](state));
}

// Reads the given dimension into the state; false when it reads as 0.
bool ReadGivenDimension(GivenDimension given, AngleChoice choice, GearEntries& entries, CalcState& s) {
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
      TakeTeeth(s, entries.Read(Entry::Teeth));
      if (s.teeth == 0) return false;
      GuardTeeth(s, choice);
      s.teethSum = CheckedAdd(entries.Read(Entry::PairTeeth), GearTeethOf(s));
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

// The pitch from the given dimension with the angle kept: the blank and a
// pair's centre distance count the shifted teeth.
void ShiftedPitchCalc(GivenDimension given, PitchKind kind, const ShiftPlan& plan, CalcState& s) {
  switch (given) {
    case GivenDimension::Blank:
      s.pitch = PitchFromCount(kind, ShiftedBlankDiameter(PitchCircleCountOf(s), plan.shift, plan.mesh.tipShortening),
                               s.givenBlankDiameter);
      return;
    case GivenDimension::Centres:
      s.pitch =
          PitchFromCount(kind,
                         CentresCount(PitchCircleSumOf(s), TransverseAngle(s.pressureAngleRadians, s.helixRadians),
                                      plan.mesh.workingAngle),
                         s.givenDiameter);
      return;
    case GivenDimension::Pcd:
    case GivenDimension::Rack:
      PitchCalc(given, kind, s);
      return;
  }
}

// Pitch from the entry or from the given dimension, and with the angle kept
// the shifts; false for a silent end.
bool ReadFirstGear(const GearModes& modes, GearEntries& entries, long double pairTeeth, ShiftPlan& plan, CalcState& s) {
  if (!modes.input) return false;
  const AngleChoice choice = modes.angleChoice;
  const bool keep = choice == AngleChoice::Keep;
  if (*modes.input == InputMode::Pitch) {
    s.pitch = entries.Read(Entry::Pitch);
    TakeTeeth(s, std::truncl(entries.Read(Entry::Teeth)));
    if (s.pitch == 0 || s.teeth == 0) return false;
    GuardTeeth(s, choice);
    if (keep) plan = TypedShifts(entries, GearTeethOf(s), pairTeeth, s);
    return true;
  }
  TakeTeeth(s, std::truncl(entries.Read(Entry::Teeth)));
  if (s.teeth == 0) return false;
  GuardTeeth(s, choice);
  if (!modes.given) return false;  // nothing to derive the pitch from
  if (!ReadGivenDimension(*modes.given, choice, entries, s)) return false;
  const std::optional<PitchKind> kind = KindOf(modes);
  if (!kind) return false;
  if (!keep) {
    PitchCalc(*modes.given, *kind, s);
    return true;
  }
  // Centres counts the teeth as entered, the mate's as the rest of the sum.
  const bool centres = *modes.given == GivenDimension::Centres;
  const long double teeth = GearTeethOf(s);
  plan = TypedShifts(entries, teeth, centres ? CheckedSub(s.teethSum, teeth) : pairTeeth, s);
  ShiftedPitchCalc(*modes.given, *kind, plan, s);
  return true;
}

// With a housing's centre distance typed (Pitch mode, a pair): the shifts'
// sum it needs, the mate keeping its typed shift and the first gear the rest.
std::optional<long double> HousingShifts(const GearModes& modes, GearEntries& entries, ShiftPlan& plan,
                                         const CalcState& s) {
  if (*modes.input != InputMode::Pitch || plan.pairTeeth == 0) return std::nullopt;
  const std::optional<long double> centres = entries.ReadTyped(TypedEntry::CentreDistance);
  if (!centres) return std::nullopt;
  const long double sum = HelicalShiftSumForCentres(plan.teeth, plan.pairTeeth, s.pressureAngleRadians, plan.helix,
                                                    CheckedDiv(*centres, s.outputPerModule));
  plan.shift = CheckedSub(sum, plan.pairShift);
  MeshPlan(plan, s.pressureAngleRadians);
  return centres;
}

// The classic button formula holds for unshifted teeth only: a shifted
// gear's tool is the two-button tool fitted to its own space's involute,
// rated against the mate's tip (or the rack's). Where no fitted tool can
// be made the construction's own figures stand.
void FitShiftedTool(CalcState& s, std::optional<long double> mateTeeth, long double mateShift) {
  if (s.shiftModules == 0) return;
  try {
    const InvoluteFlank flank = InvoluteFlankOf(s);
    const FittedButtons fit = FitButtons(flank, ActiveProfileOf(flank, mateTeeth, mateShift), ClassicButtonTool(s));
    if (!fit.found) return;
    s.buttonDiameterModules = fit.tool.buttonDiameter;
    s.buttonCentresModules = fit.tool.buttonCentres;
    s.toolDepthModules = fit.tool.toolDepth;
  } catch (const std::domain_error&) {
  }
}

// Kept at an angle the guard would raise, the classic construction can have
// no solution: the button would have to reach beyond its own circle.
std::string NoConstructionMessage(const CalcState& s) {
  const std::string shift = s.shiftModules == 0 ? "" : " shifted " + ShiftText(s.shiftModules);
  return "The button construction has no solution for the " + GeneralText(GearTeethOf(s), 10) + "-tooth gear" + shift +
         " at the angle kept, " + ShiftText(CheckedDiv(s.pressureAngleRadians, kPiOver180)) +
         " degrees: raise the angle " + kKeepAngleOff + ", or give more teeth or a larger shift";
}

// Forms the gear; with the angle kept a shifted gear's tool is then fitted
// to its space, and a construction without solution is said as such, not
// as the arithmetic's complaint.
void FormGear(CalcState& s, AngleChoice choice, std::optional<long double> mateTeeth, long double mateShift) {
  if (choice == AngleChoice::Raise) {
    FormCalc(s);
    return;
  }
  try {
    FormCalc(s);
  } catch (const CalcError& error) {
    if (std::string(error.what()) != kInvalidOperationMessage) throw;
    throw CalcError(NoConstructionMessage(s));
  }
  FitShiftedTool(s, mateTeeth, mateShift);
}

ShiftedGears ShiftsOf(const ShiftPlan& plan, std::optional<long double> typedCentres, const CalcState& s) {
  ShiftedGears shifted;
  shifted.shift = plan.shift;
  shifted.workingAngleDegrees = CheckedDiv(plan.mesh.workingAngle, kPiOver180);
  WarnOfUndercut(plan.teeth, plan.helix, plan.shift, s.pressureAngleRadians, shifted.warnings);
  if (plan.pairTeeth == 0) return shifted;
  shifted.pairShift = plan.pairShift;
  shifted.tipShortening = plan.mesh.tipShortening;
  shifted.workingCentres = typedCentres ? *typedCentres : CheckedMul(plan.mesh.centreDistance, s.outputPerModule);
  WarnOfUndercut(plan.pairTeeth, plan.helix, plan.pairShift, s.pressureAngleRadians, shifted.warnings);
  return shifted;
}

}  // namespace

bool RunGearCalculation(const GearModes& modes, GearEntries& entries, GearResults& results, CalcState& s) {
  s.pressureAngleRadians = CheckedMul(entries.Read(Entry::Angle), kPiOver180);
  if (s.pressureAngleRadians == 0) return false;
  s.helixRadians = HelixOf(entries);
  long double pairTeeth = 0;
  if (modes.gearPair) {
    TakeTeeth(s, std::truncl(entries.Read(Entry::PairTeeth)));
    if (s.teeth == 0) return false;
    GuardTeeth(s, modes.angleChoice);
    pairTeeth = GearTeethOf(s);
  }
  results.BeforeFirstGearEntries();
  ShiftPlan plan;
  if (!ReadFirstGear(modes, entries, pairTeeth, plan, s)) return false;

  const std::optional<PitchKind> kind = KindOf(modes);
  if (!kind) return false;
  ScaleCalc(*kind, s);
  const bool keep = modes.angleChoice == AngleChoice::Keep;
  ShiftedGears shifted;
  if (keep) {
    const std::optional<long double> typedCentres = HousingShifts(modes, entries, plan, s);
    shifted = ShiftsOf(plan, typedCentres, s);
    results.Shifted(shifted);
    s.shiftModules = plan.shift;
    s.tipShorteningModules = plan.mesh.tipShortening;
  }
  const std::optional<long double> mate =
      plan.pairTeeth != 0 ? std::optional<long double>(FormativeTeeth(plan.pairTeeth, plan.helix)) : std::nullopt;
  FormGear(s, modes.angleChoice, mate, plan.pairShift);
  results.Formed(Gear::First, s);
  results.Value(Gear::First, Result::Angle, CheckedDiv(s.pressureAngleRadians, kPiOver180));
  results.Value(Gear::First, Result::Pitch, s.pitch);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::First, s, results);
  results.Value(Gear::First, Result::RackPitch, s.rackPitch);
  results.Finished(Gear::First, s);
  if (!modes.gearPair) return true;

  // The same angle: the guard has already raised it for both gears (or the
  // angle is kept and the shifts mesh the pair).
  TakeTeeth(s, std::truncl(entries.Read(Entry::PairTeeth)));
  s.teethSum = CheckedAdd(entries.Read(Entry::Teeth), GearTeethOf(s));
  if (keep) s.shiftModules = plan.pairShift;
  FormGear(s, modes.angleChoice, FormativeTeeth(plan.teeth, plan.helix), plan.shift);
  results.Formed(Gear::Second, s);
  if (modes.flycut) FlyCalc(s);
  GiveLengths(Gear::Second, s, results);
  results.Value(Gear::Second, Result::CentreDistance, keep ? shifted.workingCentres : CentreDistanceLength(s));
  results.Finished(Gear::Second, s);
  return true;
}
