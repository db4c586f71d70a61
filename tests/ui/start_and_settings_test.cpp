// "START", the defaults, the setup and About panels, and the settings file as the window uses it.
#include "files/text_file.h"
#include "tests/ui/form_fixture.h"

namespace {

using StartAndSettings = FormTest;

// Checks the state that START with no settings file gives. The example file and the Default button
// must give the same state. The colours are checked twice: as the model holds them, and as they
// are painted on an entry field and a result field.
void ExpectDefaultState(CalculatorWindow& form) {
  EXPECT_EQ(form.angleEntry->Text(), "20.0");
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 1);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 2);
  EXPECT_FALSE(form.givenDimensionGroup->isHidden());
  EXPECT_FALSE(form.centresField->isHidden());
  EXPECT_FALSE(form.centresField->isReadOnly());
  // The three figures that Calculate fills stay read-only. The centres field is the only one left
  // editable in this mode.
  for (Edit* field : {form.blankDiameterField, form.pcdField, form.rackPitchField}) EXPECT_TRUE(field->isReadOnly());
  EXPECT_EQ(form.pitchSystemGroup->ItemIndex(), 0);
  EXPECT_EQ(form.unitGroup->ItemIndex(), 1);
  EXPECT_EQ(form.pitchCaption->Caption(), " DP    ");
  EXPECT_EQ(form.blankDiameterCaption->Caption(), " Blank Diameter in mm");
  EXPECT_EQ(form.angleCaption->Caption(), " Press. Angle");
  EXPECT_EQ(form.teethCaption->Caption(), " Teeth");
  EXPECT_EQ(form.Model.Colours().entryBack, 0x00FFFF80);
  EXPECT_EQ(form.Model.Colours().entryFore, 0x00000000);
  EXPECT_EQ(form.Model.Colours().resultBack, 0x0000FFFF);
  EXPECT_EQ(form.Model.Colours().resultFore, 0x00800000);
  EXPECT_EQ(form.angleEntry->BackColour(), 0x00FFFF80);
  EXPECT_EQ(form.buttonDiameterField->BackColour(), 0x0000FFFF);
  EXPECT_EQ(form.buttonDiameterField->FontColour(), 0x00800000);
}

// StartLogging runs before Start so that HandlerLog shows START ran exactly one handler. A missing
// file is not an error: no dialog appears and the built-in defaults apply.
TEST_F(StartAndSettings, NoSettingsFileGivesDefaultsSilently) {
  StartLogging();
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.HandlerLog, std::vector<std::string>{"StartCalculator"});
  ExpectDefaultState(form);
  EXPECT_TRUE(form.startButton->isHidden());
  // After START, the main controls show and both panels' controls stay hidden. Each failure names
  // the widget through objectName.
  for (QWidget* w : std::initializer_list<QWidget*>{
           form.setupButton, form.aboutButton, form.calculateButton, form.outputToFileBox, form.flycutBox,
           form.pairOnButton, form.pairOffButton, form.inputModeGroup, form.pitchSystemGroup, form.unitGroup})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{form.closeSetupButton, form.entryBackButton, form.entryForeButton,
                                                    form.resultBackButton, form.resultForeButton, form.defaultButton,
                                                    form.entryColoursCaption, form.resultColoursCaption, form.aboutText,
                                                    form.closeAboutButton})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / "Buttons.cfg"));  // "START" never writes it
}

// The example lines, joined with CRLF as the window writes them, must read back to exactly the
// no-file defaults.
TEST_F(StartAndSettings, ExampleFileReadsBackAsTheDefaults) {
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  ExpectDefaultState(form);
}

TEST_F(StartAndSettings, BrokenFileShowsErrorAppliesNothingAndKeepsStart) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[0] = "33";
  lines[1] = "TRUE";
  lines[7] = "1.0";  // line 8: not an integer
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "Invalid numeric input.");
  EXPECT_FALSE(form.startButton->isHidden());
  EXPECT_TRUE(form.angleEntry->isHidden());
  EXPECT_EQ(form.angleEntry->Text(), "20");
  EXPECT_TRUE(form.pairOffButton->Checked());
  // The entry colour is still 0, not the default. The window's colours stay untouched until a file
  // is accepted.
  EXPECT_EQ(form.Model.Colours().entryBack, 0);
  // Mended, a further click on "START" works.
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  // A fresh Start on the same form succeeds. The failed read left nothing behind that blocks a
  // retry.
  Start();
  EXPECT_TRUE(form.startButton->isHidden());
  ExpectDefaultState(form);
}

// A first line longer than any angle a field takes is a bad file, read as
// the other bad lines are: the message, nothing applied, START stays. The
// longest angle a field takes still reads.
TEST_F(StartAndSettings, AnOversizedLineIsABadFile) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  // One million '2' characters on the angle line. It gives the same message and the same kept
  // START as the non-integer line.
  lines[0] = std::string(1'000'000, '2');
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "Invalid numeric input.");
  EXPECT_FALSE(form.startButton->isHidden());
  EXPECT_EQ(form.angleEntry->Text(), "20");

  // Zeros pad "20" to exactly kLongestFieldText characters. For example, if kLongestFieldText were
  // 10, this line would be "0000000020". The field takes the text as written.
  lines[0] = std::string(kLongestFieldText - 2, '0') + "20";
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
  Start();
  // The count stays 1 because dialogs.errors still holds the message from the oversized line. No
  // new error was added.
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(form.startButton->isHidden());
  EXPECT_EQ(form.angleEntry->Text(), lines[0]);
}

// What the pair buttons show for each combination of lines 2 and 3, and
// what Setup's Close writes back.
TEST_F(StartAndSettings, PairButtonLinesCheckTheButtonsAsTheirCombinationSays) {
  struct Row {
    const char* on;
    const char* off;
    bool onChecked;
    bool offChecked;
  };
  const Row rows[] = {{"TRUE", "FALSE", true, false},
                      {"FALSE", "TRUE", false, true},
                      {"TRUE", "TRUE", false, true},
                      {"FALSE", "FALSE", false, false},
                      {"true", "FALSE", false, false}};
  for (const Row& row : rows) {
    // Each row gets its own window so that checks from one row cannot leak into the next. The
    // shared dialogs record is not cleared between rows.
    CalculatorWindow fresh(dialogs);
    // Pitch mode with Centers kept: no rule moves the pair at START.
    WriteWholeFile(cwd.path() / "Buttons.cfg",
                   CrLfLines({"20", row.on, row.off, "0", "2", "1", "1", "0", "0", "0", "0"}));
    // The window's own START button is clicked here, because Start() acts on the fixture's form
    // and not on this one.
    fresh.startButton->click();
    EXPECT_EQ(fresh.pairOnButton->Checked(), row.onChecked) << row.on << row.off;
    EXPECT_EQ(fresh.pairOffButton->Checked(), row.offChecked) << row.on << row.off;
    // The pair's blank diameter field shows exactly when On ends up checked.
    EXPECT_EQ(fresh.pairBlankDiameterField->isHidden(), !row.onChecked) << row.on << row.off;
    fresh.setupButton->click();
    fresh.closeSetupButton->click();
    // Setup then Close writes the buttons as they now stand, not as the file had them. It adds
    // whatever later lines WithLaterLines appends. So "TRUE","TRUE" is written back as
    // "FALSE","TRUE".
    EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"),
              CrLfLines(WithLaterLines({"20", row.onChecked ? "TRUE" : "FALSE", row.offChecked ? "TRUE" : "FALSE", "0",
                                        "2", "1", "1", "0", "0", "0", "0"})))
        << row.on << row.off;
  }
}

// A file is taken as a whole: a single gear saved in Other mode from a blank
// comes back as one gear, and Other with Centers turns the pair on.
TEST_F(StartAndSettings, TheSelectionsOfAFileComeBackAsSaved) {
  struct Row {
    std::vector<std::string> lines2To5;
    bool pairOn;
    int inputMode;
  };
  const Row rows[] = {
      {{"FALSE", "TRUE", "1", "0"}, false, 1},  // one gear, Other, Blank
      {{"FALSE", "TRUE", "1", "2"}, true, 1},   // Other with Centers needs the pair
      {{"FALSE", "FALSE", "1", "2"}, true, 1},  // neither button: the same
      {{"FALSE", "TRUE", "0", "2"}, false, 0},  // Pitch mode, Centers kept
  };
  for (const Row& row : rows) {
    CalculatorWindow fresh(dialogs);
    std::vector<std::string> lines = kDefaultSettingsLines;
    std::copy(row.lines2To5.begin(), row.lines2To5.end(), lines.begin() + 1);
    WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
    fresh.startButton->click();
    EXPECT_EQ(fresh.pairOnButton->Checked(), row.pairOn) << lines[1] << lines[2] << lines[3] << lines[4];
    EXPECT_EQ(fresh.inputModeGroup->ItemIndex(), row.inputMode) << lines[1] << lines[2] << lines[3] << lines[4];
    EXPECT_EQ(fresh.givenDimensionGroup->ItemIndex(), std::stoi(lines[4]));
  }
}

TEST_F(StartAndSettings, SelectionLinesAreClamped) {
  struct Row {
    std::string line5;
    int setting2;
  };
  const Row rows[] = {{"7", 3}, {"-5", -1}, {"2", 2}, {"$1", 1}};
  for (const Row& row : rows) {
    CalculatorWindow fresh(dialogs);
    WriteWholeFile(cwd.path() / "Buttons.cfg",
                   CrLfLines({"20", "FALSE", "TRUE", "0", row.line5, "1", "1", "0", "0", "0", "0"}));
    // LoadSettings is called directly and reports success. The clamping happens during the load
    // itself.
    ASSERT_TRUE(fresh.LoadSettings());
    EXPECT_EQ(fresh.givenDimensionGroup->ItemIndex(), row.setting2) << row.line5;
  }
}

TEST_F(StartAndSettings, EmptyFileSelectsFirstItemsAndBlackColours) {
  // A zero-byte file counts as readable. Every value comes out empty, zero or the first item, and
  // no error is shown.
  WriteWholeFile(cwd.path() / "Buttons.cfg", "");
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.angleEntry->Text(), "");
  EXPECT_FALSE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 0);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 0);
  EXPECT_EQ(form.pitchSystemGroup->ItemIndex(), 0);
  EXPECT_EQ(form.unitGroup->ItemIndex(), 0);
  EXPECT_EQ(form.angleEntry->BackColour(), 0);
  EXPECT_EQ(form.angleEntry->FontColour(), 0);
  // Neither pair button is checked, so the pair's blank diameter field stays hidden.
  EXPECT_TRUE(form.pairBlankDiameterField->isHidden());
}

TEST_F(StartAndSettings, DefaultBringsBackTheDefaults) {
  Start();
  form.setupButton->click();  // "Setup"
  // The queued answer is what the colour dialog returns when the entry background button is
  // clicked. This gives Default a changed colour to undo.
  dialogs.colourAnswers.push_back(0x123);
  form.entryBackButton->click();
  form.angleEntry->SetText("31");
  form.pairOffButton->click();
  form.unitGroup->ClickItem(0);
  // The colour, the angle text, the pair and the unit were all changed above. Default must restore
  // every one of them.
  form.defaultButton->click();  // "Default"
  ExpectDefaultState(form);
  EXPECT_FALSE(form.defaultButton->isHidden());  // Setup stays open
}

TEST_F(StartAndSettings, SetupCloseWritesTheCurrentState) {
  Start();
  form.unitGroup->ClickItem(0);
  form.setupButton->click();
  EXPECT_TRUE(form.setupButton->isHidden());
  form.closeSetupButton->click();
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[6] = "0";
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), CrLfLines(WithLaterLines(lines)));
  EXPECT_FALSE(form.setupButton->isHidden());
  EXPECT_TRUE(form.closeSetupButton->isHidden());
  EXPECT_TRUE(form.defaultButton->isHidden());

  // "Default" then "Close" writes the 60-byte example, then the later lines.
  form.setupButton->click();
  form.defaultButton->click();
  form.closeSetupButton->click();
  const std::string bytes = ReadWholeFile(cwd.path() / "Buttons.cfg");
  EXPECT_EQ(bytes, CrLfLines(WithLaterLines(kDefaultSettingsLines)));
  // The eleven example lines with CRLF come first in the file, byte for byte. Only after them does
  // the file hold the later lines.
  EXPECT_EQ(bytes.substr(0, 60), CrLfLines(kDefaultSettingsLines));
}

TEST_F(StartAndSettings, DefaultWithoutCloseLeavesTheFileAsItWas) {
  // Every line here differs from what Default would give. So any write by Default alone would show
  // up in the comparison below.
  const std::string before = CrLfLines({"25", "FALSE", "TRUE", "0", "1", "1", "0", "1", "2", "3", "4"});
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.setupButton->click();
  form.defaultButton->click();
  // The window is closed without pressing Setup's Close. Default changed the form but not the
  // file, so the file must still match before.
  form.close();
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), before);
}

TEST_F(StartAndSettings, FailedSaveShowsErrorKeepsPanelOpenAndOldFile) {
  const std::string before = CrLfLines(kDefaultSettingsLines);
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.setupButton->click();
  form.unitGroup->ClickItem(0);
  // The injected fault applies only to the Close click. It is reset right after the click so that
  // no later write in the test fails.
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  form.closeSetupButton->click();
  InjectedFileFaults() = FileFaults{};
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // The fault surfaces as exactly one dialog, and it carries this text.
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_FALSE(form.closeSetupButton->isHidden());
  EXPECT_TRUE(form.setupButton->isHidden());
  // The failed write leaves the earlier file in place, and Setup stays open so the user can try
  // again.
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), before);
}

TEST_F(StartAndSettings, BothPanelsOpenTogetherAndCloseSeparately) {
  Start();
  form.aboutButton->click();  // "About"
  form.setupButton->click();  // "Setup"
  for (QWidget* w : std::initializer_list<QWidget*>{form.aboutText, form.closeAboutButton, form.closeSetupButton,
                                                    form.entryBackButton, form.resultForeButton, form.defaultButton,
                                                    form.entryColoursCaption})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  // While About is open its own button hides, but the Setup controls still show alongside it.
  EXPECT_TRUE(form.aboutButton->isHidden());
  form.closeAboutButton->click();  // About's "Close"
  EXPECT_TRUE(form.aboutText->isHidden());
  EXPECT_FALSE(form.aboutButton->isHidden());
  // Closing About brings back its button and leaves Setup open, so each panel's Close acts only on
  // that panel.
  EXPECT_FALSE(form.closeSetupButton->isHidden());
}

}  // namespace

namespace {

// Lines 15 to 19: a value the window cannot take is back at its default,
// and the first eleven lines stand whatever the later ones hold.
TEST_F(StartAndSettings, BadLaterLinesFallBackToTheirDefaultsOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> later;  // lines 12 to 19
    SheetWorkshop workshop;
    ToolKind tool;
  };
  // This string is one character longer than the longest field text. That makes it longer than any
  // value a field takes.
  const std::string tooLong(kLongestFieldText + 1, '6');
  const Case cases[] = {
      {"good values",
       {"", "", "", "Fitted", "72", "cincinnati", "8", "1.5"},
       {"72", "cincinnati", "8", "1.5", "", UsualChangeGearsText()},
       ToolKind::Fitted},
      {"bad values",
       {"", "", "", "Fitted", "0", "24,,25", "big", "-1"},
       {"40", "bs", "", "", "", UsualChangeGearsText()},
       ToolKind::Fitted},
      {"a button the page gives as 0",
       {"", "", "", "Classic", "90", "bs", "0.0001", ""},
       {"90", "bs", "", "", "", UsualChangeGearsText()},
       ToolKind::Classic},
      {"empty head and plates",
       {"", "", "", "Fitted", "", "", "", ""},
       {"40", "bs", "", "", "", UsualChangeGearsText()},
       ToolKind::Fitted},
      {"a line longer than any value",
       {"", "", "", "Fitted", "60", tooLong, "8", "1"},
       {"60", "bs", "", "", "", UsualChangeGearsText()},
       ToolKind::Fitted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = kDefaultSettingsLines;
    lines[0] = "14.5";
    lines.insert(lines.end(), c.later.begin(), c.later.end());
    WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
    CalculatorWindow fresh(dialogs);
    fresh.startButton->click();
    // Bad later lines are not an error. They fall back silently, unlike a bad line among the first
    // eleven.
    EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
    EXPECT_EQ(fresh.angleEntry->Text(), "14.5");
    EXPECT_TRUE(fresh.pairOnButton->Checked());
    EXPECT_EQ(fresh.Workshop, c.workshop);
    EXPECT_EQ(fresh.Model.Tool(), c.tool);
  }
}

}  // namespace
