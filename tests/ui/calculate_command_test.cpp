// "Calculate" through the window: field texts, silent ends, error boxes and the report.
#include <map>

#include "files/text_file.h"
#include "tests/ui/form_fixture.h"

namespace {

using namespace group_items;

class CalculateTest : public FormTest {
 protected:
  void SetUp() override { Start(); }  // defaults: DPitch, Metric, Other/Centers, pair on
};

struct CalcRow {
  const char* what;
  PitchItem pitch;
  UnitItem unit;
  InputItem input;
  DimensionItem dim;
  bool pair;
  bool flycut;
  Fields entries;
  Fields expected;
};

TEST_F(CalculateTest, FieldTextsAfterCalculate) {
  const CalcRow rows[] = {
      {"module 1 metric",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}},
       {{Field::Angle, "20.000"},
        {Field::Pitch, " 1.000"},
        {Field::BlankDiameter, "32.000"},
        {Field::Pcd, "30.000"},
        {Field::ButtonDiameter, "10.261"},
        {Field::ButtonCentres, "11.047"},
        {Field::CutterThickness, " 4.000"},
        {Field::ToolDepth, " 3.011"},
        {Field::CutDepth, " 2.250"},
        {Field::RackPitch, "3.141593"}}},
      {"DP 10 inch",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "10"}},
       {{Field::Angle, "20.000"},
        {Field::Pitch, "10.000"},
        {Field::BlankDiameter, "3.2000"},
        {Field::Pcd, "3.0000"},
        {Field::ButtonDiameter, "1.0261"},
        {Field::ButtonCentres, "1.1047"},
        {Field::CutterThickness, "0.4000"},
        {Field::ToolDepth, "0.3011"},
        {Field::CutDepth, "0.2250"},
        {Field::RackPitch, "0.314159"}}},
      {"half-way rounds away from zero",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "0.25"}},
       {{Field::CutDepth, " 0.563"}, {Field::BlankDiameter, " 8.000"}, {Field::RackPitch, "0.785398"}}},
      {"pitch rewritten to three decimals",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "40"}, {Field::Pitch, "12.3456"}},
       {{Field::Pitch, "12.346"}, {Field::BlankDiameter, "3.4020"}}},
      {"centers pair",
       kModule,
       kMetric,
       kOtherMode,
       kCentres,
       true,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::PairTeeth, "15"}, {Field::Centres, "45"}},
       {{Field::Angle, "21.417"},
        {Field::Pitch, " 2.000"},
        {Field::BlankDiameter, "64.000"},
        {Field::Pcd, "60.000"},
        {Field::ButtonDiameter, "21.909"},
        {Field::ButtonCentres, "23.157"},
        {Field::CutterThickness, " 8.000"},
        {Field::ToolDepth, " 5.955"},
        {Field::CutDepth, " 4.500"},
        {Field::RackPitch, "6.283185"},
        {Field::PairBlankDiameter, "34.000"},
        {Field::PairPcd, "30.000"},
        {Field::PairButtonDiameter, "10.954"},
        {Field::PairButtonCentres, "12.939"},
        {Field::PairCutterThickness, " 8.000"},
        {Field::PairToolDepth, " 4.938"},
        {Field::PairCutDepth, " 4.500"},
        {Field::Centres, "45.000"}}},
      {"flycut pair in inches",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       true,
       true,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::PairTeeth, "15"}, {Field::Pitch, "10"}},
       {{Field::ButtonCentres, "0.1688"},
        {Field::ToolDepth, "0.4500"},
        {Field::PairButtonCentres, "0.1504"},
        {Field::PairToolDepth, "0.2763"},
        {Field::Centres, "2.2500"}}},
      {"fractional first gear in pitch mode",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       true,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30.5"}, {Field::PairTeeth, "15"}, {Field::Pitch, "1"}},
       {{Field::Pcd, "30.000"}, {Field::Centres, "22.750"}}},
      {"fractional first gear in centers mode",
       kModule,
       kMetric,
       kOtherMode,
       kCentres,
       true,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30.5"}, {Field::PairTeeth, "15"}, {Field::Centres, "45"}},
       {{Field::Pitch, " 1.978"}, {Field::Pcd, "60.330"}, {Field::Centres, "45.000"}}},
      {"blank mode",
       kModule,
       kMetric,
       kOtherMode,
       kBlank,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "32"}},
       {{Field::Pitch, " 1.000"}, {Field::BlankDiameter, "32.000"}, {Field::Pcd, "30.000"}}},
      {"PCD mode",
       kModule,
       kMetric,
       kOtherMode,
       kPcd,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pcd, "60"}},
       {{Field::Pitch, " 2.000"}, {Field::Pcd, "60.000"}}},
      {"rack mode",
       kModule,
       kMetric,
       kOtherMode,
       kRack,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::RackPitch, "6.283185"}},
       {{Field::Pitch, " 2.000"}, {Field::RackPitch, "6.283185"}}},
      // Exponent form from the 18-digit decimal, rounded half up.
      {"module 1e36",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       false,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1e36"}},
       {{Field::Pitch, " 1.0E+0036"}, {Field::CutDepth, " 2.3E+0036"}}},
      {"DP 1e-300 pair in inches",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       true,
       false,
       {{Field::Angle, "20"}, {Field::Teeth, "44"}, {Field::PairTeeth, "53"}, {Field::Pitch, "1e-300"}},
       {{Field::Centres, " 4.9E+0301"}}},
  };
  for (const CalcRow& row : rows) {
    SetModes(row.pitch, row.unit, row.input, row.dim, row.pair);
    if (form.Model.Modes().flycut != row.flycut) form.flycutBox->click();
    for (Field field : kSecondGearResults) Type(field, "kept");
    Enter(row.entries);
    Calculate();
    EXPECT_TRUE(dialogs.errors.empty()) << row.what << ": " << (dialogs.errors.empty() ? "" : dialogs.errors[0]);
    for (const auto& [field, text] : row.expected) EXPECT_EQ(Text(field), text) << row.what << " " << field;
    if (!row.pair) {
      // Single gear leaves the second gear's fields alone.
      for (Field field : kSecondGearResults) EXPECT_EQ(Text(field), "kept") << row.what << " " << field;
    }
    dialogs.errors.clear();
  }
}

TEST_F(CalculateTest, SecondClickStartsFromTheRoundedTexts) {
  SetModes(kDPitch, kInch, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "40"}, {Field::Pitch, "12.3456"}});
  Calculate();
  Calculate();
  EXPECT_EQ(form.pitchEntry->Text(), "12.346");
  EXPECT_EQ(form.blankDiameterField->Text(), "3.4019");  // 42 / 12.346
}

TEST_F(CalculateTest, UnreadableEntriesEndSilentlyWithoutWritingAnything) {
  struct Row {
    const char* what;
    bool pair;
    Fields entries;
  };
  const Row rows[] = {
      {"empty angle", false, {{Field::Angle, ""}, {Field::Teeth, "30"}, {Field::Pitch, "1"}}},
      {"zero angle", false, {{Field::Angle, "0"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}}},
      {"letters", false, {{Field::Angle, "abc"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}}},
      {"degree sign", false, {{Field::Angle, "20\xB0"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}}},
      {"pair without second teeth",
       true,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}, {Field::PairTeeth, ""}}},
      {"pitch empty", false, {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, ""}}},
      {"teeth below one", false, {{Field::Angle, "20"}, {Field::Teeth, "0.7"}, {Field::Pitch, "1"}}},
  };
  for (const Row& row : rows) {
    SetModes(kModule, kMetric, kPitchMode, kCentres, row.pair);
    Enter(row.entries);
    const Fields before = AllFields();
    Calculate();
    EXPECT_EQ(AllFields(), before) << row.what;
    EXPECT_TRUE(dialogs.errors.empty()) << row.what;
  }
}

TEST_F(CalculateTest, ErrorsShowTheBoxAndWriteNothingNotComputed) {
  struct Row {
    const char* what;
    PitchItem pitch;
    Fields entries;
    std::string message;
    Fields untouched;
  };
  const Row rows[] = {
      {"invalid operation after the guard",
       kModule,
       {{Field::Angle, "70"}, {Field::Teeth, "3"}, {Field::Pitch, "1"}},
       "Invalid floating point operation.",
       {{Field::Angle, "70"}, {Field::BlankDiameter, "old"}}},
      {"sine of an angle that underflows",
       kModule,
       {{Field::Angle, "3e-4949"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}},
       "Floating point division by zero.",
       {{Field::BlankDiameter, "old"}}},
      {"unit scale beyond the range",
       kDPitch,
       {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1e-4940"}},
       "Floating point overflow.",
       {{Field::Angle, "20"}, {Field::BlankDiameter, "old"}}},
      {"too few teeth",
       kModule,
       {{Field::Angle, "20"}, {Field::Teeth, "2"}, {Field::Pitch, "1"}},
       "A gear needs at least 3 teeth.",
       {{Field::BlankDiameter, "old"}}},
      {"negative teeth",
       kModule,
       {{Field::Angle, "20"}, {Field::Teeth, "-12"}, {Field::Pitch, "1"}},
       "A gear needs at least 3 teeth.",
       {{Field::BlankDiameter, "old"}}},
  };
  for (const Row& row : rows) {
    SetModes(row.pitch, kMetric, kPitchMode, kCentres, false);
    Enter(row.entries);
    form.blankDiameterField->SetText("old");
    dialogs.errors.clear();
    const Fields before = AllFields();
    Calculate();
    // An error before the first result leaves every field as it was.
    EXPECT_EQ(AllFields(), before) << row.what;
    ASSERT_EQ(dialogs.errors.size(), 1u) << row.what;
    EXPECT_EQ(dialogs.errors[0], row.message) << row.what;
    for (const auto& [field, text] : row.untouched) EXPECT_EQ(Text(field), text) << row.what << " " << field;
  }
  // The window goes on working.
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  form.pitchSystemGroup->ClickItem(kModule);
  dialogs.errors.clear();
  Calculate();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.blankDiameterField->Text(), "32.000");
}

TEST_F(CalculateTest, SecondGearWithTooFewTeethIsRefusedBeforeAnything) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}, {Field::PairTeeth, "1.9"}});
  const Fields before = AllFields();
  Calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "A gear needs at least 3 teeth.");
  EXPECT_EQ(AllFields(), before);
}

TEST_F(CalculateTest, CommaLocaleReadsCommaAndItsOwnOutput) {
  form.DecimalSeparator = [] { return ','; };
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20,5"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  EXPECT_EQ(form.angleEntry->Text(), "20.500");
  form.blankDiameterField->SetText("");
  Calculate();  // reads "20.500" back
  EXPECT_EQ(form.angleEntry->Text(), "20.500");
  EXPECT_EQ(form.blankDiameterField->Text(), "32.000");
}

TEST_F(CalculateTest, NoUnitSelectionEndsSilentlyAfterTheGuard) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  ShowLoaded([](Selections& selections) { selections.unit.reset(); });
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  const Fields before = AllFields();
  Calculate();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(AllFields(), before);
}

// ---- The report, end to end

class ReportTest : public CalculateTest {
 protected:
  std::filesystem::path report = cwd.path() / "sub" / "gears.txt";
  void SetUp() override {
    CalculateTest::SetUp();
    std::filesystem::create_directory(cwd.path() / "sub");
  }
  void CheckOutputToFile(std::optional<std::string> answer) {
    dialogs.saveAnswers.push_back(std::move(answer));
    form.outputToFileBox->click();
  }
};

TEST_F(ReportTest, SingleGearExampleByteForByte) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  ASSERT_TRUE(form.ReportOpen);
  EXPECT_EQ(std::filesystem::current_path(), report.parent_path());  // follows the report's folder
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));  // flushed while still open
  form.outputToFileBox->click();
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));
  EXPECT_TRUE(dialogs.errors.empty());
}

// A settings file can leave neither "ON" nor "OFF" checked: pair mode is off,
// and the single gear's block still closes the calculation.
TEST_F(ReportTest, SingleGearWithNeitherPairButtonCheckedClosesItsBlock) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  ShowLoaded([](Selections& selections) { selections.pair = PairButton::Neither; });
  ASSERT_FALSE(form.pairOnButton->Checked());
  ASSERT_FALSE(form.pairOffButton->Checked());
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  form.outputToFileBox->click();
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));
}

TEST_F(ReportTest, GearPairExampleByteForByte) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1.5"}, {Field::PairTeeth, "40"}});
  Calculate();
  form.close();  // closing the window closes the report
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kPairHeader) + CrLfLines(kPairFirstGear) + CrLfLines(kPairSecondGear));
}

TEST_F(ReportTest, EarlyEndLeavesHeaderAndNextCalculationFollows) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, ""}});
  Calculate();
  Type(Field::Pitch, "1");
  Calculate();
  form.outputToFileBox->click();
  const std::vector<std::string> header = {"Single Gear", "", "Dimensions are in mm.", ""};
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(header) + CrLfLines(kSingleGearReport));
}

TEST_F(ReportTest, CancelNeverTouchesAReport) {
  // First use: cancelled before any name was chosen.
  CheckOutputToFile(std::nullopt);
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_FALSE(form.outputToFileBox->Checked());
  EXPECT_TRUE(dialogs.errors.empty());

  // A report written, closed, then a cancelled second check leaves it whole.
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  form.outputToFileBox->click();
  CheckOutputToFile(std::nullopt);
  EXPECT_EQ(dialogs.savePreviousNames.back(), report.string());  // the dialog starts from the last name
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_FALSE(form.outputToFileBox->Checked());
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));

  // Checking again with the same name starts a new, empty report.
  CheckOutputToFile(report.string());
  EXPECT_EQ(ReadWholeFile(report), "");
}

TEST_F(ReportTest, ReportThatCannotBeCreatedKeepsTheBoxChecked) {
  std::filesystem::create_directory(report);  // a folder where the file should be
  CheckOutputToFile(report.string());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "File access denied.");
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_TRUE(form.outputToFileBox->Checked());
  form.outputToFileBox->click();  // unchecking does nothing
  EXPECT_EQ(dialogs.savePreviousNames.size(), 1u);
  std::filesystem::remove(report);
  CheckOutputToFile(report.string());  // checking again asks again
  EXPECT_EQ(dialogs.savePreviousNames.size(), 2u);
  EXPECT_TRUE(form.ReportOpen);
}

TEST_F(ReportTest, FailedFlushOnUncheckKeepsTheReportOpen) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, ""}});
  Calculate();  // a header block waits in the buffer
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  form.outputToFileBox->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_TRUE(form.ReportOpen);
  EXPECT_FALSE(form.outputToFileBox->Checked());
  Type(Field::Pitch, "1");
  Calculate();  // still appended
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));
}

TEST_F(ReportTest, FailedCloseOfTheFileClearsReportOpen) {
  CheckOutputToFile(report.string());
  InjectedFileFaults().close = FileErrorCode::AccessDenied;
  form.outputToFileBox->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "File access denied.");
  EXPECT_FALSE(form.ReportOpen);  // the file is gone from the program: nothing claims it is open
  CheckOutputToFile(report.string());
  EXPECT_TRUE(form.ReportOpen);
}

TEST_F(ReportTest, FailedFlushOnCloseKeepsTheWindowOpenUntilTheNextTry) {
  form.show();
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, ""}});
  Calculate();
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_TRUE(form.ReportOpen);
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.ReportOpen);
}

}  // namespace
