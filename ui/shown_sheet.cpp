#include "ui/shown_sheet.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "calc/change_gears.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "sheet/drafting.h"
#include "sheet/sheet_options.h"
#include "ui/calculator_window.h"
#include "ui/group_items.h"
#include "ui/window_model.h"

namespace {

// The shortest text that reads back as exactly `value`.
std::string ExactText(long double value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// The sheet calculation names entries by the sheet program's options; the
// window's user knows them by their captions.
std::string InWindowWords(std::string message) {
  static const std::pair<const char*, const char*> kNames[] = {{"--pair-shift", "the second gear's Shift x"},
                                                               {"--shift", "Shift x"},
                                                               {"--centres", "Centers"},
                                                               {"--pair-teeth", "the second gear's Teeth"},
                                                               {"--teeth", "Teeth"},
                                                               {"--module", "Module"},
                                                               {"--dp", "DPitch"},
                                                               {"--angle", "Pres. Angle"},
                                                               {"--helix", "Helix\u00b0"},
                                                               {"--head", "Head ratio"},
                                                               {"--plates", "Plates"},
                                                               {"--button", "Buttons"},
                                                               {"--pin", "Pins"},
                                                               {"--table-screw", "Table screw"},
                                                               {"--change-gears", "Change gears"}};
  for (const auto& [option, caption] : kNames) {
    for (std::size_t at = message.find(option); at != std::string::npos; at = message.find(option, at))
      message.replace(at, std::string(option).size(), caption);
  }
  return message;
}

// With the angle kept: the shifts used, to every digit, and a housing's
// centre distance as typed, so the sheet takes the window's route to them.
void KeptAngleEntries(const CalculatorWindow& form, const CalculatedResults& results, SheetEntries& entries) {
  if (!results.shifted) return;
  entries.keepAngle = true;
  entries.shift = ExactText(results.shifted->shift);
  if (!results.modes.gearPair) return;
  entries.pairShift = ExactText(results.shifted->pairShift);
  const std::string& centres = form.Model.Typed(Field::Centres);
  if (TakesHousingCentres(results.modes) && centres.find_first_not_of(' ') != std::string::npos)
    entries.centres = ExactText(results.shifted->workingCentres);
}

// The sheet's entries for `results`: the tooth counts as the model holds
// them, the angle and the pitch as the calculation used them. nullopt where
// the modes leave a choice open.
std::optional<SheetEntries> EntriesOf(const CalculatorWindow& form, const CalculatedResults& results) {
  const GearModes& modes = results.modes;
  if (!modes.input || !modes.pitchSystem || !modes.unit) return std::nullopt;
  const bool other = *modes.input == InputMode::Other;
  if (other && !modes.given) return std::nullopt;
  const char separator = form.DecimalSeparator();

  SheetEntries entries;
  entries.teeth = ExactText(ReadNumber(form.Model.Typed(Field::Teeth), separator));
  if (modes.gearPair) entries.pairTeeth = ExactText(ReadNumber(form.Model.Typed(Field::PairTeeth), separator));
  entries.isModule = *modes.pitchSystem == PitchSystem::Module;
  entries.metric = *modes.unit == LengthUnit::Metric;
  entries.flycut = modes.flycut;
  // The angle typed, so the page says when and why it was raised; the
  // calculation takes the angle used.
  entries.angle = ExactText(results.typedDegrees);
  entries.angleUsed = results.angleUsed;
  entries.pitch = Trimmed(ResultText(ResultField::Pitch, results.pitch, entries.metric));
  entries.pitchValue = results.pitch;
  if (other) {
    entries.pitchOrigin = std::string("Other mode, the pitch worked out from ") + GivenDimensionName(*modes.given) +
                          " " + Trimmed(form.Model.Shown(FieldOf(*modes.given))) + (entries.metric ? " mm" : " inch");
  }
  KeptAngleEntries(form, results, entries);
  entries.helix = results.helixDegrees == 0 ? "" : ExactText(results.helixDegrees);
  entries.hand = form.Model.Hand();  // no figure shown depends on it: the hand shown now
  return entries;
}

SheetCalculation SheetOf(const SheetEntries& entries) {
  try {
    return CalculateSheet(entries);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error("The sheet cannot be drawn for these results: " + InWindowWords(error.what()));
  }
}

}  // namespace

std::string UsualChangeGearsText() {
  std::string text;
  for (const int gear : kUsualChangeGears) text += (text.empty() ? "" : ",") + std::to_string(gear);
  return text;
}

PageSettings WorkshopSettings(const SheetWorkshop& workshop, bool metric, bool fittedFirst) {
  PageSettings settings;
  settings.fittedFirst = fittedFirst;
  try {
    DividingHead head;
    if (!workshop.headRatio.empty()) head.ratio = ParseHeadRatio(workshop.headRatio);
    if (!workshop.plates.empty()) head.plates = ParsePlateSet(workshop.plates);
    settings.indexing = head;
    if (!workshop.buttonStock.empty()) settings.buttonDiameter = ParseButtonDiameter(workshop.buttonStock, metric);
    if (!workshop.pins.empty()) settings.pinDiameter = ParsePinDiameter(workshop.pins);
    settings.changeGears.headRatio = head.ratio;
    if (!workshop.tableScrew.empty()) settings.changeGears.tableScrew = ParseTableScrew(workshop.tableScrew);
    if (!workshop.changeGears.empty()) settings.changeGears.gears = ParseChangeGears(workshop.changeGears);
  } catch (const std::invalid_argument& error) {
    throw WorkshopRefused(InWindowWords(error.what()));
  }
  return settings;
}

SheetWorkshop UsableWorkshop(const SheetWorkshop& workshop, bool metric) {
  const SheetWorkshop defaults;
  SheetWorkshop usable = defaults;
  for (std::string SheetWorkshop::*value :
       {&SheetWorkshop::headRatio, &SheetWorkshop::plates, &SheetWorkshop::buttonStock, &SheetWorkshop::pins,
        &SheetWorkshop::tableScrew, &SheetWorkshop::changeGears}) {
    SheetWorkshop one = defaults;
    one.*value = workshop.*value;
    try {
      WorkshopSettings(one, metric);
      usable.*value = workshop.*value;
    } catch (const WorkshopRefused&) {
      // Left at its default.
    }
  }
  return usable;
}

std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form) { return ShownSheetJob(form, form.Workshop); }

std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form, const SheetWorkshop& workshop) {
  // Only while the window still shows every result of the last Calculate.
  const CalculatedResults* results = form.Model.CurrentResults();
  if (results == nullptr || results->gears.empty()) return std::nullopt;
  const std::optional<SheetEntries> entries = EntriesOf(form, *results);
  if (!entries) return std::nullopt;
  SheetJob job;
  job.settings = WorkshopSettings(workshop, entries->metric, results->tool == ToolKind::Fitted);
  job.sheet = SheetOf(*entries);
  if (job.settings.pinDiameter) {
    try {
      CheckSheetSettings(job.sheet, job.settings);
    } catch (const std::invalid_argument& error) {
      throw WorkshopRefused(InWindowWords(error.what()));
    }
  }
  return job;
}

std::vector<PrintedFit> FittedToolsOf(const CalculatorWindow& form, const CalculatedResults& results) {
  const std::optional<SheetEntries> entries = EntriesOf(form, results);
  if (!entries) return {};
  const SheetCalculation sheet = SheetOf(*entries);
  // The button stock as the sheet from the window takes it; one this unit
  // refuses is left out here, and the preview says why.
  const PageSettings settings = WorkshopSettings(UsableWorkshop(form.Workshop, entries->metric), entries->metric);
  std::vector<PrintedFit> fits;
  for (std::size_t gear = 0; gear < sheet.gears.size(); ++gear) fits.push_back(PrintedFitOf(sheet, gear, settings));
  return fits;
}
