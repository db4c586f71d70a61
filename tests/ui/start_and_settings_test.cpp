// "START", the defaults, the setup and About panels, and the settings file as the window uses it.
#include "files/text_file.h"
#include "tests/ui/form_fixture.h"

namespace {

using StartAndSettings = FormTest;

void ExpectDefaultState(TForm1& form) {
  EXPECT_EQ(form.angleEntry->Text(), "20.0");
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 1);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 2);
  EXPECT_FALSE(form.givenDimensionGroup->isHidden());
  EXPECT_FALSE(form.centresField->isHidden());
  EXPECT_FALSE(form.centresField->isReadOnly());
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

TEST_F(StartAndSettings, NoSettingsFileGivesDefaultsSilently) {
  StartLogging();
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(Runs("SetDefault"), 1);
  ExpectDefaultState(form);
  EXPECT_TRUE(form.startButton->isHidden());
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

TEST_F(StartAndSettings, ExampleFileReadsBackAsTheDefaults) {
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  StartLogging();
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(Runs("SetDefault"), 0);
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
  EXPECT_EQ(form.Model.Colours().entryBack, 0);
  // Mended, a further click on "START" works.
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  Start();
  EXPECT_TRUE(form.startButton->isHidden());
  ExpectDefaultState(form);
}

// A first line longer than any angle a field takes is a bad file, read as
// the other bad lines are: the message, nothing applied, START stays. The
// longest angle a field takes still reads.
TEST_F(StartAndSettings, AnOversizedLineIsABadFile) {
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[0] = std::string(1'000'000, '2');
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
  Start();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "Invalid numeric input.");
  EXPECT_FALSE(form.startButton->isHidden());
  EXPECT_EQ(form.angleEntry->Text(), "20");

  lines[0] = std::string(kLongestFieldText - 2, '0') + "20";
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(lines));
  Start();
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(form.startButton->isHidden());
  EXPECT_EQ(form.angleEntry->Text(), lines[0]);
}

TEST_F(StartAndSettings, PairButtonLinesRunSetDualAsTheirCombinationSays) {
  struct Row {
    const char* on;
    const char* off;
    bool onChecked;
    bool offChecked;
    int setDualRuns;
  };
  const Row rows[] = {{"TRUE", "FALSE", true, false, 1},
                      {"FALSE", "TRUE", false, true, 0},
                      {"TRUE", "TRUE", false, true, 2},
                      {"FALSE", "FALSE", false, false, 0},
                      {"true", "FALSE", false, false, 0}};
  for (const Row& row : rows) {
    TForm1 fresh(dialogs);
    // Lines 4 to 7 equal the created selections, so no group handler runs.
    WriteWholeFile(cwd.path() / "Buttons.cfg",
                   CrLfLines({"20", row.on, row.off, "0", "2", "1", "1", "0", "0", "0", "0"}));
    fresh.LogHandlers = true;
    ASSERT_TRUE(fresh.LoadSettings());
    EXPECT_EQ(fresh.pairOnButton->Checked(), row.onChecked) << row.on << row.off;
    EXPECT_EQ(fresh.pairOffButton->Checked(), row.offChecked) << row.on << row.off;
    EXPECT_EQ(std::count(fresh.HandlerLog.begin(), fresh.HandlerLog.end(), "SetDual"), row.setDualRuns);
  }
}

TEST_F(StartAndSettings, SelectionLinesAreClamped) {
  struct Row {
    std::string line5;
    int setting2;
    int settings2Runs;
  };
  const Row rows[] = {{"7", 3, 1}, {"-5", -1, 0}, {"2", 2, 0}, {"$1", 1, 1}};
  for (const Row& row : rows) {
    TForm1 fresh(dialogs);
    WriteWholeFile(cwd.path() / "Buttons.cfg",
                   CrLfLines({"20", "FALSE", "TRUE", "0", row.line5, "1", "1", "0", "0", "0", "0"}));
    fresh.LogHandlers = true;
    ASSERT_TRUE(fresh.LoadSettings());
    EXPECT_EQ(fresh.givenDimensionGroup->ItemIndex(), row.setting2) << row.line5;
    EXPECT_EQ(std::count(fresh.HandlerLog.begin(), fresh.HandlerLog.end(), "Settings2"), row.settings2Runs);
  }
}

TEST_F(StartAndSettings, EmptyFileSelectsFirstItemsAndBlackColours) {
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
  EXPECT_TRUE(form.pairBlankDiameterField->isHidden());
}

TEST_F(StartAndSettings, DefaultWithEverythingAtDefaultRunsNoModeHandler) {
  Start();
  form.setupButton->click();  // "Setup"
  form.Model.SetColours({0x123, 0, 0, 0});
  form.angleEntry->SetText("31");
  StartLogging();
  form.defaultButton->click();  // "Default"
  EXPECT_EQ(form.HandlerLog, (std::vector<std::string>{"SetDefault", "SetColours"}));
  EXPECT_EQ(form.angleEntry->Text(), "20.0");
  EXPECT_EQ(form.angleEntry->BackColour(), 0x00FFFF80);
}

TEST_F(StartAndSettings, SetupCloseWritesTheCurrentState) {
  Start();
  form.unitGroup->ClickItem(0);
  form.setupButton->click();
  EXPECT_TRUE(form.setupButton->isHidden());
  form.closeSetupButton->click();
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[6] = "0";
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), CrLfLines(lines));
  EXPECT_FALSE(form.setupButton->isHidden());
  EXPECT_TRUE(form.closeSetupButton->isHidden());
  EXPECT_TRUE(form.defaultButton->isHidden());

  // "Default" then "Close" writes the 60-byte example.
  form.setupButton->click();
  form.defaultButton->click();
  form.closeSetupButton->click();
  const std::string bytes = ReadWholeFile(cwd.path() / "Buttons.cfg");
  EXPECT_EQ(bytes, CrLfLines(kDefaultSettingsLines));
  EXPECT_EQ(bytes.size(), 60u);
}

TEST_F(StartAndSettings, DefaultWithoutCloseLeavesTheFileAsItWas) {
  const std::string before = CrLfLines({"25", "FALSE", "TRUE", "0", "1", "1", "0", "1", "2", "3", "4"});
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.setupButton->click();
  form.defaultButton->click();
  form.close();
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), before);
}

TEST_F(StartAndSettings, FailedSaveShowsErrorKeepsPanelOpenAndOldFile) {
  const std::string before = CrLfLines(kDefaultSettingsLines);
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.setupButton->click();
  form.unitGroup->ClickItem(0);
  InjectedFileFaults().write = 112;
  form.closeSetupButton->click();
  InjectedFileFaults() = FileFaults{};
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_FALSE(form.closeSetupButton->isHidden());
  EXPECT_TRUE(form.setupButton->isHidden());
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
  EXPECT_TRUE(form.aboutButton->isHidden());
  form.closeAboutButton->click();  // About's "Close"
  EXPECT_TRUE(form.aboutText->isHidden());
  EXPECT_FALSE(form.aboutButton->isHidden());
  EXPECT_FALSE(form.closeSetupButton->isHidden());
}

}  // namespace
