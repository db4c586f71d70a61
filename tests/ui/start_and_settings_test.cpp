// "START", the defaults, the setup and About panels, and the settings file as the window uses it.
#include "files/text_file.h"
#include "tests/ui/form_fixture.h"

namespace {

using StartAndSettings = FormTest;

void ExpectDefaultState(TForm1& form) {
  EXPECT_EQ(form.Edit1->Text(), "20.0");
  EXPECT_TRUE(form.RadioButton1->Checked());
  EXPECT_FALSE(form.RadioButton2->Checked());
  EXPECT_EQ(form.Setting1->ItemIndex(), 1);
  EXPECT_EQ(form.Setting2->ItemIndex(), 2);
  EXPECT_FALSE(form.Setting2->isHidden());
  EXPECT_FALSE(form.Edit19->isHidden());
  EXPECT_FALSE(form.Edit19->isReadOnly());
  for (Edit* field : {form.Edit10, form.Edit4, form.Edit20}) EXPECT_TRUE(field->isReadOnly());
  EXPECT_EQ(form.Pitch->ItemIndex(), 0);
  EXPECT_EQ(form.Dimen->ItemIndex(), 1);
  EXPECT_EQ(form.Label3->Caption(), " DP    ");
  EXPECT_EQ(form.Label4->Caption(), " Blank Diameter in mm");
  EXPECT_EQ(form.Label1->Caption(), " Press. Angle");
  EXPECT_EQ(form.Label2->Caption(), " Teeth");
  EXPECT_EQ(form.EntryBack, 0x00FFFF80);
  EXPECT_EQ(form.EntryFore, 0x00000000);
  EXPECT_EQ(form.ResultBack, 0x0000FFFF);
  EXPECT_EQ(form.ResultFore, 0x00800000);
  EXPECT_EQ(form.Edit1->BackColor(), 0x00FFFF80);
  EXPECT_EQ(form.Edit5->BackColor(), 0x0000FFFF);
  EXPECT_EQ(form.Edit5->FontColor(), 0x00800000);
}

TEST_F(StartAndSettings, NoSettingsFileGivesDefaultsSilently) {
  StartLogging();
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(Runs("SetDefault"), 1);
  ExpectDefaultState(form);
  EXPECT_TRUE(form.Button10->isHidden());
  for (QWidget* w : std::initializer_list<QWidget*>{form.Button4, form.Button2, form.Button1, form.CheckBox1,
                                                    form.CheckBox2, form.RadioButton1, form.RadioButton2,
                                                    form.Setting1, form.Pitch, form.Dimen})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{form.Button5, form.Button6, form.Button7, form.Button8,
                                                    form.Button9, form.Button11, form.Label13, form.Label14,
                                                    form.Memo1, form.Button3})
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
  EXPECT_FALSE(form.Button10->isHidden());
  EXPECT_TRUE(form.Edit1->isHidden());
  EXPECT_EQ(form.Edit1->Text(), "20");
  EXPECT_TRUE(form.RadioButton2->Checked());
  EXPECT_EQ(form.EntryBack, 0);
  // Mended, a further click on "START" works.
  WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(kDefaultSettingsLines));
  Start();
  EXPECT_TRUE(form.Button10->isHidden());
  ExpectDefaultState(form);
}

TEST_F(StartAndSettings, PairButtonLinesRunSetDualAsTheirCombinationSays) {
  struct Row { const char* on; const char* off; bool onChecked; bool offChecked; int setDualRuns; };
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
    EXPECT_EQ(fresh.RadioButton1->Checked(), row.onChecked) << row.on << row.off;
    EXPECT_EQ(fresh.RadioButton2->Checked(), row.offChecked) << row.on << row.off;
    EXPECT_EQ(std::count(fresh.HandlerLog.begin(), fresh.HandlerLog.end(), "SetDual"), row.setDualRuns);
  }
}

TEST_F(StartAndSettings, SelectionLinesAreClamped) {
  struct Row { std::string line5; int setting2; int settings2Runs; };
  const Row rows[] = {{"7", 3, 1}, {"-5", -1, 0}, {"2", 2, 0}, {"$1", 1, 1}};
  for (const Row& row : rows) {
    TForm1 fresh(dialogs);
    WriteWholeFile(cwd.path() / "Buttons.cfg",
                   CrLfLines({"20", "FALSE", "TRUE", "0", row.line5, "1", "1", "0", "0", "0", "0"}));
    fresh.LogHandlers = true;
    ASSERT_TRUE(fresh.LoadSettings());
    EXPECT_EQ(fresh.Setting2->ItemIndex(), row.setting2) << row.line5;
    EXPECT_EQ(std::count(fresh.HandlerLog.begin(), fresh.HandlerLog.end(), "Settings2"), row.settings2Runs);
  }
}

TEST_F(StartAndSettings, EmptyFileSelectsFirstItemsAndBlackColours) {
  WriteWholeFile(cwd.path() / "Buttons.cfg", "");
  Start();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form.Edit1->Text(), "");
  EXPECT_FALSE(form.RadioButton1->Checked());
  EXPECT_FALSE(form.RadioButton2->Checked());
  EXPECT_EQ(form.Setting1->ItemIndex(), 0);
  EXPECT_EQ(form.Setting2->ItemIndex(), 0);
  EXPECT_EQ(form.Pitch->ItemIndex(), 0);
  EXPECT_EQ(form.Dimen->ItemIndex(), 0);
  EXPECT_EQ(form.Edit1->BackColor(), 0);
  EXPECT_EQ(form.Edit1->FontColor(), 0);
  EXPECT_TRUE(form.Edit11->isHidden());
}

TEST_F(StartAndSettings, DefaultWithEverythingAtDefaultRunsNoModeHandler) {
  Start();
  form.Button4->click();  // "Setup"
  form.EntryBack = 0x123;
  form.Edit1->SetText("31");
  StartLogging();
  form.Button11->click();  // "Default"
  EXPECT_EQ(form.HandlerLog, (std::vector<std::string>{"SetDefault", "SetColors"}));
  EXPECT_EQ(form.Edit1->Text(), "20.0");
  EXPECT_EQ(form.Edit1->BackColor(), 0x00FFFF80);
}

TEST_F(StartAndSettings, SetupCloseWritesTheCurrentState) {
  Start();
  form.Dimen->ClickItem(0);
  form.Button4->click();
  EXPECT_TRUE(form.Button4->isHidden());
  form.Button5->click();
  std::vector<std::string> lines = kDefaultSettingsLines;
  lines[6] = "0";
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), CrLfLines(lines));
  EXPECT_FALSE(form.Button4->isHidden());
  EXPECT_TRUE(form.Button5->isHidden());
  EXPECT_TRUE(form.Button11->isHidden());

  // "Default" then "Close" writes the 60-byte example.
  form.Button4->click();
  form.Button11->click();
  form.Button5->click();
  const std::string bytes = ReadWholeFile(cwd.path() / "Buttons.cfg");
  EXPECT_EQ(bytes, CrLfLines(kDefaultSettingsLines));
  EXPECT_EQ(bytes.size(), 60u);
}

TEST_F(StartAndSettings, DefaultWithoutCloseLeavesTheFileAsItWas) {
  const std::string before = CrLfLines({"25", "FALSE", "TRUE", "0", "1", "1", "0", "1", "2", "3", "4"});
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.Button4->click();
  form.Button11->click();
  form.close();
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), before);
}

TEST_F(StartAndSettings, FailedSaveShowsErrorKeepsPanelOpenAndOldFile) {
  const std::string before = CrLfLines(kDefaultSettingsLines);
  WriteWholeFile(cwd.path() / "Buttons.cfg", before);
  Start();
  form.Button4->click();
  form.Dimen->ClickItem(0);
  InjectedFileFaults().write = 112;
  form.Button5->click();
  InjectedFileFaults() = FileFaults{};
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
  EXPECT_FALSE(form.Button5->isHidden());
  EXPECT_TRUE(form.Button4->isHidden());
  EXPECT_EQ(ReadWholeFile(cwd.path() / "Buttons.cfg"), before);
}

TEST_F(StartAndSettings, BothPanelsOpenTogetherAndCloseSeparately) {
  Start();
  form.Button2->click();  // "About"
  form.Button4->click();  // "Setup"
  for (QWidget* w : std::initializer_list<QWidget*>{form.Memo1, form.Button3, form.Button5, form.Button6,
                                                    form.Button9, form.Button11, form.Label13})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_TRUE(form.Button2->isHidden());
  form.Button3->click();  // About's "Close"
  EXPECT_TRUE(form.Memo1->isHidden());
  EXPECT_FALSE(form.Button2->isHidden());
  EXPECT_FALSE(form.Button5->isHidden());
}

}  // namespace
