#include "ui/shown_sheet.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "sheet/drafting.h"
#include "ui/form.h"
#include "ui/group_items.h"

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

// A field that shows a result, beside the text the sheet gives for it.
struct ShownResult {
  const Edit* field;
  const std::string* sheetText;
};

}  // namespace

std::optional<SheetJob> ShownSheetJob(const TForm1& form) {
  const std::optional<InputMode> input = SelectedInputMode(*form.inputModeGroup);
  const std::optional<PitchSystem> system = SelectedPitchSystem(*form.pitchSystemGroup);
  const std::optional<LengthUnit> unit = SelectedUnit(*form.unitGroup);
  const std::optional<GivenDimension> given = SelectedGivenDimension(*form.givenDimensionGroup);
  if (!input || !system || !unit || (*input == InputMode::Other && !given)) return std::nullopt;
  // Calculate leaves the angle it used and the pitch in the calculation
  // state; before the first one they are 0.
  if (form.Calc.PresAngle == 0 || form.Calc.PitchVal == 0) return std::nullopt;
  const bool pair = form.pairOnButton->Checked();
  const char separator = form.DecimalSeparator();
  const long double teeth = ReadNumber(form.teethEntry->Text(), separator);
  const long double pairTeeth = pair ? ReadNumber(form.pairTeethEntry->Text(), separator) : 1;
  if (teeth == 0 || pairTeeth == 0) return std::nullopt;

  SheetEntries entries;
  entries.teeth = ExactText(teeth);
  if (pair) entries.pairTeeth = ExactText(pairTeeth);
  entries.isModule = *system == PitchSystem::Module;
  entries.metric = *unit == LengthUnit::Metric;
  entries.flycut = form.FlyCut;
  entries.angle = Trimmed(form.angleEntry->Text());
  entries.angleUsed = CheckedDiv(form.Calc.PresAngle, kPiOver180);
  entries.pitch = Trimmed(form.pitchEntry->Text());
  entries.pitchValue = form.Calc.PitchVal;
  const Edit* givenField = nullptr;
  if (*input == InputMode::Other) {
    givenField = *given == GivenDimension::Blank     ? form.blankDiameterField
                 : *given == GivenDimension::Pcd     ? form.pcdField
                 : *given == GivenDimension::Centres ? form.centresField
                                                     : form.rackPitchField;
    entries.pitchOrigin = "Other mode, the pitch worked out from " +
                          form.givenDimensionGroup->ItemText(form.givenDimensionGroup->ItemIndex()) + " " +
                          Trimmed(givenField->Text()) + (entries.metric ? " mm" : " inch");
  }

  SheetJob job;
  try {
    job.sheet = CalculateSheet(entries);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error("The sheet cannot be drawn for these results: " + InWindowWords(error.what()));
  }
  const SheetCalculation& sheet = job.sheet;
  // Calculate writes the pitch back in both modes, as it does the angle used.
  std::vector<ShownResult> shown = {{form.angleEntry, &sheet.angleText},
                                    {form.pitchEntry, &sheet.pitchText},
                                    {form.rackPitchField, &sheet.rackPitchText}};
  const auto gearFields = [&](std::size_t gear, std::initializer_list<const Edit*> fields) {
    const GearTexts& t = sheet.gears.at(gear).texts;
    const std::string* texts[] = {&t.blankDiameter,   &t.pcd,       &t.buttonDiameter, &t.buttonCentres,
                                  &t.cutterThickness, &t.toolDepth, &t.cutDepth};
    std::size_t i = 0;
    for (const Edit* field : fields) shown.push_back({field, texts[i++]});
  };
  gearFields(0, {form.blankDiameterField, form.pcdField, form.buttonDiameterField, form.buttonCentresField,
                 form.cutterThicknessField, form.toolDepthField, form.cutDepthField});
  if (pair) {
    gearFields(
        1, {form.pairBlankDiameterField, form.pairPcdField, form.pairButtonDiameterField, form.pairButtonCentresField,
            form.pairCutterThicknessField, form.pairToolDepthField, form.pairCutDepthField});
    shown.push_back({form.centresField, &sheet.centresText});
  }
  for (const ShownResult& result : shown) {
    std::string text = result.field->Text();
    // The dimension the pitch came from is as typed: it must still give the
    // pitch shown, so it must read as the result the sheet works out.
    if (result.field == givenField) {
      const long double typed = ReadNumber(text, separator);
      const bool rack = givenField == form.rackPitchField;
      text = ResultText(rack ? ResultField::RackPitch : ResultField::Length, typed, entries.metric);
    }
    if (text != *result.sheetText) return std::nullopt;
  }
  return job;
}
