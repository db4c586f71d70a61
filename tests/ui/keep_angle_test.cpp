// Keep Angle through the window, typed as a user types: the angle kept, the
// shift used and typed, a housing's centre distance, the settings lines and
// the report.
#include <QTest>
#include <cmath>

#include "tests/ui/form_fixture.h"
#include "tests/ui/typing.h"
#include "ui/shown_sheet.h"

namespace {

using namespace group_items;

class KeepAngle : public FormTest {
 protected:
  void SetUp() override { Start(); }
  void TickKeepAngle() {
    if (!form.keepAngleBox->Checked()) form.keepAngleBox->click();
  }
  // Module 1, mm, Pitch mode, the pressure angle 20.
  void PitchModeModule1(bool pair) {
    SetModes(kModule, kMetric, kPitchMode, kCentres, pair);
    TypeInto(form.angleEntry, "20");
    TypeInto(form.pitchEntry, "1");
  }
  // A 12-tooth pinion and a 40-tooth gear at module 1.
  void PinionAndGear() {
    PitchModeModule1(true);
    TypeInto(form.teethEntry, "12");
    TypeInto(form.pairTeethEntry, "40");
  }
};

TEST_F(KeepAngle, TwelveTeethKeepTwentyDegreesWithTheLeastShift) {
  PitchModeModule1(false);
  TypeInto(form.teethEntry, "12");
  EXPECT_TRUE(form.shiftField->isHidden());
  TickKeepAngle();
  EXPECT_FALSE(form.shiftField->isHidden());
  EXPECT_FALSE(form.shiftCaption->isHidden());
  EXPECT_TRUE(form.pairShiftField->isHidden());  // one gear
  Calculate();
  EXPECT_EQ(form.angleEntry->Text(), "20.000");
  EXPECT_EQ(Text(Field::BlankDiameter), "14.596");  // 12 + 2 + 2 x
  EXPECT_EQ(form.shiftField->Text(), "0.298");      // 1 - 6 sin^2(20)
  EXPECT_EQ(Text(Field::CutDepth), " 2.250");
  EXPECT_TRUE(dialogs.notices.empty());  // no raise to tell of
  EXPECT_TRUE(dialogs.warnings.empty());
  // The shift used goes with the results: the empty entry comes back.
  TypeInto(form.teethEntry, "13");
  EXPECT_EQ(form.shiftField->Text(), "");
  EXPECT_EQ(Text(Field::BlankDiameter), "");
  // Unticked, the same gear has its angle raised as before.
  TypeInto(form.teethEntry, "12");
  form.keepAngleBox->click();
  EXPECT_TRUE(form.shiftField->isHidden());
  Calculate();
  EXPECT_NE(form.angleEntry->Text(), "20.000");
  EXPECT_EQ(dialogs.notices.size(), 1u);
}

TEST_F(KeepAngle, ATypedShiftIsUsedShownAndComesBackAsTyped) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* blank;
    bool warned;  // it leaves the 12 teeth undercut
  };
  const Case cases[] = {
      {"0.5", "0.500", "15.000", false},
      {"-0.25", "-0.250", "13.500", true},
      {"0", "0.000", "14.000", true},
      {"0.298", "0.298", "14.596", false},  // the least shift as the field shows it
  };
  PitchModeModule1(false);
  TypeInto(form.teethEntry, "12");
  TickKeepAngle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.warnings.clear();
    TypeInto(form.shiftField, c.typed);
    Calculate();
    EXPECT_EQ(form.shiftField->Text(), c.shown);
    EXPECT_EQ(Text(Field::BlankDiameter), c.blank);
    EXPECT_EQ(form.angleEntry->Text(), "20.000");
    ASSERT_EQ(dialogs.warnings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_NE(dialogs.warnings[0].find("leaves the 12-tooth gear undercut: a shift of at least 0.298"),
                std::string::npos);
    }
    form.pitchSystemGroup->ClickItem(kDPitch);  // a change the shift depends on
    EXPECT_EQ(form.shiftField->Text(), c.typed);
    form.pitchSystemGroup->ClickItem(kModule);
    TypeInto(form.pitchEntry, "1");
  }
}

TEST_F(KeepAngle, AShiftThatIsNoNumberIsRefusedWithItsName) {
  PinionAndGear();
  TickKeepAngle();
  TypeInto(form.pairShiftField, "1,2.3");
  Calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "The second gear's Shift x \"1,2.3\" is not a number.");
  EXPECT_EQ(Text(Field::BlankDiameter), "");
}

// A housing that exists: the centre distance typed fixes x1 + x2, the mate
// keeps its typed shift. Worked here by the closed form of the working angle.
TEST_F(KeepAngle, ACentreDistanceTypedInPitchModeFitsTheShiftsToIt) {
  PinionAndGear();
  EXPECT_TRUE(form.centresField->isReadOnly());
  TickKeepAngle();
  EXPECT_FALSE(form.centresField->isReadOnly());
  EXPECT_EQ(form.centresField->BackColour(), form.Model.Colours().entryBack);
  EXPECT_FALSE(form.pairShiftField->isHidden());

  const long double alpha = 20 * std::acos(-1.0L) / 180;
  const auto inv = [](long double angle) { return std::tan(angle) - angle; };
  const long double working = std::acos(26 * std::cos(alpha) / 26.5L);
  const long double sum = (inv(working) - inv(alpha)) * 52 / (2 * std::tan(alpha));
  struct Case {
    const char* pairShift;
    long double x2;
  };
  for (const Case& c : {Case{"", 0}, Case{"0.1", 0.1L}}) {
    SCOPED_TRACE(c.pairShift);
    TypeInto(form.pairShiftField, c.pairShift);
    TypeInto(form.centresField, "26.5");
    Calculate();
    ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0];
    const long double x1 = sum - c.x2;
    const long double k = sum - 0.5L;  // the tips shortened by x1 + x2 - y
    EXPECT_EQ(form.centresField->Text(), "26.500");
    EXPECT_NEAR(std::stold(form.shiftField->Text()), x1, 0.0005L);
    EXPECT_NEAR(std::stold(form.pairShiftField->Text()), c.x2, 0.0005L);
    EXPECT_NEAR(std::stold(Text(Field::BlankDiameter)), 14 + 2 * x1 - 2 * k, 0.0005L);
    EXPECT_NEAR(std::stold(Text(Field::PairBlankDiameter)), 42 + 2 * c.x2 - 2 * k, 0.0005L);
    EXPECT_EQ(form.angleEntry->Text(), "20.000");
  }

  // Left empty it is worked out from the least shift; typed back, that
  // distance gives the same shift.
  TypeInto(form.pairShiftField, "");
  TypeInto(form.centresField, "");
  Calculate();
  const std::string workedOut = form.centresField->Text();
  EXPECT_EQ(form.shiftField->Text(), "0.298");
  EXPECT_EQ(form.pairShiftField->Text(), "0.000");
  ASSERT_FALSE(workedOut.empty());
  EXPECT_GT(std::stold(workedOut), 26.0L);
  TypeInto(form.teethEntry, "12");           // typed again: a change, the results go
  EXPECT_EQ(form.centresField->Text(), "");  // the entry, still empty
  TypeInto(form.centresField, workedOut);
  Calculate();
  EXPECT_NEAR(std::stold(form.shiftField->Text()), 0.298L, 0.0015L);  // the distance as shown, to 0.001 mm

  // Too short for the base circles: an error, no crash.
  TypeInto(form.centresField, "20");
  Calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("too short"), std::string::npos);
}

TEST_F(KeepAngle, CentresStaysAResultOutsideThePairInPitchMode) {
  struct Case {
    const char* what;
    InputItem input;
    bool pair;
    bool readOnly;
  };
  const Case cases[] = {
      {"Pitch mode, pair", kPitchMode, true, false},
      {"Other mode with Blank, pair", kOtherMode, true, true},
  };
  TickKeepAngle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetModes(kModule, kMetric, c.input, kBlank, c.pair);
    EXPECT_EQ(form.centresField->isReadOnly(), c.readOnly);
  }
}

TEST_F(KeepAngle, SettingsKeepTheChoiceAndTheShiftsAsTyped) {
  PinionAndGear();
  TickKeepAngle();
  TypeInto(form.shiftField, "0.35");
  Calculate();
  ASSERT_EQ(form.shiftField->Text(), "0.350");  // the shift used is shown, never saved
  form.setupButton->click();
  form.closeSetupButton->click();
  const std::vector<std::string> saved = {"20",
                                          "TRUE",
                                          "FALSE",
                                          "0",
                                          "2",
                                          "1",
                                          "1",
                                          "16777088",
                                          "0",
                                          "65535",
                                          "8388608",
                                          "TRUE",
                                          "0.35",
                                          "",
                                          "Classic",
                                          "40",
                                          "bs",
                                          "",
                                          "",
                                          "",
                                          "Right",
                                          "",
                                          "24,24,28,32,40,44,48,56,64,72,86,100"};
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), CrLfLines(saved));

  CalculatorWindow fresh{dialogs};
  fresh.startButton->click();
  EXPECT_TRUE(fresh.keepAngleBox->Checked());
  EXPECT_EQ(fresh.shiftField->Text(), "0.35");
  EXPECT_FALSE(fresh.shiftField->isHidden());

  // Unticked, the choice is saved as "FALSE" while a shift typed stays.
  form.keepAngleBox->click();
  form.setupButton->click();
  form.closeSetupButton->click();
  std::vector<std::string> unticked = saved;
  unticked[11] = "FALSE";
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), CrLfLines(unticked));
}

TEST_F(KeepAngle, AnElevenLineFileStartsWithTheAngleRaised) {
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  CalculatorWindow fresh{dialogs};
  fresh.startButton->click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_FALSE(fresh.keepAngleBox->Checked());
  EXPECT_TRUE(fresh.shiftField->isHidden());
  EXPECT_EQ(fresh.shiftField->Text(), "");
}

TEST_F(KeepAngle, TheReportRecordsTheKeptAngleAndTheShifts) {
  std::filesystem::create_directory(cwd.path() / "sub");
  const std::filesystem::path report = cwd.path() / "sub" / "gears.txt";
  PinionAndGear();
  TickKeepAngle();
  TypeInto(form.shiftField, "0.1");  // undercut: warned in the report too
  dialogs.saveAnswers.push_back(report.string());
  form.outputToFileBox->click();
  Calculate();
  form.outputToFileBox->click();
  const std::string text = ReadWholeFile(report);
  for (const std::string& line : std::vector<std::string>{
           " Pressure Angle    = 20.000\r\n The angle is kept: the profile is shifted.\r\n Profile Shift x   = "
           "0.100\r\n",
           " Profile shift 0.100 leaves the 12-tooth gear undercut: a shift of at least 0.298 frees its teeth of "
           "undercut.\r\n",
           " Gear Centers      = " + form.centresField->Text() + "\r\n Working Angle     = ",
           " Second Gear\r\n\r\n Profile Shift x   = 0.000\r\n Teeth             = 40\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // The working angle meshes shifts summing to 0.1: inv(aw) = inv(a) + 2 tan(a) 0.1 / 52.
  const std::size_t at = text.find(" Working Angle     = ");
  ASSERT_NE(at, std::string::npos);
  const long double degree = std::acos(-1.0L) / 180;
  const long double working = std::stold(text.substr(at + 21, 10)) * degree;
  const auto inv = [](long double angle) { return std::tan(angle) - angle; };
  EXPECT_NEAR(inv(working), inv(20 * degree) + 2 * std::tan(20 * degree) * 0.1L / 52, 2e-6L);
}

// The sheet from the window takes the shifts the window used: its blanks,
// centres and shifts are the window's.
TEST_F(KeepAngle, TheSheetCarriesTheShiftsAndTheHousing) {
  struct Case {
    const char* what;
    const char* pairShift;
    const char* centres;
  };
  const Case cases[] = {
      {"least shift, mate unshifted", "", ""},
      {"a shifted mate", "-0.1", ""},
      {"a housing", "0.05", "26.7"},
  };
  PinionAndGear();
  TickKeepAngle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypeInto(form.pairShiftField, c.pairShift);
    TypeInto(form.centresField, c.centres);
    Calculate();
    const std::optional<SheetJob> job = ShownSheetJob(form);
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->sheet.shifted);
    EXPECT_EQ(ShiftFieldText(job->sheet.shifted->shift), form.shiftField->Text());
    EXPECT_EQ(ShiftFieldText(job->sheet.shifted->pairShift), form.pairShiftField->Text());
    EXPECT_EQ(job->sheet.gears.at(0).texts.Of(Result::BlankDiameter), Text(Field::BlankDiameter));
    EXPECT_EQ(job->sheet.gears.at(1).texts.Of(Result::BlankDiameter), Text(Field::PairBlankDiameter));
    EXPECT_EQ(job->sheet.Text(Result::CentreDistance), form.centresField->Text());
    EXPECT_EQ(job->sheet.Text(Result::Angle), "20.000");
  }
}

}  // namespace
