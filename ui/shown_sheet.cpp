#include "ui/shown_sheet.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "sheet/drafting.h"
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
                                                               {"--angle", "Pres. Angle"}};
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

}  // namespace

std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form) {
  // Only while the window still shows every result of the last Calculate.
  const CalculatedResults* results = form.Model.CurrentResults();
  if (results == nullptr || results->gears.empty()) return std::nullopt;
  const GearModes& modes = results->modes;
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
  entries.angle = ExactText(results->typedDegrees);
  entries.angleUsed = results->angleUsed;
  entries.pitch = Trimmed(ResultText(ResultField::Pitch, results->pitch, entries.metric));
  entries.pitchValue = results->pitch;
  if (other) {
    entries.pitchOrigin = std::string("Other mode, the pitch worked out from ") + GivenDimensionName(*modes.given) +
                          " " + Trimmed(form.Model.Shown(FieldOf(*modes.given))) + (entries.metric ? " mm" : " inch");
  }

  KeptAngleEntries(form, *results, entries);

  SheetJob job;
  try {
    job.sheet = CalculateSheet(entries);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error("The sheet cannot be drawn for these results: " + InWindowWords(error.what()));
  }
  return job;
}
