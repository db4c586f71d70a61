// Input modes, captions and field colours after "START" with the default settings.
#include <set>

#include "tests/ui/form_fixture.h"

namespace {

class ModesTest : public FormTest {
 protected:
  void SetUp() override { Start(); }

  std::set<std::string> EditableDimensionFields() const {
    std::set<std::string> names;
    for (Edit* field : {form.Edit3, form.Edit10, form.Edit4, form.Edit19, form.Edit20})
      if (!field->isReadOnly()) names.insert(field->objectName().toStdString());
    return names;
  }
  bool SecondGearShown() const {
    bool all = true, any = false;
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit11, form.Edit12, form.Edit13, form.Edit14, form.Edit15,
                                                      form.Edit16, form.Edit17, form.Edit18, form.Edit19, form.Label12}) {
      all = all && Shown(w);
      any = any || Shown(w);
    }
    EXPECT_EQ(all, any) << "second-gear fields shown only in part";
    return all;
  }
};

// ---- The state table

TEST_F(ModesTest, StateTableAfterUserClicks) {
  struct Row {
    const char* what;
    int setting1, setting2;
    bool pairOn;
    std::set<std::string> editable;
    bool setting2Shown, secondGearShown;
  };
  const Row rows[] = {
      {"Pitch, single", 0, 2, false, {"Edit3"}, false, false},
      {"Pitch, pair", 0, 2, true, {"Edit3"}, false, true},
      {"Blank, single", 1, 0, false, {"Edit3", "Edit10"}, true, false},
      {"Blank, pair", 1, 0, true, {"Edit3", "Edit10"}, true, true},
      {"PCD, single", 1, 1, false, {"Edit3", "Edit4"}, true, false},
      {"PCD, pair", 1, 1, true, {"Edit3", "Edit4"}, true, true},
      {"Centers", 1, 2, true, {"Edit3", "Edit19"}, true, true},
      {"Rack, single", 1, 3, false, {"Edit3", "Edit20"}, true, false},
      {"Rack, pair", 1, 3, true, {"Edit3", "Edit20"}, true, true},
  };
  for (const Row& row : rows) {
    // From the defaults (Other, Centers, pair on), by clicks only.
    if (row.setting1 == 1) form.Setting2->ClickItem(row.setting2);
    form.Setting1->ClickItem(row.setting1);
    (row.pairOn ? form.RadioButton1 : form.RadioButton2)->click();
    EXPECT_EQ(form.Setting1->ItemIndex(), row.setting1) << row.what;
    EXPECT_EQ(EditableDimensionFields(), row.editable) << row.what;
    EXPECT_EQ(Shown(form.Setting2), row.setting2Shown) << row.what;
    EXPECT_EQ(SecondGearShown(), row.secondGearShown) << row.what;
    EXPECT_EQ(form.RadioButton1->Checked(), row.pairOn) << row.what;
    // Back to the defaults for the next row.
    form.RadioButton1->click();
    form.Setting1->ClickItem(1);
    form.Setting2->ClickItem(2);
  }
}

TEST_F(ModesTest, OffWithCentersFallsBackToPitchAndKeepsCentersHidden) {
  StartLogging();
  form.RadioButton2->click();
  EXPECT_EQ(form.Setting1->ItemIndex(), 0);
  EXPECT_EQ(form.Setting2->ItemIndex(), 2);
  EXPECT_FALSE(Shown(form.Setting2));
  EXPECT_EQ(EditableDimensionFields(), std::set<std::string>{"Edit3"});
  EXPECT_FALSE(SecondGearShown());
  EXPECT_EQ(Runs("SetDual"), 1);
  EXPECT_EQ(Runs("Settings1"), 1);
  EXPECT_EQ(Runs("Settings2"), 1);

  // "Other" afterwards applies the kept Centers and turns pair mode on again.
  StartLogging();
  form.Setting1->ClickItem(1);
  EXPECT_TRUE(form.RadioButton1->Checked());
  EXPECT_FALSE(form.RadioButton2->Checked());
  EXPECT_TRUE(SecondGearShown());
  EXPECT_EQ(EditableDimensionFields(), (std::set<std::string>{"Edit3", "Edit19"}));
  EXPECT_EQ(Runs("SetColors"), 2);
  EXPECT_EQ(Runs("SetDual"), 1);
}

TEST_F(ModesTest, OffWithPitchAndCentersKeptGivesTheSameStates) {
  form.Setting1->ClickItem(0);
  form.RadioButton2->click();
  EXPECT_EQ(form.Setting1->ItemIndex(), 0);
  EXPECT_EQ(form.Setting2->ItemIndex(), 2);
  EXPECT_EQ(EditableDimensionFields(), std::set<std::string>{"Edit3"});
  EXPECT_FALSE(SecondGearShown());
}

TEST_F(ModesTest, CentersToRackKeepsPairModeAndSwapsFields) {
  form.Setting2->ClickItem(3);
  EXPECT_TRUE(form.RadioButton1->Checked());
  EXPECT_TRUE(form.Edit19->isReadOnly());
  EXPECT_FALSE(form.Edit20->isReadOnly());
  EXPECT_EQ(form.Edit19->BackColor(), form.ResultBack);
  EXPECT_EQ(form.Edit20->BackColor(), form.EntryBack);
}

TEST_F(ModesTest, OnDoesNotRepaintAndClicksOnSelectedItemsRunNothing) {
  form.RadioButton2->click();
  StartLogging();
  form.RadioButton1->click();
  EXPECT_EQ(Runs("SetDual"), 1);
  EXPECT_EQ(Runs("SetColors"), 0);
  StartLogging();
  form.RadioButton1->click();
  form.Setting1->ClickItem(form.Setting1->ItemIndex());
  form.Dimen->Item(1)->click();
  EXPECT_TRUE(form.HandlerLog.empty());
}

TEST_F(ModesTest, NoSelectionInSetting1ShowsSetting2AndChangesNoFlag) {
  form.Setting1->SetItemIndex(-1);
  form.Setting2->SetItemIndex(-1);
  form.Setting1->SetItemIndex(-5);
  std::vector<bool> before;
  for (Edit* field : {form.Edit10, form.Edit4, form.Edit19, form.Edit20}) before.push_back(field->isReadOnly());
  form.Setting2->hide();
  form.Settings1(nullptr);
  EXPECT_TRUE(Shown(form.Setting2));
  std::vector<bool> after;
  for (Edit* field : {form.Edit10, form.Edit4, form.Edit19, form.Edit20}) after.push_back(field->isReadOnly());
  EXPECT_EQ(before, after);
}

// ---- Captions

struct CaptionRow {
  bool metric;
  bool flycut;
  std::vector<std::string> captions;  // Label4, 5, 6, 7, 8, 9, 10, 12, 15
};

TEST_F(ModesTest, LengthCaptionsFollowUnitAndFlycut) {
  const CaptionRow rows[] = {
      {true, false, {" Blank Diameter in mm", " Button Diameter in mm", " Button Centres in mm", " Cutter Thickness in mm",
                     " Form Tool Depth in mm", " Cut Depth in mm", " PCD in mm", " Centers in mm", " Rack Pitch in mm"}},
      {true, true, {" Blank Diameter in mm", " Button Diameter in mm", " Axial Infeed in mm  ", " Cutter Thickness in mm",
                    " Radial Infeed in mm  ", " Cut Depth in mm", " PCD in mm", " Centers in mm", " Rack Pitch in mm"}},
      {false, false, {" Blank Diameter in \" ", " Button Diameter in \" ", " Button Centres in \" ", " Cutter Thickness in \" ",
                      " Form Tool Depth in \" ", " Cut Depth in \" ", " PCD in \" ", " Centers in \" ", " Rack Pitch in \" "}},
      {false, true, {" Blank Diameter in \" ", " Button Diameter in \" ", " Axial Infeed in \"   ", " Cutter Thickness in \" ",
                     " Radial Infeed in \"   ", " Cut Depth in \" ", " PCD in \" ", " Centers in \" ", " Rack Pitch in \" "}},
  };
  const std::vector<std::size_t> lengths = {21, 22, 21, 23, 22, 16, 10, 14, 17};
  for (const CaptionRow& row : rows) {
    if (form.FlyCut != row.flycut) form.CheckBox2->click();
    form.Dimen->ClickItem(row.metric ? 1 : 0);
    const std::vector<std::string> shown = {form.Label4->Caption(),  form.Label5->Caption(),  form.Label6->Caption(),
                                            form.Label7->Caption(),  form.Label8->Caption(),  form.Label9->Caption(),
                                            form.Label10->Caption(), form.Label12->Caption(), form.Label15->Caption()};
    EXPECT_EQ(shown, row.captions);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].size(), lengths[i]) << shown[i];
    EXPECT_EQ(form.Metric, row.metric);
    // The longest captions end before the second gear's column.
    for (Label* label : {form.Label5, form.Label7, form.Label8})
      EXPECT_LE(label->x() + label->width(), 370) << label->Caption();
  }
}

TEST_F(ModesTest, PitchCaptionAndFlag) {
  form.Pitch->ClickItem(1);
  EXPECT_EQ(form.Label3->Caption(), " Module");
  EXPECT_TRUE(form.IsModule);
  form.Pitch->ClickItem(0);
  EXPECT_EQ(form.Label3->Caption(), " DP    ");
  EXPECT_FALSE(form.IsModule);
}

TEST_F(ModesTest, FlycutWithoutUnitSelectionSetsFlagOnly) {
  form.Dimen->SetItemIndex(-1);
  const std::string before = form.Label6->Caption();
  form.CheckBox2->click();
  EXPECT_TRUE(form.FlyCut);
  EXPECT_EQ(form.Label6->Caption(), before);
}

// ---- Colours

TEST_F(ModesTest, ColourOutcomeForEveryModeHiddenFieldsIncluded) {
  form.EntryBack = 0x111111;
  form.EntryFore = 0x222222;
  form.ResultBack = 0x333333;
  form.ResultFore = 0x444444;
  struct Row { const char* what; int setting1; int setting2; std::set<int> entries; };
  const Row rows[] = {
      {"Pitch", 0, 2, {1, 2, 3, 18}},
      {"Blank", 1, 0, {1, 2, 10, 18}},
      {"PCD", 1, 1, {1, 2, 4, 18}},
      {"Centers", 1, 2, {1, 2, 18, 19}},
      {"Rack", 1, 3, {1, 2, 18, 20}},
  };
  for (const Row& row : rows) {
    form.RadioButton2->click();  // single gear: the second gear's fields are hidden but painted
    form.Setting1->SetItemIndex(row.setting1);
    form.Setting2->SetItemIndex(row.setting2);
    form.SetColors(nullptr);
    for (int n = 1; n <= 20; ++n) {
      auto* field = form.findChild<Edit*>(QString("Edit%1").arg(n));
      const bool entry = row.entries.count(n) > 0;
      EXPECT_EQ(field->BackColor(), entry ? 0x111111 : 0x333333) << row.what << " Edit" << n;
      EXPECT_EQ(field->FontColor(), entry ? 0x222222 : 0x444444) << row.what << " Edit" << n;
    }
  }
}

TEST_F(ModesTest, PickerOpensOnTheRolesColourAndCancelStillRepaints) {
  using ColourHandler = void (TForm1::*)(QObject*);
  struct Row { ColourHandler handler; TColor TForm1::*variable; };
  const Row rows[] = {{&TForm1::EntCol, &TForm1::EntryBack},
                      {&TForm1::EntTxt, &TForm1::EntryFore},
                      {&TForm1::ResCol, &TForm1::ResultBack},
                      {&TForm1::ResTxt, &TForm1::ResultFore}};
  for (const Row& row : rows) {
    const TColor before = form.*row.variable;
    form.Edit5->SetBackColor(0x123456);
    form.Edit5->SetFontColor(0x123456);
    form.Edit1->SetBackColor(0x123456);
    form.Edit1->SetFontColor(0x123456);
    dialogs.colourAnswers.push_back(std::nullopt);
    (form.*row.handler)(nullptr);
    EXPECT_EQ(dialogs.pickerStartColours.back(), before);
    EXPECT_EQ(form.*row.variable, before);
    EXPECT_EQ(form.Edit5->BackColor(), form.ResultBack);  // repainted although cancelled
    EXPECT_EQ(form.Edit1->FontColor(), form.EntryFore);
    dialogs.colourAnswers.push_back(0x00ABCDEF);
    (form.*row.handler)(nullptr);
    EXPECT_EQ(form.*row.variable, 0x00ABCDEF);
  }
  EXPECT_EQ(form.Edit1->BackColor(), 0x00ABCDEF);
  EXPECT_EQ(form.Edit5->FontColor(), 0x00ABCDEF);
}

TEST_F(ModesTest, NewResultBackgroundReachesHiddenSecondGear) {
  form.RadioButton2->click();
  dialogs.colourAnswers.push_back(0x00102030);
  form.Button8->click();
  form.RadioButton1->click();
  EXPECT_TRUE(Shown(form.Edit13));
  EXPECT_EQ(form.Edit13->BackColor(), 0x00102030);
}

}  // namespace
