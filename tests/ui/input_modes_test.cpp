// Input modes, captions and field colours after "START" with the default settings.
#include <functional>
#include <set>

#include "tests/ui/form_fixture.h"

namespace {

// Fixture for tests that start from the window after START with the default settings; each test
// drives the window only through clicks and the fixture's helpers.
class ModesTest : public FormTest {
 protected:
  // Start() runs before every test, so each test begins from a fresh start-up state and never has
  // to undo what an earlier test clicked.
  void SetUp() override { Start(); }

  // Collects which of the five dimension fields accept typing. A set makes the order irrelevant,
  // and an empty set means all five are read-only. Angle and teeth entries are not looked at here.
  std::set<Field> EditableDimensionFields() const {
    std::set<Field> editable;
    for (Field field : {Field::Pitch, Field::BlankDiameter, Field::Pcd, Field::Centres, Field::RackPitch})
      if (!form.FieldEdit(field)->isReadOnly()) editable.insert(field);
    return editable;
  }
  // The ten second-gear widgets must be shown or hidden together. If only some are shown, all and
  // any disagree and the expectation fails. The return is then false, because it returns all.
  // Example: only the centres caption hidden gives all false and any true, so a failure is
  // recorded and false is returned.
  bool SecondGearShown() const {
    bool all = true, any = false;
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.pairBlankDiameterField, form.pairPcdField, form.pairButtonDiameterField, form.pairButtonCentresField,
             form.pairCutterThicknessField, form.pairToolDepthField, form.pairCutDepthField, form.pairTeethEntry,
             form.centresField, form.centresCaption}) {
      all = all && Shown(w);
      any = any || Shown(w);
    }
    EXPECT_EQ(all, any) << "second-gear fields shown only in part";
    return all;
  }
};

// ---- The state table

TEST_F(ModesTest, StateTableAfterUserClicks) {
  // setting1 is the input-mode item clicked (0 Pitch, 1 Other) and setting2 the given-dimension
  // item. editable is the exact set of writable dimension fields expected. The two shown flags are
  // for the dimension group and the second gear.
  struct Row {
    const char* what;
    int setting1, setting2;
    bool pairOn;
    std::set<Field> editable;
    bool setting2Shown, secondGearShown;
  };
  const Row rows[] = {
      {"Pitch, single", 0, 2, false, {Field::Pitch}, false, false},
      {"Pitch, pair", 0, 2, true, {Field::Pitch}, false, true},
      {"Blank, single", 1, 0, false, {Field::Pitch, Field::BlankDiameter}, true, false},
      {"Blank, pair", 1, 0, true, {Field::Pitch, Field::BlankDiameter}, true, true},
      {"PCD, single", 1, 1, false, {Field::Pitch, Field::Pcd}, true, false},
      {"PCD, pair", 1, 1, true, {Field::Pitch, Field::Pcd}, true, true},
      {"Centers", 1, 2, true, {Field::Pitch, Field::Centres}, true, true},
      {"Rack, single", 1, 3, false, {Field::Pitch, Field::RackPitch}, true, false},
      {"Rack, pair", 1, 3, true, {Field::Pitch, Field::RackPitch}, true, true},
  };
  // Each row is reached from the same state and restored afterwards, so rows do not depend on one
  // another. In Pitch mode the given dimension is not clicked and stays at index 2, which is why
  // those rows list 2.
  for (const Row& row : rows) {
    // From the defaults (Other, Centers, pair on), by clicks only.
    if (row.setting1 == 1) form.givenDimensionGroup->ClickItem(row.setting2);
    // The input mode is clicked after the dimension, so choosing Other applies the dimension
    // already picked.
    form.inputModeGroup->ClickItem(row.setting1);
    (row.pairOn ? form.pairOnButton : form.pairOffButton)->click();
    EXPECT_EQ(form.inputModeGroup->ItemIndex(), row.setting1) << row.what;
    EXPECT_EQ(EditableDimensionFields(), row.editable) << row.what;
    EXPECT_EQ(Shown(form.givenDimensionGroup), row.setting2Shown) << row.what;
    EXPECT_EQ(SecondGearShown(), row.secondGearShown) << row.what;
    EXPECT_EQ(form.pairOnButton->Checked(), row.pairOn) << row.what;
    // Back to the defaults for the next row.
    form.pairOnButton->click();
    form.inputModeGroup->ClickItem(1);
    form.givenDimensionGroup->ClickItem(2);
  }
}

// With the default Centers, turning pair off switches to Pitch mode (item 0). The Centers choice
// (item 2) is kept but hidden, the pitch entry takes entry colours and the centres field takes
// result colours.
TEST_F(ModesTest, OffWithCentresFallsBackToPitchAndKeepsCentresHidden) {
  form.pairOffButton->click();
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 0);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 2);
  EXPECT_FALSE(Shown(form.givenDimensionGroup));
  EXPECT_EQ(EditableDimensionFields(), std::set<Field>{Field::Pitch});
  EXPECT_FALSE(SecondGearShown());
  EXPECT_EQ(form.pitchEntry->BackColour(), form.Model.Colours().entryBack);
  EXPECT_EQ(form.centresField->BackColour(), form.Model.Colours().resultBack);

  // "Other" afterwards applies the kept Centers and turns pair mode on again.
  form.inputModeGroup->ClickItem(1);
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_TRUE(SecondGearShown());
  EXPECT_EQ(EditableDimensionFields(), (std::set<Field>{Field::Pitch, Field::Centres}));
  // The colours swap back: pitch becomes a result and centres the entry, the reverse of the state
  // before the click.
  EXPECT_EQ(form.pitchEntry->BackColour(), form.Model.Colours().resultBack);
  EXPECT_EQ(form.centresField->BackColour(), form.Model.Colours().entryBack);
}

// The probe: each click runs its own handler and no other; the model
// applies the rules between the modes, and the window shows it.
TEST_F(ModesTest, OneClickRunsOneHandler) {
  // Each row pairs one click with the single handler name expected in the log. The lambdas capture
  // the fixture by reference. Rows run in sequence and build on each other: the "Other" row relies
  // on the OFF click before it, and Close follows Setup.
  struct Row {
    const char* what;
    std::function<void()> click;
    const char* handler;
  };
  const Row rows[] = {
      {"OFF with Centers", [&] { form.pairOffButton->click(); }, "ChoosePair"},
      {"Other with Centers kept", [&] { form.inputModeGroup->ClickItem(1); }, "ChooseInputMode"},
      {"Rack", [&] { form.givenDimensionGroup->ClickItem(3); }, "ChooseGivenDimension"},
      {"Centers", [&] { form.givenDimensionGroup->ClickItem(2); }, "ChooseGivenDimension"},
      {"Module", [&] { form.pitchSystemGroup->ClickItem(1); }, "ChoosePitchSystem"},
      {"Inch", [&] { form.unitGroup->ClickItem(0); }, "ChooseUnit"},
      {"Flycut", [&] { form.flycutBox->click(); }, "ChooseFlycut"},
      {"Calculate", [&] { form.calculateButton->click(); }, "Calculate"},
      {"Setup", [&] { form.setupButton->click(); }, "OpenSetup"},
      {"entry colour", [&] { form.entryBackButton->click(); }, "ChooseEntryBackColour"},
      {"Default", [&] { form.defaultButton->click(); }, "SetDefault"},
      {"Close", [&] { form.closeSetupButton->click(); }, "CloseSetup"},
  };
  for (const Row& row : rows) {
    // Logging restarts before each click, so the log holds only that click's handlers. A vector of
    // exactly one name fails if a handler calls another handler or if none runs.
    StartLogging();
    row.click();
    EXPECT_EQ(form.HandlerLog, std::vector<std::string>{row.handler}) << row.what;
  }
}

// Reaches the same states as the OFF-with-Centers test from Pitch mode first. The Centers choice
// survives both clicks.
TEST_F(ModesTest, OffWithPitchAndCentresKeptGivesTheSameStates) {
  form.inputModeGroup->ClickItem(0);
  form.pairOffButton->click();
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 0);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 2);
  EXPECT_EQ(EditableDimensionFields(), std::set<Field>{Field::Pitch});
  EXPECT_FALSE(SecondGearShown());
}

// In Other mode, going from Centers to Rack leaves pair on and swaps which of the two fields is
// the entry, together with its colours.
TEST_F(ModesTest, CentresToRackKeepsPairModeAndSwapsFields) {
  form.givenDimensionGroup->ClickItem(3);
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_TRUE(form.centresField->isReadOnly());
  EXPECT_FALSE(form.rackPitchField->isReadOnly());
  EXPECT_EQ(form.centresField->BackColour(), form.Model.Colours().resultBack);
  EXPECT_EQ(form.rackPitchField->BackColour(), form.Model.Colours().entryBack);
}

// Each click lands on what is already selected: pair on, the current input mode, and unit item 1,
// which the defaults are expected to have chosen. None of them may run a handler.
TEST_F(ModesTest, ClicksOnSelectedItemsRunNothing) {
  StartLogging();
  form.pairOnButton->click();
  form.inputModeGroup->ClickItem(form.inputModeGroup->ItemIndex());
  form.unitGroup->Item(1)->click();
  EXPECT_TRUE(form.HandlerLog.empty());
}

// Rack is chosen first so the four read-only flags are not all equal. A load with no input mode
// and no given dimension must then leave both groups at -1 and show the dimension group without
// touching any flag.
TEST_F(ModesTest, NoInputModeShowsTheDimensionChoiceAndChangesNoFlag) {
  form.givenDimensionGroup->ClickItem(3);  // Rack: the rack pitch field open, the others closed
  std::vector<bool> before;
  for (Edit* field : {form.blankDiameterField, form.pcdField, form.centresField, form.rackPitchField})
    before.push_back(field->isReadOnly());
  // The comma operator resets both optional selections in one expression.
  ShowLoaded([](Selections& selections) { selections.input.reset(), selections.given.reset(); });
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), -1);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), -1);
  EXPECT_TRUE(Shown(form.givenDimensionGroup));
  std::vector<bool> after;
  for (Edit* field : {form.blankDiameterField, form.pcdField, form.centresField, form.rackPitchField})
    after.push_back(field->isReadOnly());
  EXPECT_EQ(before, after);
}

// ---- Captions

struct CaptionRow {
  // metric picks unit item 1 (item 0 is inch). flycut is the state the check box must reach before
  // the captions are read.
  bool metric;
  bool flycut;
  std::vector<std::string> captions;  // blankDiameterCaption, 5, 6, 7, 8, 9, 10, 12, 15
};

TEST_F(ModesTest, LengthCaptionsFollowUnitAndFlycut) {
  const CaptionRow rows[] = {
      {true,
       false,
       {" Blank Diameter in mm", " Button Diameter in mm", " Button Centres in mm", " Cutter Thickness in mm",
        " Form Tool Depth in mm", " Cut Depth in mm", " PCD in mm", " Centers in mm", " Rack Pitch in mm"}},
      {true,
       true,
       {" Blank Diameter in mm", " Button Diameter in mm", " Axial Infeed in mm  ", " Cutter Thickness in mm",
        " Radial Infeed in mm  ", " Cut Depth in mm", " PCD in mm", " Centers in mm", " Rack Pitch in mm"}},
      {false,
       false,
       {" Blank Diameter in \" ", " Button Diameter in \" ", " Button Centres in \" ", " Cutter Thickness in \" ",
        " Form Tool Depth in \" ", " Cut Depth in \" ", " PCD in \" ", " Centers in \" ", " Rack Pitch in \" "}},
      {false,
       true,
       {" Blank Diameter in \" ", " Button Diameter in \" ", " Axial Infeed in \"   ", " Cutter Thickness in \" ",
        " Radial Infeed in \"   ", " Cut Depth in \" ", " PCD in \" ", " Centers in \" ", " Rack Pitch in \" "}},
  };
  // Each caption keeps its length whatever the unit and flycut. For example, " Button Centres in
  // mm" and the padded " Axial Infeed in mm  " are both 21 characters, and the inch form `in \" `
  // keeps the same count as "in mm".
  const std::vector<std::size_t> lengths = {21, 22, 21, 23, 22, 16, 10, 14, 17};
  for (const CaptionRow& row : rows) {
    // The flycut box toggles, so it is clicked only when the model's flag differs from the row.
    // The unit is clicked every row.
    if (form.Model.Modes().flycut != row.flycut) form.flycutBox->click();
    form.unitGroup->ClickItem(row.metric ? 1 : 0);
    const std::vector<std::string> shown = {
        form.blankDiameterCaption->Caption(), form.buttonDiameterCaption->Caption(),
        form.buttonCentresCaption->Caption(), form.cutterThicknessCaption->Caption(),
        form.toolDepthCaption->Caption(),     form.cutDepthCaption->Caption(),
        form.pcdCaption->Caption(),           form.centresCaption->Caption(),
        form.rackPitchCaption->Caption()};
    EXPECT_EQ(shown, row.captions);
    // Lengths are checked one by one, so a change in padding fails and names the caption at fault.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].size(), lengths[i]) << shown[i];
    EXPECT_EQ(form.Model.Modes().unit == LengthUnit::Metric, row.metric);
    // The longest captions end before the second gear's column.
    for (Label* label : {form.buttonDiameterCaption, form.cutterThicknessCaption, form.toolDepthCaption})
      EXPECT_LE(label->x() + label->width(), 370) << label->Caption();
  }
}

// Module is item 1 and DP item 0. The DP caption is padded to seven characters, the length of "
// Module".
TEST_F(ModesTest, PitchCaptionAndFlag) {
  form.pitchSystemGroup->ClickItem(1);
  EXPECT_EQ(form.pitchCaption->Caption(), " Module");
  EXPECT_TRUE(form.Model.Modes().pitchSystem == PitchSystem::Module);
  form.pitchSystemGroup->ClickItem(0);
  EXPECT_EQ(form.pitchCaption->Caption(), " DP    ");
  EXPECT_FALSE(form.Model.Modes().pitchSystem == PitchSystem::Module);
}

// With no unit selection loaded, flycut only sets the model flag and leaves the length captions as
// they were.
TEST_F(ModesTest, FlycutWithoutUnitSelectionSetsFlagOnly) {
  ShowLoaded([](Selections& selections) { selections.unit.reset(); });
  const std::string before = form.buttonCentresCaption->Caption();
  form.flycutBox->click();
  EXPECT_TRUE(form.Model.Modes().flycut);
  EXPECT_EQ(form.buttonCentresCaption->Caption(), before);
}

// ---- Colours

TEST_F(ModesTest, ColourOutcomeForEveryModeHiddenFieldsIncluded) {
  // Four answers are queued, and each button click consumes the next in order: entry back
  // 0x111111, entry text 0x222222, result back 0x333333, result text 0x444444.
  for (TColor colour : {0x111111, 0x222222, 0x333333, 0x444444}) dialogs.colourAnswers.push_back(colour);
  for (Button* button : {form.entryBackButton, form.entryForeButton, form.resultBackButton, form.resultForeButton})
    button->click();
  struct Row {
    const char* what;
    int setting1;
    int setting2;
    std::set<Field> entries;
  };
  // Angle, Teeth and PairTeeth are entries in every mode, plus the one dimension the mode takes.
  // Every other field, hidden ones included, must carry result colours.
  const Row rows[] = {
      {"Pitch", 0, 2, {Field::Angle, Field::Teeth, Field::Pitch, Field::PairTeeth}},
      {"Blank", 1, 0, {Field::Angle, Field::Teeth, Field::BlankDiameter, Field::PairTeeth}},
      {"PCD", 1, 1, {Field::Angle, Field::Teeth, Field::Pcd, Field::PairTeeth}},
      {"Centers", 1, 2, {Field::Angle, Field::Teeth, Field::PairTeeth, Field::Centres}},
      {"Rack", 1, 3, {Field::Angle, Field::Teeth, Field::PairTeeth, Field::RackPitch}},
  };
  for (const Row& row : rows) {
    // Pair is turned off each row, then the dimension is clicked before the input mode, as in the
    // state table.
    form.pairOffButton->click();  // single gear: the second gear's fields are hidden but painted
    form.givenDimensionGroup->ClickItem(row.setting2);
    form.inputModeGroup->ClickItem(row.setting1);
    for (Field field : EveryField()) {
      const Edit* edit = form.FieldEdit(field);
      const bool entry = row.entries.count(field) > 0;
      // Example: in the Pitch row, Field::Pitch expects background 0x111111 and Field::Centres
      // 0x333333.
      EXPECT_EQ(edit->BackColour(), entry ? 0x111111 : 0x333333) << row.what << " " << field;
      EXPECT_EQ(edit->FontColour(), entry ? 0x222222 : 0x444444) << row.what << " " << field;
    }
  }
}

// For each colour role, the picker must open on that role's current colour. A cancel (nullopt)
// keeps the colour yet still repaints the fields. Two fields are first set to 0x123456 so that a
// missing repaint shows. The second call accepts 0x00ABCDEF.
TEST_F(ModesTest, PickerOpensOnTheRolesColourAndCancelStillRepaints) {
  using ColourHandler = CalculatorWindow::Handler;
  struct Row {
    ColourHandler handler;
    // Pointer to the FieldColours member that the row's handler changes.
    TColor FieldColours::*variable;
  };
  const Row rows[] = {{&CalculatorWindow::ChooseEntryBackColour, &FieldColours::entryBack},
                      {&CalculatorWindow::ChooseEntryTextColour, &FieldColours::entryFore},
                      {&CalculatorWindow::ChooseResultBackColour, &FieldColours::resultBack},
                      {&CalculatorWindow::ChooseResultTextColour, &FieldColours::resultFore}};
  for (const Row& row : rows) {
    const TColor before = form.Model.Colours().*row.variable;
    form.buttonDiameterField->SetBackColour(0x123456);
    form.buttonDiameterField->SetFontColour(0x123456);
    form.angleEntry->SetBackColour(0x123456);
    form.angleEntry->SetFontColour(0x123456);
    dialogs.colourAnswers.push_back(std::nullopt);
    (form.*row.handler)();
    EXPECT_EQ(dialogs.pickerStartColours.back(), before);
    EXPECT_EQ(form.Model.Colours().*row.variable, before);
    EXPECT_EQ(form.buttonDiameterField->BackColour(), form.Model.Colours().resultBack);  // repainted although cancelled
    EXPECT_EQ(form.angleEntry->FontColour(), form.Model.Colours().entryFore);
    dialogs.colourAnswers.push_back(0x00ABCDEF);
    (form.*row.handler)();
    EXPECT_EQ(form.Model.Colours().*row.variable, 0x00ABCDEF);
  }
  // After all four rows every role is 0x00ABCDEF, so the entry background and result text both
  // show it.
  EXPECT_EQ(form.angleEntry->BackColour(), 0x00ABCDEF);
  EXPECT_EQ(form.buttonDiameterField->FontColour(), 0x00ABCDEF);
}

// A result background chosen while the second gear is hidden must already be on its fields when
// pair is turned back on.
TEST_F(ModesTest, NewResultBackgroundReachesHiddenSecondGear) {
  form.pairOffButton->click();
  dialogs.colourAnswers.push_back(0x00102030);
  form.resultBackButton->click();
  form.pairOnButton->click();
  EXPECT_TRUE(Shown(form.pairButtonDiameterField));
  EXPECT_EQ(form.pairButtonDiameterField->BackColour(), 0x00102030);
}

}  // namespace
