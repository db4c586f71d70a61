// The "Calculate" command: brings the field states up to date, runs the
// calculation on the entries of the current mode, and writes each result into
// its field, and the report's blocks, as soon as the calculation gives them.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/gear_calculation.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"
#include "ui/form.h"
#include "ui/group_items.h"

namespace {

// The report's result lines of one gear, from its fields in report order:
// teeth, blank diameter, PCD, cut depth, button diameter, button centres,
// cutter thickness, tool depth.
GearResultTexts ResultTexts(const std::array<const Edit*, 8>& fields) {
  GearResultTexts texts;
  std::string* const lines[8] = {&texts.teeth,           &texts.blankDia,  &texts.pcd,
                                 &texts.cutDepth,        &texts.buttonDia, &texts.buttonCentres,
                                 &texts.cutterThickness, &texts.toolDepth};
  for (std::size_t i = 0; i < fields.size(); ++i) *lines[i] = fields[i]->Text();
  return texts;
}

// The field each entry is read from.
Edit* TForm1::*EntryField(Entry entry) {
  switch (entry) {
    case Entry::Angle:
      return &TForm1::angleEntry;
    case Entry::Teeth:
      return &TForm1::teethEntry;
    case Entry::PairTeeth:
      return &TForm1::pairTeethEntry;
    case Entry::Pitch:
      return &TForm1::pitchEntry;
    case Entry::BlankDiameter:
      return &TForm1::blankDiameterField;
    case Entry::Pcd:
      return &TForm1::pcdField;
    case Entry::CentreDistance:
      return &TForm1::centresField;
    case Entry::RackPitch:
      return &TForm1::rackPitchField;
  }
  return &TForm1::angleEntry;
}

// Where each result goes: the field of either gear.
struct ResultPlace {
  Edit* TForm1::*first;
  Edit* TForm1::*second;
};

ResultPlace PlaceOf(Result result) {
  switch (result) {
    case Result::Angle:
      return {&TForm1::angleEntry, nullptr};
    case Result::Pitch:
      return {&TForm1::pitchEntry, nullptr};
    case Result::BlankDiameter:
      return {&TForm1::blankDiameterField, &TForm1::pairBlankDiameterField};
    case Result::Pcd:
      return {&TForm1::pcdField, &TForm1::pairPcdField};
    case Result::ButtonDiameter:
      return {&TForm1::buttonDiameterField, &TForm1::pairButtonDiameterField};
    case Result::ButtonCentres:
      return {&TForm1::buttonCentresField, &TForm1::pairButtonCentresField};
    case Result::CutterThickness:
      return {&TForm1::cutterThicknessField, &TForm1::pairCutterThicknessField};
    case Result::ToolDepth:
      return {&TForm1::toolDepthField, &TForm1::pairToolDepthField};
    case Result::CutDepth:
      return {&TForm1::cutDepthField, &TForm1::pairCutDepthField};
    case Result::RackPitch:
      return {&TForm1::rackPitchField, nullptr};
    case Result::CentreDistance:
      return {nullptr, &TForm1::centresField};
  }
  return {};
}

// A gear that no two-button tool can cut, and why.
struct UncuttableGear {
  Gear gear;
  long double teeth;
  std::string why;
};

std::string TeethText(long double teeth) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", teeth);
  return text;
}

std::string DegreesText(long double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3Lf", degrees);
  return text;
}

// One message for every gear that fails, then what to do about it. The angle is named because the guard may have raised
// it far above the one entered, and for a pair one gear's few teeth raise it for both.
std::string NoToolMessage(const std::vector<UncuttableGear>& gears, bool gearPair, long double angle) {
  std::string message;
  for (const UncuttableGear& gear : gears) {
    const std::string which = !gearPair ? "this gear" : gear.gear == Gear::First ? "the first gear" : "the second gear";
    message += "No two-button form tool can cut " + which + " of " + TeethText(gear.teeth) + " teeth at the " +
               DegreesText(angle) + " degree pressure angle used: " + gear.why + ".\n\n";
  }
  message += gears.size() > 1 ? "Give the gears more teeth" : "Give the gear more teeth";
  message += ", or shape the tool with a flycutter in place of the buttons (tick Flycut for its infeeds).";
  return message;
}

}  // namespace

// The window's side of the calculation: entries from the fields, results into
// them, the report's blocks at the points the calculation marks.
class TForm1::WindowCalculation : public GearEntries, public GearResults {
 public:
  explicit WindowCalculation(TForm1& form) : form_(form) {}

  long double Read(Entry entry) override {
    return ReadNumber((form_.*EntryField(entry))->Text(), form_.DecimalSeparator());
  }
  void BeforeFirstGearEntries() override {
    if (form_.PrintOn) form_.WriteHeaderBlock();
  }
  void Value(Gear gear, Result result, long double value) override {
    const ResultPlace place = PlaceOf(result);
    if (result == Result::Angle) angleUsed = value;
    Edit* const field = form_.*(gear == Gear::First ? place.first : place.second);
    field->SetText(ResultText(FieldKindOf(result), value, form_.Metric));
  }
  void Formed(Gear gear, const CalcState& state) override {
    if (form_.FlyCut) return;  // a flycutter needs no buttons
    const TwoButtonTool tool = TwoButtonToolFor(state);
    if (!tool.exists) uncuttable.push_back({gear, state.Teeth, tool.whyNot});
  }
  void Finished(Gear gear, const CalcState&) override {
    if (!form_.PrintOn) return;
    if (gear == Gear::First)
      form_.WriteFirstGearBlock();
    else
      form_.WriteSecondGearBlock();
  }

  std::vector<UncuttableGear> uncuttable;
  long double angleUsed = 0;  // degrees

 private:
  TForm1& form_;
};

void TForm1::Calculate(QObject* Sender) {
  Trace("Calculate");
  SetDual(Sender);
  Settings1(Sender);
  if (SelectedInputMode(*inputModeGroup) == InputMode::Other) Settings2(Sender);
  PitchSel(Sender);
  DimenSel(Sender);

  GearModes modes;
  modes.input = SelectedInputMode(*inputModeGroup);
  modes.given = SelectedGivenDimension(*givenDimensionGroup);
  modes.pitchSystem = SelectedPitchSystem(*pitchSystemGroup);
  modes.unit = SelectedUnit(*unitGroup);
  modes.gearPair = pairOnButton->Checked();
  modes.flycut = FlyCut;
  WindowCalculation calculation(*this);
  const bool finished = RunGearCalculation(modes, calculation, calculation, Calc);
  // Only once every result is written and reported, so the warning never stops the calculation.
  if (finished && !calculation.uncuttable.empty())
    dialogs_.ShowWarning(NoToolMessage(calculation.uncuttable, modes.gearPair, calculation.angleUsed));
}

// ---- Report blocks, from the field texts just written

void TForm1::WriteHeaderBlock() {
  ReportHeader header;
  header.gearPair = pairOnButton->Checked();
  header.metric = Metric;
  ReportFile.WriteHeader(header);
}

void TForm1::WriteFirstGearBlock() {
  FirstGearReport block;
  block.inputMode = inputModeGroup->ItemIndex();
  block.givenDimension = givenDimensionGroup->ItemIndex();
  block.isModule = IsModule;
  block.flyCut = FlyCut;
  block.gearPairOff = pairOffButton->Checked();
  block.angle = angleEntry->Text();
  block.pitch = pitchEntry->Text();
  block.rackPitch = rackPitchField->Text();
  block.results = ResultTexts({teethEntry, blankDiameterField, pcdField, cutDepthField, buttonDiameterField,
                               buttonCentresField, cutterThicknessField, toolDepthField});
  ReportFile.WriteFirstGear(block);
}

void TForm1::WriteSecondGearBlock() {
  SecondGearReport block;
  block.flyCut = FlyCut;
  block.centres = centresField->Text();
  block.results =
      ResultTexts({pairTeethEntry, pairBlankDiameterField, pairPcdField, pairCutDepthField, pairButtonDiameterField,
                   pairButtonCentresField, pairCutterThicknessField, pairToolDepthField});
  ReportFile.WriteSecondGear(block);
}
