// The "Calculate" command: runs the calculation on the entries of the current mode as the model holds them,
// writes the report's blocks as the calculation gives them, and hands the
// results to the model only once the calculation has finished.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "calc/form_geometry.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "calc/number_text.h"
#include "calc/pointed_teeth.h"
#include "calc/result_table.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"
#include "ui/calculator_window.h"
#include "ui/shown_sheet.h"

namespace {

// A field holds Latin-1 (one byte a character, as typed); the message boxes
// show UTF-8.
std::string Latin1AsUtf8(const std::string& text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string TeethText(long double teeth) { return GeneralText(teeth, 6); }

// A gear's teeth as the messages name them: its own count, and for a
// helical gear the formative count its tool is made for.
std::string TeethWords(const CalculatedResults& results, const CalculatedGear& gear) {
  std::string words = TeethText(gear.teeth) + " teeth";
  if (results.helixDegrees != 0)
    words += " (cut as the spur gear of " + FormativeTeethText(gear.formativeTeeth) + " formative teeth)";
  return words;
}

// Which tool the fitted figures are, with both tools' F-alpha as the sheet
// prints them, or why the sheet gives no fitted figures; `micro` names the
// micrometre.
std::string FittedToolNote(const PrintedFit& fit, const std::string& micro) {
  if (!fit.printed) return fit.missing;
  std::string note = fit.yourButtons   ? "Your buttons (the sheet's button stock), centres and depth fitted"
                     : fit.classicKept ? "Fitted tool: the classic buttons already give the least F-alpha"
                                       : "Fitted tool: buttons, centres and depth fitted to the involute";
  note += ", as the sheet prints them. F-alpha " + fit.fittedFAlpha + " " + micro;
  if (!fit.classicFAlpha.empty()) note += "; the classic tool's " + fit.classicFAlpha + " " + micro;
  return note + ".";
}

// A sheet's text in a result field: padded as the field pads its numbers.
std::string AsField(const std::string& text, bool metric) {
  const std::size_t width = static_cast<std::size_t>(FormatOf(ResultField::Length, metric).width);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// One message for every gear whose tool cannot be made, each with what to
// change, and every gear whose teeth come to a point; empty for none. The
// angle is named because the guard may have raised it far above the one
// typed, and for a pair one gear's few teeth raise it for both.
std::string ToolWarning(const CalculatedResults& results) {
  const bool pair = results.gears.size() > 1;
  const bool fly = results.modes.flycut;
  std::string message;
  bool noTool = false, pointed = false;
  for (std::size_t i = 0; i < results.gears.size(); ++i) {
    const CalculatedGear& gear = results.gears[i];
    const std::string which = !pair ? "this gear" : i == 0 ? "the first gear" : "the second gear";
    if (!gear.tool.exists) {
      noTool = true;
      message += std::string(fly ? "No flycutter can shape the form tool for " : "No two-button form tool can cut ") +
                 which + " of " + TeethWords(results, gear) + " at the " + results.AngleUsedText() +
                 " degree pressure angle used: " + gear.tool.whyNot + ".\n" + gear.tool.advice + "\n\n";
    }
    if (results.tool == ToolKind::Fitted && gear.tool.exists && gear.fittedFigures.empty()) {
      message += "No fitted figures for " + which + " of " + TeethWords(results, gear) +
                 ", so they stay empty: " + gear.fittedNote + "\n\n";
    }
    if (!gear.pointed.empty()) {
      pointed = true;
      message += "Pointed teeth on " + which + " of " + TeethWords(results, gear) + ": " + gear.pointed + ".\n\n";
    }
  }
  if (message.empty()) return message;
  if (!noTool && !pointed) return message.substr(0, message.size() - 2);
  return message + (noTool ? "The tool cannot be made, so its figures stay empty; the blank's figures stand."
                           : "The tool's figures stand: it cuts these teeth, pointed as they are.");
}

// The warnings of the shifts used (an undercut), one paragraph each, before
// the tool's; empty without any.
std::string WarningOf(const CalculatedResults& results) {
  std::string message;
  if (results.shifted)
    for (const std::string& warning : results.shifted->warnings) message += (message.empty() ? "" : "\n\n") + warning;
  if (!message.empty() && results.helixDegrees != 0) {
    std::string counts;
    for (const CalculatedGear& gear : results.gears) {
      counts += std::string(counts.empty() ? "" : " and ") + FormativeTeethText(gear.formativeTeeth) + " for the " +
                TeethText(gear.teeth) + "-tooth gear";
    }
    message +=
        "\n\nA helical gear's undercut is judged on the spur gear its cutter is made for, of the formative "
        "count: " +
        counts + ".";
  }
  const std::string tool = ToolWarning(results);
  if (!tool.empty()) message += (message.empty() ? "" : "\n\n") + tool;
  return message;
}

// A helical gear's figures for its report block, of the gear of `hand`;
// none for spur gears.
std::optional<HelicalTexts> HelicalReportTexts(const CalculatedResults& results, Gear gear, HelixHand hand) {
  const std::size_t index = gear == Gear::First ? 0 : 1;
  if (results.helixDegrees == 0 || index >= results.gears.size()) return std::nullopt;
  const CalculatedGear& shown = results.gears[index];
  return HelicalTexts{HelixHandName(hand), FormativeTeethText(shown.formativeTeeth),
                      ResultText(ResultField::Length, shown.lead, results.modes.unit == LengthUnit::Metric),
                      ResultText(ResultField::Degrees, results.helixDegrees, false), TableSwingText(hand)};
}

// The report's result lines of one gear, from the texts just given; a
// helical gear's of the hand given.
GearResultTexts ReportTexts(const CalculatedResults& results, const std::string& teeth, Gear gear, HelixHand hand) {
  GearResultTexts texts;
  texts.teeth = teeth;
  for (const ResultRow& row : kResultRows) {
    const std::optional<Field> field = FieldOf(gear, row.result);
    const std::optional<std::string>& given = field ? results.texts[IndexOf(*field)] : std::nullopt;
    if (given) texts.lengths.Set(row.result, *given);
  }
  texts.helical = HelicalReportTexts(results, gear, hand);
  return texts;
}

}  // namespace

// The window's side of the calculation: entries from the model, results
// collected, the report's blocks at the points the calculation marks.
class CalculatorWindow::WindowCalculation : public GearEntries, public GearResults {
 public:
  explicit WindowCalculation(CalculatorWindow& form, const GearModes& modes) : form_(form) {
    results.modes = modes;
    results.tool = form.Model.Tool();
    results.typedAngle = form.Model.Typed(Field::Angle);
  }

  long double Read(Entry entry) override {
    const long double value = ReadNumber(form_.Model.Typed(FieldOf(entry)), form_.DecimalSeparator());
    if (entry == Entry::Angle) results.typedDegrees = value;
    // Both counts are read before the first gear's block: its raise remark names the fewer.
    if ((entry == Entry::Teeth || entry == Entry::PairTeeth) && value >= 1 &&
        (results.fewestTeeth == 0 || std::truncl(value) < results.fewestTeeth))
      results.fewestTeeth = std::truncl(value);
    return value;
  }
  // A shift, a housing's centre distance or the helix: empty is left to
  // the calculation; a text that is no number is refused, as 0 is a shift.
  std::optional<long double> ReadTyped(TypedEntry entry) override {
    const std::string& text = entry == TypedEntry::Shift       ? form_.Model.TypedShift(Gear::First)
                              : entry == TypedEntry::PairShift ? form_.Model.TypedShift(Gear::Second)
                              : entry == TypedEntry::Helix     ? form_.Model.TypedHelix()
                                                               : form_.Model.Typed(Field::Centres);
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    const long double value = ReadTypedNumber(text, entry);
    if (entry == TypedEntry::Helix) results.helixDegrees = value;
    return value;
  }
  void Shifted(const ShiftedGears& shifted) override { results.shifted = shifted; }
  void BeforeFirstGearEntries() override {
    if (form_.ReportOpen) form_.WriteHeaderBlock();
  }
  void Formed(Gear, const CalcState& state) override {
    CalculatedGear gear;
    gear.teeth = GearTeethOf(state);
    gear.formativeTeeth = state.teeth;
    if (state.helixRadians != 0) gear.lead = HelixLead(PitchDiameterLength(state), state.helixRadians);
    gear.tool = TwoButtonToolFor(state, results.modes.flycut ? ToolMaker::Flycutter : ToolMaker::Buttons);
    results.gears.push_back(std::move(gear));
  }
  void Value(Gear gear, Result result, long double value) override {
    if (result == Result::Angle) results.angleUsed = value;
    if (result == Result::Pitch) results.pitch = value;
    const std::optional<Field> field = FieldOf(gear, result);
    if (!field) return;
    const bool noTool = !results.gears.empty() && !results.gears.back().tool.exists && IsToolFigure(result);
    results.texts[IndexOf(*field)] =
        noTool ? "" : ResultText(FieldKindOf(result), value, results.modes.unit == LengthUnit::Metric);
  }
  void Finished(Gear gear, const CalcState& state) override {
    // Pointed teeth are said with the Blank Diameter just given; a flank
    // too far out of range to work out has nothing to say of its points.
    std::optional<PointedTeeth> pointed;
    try {
      pointed = PointedTeethOf(state);
    } catch (const CalcError&) {
      pointed.reset();
    }
    if (pointed) {
      const std::optional<Field> blank = FieldOf(gear, Result::BlankDiameter);
      std::string blankText = blank && results.texts[IndexOf(*blank)] ? *results.texts[IndexOf(*blank)] : "";
      blankText.erase(0, blankText.find_first_not_of(' '));
      const bool metric = results.modes.unit == LengthUnit::Metric;
      results.gears.back().pointed = PointedTeethText(*pointed, state.outputPerModule, metric, metric ? "mm" : "inches",
                                                      blankText + (metric ? " mm" : " inches"));
    }
    if (results.tool == ToolKind::Fitted) ShowFittedTool(gear);
    if (!form_.ReportOpen) return;
    if (gear == Gear::First)
      form_.WriteFirstGearBlock(results);
    else
      form_.WriteSecondGearBlock(results);
  }

  CalculatedResults results;

 private:
  // The gear's tool fields take the fitted tool's figures as the sheet of
  // these results prints them; empty where it prints none. The sheet works
  // out both gears of a pair at once, at the first gear's end, when the
  // angle used and the pitch are known.
  void ShowFittedTool(Gear gear) {
    const bool metric = results.modes.unit == LengthUnit::Metric;
    const bool fly = results.modes.flycut;
    CalculatedGear& shown = results.gears.back();
    // Never a classic figure in a fitted field, even when the sheet fails.
    for (Result result : {Result::ButtonDiameter, Result::ButtonCentres, Result::ToolDepth})
      if (const std::optional<Field> field = FieldOf(gear, result)) results.texts[IndexOf(*field)] = std::string();
    if (gear == Gear::First) fits_ = FittedToolsOf(form_, results);
    const std::size_t index = gear == Gear::First ? 0 : 1;
    if (!shown.tool.exists) return;
    PrintedFit fit;
    fit.missing = "the sheet cannot be worked out while a mode has no choice made";
    if (index < fits_.size()) fit = fits_[index];
    shown.fittedNote = FittedToolNote(fit, "\xb5m");
    shown.reportedTool = FittedToolNote(fit, "um");
    if (!fit.printed) return;
    const std::pair<Result, const std::string*> figures[] = {
        {Result::ButtonDiameter, &fit.diameter},
        {Result::ButtonCentres, fly ? &fit.axialInfeed : &fit.centres},
        {Result::ToolDepth, fly ? &fit.radialInfeed : &fit.depth}};
    for (const auto& [result, text] : figures) {
      if (const std::optional<Field> field = FieldOf(gear, result))
        results.texts[IndexOf(*field)] = AsField(*text, metric);
      shown.fittedFigures += *text + " ";
    }
  }

  long double ReadTypedNumber(const std::string& text, TypedEntry entry) const {
    const char separator = form_.DecimalSeparator();
    const long double value = ReadNumber(text, separator);
    // ReadNumber gives 0 for what it cannot read: a real 0 reads as a number
    // once its noughts are ones.
    std::string ones = text;
    std::replace(ones.begin(), ones.end(), '0', '1');
    if (value == 0 && ReadNumber(ones, separator) == 0) {
      const char* caption = entry == TypedEntry::Shift       ? "Shift x"
                            : entry == TypedEntry::PairShift ? "The second gear's Shift x"
                            : entry == TypedEntry::Helix     ? "Helix\u00b0"
                                                             : "Centers";
      throw CalcError(std::string(caption) + " \"" + Latin1AsUtf8(text) + "\" is not a number");
    }
    return value;
  }

  CalculatorWindow& form_;
  std::vector<PrintedFit> fits_;
};

void CalculatorWindow::Calculate() {
  Trace("Calculate");
  // The calculation state lives for this run only; nothing of it is kept.
  CalcState state;
  WindowCalculation calculation(*this, Model.Modes());
  bool finished = false;
  try {
    finished = RunGearCalculation(Model.Modes(), calculation, calculation, state);
  } catch (...) {
    // An error shows what was computed before it, as far as that went.
    if (calculation.results.texts[IndexOf(Field::Angle)]) {
      Model.Calculated(calculation.results, false);
      ShowModel();
    }
    throw;
  }
  // A silent end leaves the window as it was.
  if (!finished) return;
  Model.Calculated(calculation.results);
  ShowModel();
  // Only once every result is shown and reported, so no box stops the calculation.
  const std::optional<std::string> raise = Model.TakeRaiseNotice();
  const std::string warning = WarningOf(calculation.results);
  if (!warning.empty())
    dialogs_.ShowWarning(warning + (raise ? "\n\n" + *raise : ""));
  else if (raise)
    dialogs_.ShowNotice(*raise);
}

// ---- Report blocks, from the texts the calculation has just given

void CalculatorWindow::WriteHeaderBlock() {
  ReportHeader header;
  header.gearPair = Model.Modes().gearPair;
  header.metric = Model.Modes().unit == LengthUnit::Metric;
  ReportFile.WriteHeader(header);
}

void CalculatorWindow::WriteFirstGearBlock(const CalculatedResults& results) {
  const auto text = [&](Field field) {
    const std::optional<std::string>& given = results.texts[IndexOf(field)];
    return given ? *given : std::string();
  };
  FirstGearReport block;
  block.inputMode = results.modes.input;
  block.givenDimension = results.modes.given;
  block.isModule = results.modes.pitchSystem == PitchSystem::Module;
  block.flyCut = results.modes.flycut;
  // A single gear closes its calculation, also when a settings file left
  // neither pair button checked (pair mode is off then too).
  block.gearPairOff = !results.modes.gearPair;
  block.angle = text(Field::Angle);
  block.pitch = text(Field::Pitch);
  block.rackPitch = text(Field::RackPitch);
  block.angleRaised = results.RaiseRemark();
  if (results.shifted) {
    block.shift = ShiftFieldText(results.shifted->shift);
    block.shiftWarnings = results.shifted->warnings;
  }
  if (results.helixDegrees != 0) block.helixAngle = ResultText(ResultField::Degrees, results.helixDegrees, false);
  block.results = ReportTexts(results, Model.Typed(Field::Teeth), Gear::First, Model.Hand());
  if (!results.gears.empty() && !results.gears[0].tool.exists) block.noTool = results.gears[0].tool.whyNot;
  if (!results.gears.empty()) block.pointed = results.gears[0].pointed;
  if (!results.gears.empty()) block.results.tool = results.gears[0].reportedTool;
  ReportFile.WriteFirstGear(block);
}

void CalculatorWindow::WriteSecondGearBlock(const CalculatedResults& results) {
  SecondGearReport block;
  block.flyCut = results.modes.flycut;
  const std::optional<std::string>& centres = results.texts[IndexOf(Field::Centres)];
  block.centres = centres ? *centres : std::string();
  if (results.shifted) {
    block.shift = ShiftFieldText(results.shifted->pairShift);
    block.workingAngle = ResultText(ResultField::Degrees, results.shifted->workingAngleDegrees, false);
  }
  block.results = ReportTexts(results, Model.Typed(Field::PairTeeth), Gear::Second, Model.MateHand());
  if (results.gears.size() > 1 && !results.gears[1].tool.exists) block.noTool = results.gears[1].tool.whyNot;
  if (results.gears.size() > 1) block.pointed = results.gears[1].pointed;
  if (results.gears.size() > 1) block.results.tool = results.gears[1].reportedTool;
  ReportFile.WriteSecondGear(block);
}
