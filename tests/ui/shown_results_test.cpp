// Every number the window shows answers what it shows now: no tool figures
// where no tool can be made, the angle typed kept apart from the angle used,
// results emptied by whatever makes them stale, tooltips in the pitch system
// shown, and every field showing what the model holds.
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "tests/ui/form_fixture.h"
#include "ui/group_items.h"

namespace {

using namespace group_items;

// Fixture for every test in this file; it adds only a tooltip reader to FormTest, and each test
// sets its own modes with SetModes after Start has set the defaults.
class ShownResultsTest : public FormTest {
 protected:
  void SetUp() override { Start(); }  // defaults: DPitch, Metric, Other/Centers, pair on
  // Newlines in a tooltip become spaces, so a phrase that wraps across lines still matches as one
  // string in Contains.
  std::string Tip(const QWidget* widget) const {
    return widget->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
  }
};

// True when part appears anywhere in text; the warning, notice, tooltip and report checks below
// all use it.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- No tool, no tool figures

struct NoToolRow {
  const char* what;
  // Typed into the Angle field as it stands, so "35.26" stays a string.
  const char* angle;
  const char* teeth;
  // When true, Flycut is ticked before anything is typed, and the report's empty row is then Axial
  // Infeed rather than Button Centres.
  bool flycut;
  // why and advice must each appear in the one warning; notAdvice must not, so a row names the
  // cause and rules out the wrong remedy.
  const char* why;     // in the warning
  const char* advice;  // in the warning
  const char* notAdvice;
};

// Each NoToolRow runs the same test body; GetParam gives the row.
class NoToolRows : public ShownResultsTest, public ::testing::WithParamInterface<NoToolRow> {};

// Runs in DPitch, Inch, Pitch mode, Centres given, pair off, with report output on; a gear for
// which no tool can be made must give one warning, no error, empty tool fields and blank figures
// still filled.
TEST_P(NoToolRows, ToolFieldsEmptyBlankFiguresKeptAndTheAdviceFitsTheCause) {
  const NoToolRow& row = GetParam();
  // SetModes takes pitch system, unit, input mode, given dimension and pair, in that order, as in
  // every test here.
  SetModes(kDPitch, kInch, kPitchMode, kCentres, false);
  if (row.flycut) form.flycutBox->click();
  // The save path is queued before the box is clicked, because ticking output to file asks for a
  // file and takes the next queued answer.
  dialogs.saveAnswers.push_back((cwd.path() / "report.txt").string());
  form.outputToFileBox->click();
  Enter({{Field::Angle, row.angle}, {Field::Teeth, row.teeth}, {Field::Pitch, "16"}});
  Calculate();
  EXPECT_TRUE(dialogs.errors.empty());
  // Exactly one warning: no tool is a warning, not an error, and it is not repeated.
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  const std::string& warning = dialogs.warnings.front();
  EXPECT_TRUE(Contains(warning, row.why)) << warning;
  EXPECT_TRUE(Contains(warning, row.advice)) << warning;
  EXPECT_FALSE(Contains(warning, row.notAdvice)) << warning;
  EXPECT_FALSE(Contains(warning, "tick Flycut")) << warning;  // a flycutter cannot make it either
  // Only the tool rows go empty; the streamed field name tells which one failed.
  for (Field toolField : {Field::ButtonDiameter, Field::ButtonCentres, Field::ToolDepth})
    EXPECT_EQ(Text(toolField), "") << toolField;
  // The blank figures do not depend on a tool, so they are still shown when no tool can be made.
  for (Field blankField : {Field::BlankDiameter, Field::Pcd, Field::CutterThickness, Field::CutDepth, Field::RackPitch})
    EXPECT_NE(Text(blankField), "") << blankField;
  // Output is unticked before the report is read; the raised-angle test below reads its report in
  // the same order.
  form.outputToFileBox->click();
  const std::string report = ReadWholeFile(cwd.path() / "report.txt");
  EXPECT_TRUE(Contains(report, " The tool cannot be made: ")) << report;
  // The tool row is written with nothing after "= " and then CRLF; which row is checked depends on
  // whether the row flycuts.
  EXPECT_TRUE(Contains(report, row.flycut ? " Axial Infeed      = \r\n" : " Button Centres    = \r\n")) << report;
}

// Rows: 3 teeth with buttons ask for 5 teeth; 3 and 4 teeth flycut ask for more teeth; 30 teeth at
// 35.26 blames the angle (up to 34); 200 teeth flycut at 35.26 asks for a smaller angle, never
// more teeth. Tests are named Row0 to Row4 by index.
INSTANTIATE_TEST_SUITE_P(
    Rows, NoToolRows,
    ::testing::Values(NoToolRow{"3 teeth, buttons", "20", "3", false, "buttons overlap", "more teeth: 5 teeth",
                                "smaller pressure angle"},
                      NoToolRow{"3 teeth, flycut", "20", "3", true, "second pass removes the tip", "more teeth",
                                "smaller pressure angle"},
                      NoToolRow{"4 teeth, flycut", "20", "4", true, "No flycutter can shape", "more teeth",
                                "smaller pressure angle"},
                      NoToolRow{"30 teeth at 35.26 degrees: the angle", "35.26", "30", false, "buttons overlap",
                                "Use a smaller pressure angle: up to 34.", "more teeth"},
                      NoToolRow{"200 teeth at 35.26 degrees, flycut", "35.26", "200", true,
                                "second pass removes the tip", "smaller pressure angle", "more teeth"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// A module 1 pair of 12 and 60 teeth at 35.26 degrees; one warning names each gear separately.
TEST_F(ShownResultsTest, ThePairNamesOnlyTheGearWithoutATool) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter({{Field::Angle, "35.26"}, {Field::Teeth, "12"}, {Field::Pitch, "1"}, {Field::PairTeeth, "60"}});
  Calculate();
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  // The first gear's 12 teeth at this angle are only pointed, and said to be.
  EXPECT_FALSE(Contains(dialogs.warnings[0], "can cut the first gear"));
  EXPECT_TRUE(Contains(dialogs.warnings[0], "Pointed teeth on the first gear of 12 teeth"));
  EXPECT_TRUE(Contains(dialogs.warnings[0], "can cut the second gear of 60 teeth"));
  // The first column keeps its button centres while the second column's button rows are empty and
  // its blank diameter is still shown.
  EXPECT_NE(form.buttonCentresField->Text(), "");
  EXPECT_EQ(form.pairButtonCentresField->Text(), "");
  EXPECT_EQ(form.pairButtonDiameterField->Text(), "");
  EXPECT_NE(form.pairBlankDiameterField->Text(), "");
}

// ---- The angle typed and the angle used

TEST_F(ShownResultsTest, ARaisedAngleIsShownMarkedSaidOnceAndNeverCarriedOn) {
  // Module 1, one gear, Pitch mode; 12 teeth at the typed 20 degrees are raised to 24.095.
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  dialogs.saveAnswers.push_back((cwd.path() / "report.txt").string());
  form.outputToFileBox->click();
  Enter({{Field::Angle, "20"}, {Field::Teeth, "12"}, {Field::Pitch, "1"}});
  Calculate();
  // After Calculate the entry shows the angle used to three decimals, not the 20 typed.
  EXPECT_EQ(form.angleEntry->Text(), "24.095");
  EXPECT_EQ(form.angleEntry->BackColour(), kRaisedAngleBack);
  EXPECT_TRUE(Contains(Tip(form.angleEntry), "Raised from 20 so that 12 teeth are free of undercut"))
      << Tip(form.angleEntry);
  EXPECT_TRUE(Contains(Tip(form.angleEntry), "does not mesh with 20 degree gears"));
  // The tip tells the orange apart from an entry's usual colour.
  EXPECT_TRUE(Contains(Tip(form.angleEntry), "Orange while it shows the angle used"));
  EXPECT_FALSE(Contains(Tip(form.angleEntry), "pale aqua"));
  ASSERT_EQ(dialogs.notices.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.notices[0], "24.095"));
  // A second Calculate with the same inputs raises to the same angle, so no second notice is
  // added.
  Calculate();  // the same raise again: said once only
  EXPECT_EQ(dialogs.notices.size(), 1u);

  // Setup's Close saves the angle typed.
  form.setupButton->click();
  // Closing Setup writes Buttons.cfg, whose first line is the typed "20" with CRLF, never the
  // 24.095 used.
  form.closeSetupButton->click();
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg").substr(0, 4), "20\r\n");

  // The next job: 30 teeth at the 20 typed, with the README's figures.
  Type(Field::Teeth, "30");
  // Typing a new tooth count puts back the typed "20" and the usual entry colour before any
  // Calculate.
  EXPECT_EQ(form.angleEntry->Text(), "20");
  EXPECT_EQ(form.angleEntry->BackColour(), form.Model.Colours().entryBack);
  EXPECT_FALSE(Contains(Tip(form.angleEntry), "Raised"));
  EXPECT_TRUE(Contains(Tip(form.angleEntry), "pale aqua"));
  Calculate();
  // 30 teeth need no raise, so the angle used is the typed 20, shown formatted as "20.000".
  EXPECT_EQ(form.angleEntry->Text(), "20.000");
  EXPECT_EQ(form.buttonDiameterField->Text(), "10.261");
  EXPECT_EQ(form.buttonCentresField->Text(), "11.047");
  // Results are right-aligned: a value under 10 gets a leading space, so " 3.011" is compared with
  // its space.
  EXPECT_EQ(form.toolDepthField->Text(), " 3.011");
  form.outputToFileBox->click();
  // The report records the angle used, and the raise in the notice's words.
  const std::string report = ReadWholeFile(cwd.path() / "report.txt");
  // The report holds both jobs: first 24.095 with the raise sentence, then 20.000 followed
  // straight by the Module row.
  EXPECT_TRUE(Contains(report,
                       " Pressure Angle    = 24.095\r\n Raised from 20 so that 12 teeth are free of undercut; such a "
                       "gear does not mesh with 20 degree gears.\r\n Module            = "))
      << report;
  EXPECT_TRUE(Contains(report, " Pressure Angle    = 20.000\r\n Module            = ")) << report;
  EXPECT_TRUE(Contains(dialogs.notices[0],
                       "Raised from 20 so that 12 teeth are free of undercut; such a gear does "
                       "not mesh with 20 degree gears."));
}

// A pair's angle is raised for its gear of fewer teeth, whichever column it
// stands in: the notice, the tip and the first gear's block name that gear
// and say the angle holds for both.
TEST_F(ShownResultsTest, APairsRaiseNamesTheGearItWasRaisedFor) {
  // Pair of 40 and 12 teeth; the 12-tooth gear stands in the second column, yet it decides the
  // raise.
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  dialogs.saveAnswers.push_back((cwd.path() / "report.txt").string());
  form.outputToFileBox->click();
  Enter({{Field::Angle, "20"}, {Field::Teeth, "40"}, {Field::Pitch, "1"}, {Field::PairTeeth, "12"}});
  Calculate();
  const std::string remark =
      "Raised from 20 so that the 12-tooth gear of the pair is free of undercut; both gears are cut at the angle used "
      "and do not mesh with 20 degree gears.";
  ASSERT_EQ(dialogs.notices.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.notices[0], "The pressure angle used is 24.095 degrees. " + remark))
      << dialogs.notices[0];
  EXPECT_TRUE(Contains(Tip(form.angleEntry), remark)) << Tip(form.angleEntry);
  form.outputToFileBox->click();
  const std::string report = ReadWholeFile(cwd.path() / "report.txt");
  EXPECT_TRUE(Contains(report, " Pressure Angle    = 24.095\r\n " + remark + "\r\n")) << report;
  // Looks for a second "Raised" after the first; npos means the remark appears once in the report,
  // not once per gear.
  EXPECT_EQ(report.find("Raised", report.find("Raised") + 1), std::string::npos) << report;  // once, not per gear
}

// ---- Results answer what is shown

const std::vector<Field> kFirstGearResults = {Field::ButtonDiameter, Field::ButtonCentres, Field::CutterThickness,
                                              Field::ToolDepth, Field::CutDepth};

struct StaleRow {
  const char* what;
  // A plain function pointer; the capture-free lambdas in the rows convert to it.
  void (*change)(CalculatorWindow&);
};

class StaleRows : public ShownResultsTest, public ::testing::WithParamInterface<StaleRow> {};

// A module 1 pair in Pitch mode, then one change: every result goes, in both
// columns, Centers included, and the angle typed is shown again.
TEST_P(StaleRows, EveryResultGoesInBothColumns) {
  // Module 1 pair of 12 and 30 teeth, calculated before the single change under test.
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "12"}, {Field::Pitch, "1"}, {Field::PairTeeth, "30"}});
  Calculate();
  // Proves the results were there, so the empty checks after the change mean they were cleared.
  ASSERT_EQ(form.pairCutDepthField->Text(), " 2.250");
  GetParam().change(form);
  // Union of both columns' results plus the shared figures, so each field is checked once.
  std::set<Field> results(kFirstGearResults.begin(), kFirstGearResults.end());
  results.insert(kSecondGearResults.begin(), kSecondGearResults.end());
  results.insert({Field::BlankDiameter, Field::Pcd, Field::Centres, Field::RackPitch});
  for (Field field : results) {
    // A change such as Other or a given dimension can open a field to typing; it then holds an
    // entry and is skipped, but Rack Pitch is checked either way.
    if (!form.FieldEdit(field)->isReadOnly() && field != Field::RackPitch) continue;  // now an entry
    EXPECT_EQ(Text(field), "") << field;
  }
  // The angle row sets the same "20" that was typed, and the results must still go.
  EXPECT_EQ(form.angleEntry->Text(), "20");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StaleRows,
    ::testing::Values(StaleRow{"teeth", [](CalculatorWindow& f) { f.teethEntry->SetText("13"); }},
                      StaleRow{"second gear's teeth", [](CalculatorWindow& f) { f.pairTeethEntry->SetText("31"); }},
                      StaleRow{"module", [](CalculatorWindow& f) { f.pitchEntry->SetText("2"); }},
                      StaleRow{"angle", [](CalculatorWindow& f) { f.angleEntry->SetText("20"); }},
                      StaleRow{"DPitch", [](CalculatorWindow& f) { f.pitchSystemGroup->ClickItem(kDPitch); }},
                      StaleRow{"Inch", [](CalculatorWindow& f) { f.unitGroup->ClickItem(kInch); }},
                      StaleRow{"Other", [](CalculatorWindow& f) { f.inputModeGroup->ClickItem(kOtherMode); }},
                      StaleRow{"given dimension while hidden",
                               [](CalculatorWindow& f) { f.givenDimensionGroup->ClickItem(kBlank); }},
                      StaleRow{"pair off", [](CalculatorWindow& f) { f.pairOffButton->click(); }}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ShownResultsTest, PairOnAgainShowsNothingOldAndOtherTakesNoStaleCentres) {
  // A module 1 pair of 30 and 35 teeth; centres come to (30 + 35) × 1 / 2 = 32.500.
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}, {Field::PairTeeth, "35"}});
  Calculate();
  ASSERT_EQ(form.centresField->Text(), "32.500");
  form.pairOffButton->click();
  // A single-gear job at 60 teeth, module 2.5, is calculated while the pair is off.
  Enter({{Field::Teeth, "60"}, {Field::Pitch, "2.5"}});
  Calculate();
  form.pairOnButton->click();
  // Turning the pair back on shows no second-gear figures from the earlier pair job, no old
  // centres and no first-gear figures from the single job.
  for (Field field : kSecondGearResults) EXPECT_EQ(Text(field), "") << field;
  EXPECT_EQ(form.centresField->Text(), "");
  for (Field field : kFirstGearResults) EXPECT_EQ(Text(field), "") << field;
  form.inputModeGroup->ClickItem(kOtherMode);
  // Centres now takes typing; it must start empty rather than with the old 32.500.
  form.givenDimensionGroup->ClickItem(kCentres);
  EXPECT_EQ(form.centresField->Text(), "");  // never the stale 32.500 as an entry
}

// In Other mode the pitch field takes typing, but Calculate derives the pitch
// and never reads it: a pitch typed there must not stand over results of another.
TEST_F(ShownResultsTest, APitchTypedOverInOtherModeTakesTheResultsAway) {
  // Other mode with the blank diameter given: 30 teeth on a 32 blank give module 32 / (30 + 2) =
  // 1.000.
  SetModes(kModule, kMetric, kOtherMode, kBlank, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "32"}});
  Calculate();
  ASSERT_EQ(form.pitchEntry->Text(), " 1.000");
  ASSERT_FALSE(form.pitchEntry->isReadOnly());
  // Real key clicks over the selected text, as a user would type, rather than setting the text
  // directly.
  form.pitchEntry->setFocus();
  form.pitchEntry->selectAll();
  QTest::keyClicks(form.pitchEntry, "2");
  // The typed text stays as typed, unformatted, until Calculate.
  EXPECT_EQ(form.pitchEntry->Text(), "2");
  for (Field field : kFirstGearResults) EXPECT_EQ(Text(field), "") << field;
  EXPECT_EQ(form.blankDiameterField->Text(), "32.000");  // the entry stays
  // Calculate derives the pitch from the blank again and ignores the typed 2, so the module
  // returns to 1.000.
  Calculate();
  EXPECT_EQ(form.pitchEntry->Text(), " 1.000");
  EXPECT_EQ(form.buttonDiameterField->Text(), "10.261");
}

TEST_F(ShownResultsTest, ASilentEndChangesNothingEvenAfterAnError) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  // Snapshot of every field after a good calculation, compared at the end.
  const Fields shown = AllFields();
  form.flycutBox->click();
  form.flycutBox->click();  // flycut back off: only its two rows went
  EXPECT_EQ(form.buttonCentresField->Text(), "");
  EXPECT_EQ(form.blankDiameterField->Text(), "32.000");
  // An empty pitch makes Calculate stop without changing any field.
  Type(Field::Pitch, "");
  const Fields before = AllFields();
  Calculate();
  EXPECT_EQ(AllFields(), before);
  // Still differs from the first snapshot because the flycut clicks had emptied the button rows.
  EXPECT_NE(AllFields(), shown);
}

// ---- Tooltips in the pitch system and unit shown

TEST_F(ShownResultsTest, TooltipsSpeakThePitchSystemShown) {
  struct Row {
    PitchItem pitch;
    UnitItem unit;
    const char* says;
    const char* never;
    const char* unitWord;
  };
  // All four pairings of pitch system and unit, so each wording is checked in both units.
  const Row rows[] = {{kDPitch, kInch, "divided by the DP", "module", "inches"},
                      {kDPitch, kMetric, "divided by the DP", "module", "mm"},
                      {kModule, kMetric, "times the module", "DP", "mm"},
                      {kModule, kInch, "times the module", "DP", "inches"}};
  for (const Row& row : rows) {
    SetModes(row.pitch, row.unit, kPitchMode, kCentres, true);
    for (const QWidget* widget : std::initializer_list<const QWidget*>{
             form.rackPitchField, form.cutterThicknessField, form.cutDepthField, form.rackPitchCaption,
             form.blankDiameterField, form.pairCutDepthField, form.buttonCentresField, form.toolDepthField}) {
      const std::string tip = Tip(widget);
      const std::string name = widget->objectName().toStdString();
      // A tip must never use the other system's word, for example "module" while DPitch is shown.
      EXPECT_FALSE(Contains(tip, row.never)) << name << ": " << tip;
      // Every listed tip names the unit as "in mm" or "in inches".
      EXPECT_TRUE(Contains(tip, std::string("in ") + row.unitWord)) << name << ": " << tip;
    }
    // Only these three tips give a formula, worded for the pitch system shown.
    for (const QWidget* widget :
         std::initializer_list<const QWidget*>{form.rackPitchField, form.cutterThicknessField, form.cutDepthField})
      EXPECT_TRUE(Contains(Tip(widget), row.says)) << widget->objectName().toStdString() << ": " << Tip(widget);
  }
}

// ---- Every field shows what the model holds

TEST_F(ShownResultsTest, EveryFieldShowsWhatTheModelHolds) {
  // Compares each field's text with what the model says it shows; the label tells which stage
  // failed.
  const auto check = [&](const char* when) {
    for (Field field : EveryField()) EXPECT_EQ(Text(field), form.Model.Shown(field)) << when << " " << field;
  };
  SetModes(kModule, kMetric, kOtherMode, kCentres, true);
  // Other mode with Centres given for a pair of 30 and 15 teeth, 45 apart.
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::PairTeeth, "15"}, {Field::Centres, "45"}});
  check("typed");
  Calculate();
  check("calculated");
  // After Calculate the model keeps the results with the modes they were made in.
  const CalculatedResults* results = form.Model.CurrentResults();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->modes.given, GivenDimension::Centres);
  EXPECT_TRUE(results->modes.gearPair);
  EXPECT_EQ(results->AngleUsedText(), "21.417");
  // Changing the unit makes the results stale: the fields follow the model, and the model drops
  // its results.
  form.unitGroup->ClickItem(kInch);
  check("after the unit");
  EXPECT_EQ(form.Model.CurrentResults(), nullptr);
}

// When each control of the window is on screen; the others are there from "START" on.
std::map<const QWidget*, ShownWhen> ShownWhenOf(const CalculatorWindow& form) {
  // Controls not listed here map to Started, as the caller below treats them.
  std::map<const QWidget*, ShownWhen> when = {
      {form.startButton, ShownWhen::BeforeStart},
      {form.centresCaption, ShownWhen::InPair},
      {form.givenDimensionGroup, ShownWhen::GivenChoice},
      {form.setupButton, ShownWhen::SetupClosed},
      {form.closeSetupButton, ShownWhen::SetupOpen},
      {form.entryBackButton, ShownWhen::SetupOpen},
      {form.entryForeButton, ShownWhen::SetupOpen},
      {form.resultBackButton, ShownWhen::SetupOpen},
      {form.resultForeButton, ShownWhen::SetupOpen},
      {form.defaultButton, ShownWhen::SetupOpen},
      {form.entryColoursCaption, ShownWhen::SetupOpen},
      {form.resultColoursCaption, ShownWhen::SetupOpen},
      {form.aboutButton, ShownWhen::AboutClosed},
      {form.closeAboutButton, ShownWhen::AboutOpen},
      {form.aboutText, ShownWhen::AboutOpen},
      {form.toolKindGroup, ShownWhen::SetupOpen},
      {form.shiftField, ShownWhen::KeepAngle},
      {form.shiftCaption, ShownWhen::KeepAngle},
      {form.pairShiftField, ShownWhen::KeepAngleInPair},
      {form.mateHandCaption, ShownWhen::HelicalPair},
  };
  // Every second-gear result, the pair's tooth count and Centres are shown only in pair mode.
  for (Field field : kSecondGearResults) when[form.FieldEdit(field)] = ShownWhen::InPair;
  for (Field field : {Field::PairTeeth, Field::Centres}) when[form.FieldEdit(field)] = ShownWhen::InPair;
  return when;
}

// Whatever the user does, every control stands as the model says: on screen
// or not, open to typing or not, in its role's colours, with its text.
TEST_F(ShownResultsTest, EveryControlFollowsTheModelAfterEachStep) {
  // Steps run in order and each starts from the state the one before left, so reordering them
  // changes what is tested.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"pair off", [&] { form.pairOffButton->click(); }},
      {"Other, Blank",
       [&] { form.givenDimensionGroup->ClickItem(kBlank), form.inputModeGroup->ClickItem(kOtherMode); }},
      {"typed",
       [&] {
         Enter({{Field::Angle, "14.5"}, {Field::Teeth, "12"}, {Field::BlankDiameter, "28"}});
       }},
      {"calculated, raised", [&] { Calculate(); }},
      {"Rack", [&] { form.givenDimensionGroup->ClickItem(kRack); }},
      {"Centers turns the pair on", [&] { form.givenDimensionGroup->ClickItem(kCentres); }},
      {"flycut", [&] { form.flycutBox->click(); }},
      {"inch", [&] { form.unitGroup->ClickItem(kInch); }},
      {"module", [&] { form.pitchSystemGroup->ClickItem(kModule); }},
      {"no input mode, from a file", [&] { ShowLoaded([](Selections& s) { s.input.reset(); }); }},
      {"no dimension, from a file", [&] { ShowLoaded([](Selections& s) { s.given.reset(); }); }},
      {"Other again", [&] { form.inputModeGroup->ClickItem(kOtherMode); }},
      {"PCD", [&] { form.givenDimensionGroup->ClickItem(kPcd); }},
      {"Pitch", [&] { form.inputModeGroup->ClickItem(kPitchMode); }},
      {"pitch calculated",
       [&] {
         // Enter then Calculate, joined by the comma operator in one step.
         Enter({{Field::Pitch, "2"}, {Field::PairTeeth, "40"}}), Calculate();
       }},
      {"Setup", [&] { form.setupButton->click(); }},
      {"About too", [&] { form.aboutButton->click(); }},
      {"new result colour", [&] { dialogs.colourAnswers.push_back(0x00102030), form.resultBackButton->click(); }},
      {"Default", [&] { form.defaultButton->click(); }},
      {"About closed", [&] { form.closeAboutButton->click(); }},
      {"Setup closed", [&] { form.closeSetupButton->click(); }},
      {"pair off with Centers kept", [&] { form.pairOffButton->click(); }},
      {"Keep Angle", [&] { form.keepAngleBox->click(); }},
      {"a housing's centres open to typing in a pair", [&] { form.pairOnButton->click(); }},
      {"kept, calculated",
       [&] {
         Enter({{Field::Centres, "80"}}), Calculate();
       }},
      {"Other with the angle kept", [&] { form.inputModeGroup->ClickItem(kOtherMode); }},
      {"Keep Angle unticked", [&] { form.keepAngleBox->click(); }},
  };
  // Built once; the widget pointers stay the same across steps.
  const std::map<const QWidget*, ShownWhen> shownWhen = ShownWhenOf(form);
  std::map<Field, bool> readOnlyBefore;
  for (const auto& [what, step] : steps) {
    // Read-only state is taken before each step, because the model may leave a field's state as it
    // was.
    for (Field field : EveryField()) readOnlyBefore[field] = form.FieldEdit(field)->isReadOnly();
    step();
    // The radio groups, pair buttons and Flycut box must all match the model's selections after
    // each step.
    const Selections selections = form.Model.CurrentSelections();
    EXPECT_EQ(form.pairOnButton->Checked(), selections.pair == PairButton::On) << what;
    EXPECT_EQ(form.pairOffButton->Checked(), selections.pair == PairButton::Off) << what;
    EXPECT_EQ(SelectedInputMode(*form.inputModeGroup), selections.input) << what;
    EXPECT_EQ(SelectedGivenDimension(*form.givenDimensionGroup), selections.given) << what;
    EXPECT_EQ(SelectedPitchSystem(*form.pitchSystemGroup), selections.pitchSystem) << what;
    EXPECT_EQ(SelectedUnit(*form.unitGroup), selections.unit) << what;
    EXPECT_EQ(form.flycutBox->Checked(), form.Model.Modes().flycut) << what;
    // Only the panel's direct children are checked; one missing from the map must be shown once
    // started.
    for (QWidget* control : form.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const auto when = shownWhen.find(control);
      EXPECT_EQ(Shown(control), form.Model.IsShown(when == shownWhen.end() ? ShownWhen::Started : when->second))
          << what << ": " << control->objectName().toStdString();
    }
    for (Field field : EveryField()) {
      const Edit* edit = form.FieldEdit(field);
      EXPECT_EQ(edit->Text(), form.Model.Shown(field)) << what << ": " << field;
      const std::optional<bool> readOnly = form.Model.ReadOnly(field);
      // When the model gives no read-only rule for a field, the field must keep the state it had
      // before the step.
      EXPECT_EQ(edit->isReadOnly(), readOnly.value_or(readOnlyBefore[field])) << what << ": " << field;
      // Colours are checked only when the model gives a paint for the field.
      if (const std::optional<FieldPaint> paint = form.Model.PaintOf(field)) {
        EXPECT_EQ(edit->BackColour(), paint->back) << what << ": " << field;
        EXPECT_EQ(edit->FontColour(), paint->fore) << what << ": " << field;
      }
    }
  }
  // No step in the whole sequence may raise an error dialog.
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{});
}

}  // namespace
