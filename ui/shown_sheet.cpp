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
  static const std::pair<const char*, const char*> kNames[] = {{"--pair-teeth", "the second gear's Teeth"},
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

// The text the sheet gives for a result field; nullptr for an entry field.
const std::string* SheetTextOf(const SheetCalculation& sheet, Field field) {
  const auto gear = [&](std::size_t index) -> const GearTexts* {
    return index < sheet.gears.size() ? &sheet.gears[index].texts : nullptr;
  };
  const GearTexts* first = gear(0);
  const GearTexts* second = gear(1);
  switch (field) {
    case Field::Angle:
      return &sheet.angleText;
    case Field::Pitch:
      return &sheet.pitchText;
    case Field::RackPitch:
      return &sheet.rackPitchText;
    case Field::Centres:
      return &sheet.centresText;
    case Field::BlankDiameter:
      return &first->blankDiameter;
    case Field::Pcd:
      return &first->pcd;
    case Field::ButtonDiameter:
      return &first->buttonDiameter;
    case Field::ButtonCentres:
      return &first->buttonCentres;
    case Field::CutterThickness:
      return &first->cutterThickness;
    case Field::ToolDepth:
      return &first->toolDepth;
    case Field::CutDepth:
      return &first->cutDepth;
    case Field::PairBlankDiameter:
      return second ? &second->blankDiameter : nullptr;
    case Field::PairPcd:
      return second ? &second->pcd : nullptr;
    case Field::PairButtonDiameter:
      return second ? &second->buttonDiameter : nullptr;
    case Field::PairButtonCentres:
      return second ? &second->buttonCentres : nullptr;
    case Field::PairCutterThickness:
      return second ? &second->cutterThickness : nullptr;
    case Field::PairToolDepth:
      return second ? &second->toolDepth : nullptr;
    case Field::PairCutDepth:
      return second ? &second->cutDepth : nullptr;
    case Field::Teeth:
    case Field::PairTeeth:
      break;
  }
  return nullptr;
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

  SheetJob job;
  try {
    job.sheet = CalculateSheet(entries);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error("The sheet cannot be drawn for these results: " + InWindowWords(error.what()));
  }
  // The same calculation from the same numbers: a figure that differs from
  // the window's would be a fault, never printed.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    const std::optional<std::string>& shown = results->texts[i];
    if (IsEntry(field, modes) || !shown || shown->empty()) continue;
    const std::string* sheetText = SheetTextOf(job.sheet, field);
    if (sheetText != nullptr && *sheetText != *shown)
      throw std::runtime_error("The sheet's figures differ from the window's (" + Trimmed(*shown) + " against " +
                               Trimmed(*sheetText) + "); nothing is printed.");
  }
  return job;
}
