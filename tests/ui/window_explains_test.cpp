// What keeps the window's numbers honest for the reader: results leave a row
// whose caption changes, a tool that cannot be made is said so, and every
// control explains itself in a tooltip.
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "tests/ui/form_fixture.h"

namespace {

using namespace group_items;

// Every test here starts on a window already started with the defaults. Modes then change through
// SetModes or by clicking the window's groups.
class WindowExplainsTest : public FormTest {
 protected:
  void SetUp() override { Start(); }  // defaults: DPitch, Metric, Other/Centers, pair on
};

// ---- Results leave a row whose caption changes

struct RecaptionRow {
  // Describes the row for the reader only. The suite names each case by its index instead.
  const char* what;
  PitchItem pitch;
  UnitItem unit;
  InputItem input;
  DimensionItem dim;
  // Ticks the flycut box before the entries, so the first results are worked with flycut on.
  bool flycut;
  // Typed before the first Calculate. Fields not listed keep whatever SetModes left in them.
  Fields entries;
  // The one action under test, run once the results are in.
  void (*change)(CalculatorWindow&);
  std::set<Field> emptied;  // every other field keeps its text
};

// The sixteen length results of both gears. The two unit rows expect all of them to empty.
const std::set<Field> kLengthResults = {Field::BlankDiameter,     Field::Pcd,
                                        Field::Centres,           Field::RackPitch,
                                        Field::ButtonDiameter,    Field::ButtonCentres,
                                        Field::CutterThickness,   Field::ToolDepth,
                                        Field::CutDepth,          Field::PairBlankDiameter,
                                        Field::PairPcd,           Field::PairButtonDiameter,
                                        Field::PairButtonCentres, Field::PairCutterThickness,
                                        Field::PairToolDepth,     Field::PairCutDepth};
// The two rows per gear that the flycut box recaptions: button centres and tool depth.
const std::set<Field> kFlycutRows = {Field::ButtonCentres, Field::ToolDepth, Field::PairButtonCentres,
                                     Field::PairToolDepth};

// Takes the set by value, so the shared constant stays whole. For example, removing Centres from
// kLengthResults leaves fifteen fields, for a row where the centre distance was typed.
std::set<Field> Without(std::set<Field> fields, Field kept) {
  fields.erase(kept);
  return fields;
}

// Adds a field to a copy of the set. The Pitch field is added this way for rows where the pitch
// was derived rather than typed.
std::set<Field> With(std::set<Field> fields, Field emptied) {
  fields.insert(emptied);
  return fields;
}

// A module 1 pair of 30 and 45 teeth at 20 degrees. Four rows share it.
const Fields kPairModule1 = {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}, {Field::PairTeeth, "45"}};

class RecaptionTest : public WindowExplainsTest, public ::testing::WithParamInterface<RecaptionRow> {};

TEST_P(RecaptionTest, EmptiesExactlyTheResultsUnderAChangedCaption) {
  const RecaptionRow& row = GetParam();
  // Pair is always on, so every row checks the second gear's fields as well.
  SetModes(row.pitch, row.unit, row.input, row.dim, true);
  if (row.flycut) form.flycutBox->click();
  Enter(row.entries);
  Calculate();
  const Fields before = AllFields();
  // Each field expected to empty must hold text first. Otherwise an empty field afterwards would
  // prove nothing.
  for (Field field : row.emptied) ASSERT_FALSE(before.at(field).empty()) << field;

  // Runs the row's action on the fixture's window. The action works through a clicked control, so
  // the window's own handlers decide what is emptied.
  row.change(form);
  const Fields after = AllFields();
  // Once every result has gone the angle field shows the angle typed again.
  const bool allGone = row.emptied.count(Field::ButtonDiameter) > 0;
  // Every field from before is checked. A row fails if a listed field keeps its text, or if any
  // unlisted field changes.
  for (const auto& [field, text] : before) {
    if (row.emptied.count(field))
      EXPECT_EQ(after.at(field), "") << field;
    else if (field == Field::Angle && allGone)
      EXPECT_EQ(after.at(field), "20") << field;
    else
      EXPECT_EQ(after.at(field), text) << field;
  }
  // Recaptioning must never raise an error dialog.
  EXPECT_TRUE(dialogs.errors.empty());
}

// Cases are named Row0 to Row8 by index. The what text never reaches the case names.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecaptionTest,
    ::testing::Values(
        RecaptionRow{"Inch after a module 1 pair: every length result, both gears; entries kept", kModule, kMetric,
                     kPitchMode, kCentres, false, kPairModule1,
                     [](CalculatorWindow& f) { f.unitGroup->ClickItem(kInch); }, kLengthResults},
        RecaptionRow{"Metric after an inch pair",
                     kDPitch,
                     kInch,
                     kPitchMode,
                     kCentres,
                     false,
                     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "10"}, {Field::PairTeeth, "45"}},
                     [](CalculatorWindow& f) { f.unitGroup->ClickItem(kMetric); },
                     kLengthResults},
        RecaptionRow{"Flycut ticked: only its two rows, both gears", kModule, kMetric, kPitchMode, kCentres, false,
                     kPairModule1, [](CalculatorWindow& f) { f.flycutBox->click(); }, kFlycutRows},
        RecaptionRow{"Flycut unticked: the same two rows", kModule, kMetric, kPitchMode, kCentres, true, kPairModule1,
                     [](CalculatorWindow& f) { f.flycutBox->click(); }, kFlycutRows},
        RecaptionRow{
            "DPitch in Other mode: the derived pitch goes, the blank typed stays",
            kModule,
            kMetric,
            kOtherMode,
            kBlank,
            false,
            {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "32"}, {Field::PairTeeth, "45"}},
            [](CalculatorWindow& f) { f.pitchSystemGroup->ClickItem(kDPitch); },
            {Field::Pitch}},
        RecaptionRow{
            "Module in Other mode after a DP",
            kDPitch,
            kInch,
            kOtherMode,
            kRack,
            false,
            {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::RackPitch, "0.314159"}, {Field::PairTeeth, "45"}},
            [](CalculatorWindow& f) { f.pitchSystemGroup->ClickItem(kModule); },
            {Field::Pitch}},
        RecaptionRow{"DPitch in Pitch mode: every length goes, and the module typed goes too: "
                     "it is never read as a DP",
                     kModule, kMetric, kPitchMode, kCentres, false, kPairModule1,
                     [](CalculatorWindow& f) { f.pitchSystemGroup->ClickItem(kDPitch); },
                     With(kLengthResults, Field::Pitch)},
        RecaptionRow{"Inch in Centers mode: the centre distance typed stays, the pitch derived goes",
                     kModule,
                     kMetric,
                     kOtherMode,
                     kCentres,
                     false,
                     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Centres, "45"}, {Field::PairTeeth, "15"}},
                     [](CalculatorWindow& f) { f.unitGroup->ClickItem(kInch); },
                     With(Without(kLengthResults, Field::Centres), Field::Pitch)},
        RecaptionRow{
            "Inch in Blank mode: the blank typed stays, the pitch derived goes",
            kModule,
            kMetric,
            kOtherMode,
            kBlank,
            false,
            {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "32"}, {Field::PairTeeth, "45"}},
            [](CalculatorWindow& f) { f.unitGroup->ClickItem(kInch); },
            With(Without(kLengthResults, Field::BlankDiameter), Field::Pitch)}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// A Calculate that stops early, and choosing the same flycut, unit and pitch system again, must
// leave every field as it was.
TEST_F(WindowExplainsTest, CaptionsRewrittenUnchangedEmptyNothing) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter(kPairModule1);
  Calculate();
  // A Calculate that ends early has still run every caption handler.
  Type(Field::Teeth, "");
  // Taken after the teeth field is emptied, so both comparisons include that empty field.
  const Fields before = AllFields();
  Calculate();
  EXPECT_EQ(AllFields(), before);
  form.ChooseFlycut();  // flycut still off: the same captions again
  form.ChooseUnit();
  form.ChoosePitchSystem();
  EXPECT_EQ(AllFields(), before);
}

// With a settings file present, Start may fill only the angle entry, from the file's first line
// (14.5). Every other Edit stays empty.
TEST_F(WindowExplainsTest, StartLeavesTheFieldsAsTheyWereMade) {
  TempCwd folder;
  ScriptedDialogs otherDialogs;
  // A separate window with its own dialogs, so the fixture's form and dialog log stay untouched.
  CalculatorWindow fresh(otherDialogs);
  // With a settings file that picks the non-default items.
  WriteWholeFile("Buttons.cfg",
                 CrLfLines({"14.5", "FALSE", "TRUE", "0", "1", "1", "0", "16777088", "0", "65535", "8388608"}));
  // Buttons.cfg was written by relative name just before this click, so Start reads the file that
  // was just written.
  fresh.startButton->click();
  // The start button hides once Start has run, which shows the click took effect.
  ASSERT_TRUE(fresh.startButton->isHidden());
  // Covers every Edit the window owns, entries and results alike, by object name.
  for (Edit* field : fresh.findChildren<Edit*>())
    EXPECT_EQ(field->Text(), field == fresh.angleEntry ? "14.5" : "") << field->objectName().toStdString();
}

// ---- A tool that cannot be made

class ToolWarningTest : public WindowExplainsTest {
 protected:
  // Sets up a single inch gear at 16 DP and 20 degrees with the given teeth. Flycut is ticked
  // before entry. Calculate is left to the caller.
  void SingleGear16Dp(const std::string& teeth, bool flycut) {
    SetModes(kDPitch, kInch, kPitchMode, kCentres, false);
    if (flycut) form.flycutBox->click();
    Enter({{Field::Angle, "20"}, {Field::Teeth, teeth}, {Field::Pitch, "16"}});
  }
};

struct WarningRow {
  const char* teeth;
  bool flycut;
  // Whether a no-tool warning is expected for this row.
  bool warned;
};

class ToolWarningRows : public ToolWarningTest, public ::testing::WithParamInterface<WarningRow> {};

TEST_P(ToolWarningRows, OneWarningExactlyWhenNoToolCanBeMade) {
  const WarningRow& row = GetParam();
  SingleGear16Dp(row.teeth, row.flycut);
  Calculate();
  // A tool that cannot be made is a warning, never an error.
  EXPECT_TRUE(dialogs.errors.empty());
  // Few teeth are pointed too: said in the same one warning.
  ASSERT_LE(dialogs.warnings.size(), 1u);
  const std::string message = dialogs.warnings.empty() ? "" : dialogs.warnings.front();
  // The opening sentence depends on the tool kind: flycutter or two-button tool.
  const std::string start = row.flycut ? "No flycutter can shape the form tool for" : "No two-button form tool can cut";
  // Checked both ways: an expected warning must open this way, and rows with five or more teeth
  // must not say it at all.
  EXPECT_EQ(message.find(start) != std::string::npos, row.warned) << message;
  if (!row.warned) return;
  // The angle is read back from the entry rather than taken as 20. The window may change the angle
  // it uses for few teeth.
  EXPECT_NE(message.find(start + " this gear of " + std::string(row.teeth) + " teeth at the " +
                         form.angleEntry->Text() + " degree pressure angle used"),
            std::string::npos)
      << message;
  // The reason differs by tool: the flycutter's second pass removes metal, while the two buttons
  // overlap.
  EXPECT_NE(message.find(row.flycut ? "second pass removes" : "overlap"), std::string::npos) << message;
  EXPECT_NE(message.find("more teeth"), std::string::npos) << message;
}

// At 16 DP and 20 degrees, both tools fail for 3 and 4 teeth and succeed from 5 teeth up.
INSTANTIATE_TEST_SUITE_P(Rows, ToolWarningRows,
                         ::testing::Values(WarningRow{"3", false, true}, WarningRow{"4", false, true},
                                           WarningRow{"5", false, false}, WarningRow{"6", false, false},
                                           WarningRow{"100", false, false}, WarningRow{"3", true, true},
                                           WarningRow{"4", true, true}, WarningRow{"5", true, false}));

// Answers the warning by recording what the window and the report held at that moment.
class SnapshotDialogs : public ScriptedDialogs {
 public:
  // Called inside ShowWarning, after the message is recorded, while Calculate is still running.
  std::function<void()> onWarning;
  void ShowWarning(const std::string& message) override {
    ScriptedDialogs::ShowWarning(message);
    if (onWarning) onWarning();
  }
};

// Builds its own window instead of using the fixture, so the warning can be answered by
// SnapshotDialogs.
TEST(ToolWarning, ComesAfterEveryFieldAndTheReportAndChangesNeither) {
  TempCwd folder;
  SnapshotDialogs snapshotDialogs;
  CalculatorWindow window(snapshotDialogs);
  window.startButton->click();
  window.pitchSystemGroup->ClickItem(kDPitch);
  window.unitGroup->ClickItem(kInch);
  window.inputModeGroup->ClickItem(kPitchMode);
  // Single gear, so any warning can only concern this one gear.
  window.pairOffButton->click();
  const std::filesystem::path report = folder.path() / "report.txt";
  // The queued answer for the save dialog that the report box opens. ReportOpen then confirms the
  // report file was opened.
  snapshotDialogs.saveAnswers.push_back(report.string());
  window.outputToFileBox->click();
  ASSERT_TRUE(window.ReportOpen);
  // SetText fills the fields directly, without keystrokes, before the single Calculate.
  window.angleEntry->SetText("20");
  window.teethEntry->SetText("3");
  window.pitchEntry->SetText("16");

  std::vector<std::string> fieldsAtWarning;
  std::string reportAtWarning;
  // Collects texts in findChildren order. Both snapshots use the same order, so the vectors
  // compare field by field.
  const auto fieldTexts = [&window] {
    std::vector<std::string> texts;
    for (const Edit* field : window.findChildren<Edit*>()) texts.push_back(field->Text());
    return texts;
  };
  // Records the fields and the report file as they stand at the moment the warning is shown.
  snapshotDialogs.onWarning = [&] {
    fieldsAtWarning = fieldTexts();
    reportAtWarning = ReadWholeFile(report);
  };
  window.calculateButton->click();
  ASSERT_EQ(snapshotDialogs.warnings.size(), 1u);
  // The fields are identical before and after the warning. Every result was written before it
  // appeared, and none after.
  EXPECT_EQ(fieldTexts(), fieldsAtWarning);
  // No tool, no tool figures; the blank's figures stand.
  EXPECT_EQ(window.buttonDiameterField->Text(), "");
  EXPECT_EQ(window.buttonCentresField->Text(), "");
  // 0.3125 matches (3 + 2) / 16, the outside diameter of 3 teeth at 16 DP.
  EXPECT_EQ(window.blankDiameterField->Text(), "0.3125");
  // The report already held the empty Button Centres line and the reason when the warning
  // appeared. The "\r\n" shows the report lines end in CRLF.
  EXPECT_NE(reportAtWarning.find("Button Centres    = \r\n"), std::string::npos) << reportAtWarning;
  EXPECT_NE(reportAtWarning.find(" The tool cannot be made: the two buttons overlap"), std::string::npos)
      << reportAtWarning;
  window.outputToFileBox->click();  // closes the report: nothing more came after the warning
  EXPECT_EQ(ReadWholeFile(report), reportAtWarning);
}

struct PairWarningRow {
  const char* first;
  const char* second;
  // Each name is matched as plain text in the message.
  std::vector<std::string> named;  // which gears the one message names
};

class PairWarningRows : public ToolWarningTest, public ::testing::WithParamInterface<PairWarningRow> {};

TEST_P(PairWarningRows, OneMessageNamesEachGearThatFails) {
  const PairWarningRow& row = GetParam();
  SetModes(kDPitch, kInch, kPitchMode, kCentres, true);
  Enter({{Field::Angle, "20"}, {Field::Teeth, row.first}, {Field::Pitch, "16"}, {Field::PairTeeth, row.second}});
  Calculate();
  // No warning at all when no gear fails. Otherwise there is exactly one warning, whichever gears
  // fail.
  ASSERT_EQ(dialogs.warnings.size(), row.named.empty() ? 0u : 1u);
  if (row.named.empty()) return;
  const std::string& message = dialogs.warnings.front();
  // Each gear name must appear exactly when the row lists it, so naming an extra gear fails too.
  for (const char* gear : {"the first gear", "the second gear"}) {
    const bool named = std::find(row.named.begin(), row.named.end(), gear) != row.named.end();
    EXPECT_EQ(message.find(gear) != std::string::npos, named) << gear << "\n" << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PairWarningRows,
                         // The angle raised for 3 or 4 teeth is far too steep for any partner.
                         ::testing::Values(PairWarningRow{"3", "4", {"the first gear", "the second gear"}},
                                           PairWarningRow{"3", "30", {"the first gear", "the second gear"}},
                                           PairWarningRow{"40", "4", {"the first gear", "the second gear"}},
                                           PairWarningRow{"30", "60", {}}, PairWarningRow{"17", "60", {}}));

// ---- Pointed teeth

// Teeth that come to a point are said once, with the blank diameter of
// their point, as the sheet says it; the tool's figures stay.
TEST_F(ToolWarningTest, PointedTeethAreSaidWithTheirPointAndTheToolStays) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  // Answers the save dialog, so the report records this Calculate.
  dialogs.saveAnswers.push_back((cwd.path() / "report.txt").string());
  form.outputToFileBox->click();
  // Module 2 with 6 teeth: 2 × (6 + 2) gives the 16.000 mm blank checked below.
  Enter({{Field::Angle, "20"}, {Field::Teeth, "6"}, {Field::Pitch, "2"}});
  Calculate();
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  const std::string& message = dialogs.warnings.front();
  // The same sentence must appear in the warning and in the report.
  const std::string pointed =
      "the flanks cross below the tip circle; the teeth come to a point at a blank diameter of 15.678 mm, and no "
      "tooth reaches the Blank Diameter 16.000 mm.";
  EXPECT_NE(message.find("Pointed teeth on this gear of 6 teeth: " + pointed), std::string::npos) << message;
  // Pointed teeth are not a tool failure, so the tool's figures are still filled in.
  EXPECT_EQ(message.find("cannot be made"), std::string::npos) << message;
  EXPECT_EQ(form.blankDiameterField->Text(), "16.000");
  EXPECT_NE(form.buttonDiameterField->Text(), "");
  EXPECT_NE(form.buttonCentresField->Text(), "");
  EXPECT_NE(form.toolDepthField->Text(), "");
  // Closes the report so its text can be read back whole.
  form.outputToFileBox->click();
  const std::string report = ReadWholeFile(cwd.path() / "report.txt");
  // The pointed note must follow directly after the Form Tool Depth line, each ending in CRLF.
  EXPECT_NE(
      report.find(" Form Tool Depth   = " + form.toolDepthField->Text() + "\r\n Pointed teeth: " + pointed + "\r\n"),
      std::string::npos)
      << report;
}

TEST_F(ToolWarningTest, OnlyThePointedGearOfAPairIsNamed) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  // An 8-tooth first gear comes to a point; its 40-tooth partner does not.
  Enter({{Field::Angle, "20"}, {Field::Teeth, "8"}, {Field::Pitch, "1"}, {Field::PairTeeth, "40"}});
  Calculate();
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  const std::string& message = dialogs.warnings.front();
  EXPECT_NE(message.find("Pointed teeth on the first gear of 8 teeth: on the tip circle each tooth is"),
            std::string::npos)
      << message;
  // The partner that keeps its tips is not named at all.
  EXPECT_EQ(message.find("second gear"), std::string::npos) << message;
  // 30 teeth keep their tips: nothing to say.
  Type(Field::Teeth, "30");
  Calculate();
  // Still one warning: the recalculation with 30 teeth added none.
  EXPECT_EQ(dialogs.warnings.size(), 1u);
}

TEST_F(ToolWarningTest, NoWarningWhenCalculateEndsEarlyOrFails) {
  SingleGear16Dp("3", false);
  form.pitchEntry->SetText("");  // ends silently
  Calculate();
  form.pitchEntry->SetText("1e5000");  // beyond the range: reads as 0, ends silently too
  Calculate();
  // Neither the silent early stop nor the unreadable pitch may warn about the tool.
  EXPECT_TRUE(dialogs.warnings.empty());
}

// ---- Tooltips

std::vector<QWidget*> VisibleControls(CalculatorWindow& form) {
  // Collects the panel's direct children that would show on the form in its present mode.
  std::vector<QWidget*> controls;
  for (QWidget* child : form.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(&form)) controls.push_back(child);
  // Adds each group's items one by one, so every item carries a tooltip and not just its group.
  for (RadioGroup* group : form.panel->findChildren<RadioGroup*>())
    for (int i = 0; i < group->ItemCount(); ++i)
      if (group->Item(i)->isVisibleTo(&form)) controls.push_back(group->Item(i));
  return controls;
}

struct TipMode {
  InputItem input;
  DimensionItem dim;
  bool pair;
  UnitItem unit;
  // Ticks flycut after the modes are set, so flycut captions are checked in half the rows.
  bool flycut;
};

class TooltipModes : public WindowExplainsTest, public ::testing::WithParamInterface<TipMode> {};

TEST_P(TooltipModes, EveryVisibleControlHasOne) {
  const TipMode& m = GetParam();
  SetModes(kModule, m.unit, m.input, m.dim, m.pair);
  if (m.flycut) form.flycutBox->click();
  // Setup and About are clicked before collecting, so any control they bring into view is checked
  // too.
  form.setupButton->click();
  form.aboutButton->click();
  const std::vector<QWidget*> controls = VisibleControls(form);
  // A floor on the count, so a collection that finds almost nothing cannot pass vacuously.
  ASSERT_GT(controls.size(), 40u);
  for (QWidget* control : controls) {
    // Unnamed controls, such as radio items, are named by their parent's name and their text.
    const std::string name = control->objectName().isEmpty()
                                 ? control->parentWidget()->objectName().toStdString() + " item " +
                                       control->property("text").toString().toStdString()
                                 : control->objectName().toStdString();
    EXPECT_FALSE(control->toolTip().trimmed().isEmpty()) << name;
    // Wrapped by the one word-wrapper at 60 characters; only a lone word may be longer.
    for (const QString& line : control->toolTip().split(QLatin1Char('\n'))) {
      // Only lines with a space count toward the 60-character limit, so a single long word may
      // pass.
      if (line.contains(QLatin1Char(' '))) {
        EXPECT_LE(line.size(), 60) << name << ": " << line.toStdString();
      }
    }
  }
}

// Six mode mixes, so tooltips are checked under each given dimension, pair setting, unit and
// flycut state.
INSTANTIATE_TEST_SUITE_P(Modes, TooltipModes,
                         ::testing::Values(TipMode{kPitchMode, kCentres, false, kMetric, false},
                                           TipMode{kPitchMode, kCentres, true, kInch, true},
                                           TipMode{kOtherMode, kBlank, false, kInch, false},
                                           TipMode{kOtherMode, kPcd, true, kMetric, true},
                                           TipMode{kOtherMode, kCentres, true, kMetric, false},
                                           TipMode{kOtherMode, kRack, false, kInch, true}));

// Even before Start, when no other control is in use, the start button explains itself.
TEST_F(WindowExplainsTest, TheStartButtonHasOneBeforeStart) {
  TempCwd folder;
  ScriptedDialogs otherDialogs;
  CalculatorWindow fresh(otherDialogs);
  EXPECT_FALSE(fresh.startButton->toolTip().isEmpty());
}

TEST_F(WindowExplainsTest, LengthTooltipsFollowTheUnitAndFlycut) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  // Joins the wrapped lines, so a phrase split across two lines still matches.
  const auto tip = [](const QWidget* w) {
    return w->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
  };
  EXPECT_NE(tip(form.blankDiameterField).find("in mm"), std::string::npos);
  EXPECT_NE(tip(form.pairCutDepthField).find("in mm"), std::string::npos);
  EXPECT_NE(tip(form.buttonCentresField).find("Button centres"), std::string::npos);
  form.unitGroup->ClickItem(kInch);
  EXPECT_NE(tip(form.blankDiameterField).find("in inches"), std::string::npos);
  EXPECT_EQ(tip(form.blankDiameterField).find("in mm"), std::string::npos);
  EXPECT_NE(tip(form.cutDepthCaption).find("in inches"), std::string::npos);
  form.flycutBox->click();
  // With flycut on, button centres read as axial infeed and tool depth as radial infeed, in the
  // chosen unit.
  EXPECT_NE(tip(form.buttonCentresField).find("Axial infeed in inches"), std::string::npos);
  EXPECT_NE(tip(form.pairToolDepthField).find("radial infeed in inches"), std::string::npos);
  // The pitch keeps its own units whatever the lengths are in.
  EXPECT_NE(tip(form.pitchEntry).find("module in mm"), std::string::npos);
  EXPECT_NE(tip(form.pitchEntry).find("per inch"), std::string::npos);
}

// Each multiple of the pitch a tooltip names, worked as it reads, gives the
// figure beside it in the unit shown, whichever system the pitch is in.
struct TipArithmeticRow {
  PitchItem pitch;
  UnitItem unit;
  const char* pitchText;
};

class TipArithmetic : public WindowExplainsTest, public ::testing::WithParamInterface<TipArithmeticRow> {};

TEST_P(TipArithmetic, TheTooltipsFormulaGivesTheFigureBesideIt) {
  const TipArithmeticRow& row = GetParam();
  SetModes(row.pitch, row.unit, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, row.pitchText}});
  Calculate();
  // Uses the pitch as the entry shows it after Calculate.
  const double pitch = std::stod(form.pitchEntry->Text());
  // Group 1 is the factor, group 2 says multiply by a module or divide by a DP, and group 3 is an
  // optional inch conversion.
  const std::regex formula(R"((4|2\.25|pi) (times the module|divided by the DP)( times 25\.4| divided by 25\.4)?)");
  // The three fields whose tooltips state a multiple of the pitch.
  for (Edit* field : {form.cutterThicknessField, form.cutDepthField, form.rackPitchField}) {
    const std::string name = field->objectName().toStdString();
    const std::string tip = field->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(tip, m, formula)) << name << ": " << tip;
    const double factor = m[1] == "pi" ? M_PI : std::stod(m[1]);
    // For example, "2.25 divided by the DP times 25.4" at DP 10 gives 2.25 / 10 × 25.4 = 5.715.
    double value = m[2] == "times the module" ? factor * pitch : factor / pitch;
    if (m[3] == " times 25.4") value *= 25.4;
    if (m[3] == " divided by 25.4") value /= 25.4;
    const std::string shown = field->Text();
    // Counts the digits after the point, so the tolerance is half the last shown digit. "90.000"
    // gives 0.0005.
    const double decimals = static_cast<double>(shown.size() - shown.find('.') - 1);
    EXPECT_NEAR(value, std::stod(shown), 0.5 * std::pow(10.0, -decimals) + 1e-9) << name << ": " << m[0];
  }
}

// Each pitch system with each unit, so both conversion directions and the no-conversion cases are
// worked.
INSTANTIATE_TEST_SUITE_P(Systems, TipArithmetic,
                         ::testing::Values(TipArithmeticRow{kModule, kMetric, "1.5"},
                                           TipArithmeticRow{kModule, kInch, "1.5"},
                                           TipArithmeticRow{kDPitch, kInch, "10"},
                                           TipArithmeticRow{kDPitch, kMetric, "10"}));

// The same field switches between entry and result with the mode, and its tooltip must follow.
TEST_F(WindowExplainsTest, FieldTooltipsSayEntryOrResult) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  const auto tip = [](const QWidget* w) {
    return w->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
  };
  EXPECT_NE(tip(form.pitchEntry).find("entry field"), std::string::npos);
  EXPECT_NE(tip(form.blankDiameterField).find("result field"), std::string::npos);
  form.inputModeGroup->ClickItem(kOtherMode);
  form.givenDimensionGroup->ClickItem(kBlank);
  EXPECT_NE(tip(form.pitchEntry).find("result field"), std::string::npos);
  EXPECT_NE(tip(form.blankDiameterField).find("entry field"), std::string::npos);
}

TEST_F(WindowExplainsTest, AClippedResultShowsItsWholeTextInTheTooltip) {
  // Module 40, 30 teeth: the rack pitch "125.663706" is ten characters in a field for eight.
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "40"}});
  Calculate();
  // Ten characters, so the field cannot show the whole value.
  ASSERT_EQ(form.rackPitchField->Text(), "125.663706");
  EXPECT_TRUE(form.rackPitchField->Clipped());
  EXPECT_TRUE(form.rackPitchField->toolTip().startsWith(QStringLiteral("125.663706\n")))
      << form.rackPitchField->toolTip().toStdString();
  // A short one fits and its tooltip only explains.
  ASSERT_EQ(form.cutDepthField->Text(), "90.000");
  EXPECT_FALSE(form.cutDepthField->Clipped());
  EXPECT_FALSE(form.cutDepthField->toolTip().contains(QStringLiteral("90.000")));
  // The exponent form of a huge result is ten characters too.
  form.buttonDiameterField->SetText(" 2.3E+0036");
  EXPECT_TRUE(form.buttonDiameterField->toolTip().startsWith(QStringLiteral(" 2.3E+0036\n")));
  // Once the text fits again the tooltip drops it.
  form.buttonDiameterField->SetText("1.000");
  EXPECT_FALSE(form.buttonDiameterField->toolTip().contains(QStringLiteral("2.3E")));
}

// A pasted page of digits keeps what the field takes, and its tooltip shows
// that whole, above what the field holds.
TEST_F(WindowExplainsTest, ALongTypedTextShowsWholeInTheTooltip) {
  // 32767 nines, far more than the field takes. The field keeps only kLongestFieldText of them.
  form.teethEntry->SetText(std::string(32767, '9'));
  EXPECT_TRUE(form.teethEntry->Clipped());
  const QString tip = form.teethEntry->toolTip();
  // The tooltip leads with the kept text, kLongestFieldText nines, then a line break.
  EXPECT_TRUE(tip.startsWith(QString(kLongestFieldText, QChar('9')) + QChar('\n'))) << tip.left(220).toStdString();
  // The tooltip stays short, so it cannot be holding the whole pasted page.
  EXPECT_LT(tip.size(), 1000);
}

}  // namespace
