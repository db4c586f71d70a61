#include "sheet/sheet_calculation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/gear_calculation.h"
#include "calc/number_text.h"
#include "calc/profile_shift.h"
#include "calc/result_text.h"

namespace {

long double NumberEntry(const std::string& text, const char* name) {
  const long double value = ReadNumber(text, '.');
  if (value == 0) throw std::invalid_argument(std::string(name) + " \"" + text + "\" is not a number other than 0");
  return value;
}

// Beyond a million teeth the flank's position on the page is lost in rounding.
constexpr long double kMostTeeth = 1000000;

// The count as entered: the calculation truncates it where the window does.
long double TeethEntry(const std::string& text, const char* name) {
  // A count of more digits than the largest has is too many, also where it
  // is beyond every number and would read as 0.
  constexpr std::size_t kMostTeethDigits = 7;  // 1000000
  const std::size_t significant = text.find_first_not_of('0');
  if (text.find_first_not_of("0123456789") == std::string::npos && significant != std::string::npos &&
      text.size() - significant > kMostTeethDigits)
    throw std::invalid_argument(std::string(name) + ": the sheet draws gears of up to 1000000 teeth");
  const long double entered = NumberEntry(text, name);
  const long double teeth = truncl(entered);
  if (teeth < 3) throw std::invalid_argument(std::string(name) + ": a gear needs at least 3 teeth");
  if (teeth > kMostTeeth)
    throw std::invalid_argument(std::string(name) + ": the sheet draws gears of up to 1000000 teeth");
  return entered;
}

// The window carries negative pitches and angles through its formulas; a
// drawing of such a tool would be meaningless.
long double DrawableEntry(long double value, const std::string& text, const char* name, long double below) {
  if (!(value > 0 && value < below)) {
    throw std::invalid_argument(std::string(name) + " \"" + text + "\" has no tool to draw");
  }
  return value;
}

// The page gives angles to three decimals: a smaller one would read 0 there,
// "raised from 0", and is no pressure angle of a gear; far smaller ones are
// beyond the arithmetic of the raising.
constexpr long double kLeastAngle = 0.0005L;

long double TypedAngle(const std::string& text) {
  const long double angle = NumberEntry(text, "--angle");
  if (angle > 0 && angle < kLeastAngle) {
    throw std::invalid_argument("--angle \"" + text +
                                "\" is too small: the sheet gives angles to 0.001 degree, where it reads 0; give "
                                "the pressure angle in degrees, such as 20 or 14.5");
  }
  return angle;
}

std::string Decimals3(long double value) {
  const std::string text = WriteNumber(value, 0, 3);
  return text.substr(text.find_first_not_of(' '));
}

// A typed shift, refused where it leaves the gear no tooth or no space on
// the pitch circle, or its root at or below the centre.
long double ShiftEntry(const std::string& text, const char* name, long double teeth, long double angle) {
  const long double shift = ReadNumber(text, '.');
  const long double most = CheckedDiv(kPi, CheckedMul(4.0L, CheckedDiv(CheckedSin(angle), CheckedCos(angle))));
  const long double least = std::max(-most, CheckedSub(1.25L, CheckedDiv(teeth, 2.0L)));
  if (!(shift > least && shift < most)) {
    throw std::invalid_argument(std::string(name) + " \"" + text + "\" leaves no tooth to cut: the " +
                                GeneralText(teeth, 10) + "-tooth gear takes shifts between " + Decimals3(least) +
                                " and " + Decimals3(most) + " modules");
  }
  return shift;
}

// The entries as typed, checked as they are read: the sheet refuses what
// the window would end on silently and what it cannot draw.
class SheetRun : public GearEntries, public GearResults {
 public:
  SheetRun(const SheetEntries& entries, SheetCalculation& sheet) : entries_(entries), sheet_(sheet) {}

  long double Read(Entry entry) override {
    switch (entry) {
      case Entry::Angle:
        return DrawableEntry(entries_.angleUsed ? *entries_.angleUsed : TypedAngle(entries_.angle), entries_.angle,
                             "--angle", 90);
      case Entry::Teeth:
        return TeethEntry(entries_.teeth, "--teeth");
      case Entry::PairTeeth:
        return TeethEntry(entries_.pairTeeth, "--pair-teeth");
      case Entry::Pitch: {
        const char* name = entries_.isModule ? "--module" : "--dp";
        return DrawableEntry(entries_.pitchValue ? *entries_.pitchValue : NumberEntry(entries_.pitch, name),
                             entries_.pitch, name, HUGE_VALL);
      }
      default:
        throw std::invalid_argument("the sheet takes the pitch, not a dimension");
    }
  }
  std::optional<long double> ReadTyped(TypedEntry entry) override {
    const long double angle =
        CheckedMul(entries_.angleUsed ? *entries_.angleUsed : ReadNumber(entries_.angle, '.'), kPiOver180);
    switch (entry) {
      case TypedEntry::Shift:
        if (entries_.shift.empty()) return std::nullopt;
        return ShiftEntry(entries_.shift, "--shift", truncl(ReadNumber(entries_.teeth, '.')), angle);
      case TypedEntry::PairShift:
        if (entries_.pairShift.empty()) return std::nullopt;
        return ShiftEntry(entries_.pairShift, "--pair-shift", truncl(ReadNumber(entries_.pairTeeth, '.')), angle);
      case TypedEntry::CentreDistance:
        if (entries_.centres.empty()) return std::nullopt;
        return DrawableEntry(ReadNumber(entries_.centres, '.'), entries_.centres, "--centres", HUGE_VALL);
      case TypedEntry::Helix:
        if (entries_.helix.empty()) return std::nullopt;
        return ReadNumber(entries_.helix, '.');
    }
    return std::nullopt;
  }
  void Shifted(const ShiftedGears& shifted) override { sheet_.shifted = shifted; }
  void Formed(Gear, const CalcState& state) override {
    sheet_.gears.emplace_back();
    sheet_.gears.back().form = state;
  }
  void Value(Gear, Result result, long double value) override {
    sheet_.gears.back().texts.Give(result, value, entries_.metric);
  }
  void Finished(Gear, const CalcState& state) override { sheet_.gears.back().shown = state; }

 private:
  const SheetEntries& entries_;
  SheetCalculation& sheet_;
};

// The calculation refuses a helix whose formative count is beyond its
// limit, the sheet's own: the entries say which gear and how many.
std::invalid_argument SteepHelixRefusal(const SheetEntries& entries) {
  const long double helix = CheckedMul(ReadNumber(entries.helix, '.'), kPiOver180);
  long double teeth = truncl(ReadNumber(entries.teeth, '.'));
  if (!entries.pairTeeth.empty()) {
    const long double pairTeeth = truncl(ReadNumber(entries.pairTeeth, '.'));
    // The pair's count is read first: its refusal comes first.
    if (FormativeTeeth(pairTeeth, helix) > kMostFormativeTeeth) teeth = pairTeeth;
  }
  return std::invalid_argument("--helix \"" + entries.helix + "\" is too steep for " + GeneralText(teeth, 10) +
                               " teeth: the cutter would be made for a spur gear of " +
                               GeneralText(FormativeTeeth(teeth, helix), 4) +
                               " teeth, and the sheet draws gears of up to 1000000 teeth");
}

// Each gear's own helical figures, and a pair's contact ratio in the
// transverse plane, where the teeth roll on each other as spur teeth do.
void HelicalFigures(SheetCalculation& sheet) {
  const long double degrees = ReadNumber(sheet.entries.helix, '.');
  for (std::size_t i = 0; i < sheet.gears.size(); ++i) {
    SheetGear& gear = sheet.gears[i];
    gear.hand = i == 0 ? sheet.entries.hand : OtherHand(sheet.entries.hand);
    gear.helical = HelicalGearOf(HelicalGearInput{gear.form.outputPerModule, gear.form.pressureAngleRadians,
                                                  GearTeethOf(gear.form), degrees, gear.hand});
  }
  if (sheet.gears.size() < 2) return;
  const CalcState& first = sheet.gears[0].form;
  const long double z1 = GearTeethOf(first), z2 = GearTeethOf(sheet.gears[1].form);
  const long double x1 = sheet.shifted ? sheet.shifted->shift : 0, x2 = sheet.shifted ? sheet.shifted->pairShift : 0;
  const ShiftedMesh mesh = HelicalMeshOf(z1, z2, first.pressureAngleRadians, first.helixRadians, CheckedAdd(x1, x2));
  sheet.contactRatio = HelicalContactRatio(z1, z2, x1, x2, first.pressureAngleRadians, first.helixRadians, mesh);
  sheet.transverseWorkingAngle = CheckedDiv(mesh.workingAngle, kPiOver180);
  sheet.faceWidthPerOverlap = CheckedDiv(CheckedMul(kPi, first.outputPerModule), CheckedSin(first.helixRadians));
}

}  // namespace

SheetCalculation CalculateSheet(const SheetEntries& entries) {
  SheetCalculation sheet;
  sheet.entries = entries;
  GearModes modes;
  modes.input = InputMode::Pitch;
  modes.pitchSystem = entries.isModule ? PitchSystem::Module : PitchSystem::DiametralPitch;
  modes.unit = entries.metric ? LengthUnit::Metric : LengthUnit::Inch;
  modes.gearPair = !entries.pairTeeth.empty();
  modes.flycut = entries.flycut;
  if (entries.keepAngle) modes.angleChoice = AngleChoice::Keep;
  sheet.kind = PitchKindOf(*modes.pitchSystem, *modes.unit);

  SheetRun run(entries, sheet);
  CalcState s;
  // Every entry is checked as it is read, so only an angle too small to
  // survive the change to radians can end the calculation early.
  bool finished = false;
  try {
    finished = RunGearCalculation(modes, run, run, s);
  } catch (const CalcError& error) {
    // A housing the pair cannot mesh in is the entry's fault, not the arithmetic's.
    const std::string what = error.what();
    if (what == kCentresTooShortMessage || what == kNoWorkingAngleMessage) {
      const std::string entry =
          !entries.centres.empty() ? "--centres \"" + entries.centres + "\"" : "--shift and --pair-shift";
      throw std::invalid_argument(entry + ": " + what);
    }
    if (what == kTooSteepHelixMessage) throw SteepHelixRefusal(entries);
    if (const std::size_t at = what.find(kKeepAngleOff); at != std::string::npos) {
      throw CalcError(what.substr(0, at) + "(without --keep-angle)" +
                      what.substr(at + std::string(kKeepAngleOff).size()));
    }
    throw;
  }
  if (!finished) throw std::invalid_argument("--angle \"" + entries.angle + "\" has no tool to draw");
  if (s.helixRadians != 0) {
    HelicalFigures(sheet);
    return sheet;
  }
  if (modes.gearPair && sheet.shifted) {
    const ShiftedMesh mesh = MeshOf(sheet.gears[0].form.teeth, sheet.gears[1].form.teeth, s.pressureAngleRadians,
                                    CheckedAdd(sheet.shifted->shift, sheet.shifted->pairShift));
    sheet.contactRatio = ShiftedContactRatio(sheet.gears[0].form.teeth, sheet.gears[1].form.teeth, sheet.shifted->shift,
                                             sheet.shifted->pairShift, s.pressureAngleRadians, mesh);
  } else if (modes.gearPair) {
    sheet.contactRatio =
        ContactRatio(sheet.gears[0].form.teeth, sheet.gears[1].form.teeth, s.teethSum, s.pressureAngleRadians);
  }
  return sheet;
}

const std::string& SheetCalculation::Text(Result result) const {
  for (const SheetGear& gear : gears)
    if (!gear.texts.Of(result).empty()) return gear.texts.Of(result);
  static const std::string kNone;
  return kNone;
}

std::string CaptionOf(const std::string& name, bool metric) { return name + (metric ? " in mm" : " in \""); }
