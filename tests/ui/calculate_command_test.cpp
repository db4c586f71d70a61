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
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}},
       {{"Edit1", "20.000"},
        {"Edit3", " 1.000"},
        {"Edit10", "32.000"},
        {"Edit4", "30.000"},
        {"Edit5", "10.261"},
        {"Edit6", "11.047"},
        {"Edit7", " 4.000"},
        {"Edit8", " 3.011"},
        {"Edit9", " 2.250"},
        {"Edit20", "3.141593"}}},
      {"DP 10 inch",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "10"}},
       {{"Edit1", "20.000"},
        {"Edit3", "10.000"},
        {"Edit10", "3.2000"},
        {"Edit4", "3.0000"},
        {"Edit5", "1.0261"},
        {"Edit6", "1.1047"},
        {"Edit7", "0.4000"},
        {"Edit8", "0.3011"},
        {"Edit9", "0.2250"},
        {"Edit20", "0.314159"}}},
      {"half-way rounds away from zero",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "0.25"}},
       {{"Edit9", " 0.563"}, {"Edit10", " 8.000"}, {"Edit20", "0.785398"}}},
      {"pitch rewritten to three decimals",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "40"}, {"Edit3", "12.3456"}},
       {{"Edit3", "12.346"}, {"Edit10", "3.4020"}}},
      {"centers pair",
       kModule,
       kMetric,
       kOtherMode,
       kCentres,
       true,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit18", "15"}, {"Edit19", "45"}},
       {{"Edit1", "21.417"},
        {"Edit3", " 2.000"},
        {"Edit10", "64.000"},
        {"Edit4", "60.000"},
        {"Edit5", "21.909"},
        {"Edit6", "23.157"},
        {"Edit7", " 8.000"},
        {"Edit8", " 5.955"},
        {"Edit9", " 4.500"},
        {"Edit20", "6.283185"},
        {"Edit11", "34.000"},
        {"Edit12", "30.000"},
        {"Edit13", "10.954"},
        {"Edit14", "12.939"},
        {"Edit15", " 8.000"},
        {"Edit16", " 4.938"},
        {"Edit17", " 4.500"},
        {"Edit19", "45.000"}}},
      {"flycut pair in inches",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       true,
       true,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit18", "15"}, {"Edit3", "10"}},
       {{"Edit6", "0.1688"}, {"Edit8", "0.4500"}, {"Edit14", "0.1504"}, {"Edit16", "0.2763"}, {"Edit19", "2.2500"}}},
      {"fractional first gear in pitch mode",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       true,
       false,
       {{"Edit1", "20"}, {"Edit2", "30.5"}, {"Edit18", "15"}, {"Edit3", "1"}},
       {{"Edit4", "30.000"}, {"Edit19", "22.750"}}},
      {"fractional first gear in centers mode",
       kModule,
       kMetric,
       kOtherMode,
       kCentres,
       true,
       false,
       {{"Edit1", "20"}, {"Edit2", "30.5"}, {"Edit18", "15"}, {"Edit19", "45"}},
       {{"Edit3", " 1.978"}, {"Edit4", "60.330"}, {"Edit19", "45.000"}}},
      {"blank mode",
       kModule,
       kMetric,
       kOtherMode,
       kBlank,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit10", "32"}},
       {{"Edit3", " 1.000"}, {"Edit10", "32.000"}, {"Edit4", "30.000"}}},
      {"PCD mode",
       kModule,
       kMetric,
       kOtherMode,
       kPcd,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit4", "60"}},
       {{"Edit3", " 2.000"}, {"Edit4", "60.000"}}},
      {"rack mode",
       kModule,
       kMetric,
       kOtherMode,
       kRack,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit20", "6.283185"}},
       {{"Edit3", " 2.000"}, {"Edit20", "6.283185"}}},
      // Exponent form from the 18-digit decimal, rounded half up.
      {"module 1e36",
       kModule,
       kMetric,
       kPitchMode,
       kCentres,
       false,
       false,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1e36"}},
       {{"Edit3", " 1.0E+0036"}, {"Edit9", " 2.3E+0036"}}},
      {"DP 1e-300 pair in inches",
       kDPitch,
       kInch,
       kPitchMode,
       kCentres,
       true,
       false,
       {{"Edit1", "20"}, {"Edit2", "44"}, {"Edit18", "53"}, {"Edit3", "1e-300"}},
       {{"Edit19", " 4.9E+0301"}}},
  };
  for (const CalcRow& row : rows) {
    SetModes(row.pitch, row.unit, row.input, row.dim, row.pair);
    if (form.Model.Modes().flycut != row.flycut) form.flycutBox->click();
    for (int n : {11, 12, 13, 14, 15, 16, 17}) Field("Edit" + std::to_string(n))->SetText("kept");
    Enter(row.entries);
    Calculate();
    EXPECT_TRUE(dialogs.errors.empty()) << row.what << ": " << (dialogs.errors.empty() ? "" : dialogs.errors[0]);
    for (const auto& [name, text] : row.expected) EXPECT_EQ(Field(name)->Text(), text) << row.what << " " << name;
    if (!row.pair) {
      // Single gear leaves the second gear's fields alone.
      for (int n : {11, 12, 13, 14, 15, 16, 17})
        EXPECT_EQ(Field("Edit" + std::to_string(n))->Text(), "kept") << row.what;
    }
    dialogs.errors.clear();
  }
}

TEST_F(CalculateTest, SecondClickStartsFromTheRoundedTexts) {
  SetModes(kDPitch, kInch, kPitchMode, kCentres, false);
  Enter({{"Edit1", "20"}, {"Edit2", "40"}, {"Edit3", "12.3456"}});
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
      {"empty angle", false, {{"Edit1", ""}, {"Edit2", "30"}, {"Edit3", "1"}}},
      {"zero angle", false, {{"Edit1", "0"}, {"Edit2", "30"}, {"Edit3", "1"}}},
      {"letters", false, {{"Edit1", "abc"}, {"Edit2", "30"}, {"Edit3", "1"}}},
      {"degree sign", false, {{"Edit1", "20\xB0"}, {"Edit2", "30"}, {"Edit3", "1"}}},
      {"pair without second teeth", true, {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}, {"Edit18", ""}}},
      {"pitch empty", false, {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", ""}}},
      {"teeth below one", false, {{"Edit1", "20"}, {"Edit2", "0.7"}, {"Edit3", "1"}}},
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
       {{"Edit1", "70"}, {"Edit2", "3"}, {"Edit3", "1"}},
       "Invalid floating point operation.",
       {{"Edit1", "70"}, {"Edit10", "old"}}},
      {"sine of an angle that underflows",
       kModule,
       {{"Edit1", "3e-4949"}, {"Edit2", "30"}, {"Edit3", "1"}},
       "Floating point division by zero.",
       {{"Edit10", "old"}}},
      {"unit scale beyond the range",
       kDPitch,
       {{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1e-4940"}},
       "Floating point overflow.",
       {{"Edit1", "20"}, {"Edit10", "old"}}},
      {"too few teeth",
       kModule,
       {{"Edit1", "20"}, {"Edit2", "2"}, {"Edit3", "1"}},
       "A gear needs at least 3 teeth.",
       {{"Edit10", "old"}}},
      {"negative teeth",
       kModule,
       {{"Edit1", "20"}, {"Edit2", "-12"}, {"Edit3", "1"}},
       "A gear needs at least 3 teeth.",
       {{"Edit10", "old"}}},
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
    for (const auto& [name, text] : row.untouched) EXPECT_EQ(Field(name)->Text(), text) << row.what;
  }
  // The window goes on working.
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}});
  form.pitchSystemGroup->ClickItem(kModule);
  dialogs.errors.clear();
  Calculate();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.blankDiameterField->Text(), "32.000");
}

TEST_F(CalculateTest, SecondGearWithTooFewTeethIsRefusedBeforeAnything) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}, {"Edit18", "1.9"}});
  const Fields before = AllFields();
  Calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "A gear needs at least 3 teeth.");
  EXPECT_EQ(AllFields(), before);
}

TEST_F(CalculateTest, CommaLocaleReadsCommaAndItsOwnOutput) {
  form.DecimalSeparator = [] { return ','; };
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  Enter({{"Edit1", "20,5"}, {"Edit2", "30"}, {"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}});
  Calculate();
  form.outputToFileBox->click();
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));
}

TEST_F(ReportTest, GearPairExampleByteForByte) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, true);
  CheckOutputToFile(report.string());
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1.5"}, {"Edit18", "40"}});
  Calculate();
  form.close();  // closing the window closes the report
  EXPECT_FALSE(form.ReportOpen);
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kPairHeader) + CrLfLines(kPairFirstGear) + CrLfLines(kPairSecondGear));
}

TEST_F(ReportTest, EarlyEndLeavesHeaderAndNextCalculationFollows) {
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  CheckOutputToFile(report.string());
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", ""}});
  Calculate();
  Enter({{"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", ""}});
  Calculate();  // a header block waits in the buffer
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  form.outputToFileBox->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_TRUE(form.ReportOpen);
  EXPECT_FALSE(form.outputToFileBox->Checked());
  Enter({{"Edit3", "1"}});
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
  Enter({{"Edit1", "20"}, {"Edit2", "30"}, {"Edit3", ""}});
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
