#include "sheet/sheet_calculation.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/undercut_guard.h"

namespace {

long double Entry(const std::string& text, const char* name) {
  const long double value = ReadNumber(text, '.');
  if (value == 0) throw std::invalid_argument(std::string(name) + " \"" + text + "\" is not a number other than 0");
  return value;
}

// Beyond a million teeth the flank's position on the page is lost in rounding.
constexpr long double kMostTeeth = 1000000;

long double TeethEntry(const std::string& text, const char* name) {
  const long double teeth = truncl(Entry(text, name));
  if (teeth < 3) throw std::invalid_argument(std::string(name) + ": a gear needs at least 3 teeth");
  if (teeth > kMostTeeth) throw std::invalid_argument(std::string(name) + ": the sheet draws gears of up to 1000000 teeth");
  return teeth;
}

// The window carries negative pitches and angles through its formulas; a
// drawing of such a tool would be meaningless.
long double DrawableEntry(long double value, const std::string& text, const char* name, long double below) {
  if (!(value > 0 && value < below)) {
    throw std::invalid_argument(std::string(name) + " \"" + text + "\" has no tool to draw");
  }
  return value;
}

GearTexts LengthTexts(const CalcState& state, bool metric) {
  // Where each of the window's seven lengths goes, in the window's order.
  static constexpr std::array<std::string GearTexts::*, kGearLengths.size()> kFields = {
      &GearTexts::blankDiameter,   &GearTexts::pcd,       &GearTexts::buttonDiameter, &GearTexts::buttonCentres,
      &GearTexts::cutterThickness, &GearTexts::toolDepth, &GearTexts::cutDepth};
  GearTexts texts;
  // One at a time, in the window's order: an overflow stops at the same field.
  for (std::size_t i = 0; i < kGearLengths.size(); ++i)
    texts.*kFields[i] = ResultText(ResultField::Length, kGearLengths[i](state), metric);
  return texts;
}

}  // namespace

SheetCalculation CalculateSheet(const SheetEntries& entries) {
  SheetCalculation sheet;
  sheet.entries = entries;
  sheet.kind = *LookUpPitchKind(entries.isModule ? 1 : 0, entries.metric ? 1 : 0);
  const bool pair = !entries.pairTeeth.empty();

  CalcState s;
  s.PresAngle = CheckedMul(DrawableEntry(Entry(entries.angle, "--angle"), entries.angle, "--angle", 90), kPiOver180);
  long double secondTeeth = 0;
  if (pair) {
    secondTeeth = TeethEntry(entries.pairTeeth, "--pair-teeth");
    s.Teeth = secondTeeth;
    NoUndercut(s);
  }
  const char* pitchName = entries.isModule ? "--module" : "--dp";
  s.PitchVal = DrawableEntry(Entry(entries.pitch, pitchName), entries.pitch, pitchName, HUGE_VALL);
  s.Teeth = TeethEntry(entries.teeth, "--teeth");
  NoUndercut(s);
  ScaleCalc(sheet.kind, s);
  FormCalc(s);
  sheet.angleText = ResultText(ResultField::Degrees, CheckedDiv(s.PresAngle, kPiOver180), entries.metric);
  sheet.pitchText = ResultText(ResultField::Pitch, s.PitchVal, entries.metric);

  SheetGear first;
  first.form = s;
  if (entries.flycut) FlyCalc(s);
  first.shown = s;
  first.texts = LengthTexts(s, entries.metric);
  sheet.rackPitchText = ResultText(ResultField::RackPitch, s.RackPitch, entries.metric);
  sheet.gears.push_back(first);
  if (!pair) return sheet;

  s.Teeth = secondTeeth;
  s.TeethSum = CheckedAdd(ReadNumber(entries.teeth, '.'), s.Teeth);  // the first count as entered, as the window does
  FormCalc(s);
  SheetGear second;
  second.form = s;
  if (entries.flycut) FlyCalc(s);
  second.shown = s;
  second.texts = LengthTexts(s, entries.metric);
  sheet.centresText = ResultText(ResultField::Length, CentreDistanceLength(s), entries.metric);
  sheet.gears.push_back(second);
  sheet.contactRatio = ContactRatio(first.form.Teeth, second.form.Teeth, s.TeethSum, s.PresAngle);
  return sheet;
}

std::string CaptionOf(const std::string& name, bool metric) { return name + (metric ? " in mm" : " in \""); }
