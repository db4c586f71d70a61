// Helical gears through the window: the helix field and the hand, what
// Calculate shows for them, the settings lines, the report and the sheet.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calc/extended_constants.h"
#include "calc/helical_gear.h"
#include "calc/profile_shift.h"
#include "calc/result_text.h"
#include "tests/support/formed_gear.h"
#include "tests/ui/form_fixture.h"
#include "tests/ui/typing.h"
#include "ui/shown_sheet.h"

namespace {

using namespace group_items;

class HelicalWindow : public FormTest {
 protected:
  void SetUp() override { Start(); }
  // Module 2 in mm, Pitch mode, 20 degrees: `teeth` (and `pairTeeth` for a pair) at `helix`.
  void ModuleTwo(const std::string& teeth, const std::string& pairTeeth, const std::string& helix) {
    SetModes(kModule, kMetric, kPitchMode, kCentres, !pairTeeth.empty());
    Enter({{Field::Angle, "20"}, {Field::Teeth, teeth}, {Field::Pitch, "2"}});
    if (!pairTeeth.empty()) Type(Field::PairTeeth, pairTeeth);
    TypeInto(form.helixAngleEntry, helix);
  }
  static std::string Trim(std::string text) { return text.erase(0, text.find_first_not_of(' ')); }
};

// ---- The controls

TEST_F(HelicalWindow, TheControlsCarryTheirLayoutNamesAndStartAsASpurGear) {
  const std::pair<const char*, QWidget*> controls[] = {
      {"HelixEdit", form.helixAngleEntry}, {"HelixCaption", form.helixCaption}, {"HelixHand", form.helixHandGroup}};
  for (const auto& [name, widget] : controls) {
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_EQ(form.findChild<QWidget*>(name), widget) << name;
    EXPECT_TRUE(Shown(widget)) << name;
  }
  EXPECT_EQ(form.helixCaption->text().toStdString(), "Helix\xc2\xb0");  // Latin-1 degree sign, read back as UTF-8
  ASSERT_EQ(form.helixHandGroup->ItemCount(), 2);
  EXPECT_EQ(form.helixHandGroup->ItemText(kRightHand), "Right");
  EXPECT_EQ(form.helixHandGroup->ItemText(kLeftHand), "Left");
  EXPECT_EQ(form.helixHandGroup->ItemIndex(), kRightHand);
  EXPECT_EQ(form.helixAngleEntry->Text(), "");
  EXPECT_FALSE(form.helixAngleEntry->isReadOnly());
  EXPECT_EQ(form.helixAngleEntry->BackColour(), form.Model.Colours().entryBack);  // an entry's colours
}

// In every arrangement of the window the new controls cover nothing shown
// with them, and the caption shows its whole text.
TEST_F(HelicalWindow, TheControlsOverlapNothingShownWithThem) {
  const std::function<void()> arrangements[] = {
      [&] { SetModes(kModule, kMetric, kPitchMode, kCentres, false); },
      [&] { SetModes(kDPitch, kInch, kOtherMode, kBlank, true); },
      [&] { form.keepAngleBox->click(); },
      [&] {
        form.aboutButton->click();
        form.setupButton->click();
      },
  };
  TypeInto(form.helixAngleEntry, "20");  // the second gear's hand is shown with a pair
  const QWidget* helixControls[] = {form.helixAngleEntry, form.helixCaption, form.helixHandGroup, form.mateHandCaption};
  for (std::size_t i = 0; i < std::size(arrangements); ++i) {
    SCOPED_TRACE(i);
    arrangements[i]();
    for (const QWidget* mine : helixControls) {
      for (const QWidget* other : form.panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == mine || !Shown(other)) continue;
        EXPECT_FALSE(mine->geometry().intersects(other->geometry()))
            << mine->objectName().toStdString() << " covers " << other->objectName().toStdString();
      }
    }
    EXPECT_LE(form.helixCaption->sizeHint().width(), form.helixCaption->width());
  }
}

// A helical pair shows the second gear's hand, the other one, under its teeth.
TEST_F(HelicalWindow, APairShowsTheSecondGearsOtherHand) {
  struct Row {
    bool pair;
    const char* helix;
    HandItem hand;
    bool shown;
    const char* caption;
  };
  const Row rows[] = {
      {true, "20", kRightHand, true, "Left hand"}, {true, "20", kLeftHand, true, "Right hand"},
      {false, "20", kRightHand, false, ""},        {true, "", kRightHand, false, ""},
      {true, "0.00", kLeftHand, false, ""},        {true, "0.5", kLeftHand, true, "Right hand"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.helix) + (row.pair ? " pair" : " single"));
    (row.pair ? form.pairOnButton : form.pairOffButton)->click();
    TypeInto(form.helixAngleEntry, row.helix);
    form.helixHandGroup->ClickItem(row.hand);
    EXPECT_EQ(Shown(form.mateHandCaption), row.shown);
    if (row.shown) {
      EXPECT_EQ(form.mateHandCaption->Caption(), row.caption);
      EXPECT_LE(form.mateHandCaption->width(), 96);  // within the second gear's column
    }
  }
}

TEST_F(HelicalWindow, TheHandFollowsTheClickAndTheKeys) {
  form.helixHandGroup->ClickItem(kLeftHand);
  EXPECT_EQ(form.Model.Hand(), HelixHand::Left);
  form.helixHandGroup->Item(kLeftHand)->setFocus();
  QTest::keyClick(form.helixHandGroup->Item(kLeftHand), Qt::Key_Up);
  EXPECT_EQ(form.Model.Hand(), HelixHand::Right);
  EXPECT_EQ(form.helixHandGroup->ItemIndex(), kRightHand);
}

// ---- Calculate

TEST_F(HelicalWindow, CalculateGivesTheHelicalGearsOwnBlankPitchCircleAndCentres) {
  struct Row {
    const char* what;
    std::function<void()> enter;
    Fields expected;  // trimmed
  };
  const Row rows[] = {
      {"30 teeth, normal module 2, helix 20",
       [this] { ModuleTwo("30", "", "20"); },
       {{Field::BlankDiameter, "67.851"}, {Field::Pcd, "63.851"}, {Field::CutDepth, "4.500"}}},
      {"a pair of 20 and 40 teeth, normal module 2, helix 30",
       [this] { ModuleTwo("20", "40", "30"); },
       {{Field::Centres, "69.282"}, {Field::Pcd, "46.188"}, {Field::PairPcd, "92.376"}}},
      {"Other mode: the normal module back from the blank",
       [this] {
         SetModes(kModule, kMetric, kOtherMode, kBlank, false);
         Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "67.851"}});
         TypeInto(form.helixAngleEntry, "20");
       },
       {{Field::Pitch, "2.000"}, {Field::Pcd, "63.851"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.enter();
    Calculate();
    for (const auto& [field, text] : row.expected) EXPECT_EQ(Trim(Text(field)), text) << NameOf(field);
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

// The tool is the spur gear's of the formative count z / cos^3(beta), worked
// out here from the calculation's own parts.
TEST_F(HelicalWindow, TheToolIsTheSpurGearsOfTheFormativeCount) {
  ModuleTwo("30", "", "20");
  Calculate();
  const long double formative = FormativeTeeth(30, 20 * kPiOver180);
  EXPECT_NEAR(formative, 36.155L, 0.0005L);
  const CalcState spur = FormedGear(20, formative, ModuleMetric, 2);
  const std::pair<Field, long double> tool[] = {{Field::ButtonDiameter, ButtonDiameterLength(spur)},
                                                {Field::ButtonCentres, ButtonCentresLength(spur)},
                                                {Field::CutterThickness, CutterThicknessLength(spur)},
                                                {Field::ToolDepth, FormToolDepthLength(spur)}};
  for (const auto& [field, length] : tool)
    EXPECT_EQ(Text(field), ResultText(ResultField::Length, length, true)) << NameOf(field);
  // Not the spur gear of 30 teeth: its buttons differ.
  EXPECT_NE(Text(Field::ButtonDiameter),
            ResultText(ResultField::Length, ButtonDiameterLength(FormedGear(20, 30, ModuleMetric, 2)), true));
}

TEST_F(HelicalWindow, AHelixThatCannotBeUsedGivesItsBoxAndNoResult) {
  const std::pair<const char*, const char*> rows[] = {
      {"abc", "Helix\u00b0 \"abc\" is not a number."},
      {"20\xb0", "Helix\u00b0 \"20\u00b0\" is not a number."},  // the box shows UTF-8
      {"90", "The helix angle must lie between 0 and 90 degrees."},
      {"95", "The helix angle must lie between 0 and 90 degrees."},
      {"-5", "The helix angle must lie between 0 and 90 degrees."},
  };
  ModuleTwo("30", "", "");
  for (const auto& [helix, error] : rows) {
    SCOPED_TRACE(helix);
    dialogs.errors.clear();
    form.helixAngleEntry->SetText(helix);
    Calculate();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], error);
    EXPECT_EQ(Text(Field::BlankDiameter), "");
    EXPECT_EQ(Text(Field::ButtonDiameter), "");
  }
}

// Odd helix angles give figures, a box that says why there are none, or
// the refusal; none hangs or stops the window.
TEST_F(HelicalWindow, OddHelixAnglesGiveFiguresOrSayWhy) {
  struct Row {
    const char* helix;
    const char* blank;  // trimmed
    const char* box;    // the start of the error or warning box; empty for none
  };
  const Row rows[] = {
      {"85", "692.423", ""},        // a formative count of 45314
      {"0.0000001", "64.000", ""},  // all but spur
      {"1e-4950", "64.000", ""},    // below the least number: 0, spur
      // Formative counts of 5.6 thousand million and more: no cutter, and
      // the tool's figures would have lost their digits.
      {"89.9", "", "The helix is too steep: the cutter would be formed for more than 1000000 teeth."},
      {"89.9999999", "", "The helix is too steep: the cutter would be formed for more than 1000000 teeth."},
      {"1e4000", "", "The helix angle must lie between 0 and 90 degrees."},
      {"89.99999999999999999999", "", "The helix angle must lie between 0 and 90 degrees."},  // 90 when read
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.helix);
    dialogs.errors.clear();
    dialogs.warnings.clear();
    ModuleTwo("30", "45", row.helix);
    Calculate();
    EXPECT_EQ(Trim(Text(Field::BlankDiameter)), row.blank);
    std::vector<std::string> boxes = dialogs.errors;
    boxes.insert(boxes.end(), dialogs.warnings.begin(), dialogs.warnings.end());
    if (*row.box == 0) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].starts_with(row.box)) << boxes[0];
    }
  }
}

// Empty, 0 or blanks: spur gears, every text as without a helix field.
TEST_F(HelicalWindow, NoHelixIsASpurGearInEveryField) {
  ModuleTwo("12", "40", "");
  Calculate();
  const Fields spur = AllFields();
  ASSERT_FALSE(spur.at(Field::ButtonDiameter).empty());
  EXPECT_EQ(Trim(spur.at(Field::Pcd)), "24.000");
  for (const char* helix : {"0", "  ", "0.0", ""}) {
    SCOPED_TRACE(helix);
    TypeInto(form.helixAngleEntry, helix);
    Calculate();
    EXPECT_EQ(AllFields(), spur);
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(HelicalWindow, ANewHelixEmptiesTheResultsAndANewHandKeepsThem) {
  ModuleTwo("30", "45", "20");
  Calculate();
  const Fields shown = AllFields();
  ASSERT_EQ(Trim(shown.at(Field::BlankDiameter)), "67.851");
  form.helixHandGroup->ClickItem(kLeftHand);  // the figures are the same for either hand
  EXPECT_EQ(AllFields(), shown);
  EXPECT_NE(form.Model.CurrentResults(), nullptr);
  TypeInto(form.helixAngleEntry, "25");
  for (Field field : EveryField()) {
    if (!IsEntry(field, form.Model.Modes())) {
      EXPECT_EQ(Text(field), "") << NameOf(field);
    }
  }
  EXPECT_EQ(form.Model.CurrentResults(), nullptr);
}

TEST_F(HelicalWindow, ReturnInTheHelixFieldCalculatesAndAPastedLineBreakKeepsTheFirstLine) {
  ModuleTwo("30", "", "");
  form.helixAngleEntry->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("20\r\n5"));
  QTest::keyClick(form.helixAngleEntry, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.helixAngleEntry->Text(), "20");
  EXPECT_EQ(form.Model.TypedHelix(), "20");
  QTest::keyClick(form.helixAngleEntry, Qt::Key_Return);
  EXPECT_EQ(Trim(Text(Field::BlankDiameter)), "67.851");
  TypeInto(form.helixAngleEntry, "0");
  QTest::keyClick(form.helixAngleEntry, Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(Trim(Text(Field::BlankDiameter)), "64.000");
}

// A helical gear's few teeth raise the angle for its formative count, and the notice says so.
TEST_F(HelicalWindow, TheRaiseNoticeNamesTheFormativeCount) {
  ModuleTwo("8", "", "20");
  Calculate();
  ASSERT_EQ(dialogs.notices.size(), 1u);
  const std::string formative = FormativeTeethText(FormativeTeeth(8, 20 * kPiOver180));
  EXPECT_EQ(formative, "9.641");
  EXPECT_NE(dialogs.notices[0].find("so that 8 teeth, cut as the spur gear of 9.641 formative teeth, are free of "
                                    "undercut"),
            std::string::npos)
      << dialogs.notices[0];
}

// With the angle kept a shift too small for the formative count is warned
// of, and the warning says which count undercut is judged on.
TEST_F(HelicalWindow, TheUndercutWarningNamesTheFormativeCount) {
  form.keepAngleBox->click();
  ModuleTwo("8", "", "20");
  TypeInto(form.shiftField, "0.1");
  Calculate();
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  const std::string least = ShiftFieldText(LeastShift(FormativeTeeth(8, 20 * kPiOver180), 20 * kPiOver180));
  EXPECT_EQ(dialogs.warnings[0], "Profile shift 0.100 leaves the 8-tooth gear undercut: a shift of at least " + least +
                                     " frees its teeth of undercut.\n\nA helical gear's undercut is judged on the "
                                     "spur gear its cutter is made for, of the formative count: 9.641 for the 8-tooth "
                                     "gear.");
}

// Pointed teeth are said of the gear's own count and the formative one its tool is made for.
TEST_F(HelicalWindow, PointedTeethNameBothCounts) {
  ModuleTwo("6", "", "20");
  Calculate();
  ASSERT_EQ(dialogs.warnings.size(), 1u);
  EXPECT_NE(dialogs.warnings[0].find("Pointed teeth on this gear of 6 teeth (cut as the spur gear of 7.231 formative "
                                     "teeth): "),
            std::string::npos)
      << dialogs.warnings[0];
}

// The pitch and rack pitch tips say the normal pitch while a helix is typed:
// "mm of pitch diameter per tooth" and "along the pitch circle" are not
// true of a helical gear's module and rack pitch.
TEST_F(HelicalWindow, ThePitchTipsSayTheNormalPitchWhileAHelixIsTyped) {
  ModuleTwo("30", "", "20");
  Calculate();
  const auto tip = [](const Edit* edit) {
    return edit->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
  };
  EXPECT_NE(tip(form.pitchEntry).find("normal module"), std::string::npos) << tip(form.pitchEntry);
  EXPECT_EQ(tip(form.pitchEntry).find("mm of pitch diameter per tooth"), std::string::npos) << tip(form.pitchEntry);
  EXPECT_NE(tip(form.rackPitchField)
                .find("Normal rack pitch in mm: tooth to tooth square across the teeth, pi times the module"),
            std::string::npos)
      << tip(form.rackPitchField);
  TypeInto(form.helixAngleEntry, "");
  EXPECT_NE(tip(form.pitchEntry).find("mm of pitch diameter per tooth"), std::string::npos) << tip(form.pitchEntry);
  EXPECT_NE(tip(form.rackPitchField).find("tooth to tooth along the pitch circle"), std::string::npos)
      << tip(form.rackPitchField);
}

// ---- Settings

TEST_F(HelicalWindow, TheHelixAndTheHandAreSavedAndComeBack) {
  TypeInto(form.helixAngleEntry, "25.5");
  form.helixHandGroup->ClickItem(kLeftHand);
  form.setupButton->click();
  form.closeSetupButton->click();
  const std::string saved = ReadWholeFile(cwd.path() / "Buttons.cfg");
  EXPECT_TRUE(saved.ends_with("\r\nbs\r\n\r\n\r\n25.5\r\nLeft\r\n\r\n24,24,28,32,40,44,48,56,64,72,86,100\r\n"))
      << saved;

  CalculatorWindow fresh{dialogs};
  fresh.startButton->click();
  EXPECT_EQ(fresh.helixAngleEntry->Text(), "25.5");
  EXPECT_EQ(fresh.Model.TypedHelix(), "25.5");
  EXPECT_EQ(fresh.helixHandGroup->ItemIndex(), kLeftHand);
  EXPECT_EQ(fresh.Model.Hand(), HelixHand::Left);
}

TEST_F(HelicalWindow, AnOlderSettingsFileStartsAsSpurGearsOfTheRightHand) {
  TypeInto(form.helixAngleEntry, "30");
  form.helixHandGroup->ClickItem(kLeftHand);
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  CalculatorWindow fresh{dialogs};
  fresh.startButton->click();
  EXPECT_EQ(fresh.helixAngleEntry->Text(), "");
  EXPECT_EQ(fresh.helixHandGroup->ItemIndex(), kRightHand);
  EXPECT_EQ(fresh.angleEntry->Text(), "20.0");  // the file was read
}

// ---- Report and sheet

class HelicalReport : public HelicalWindow {
 protected:
  std::filesystem::path report = cwd.path() / "gears.txt";
  void OpenReport() {
    dialogs.saveAnswers.push_back(report.string());
    form.outputToFileBox->click();
    ASSERT_TRUE(form.ReportOpen);
  }
  std::vector<std::string> ReportLines() {
    form.outputToFileBox->click();  // closes it
    std::vector<std::string> lines;
    const std::string bytes = ReadWholeFile(report);
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    return lines;
  }
  // The lines from the one starting with `first`, `count` of them.
  static std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first,
                                       std::size_t count) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].starts_with(first)) return {lines.begin() + i, lines.begin() + std::min(lines.size(), i + count)};
    return {};
  }
};

TEST_F(HelicalReport, EachGearsBlockGivesItsHandFormativeCountLeadAndTable) {
  OpenReport();
  ModuleTwo("30", "45", "20");
  Calculate();
  const std::vector<std::string> lines = ReportLines();
  const long double beta = 20 * kPiOver180;
  const auto lead = [&](long double teeth) {
    return ResultText(ResultField::Length, HelicalGearOf({2, beta, teeth, 20, HelixHand::Right}).lead, true);
  };
  EXPECT_EQ(lead(30), "551.124");  // pi 63.851 / tan 20
  EXPECT_EQ(From(lines, " Rack Pitch", 3),
            (std::vector<std::string>{" Rack Pitch        = 6.283185", " Helix Angle       = 20.000",
                                      " Pitch, pressure angle and rack pitch in the normal plane: the cutter's."}));
  const std::vector<std::string> first = {" Helix Hand        = Right", " Formative Teeth   = 36.155",
                                          " Lead              = " + lead(30), " Table Angle       = 20.000",
                                          " Table swung " + TableSwingText(HelixHand::Right) + "."};
  EXPECT_EQ(From(lines, " Helix Hand        = Right", 5), first);
  const std::vector<std::string> second = {" Helix Hand        = Left",
                                           " Formative Teeth   = " + FormativeTeethText(FormativeTeeth(45, beta)),
                                           " Lead              = " + lead(45), " Table Angle       = 20.000",
                                           " Table swung " + TableSwingText(HelixHand::Left) + "."};
  EXPECT_EQ(From(lines, " Helix Hand        = Left", 5), second);
  // Each gear's lines follow its own lengths.
  EXPECT_EQ(From(lines, " Form Tool Depth", 2).back(), first[0]);
  EXPECT_EQ(From(lines, " Second Gear", 11).back(), second[0]);
}

TEST_F(HelicalReport, SpurGearsReportByteForByteAsBefore) {
  OpenReport();
  SetModes(kModule, kMetric, kPitchMode, kCentres, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  TypeInto(form.helixAngleEntry, "0");
  form.helixHandGroup->ClickItem(kLeftHand);
  Calculate();
  form.outputToFileBox->click();
  EXPECT_EQ(ReadWholeFile(report), CrLfLines(kSingleGearReport));
}

TEST_F(HelicalWindow, TheSheetTakesTheHelixUsedAndTheHandShown) {
  ModuleTwo("30", "", "20");
  Calculate();
  form.helixHandGroup->ClickItem(kLeftHand);
  const std::optional<SheetJob> job = ShownSheetJob(form);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->sheet.entries.helix, "20");
  EXPECT_EQ(job->sheet.entries.hand, HelixHand::Left);
  ASSERT_FALSE(job->sheet.gears.empty());
  EXPECT_EQ(job->sheet.gears[0].form.teeth, FormativeTeeth(30, 20 * kPiOver180));
  EXPECT_EQ(job->sheet.Text(Result::BlankDiameter), Text(Field::BlankDiameter));
  EXPECT_EQ(job->sheet.Text(Result::ButtonDiameter), Text(Field::ButtonDiameter));
}

}  // namespace
