// The window as created, and the control rules the handlers rely on.
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <set>

#include "tests/ui/form_fixture.h"

namespace {

using WindowLayout = FormTest;

// Before START the panel's only visible direct child is the start button. The loop counts every
// direct child that FormTest::Shown accepts and puts the object name of any stray one into the
// failure message, so a control left visible at creation shows up by name.
TEST_F(WindowLayout, CreatedStateShowsOnlyPanelAndStart) {
  EXPECT_EQ(form.windowTitle().toStdString(), "Brastow - Form Tool Calculator");
  EXPECT_EQ(form.pos(), QPoint(612, 66));
  EXPECT_EQ(form.panel->geometry(), QRect(8, 0, 620, 610));
  EXPECT_EQ(form.panel->palette().color(QPalette::Window), QColor(0xFF, 0xFB, 0xF0));
  int shown = 0;
  // Only direct children of the panel are walked. A control inside a group box is counted through
  // its group, never on its own.
  for (QWidget* child : form.panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (FormTest::Shown(child)) {
      ++shown;
      EXPECT_EQ(child, form.startButton) << child->objectName().toStdString();
    }
  }
  // Exactly one shown child. This catches the case where the start button is shown together with
  // something else, which the check inside the loop alone would only report by name.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Shown(form.panel));
  EXPECT_EQ(form.startButton->text().toStdString(), "START");
}

// The fields and groups as the window creates them, before Start or any model update has touched
// them. Later tests change these through the model, so this is the only place the raw design state
// is pinned.
TEST_F(WindowLayout, DesignStateOfFields) {
  EXPECT_EQ(form.angleEntry->Text(), "20");
  EXPECT_FALSE(form.rackPitchField->isReadOnly());
  EXPECT_EQ(form.rackPitchField->FontColour(), clBlack);
  EXPECT_EQ(form.pairPcdField->FontColour(), clBlack);
  EXPECT_EQ(form.pairBlankDiameterField->FontColour(), clWindowText);
  // The result fields are created read-only. The user must not type into a figure the calculation
  // overwrites.
  for (Edit* field : {form.blankDiameterField, form.pcdField, form.centresField, form.buttonDiameterField,
                      form.cutDepthField, form.pairBlankDiameterField, form.pairCutDepthField})
    EXPECT_TRUE(field->isReadOnly()) << field->objectName().toStdString();
  // The four fields the user types into stay writable from creation.
  for (Edit* field : {form.angleEntry, form.teethEntry, form.pitchEntry, form.pairTeethEntry})
    EXPECT_FALSE(field->isReadOnly());
  EXPECT_EQ(form.blankDiameterField->BackColour(), clAqua);
  // The indexes count items as each group lists them. Item 1 of the pitch system group is
  // "Module", which is what ClickOnSelectedItemRunsNothing relies on.
  EXPECT_EQ(form.pitchSystemGroup->ItemIndex(), 1);
  EXPECT_EQ(form.unitGroup->ItemIndex(), 1);
  EXPECT_EQ(form.inputModeGroup->ItemIndex(), 0);
  EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), 2);
  EXPECT_FALSE(form.pairOnButton->Checked());
  EXPECT_TRUE(form.pairOffButton->Checked());
  EXPECT_EQ(form.gearPairCaption->text().toStdString(), "Gear Pair");
  // The about text is split on newlines: five lines, and the first two are checked word for word.
  EXPECT_EQ(form.aboutText->toPlainText().split('\n').size(), 5);
  EXPECT_EQ(form.aboutText->toPlainText().split('\n').at(0).toStdString(), "Halvenor");
  EXPECT_EQ(form.aboutText->toPlainText().split('\n').at(1).toStdString(), "V 6.2");
}

// The icon comes from the program's resources: a lost resource gives an empty icon silently.
TEST_F(WindowLayout, WindowShowsItsThirtyTwoPixelIcon) {
  // The icon is drawn at 32 by 32. QIcon::pixmap may hand back another size when the icon holds no
  // exact match, so the size is checked as well as the pixels.
  const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
  // An ASSERT, so a null image stops the test before pixelColor is read from it.
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);      // a transparent corner
  EXPECT_EQ(icon.pixelColor(16, 20).alpha(), 255);  // the gear's middle
}

// Each named widget must sit at its layout rectangle, relative to its parent.
TEST_F(WindowLayout, ObjectNamesAndGeometryFollowTheLayout) {
  struct Row {
    const char* name;
    QRect rect;
  };
  const Row rows[] = {
      {"Edit1", {16, 25, 80, 26}},     {"Edit18", {370, 75, 50, 26}},      {"Edit20", {16, 235, 90, 26}},
      {"Edit17", {370, 440, 90, 26}},  {"Setting2", {500, 336, 108, 127}}, {"CheckBox1", {420, 211, 177, 17}},
      {"Button10", {256, 75, 80, 30}}, {"Memo1", {16, 515, 260, 91}},      {"Button11", {384, 575, 75, 25}},
  };
  for (const Row& row : rows) {
    // findChild searches every descendant of the window, not only the panel, and returns the first
    // widget with that name.
    auto* widget = form.findChild<QWidget*>(row.name);
    ASSERT_NE(widget, nullptr) << row.name;
    EXPECT_EQ(widget->geometry(), row.rect) << row.name;
  }
}

// The other tests reach the fields through the model's Field; this is where
// each Field is tied to its layout name and to the window's member.
TEST_F(WindowLayout, EachModelFieldIsTheEditOfItsLayoutName) {
  // One row ties together the model's Field, the widget's layout name and the window member that
  // must hold the same Edit.
  struct Row {
    Field field;
    const char* name;
    // A pointer to member: form.*row.member below reads that member from this window, so the table
    // names members without needing a window of its own.
    Edit* CalculatorWindow::*member;
  };
  const Row rows[] = {
      {Field::Angle, "Edit1", &CalculatorWindow::angleEntry},
      {Field::Teeth, "Edit2", &CalculatorWindow::teethEntry},
      {Field::Pitch, "Edit3", &CalculatorWindow::pitchEntry},
      {Field::PairTeeth, "Edit18", &CalculatorWindow::pairTeethEntry},
      {Field::BlankDiameter, "Edit10", &CalculatorWindow::blankDiameterField},
      {Field::Pcd, "Edit4", &CalculatorWindow::pcdField},
      {Field::Centres, "Edit19", &CalculatorWindow::centresField},
      {Field::RackPitch, "Edit20", &CalculatorWindow::rackPitchField},
      {Field::ButtonDiameter, "Edit5", &CalculatorWindow::buttonDiameterField},
      {Field::ButtonCentres, "Edit6", &CalculatorWindow::buttonCentresField},
      {Field::CutterThickness, "Edit7", &CalculatorWindow::cutterThicknessField},
      {Field::ToolDepth, "Edit8", &CalculatorWindow::toolDepthField},
      {Field::CutDepth, "Edit9", &CalculatorWindow::cutDepthField},
      {Field::PairBlankDiameter, "Edit11", &CalculatorWindow::pairBlankDiameterField},
      {Field::PairPcd, "Edit12", &CalculatorWindow::pairPcdField},
      {Field::PairButtonDiameter, "Edit13", &CalculatorWindow::pairButtonDiameterField},
      {Field::PairButtonCentres, "Edit14", &CalculatorWindow::pairButtonCentresField},
      {Field::PairCutterThickness, "Edit15", &CalculatorWindow::pairCutterThicknessField},
      {Field::PairToolDepth, "Edit16", &CalculatorWindow::pairToolDepthField},
      {Field::PairCutDepth, "Edit17", &CalculatorWindow::pairCutDepthField},
  };
  // Distinct edit pointers only. If two Fields mapped to one Edit they would collapse here, and
  // the size check below would fail.
  std::set<const Edit*> edits;
  for (const Row& row : rows) {
    // FieldEdit is the map from Field to widget under test. A null result stops this row before
    // objectName is read.
    const Edit* edit = form.FieldEdit(row.field);
    ASSERT_NE(edit, nullptr) << row.field;
    EXPECT_EQ(edit->objectName().toStdString(), row.name) << row.field;
    EXPECT_EQ(edit, form.*row.member) << row.field;
    edits.insert(edit);
  }
  // The table has 20 rows. If kFieldCount exceeded the distinct edits found, a Field would be
  // missing from the table or sharing an edit.
  EXPECT_EQ(edits.size(), kFieldCount);  // every field its own edit
  // The only other edits of the panel: the two profile shifts and the helix, which are no result field.
  std::set<const Edit*> panelEdits;
  // Every Edit directly on the panel, minus the result and entry edits found above. What is left
  // must be exactly the three named below.
  for (const Edit* edit : form.panel->findChildren<Edit*>(QString(), Qt::FindDirectChildrenOnly))
    panelEdits.insert(edit);
  for (const Edit* edit : edits) panelEdits.erase(edit);
  EXPECT_EQ(panelEdits, (std::set<const Edit*>{form.shiftField, form.pairShiftField, form.helixAngleEntry}));
}

// Fonts are set by pixel size. QFont::pixelSize returns -1 for a font set in points, so any such
// font fails these checks.
TEST_F(WindowLayout, FontsArePixelHeights) {
  EXPECT_EQ(form.angleEntry->font().pixelSize(), 16);
  EXPECT_TRUE(form.angleEntry->font().bold());
  EXPECT_EQ(form.cutterThicknessCaption->font().pixelSize(), 15);
  EXPECT_EQ(form.entryColoursCaption->font().pixelSize(), 13);
  EXPECT_FALSE(form.entryColoursCaption->font().bold());
  EXPECT_EQ(form.startButton->font().pixelSize(), 24);
  EXPECT_EQ(form.entryBackButton->font().pixelSize(), 19);
  EXPECT_EQ(form.aboutText->font().pixelSize(), 13);
}

// ---- Radio groups (selection from code and by click)

// The window sets its controls to show its model: that runs no handler.
TEST_F(WindowLayout, RadioGroupSelectionFromCodeIsClampedAndRunsNoHandler) {
  // From the index start, a request of index request must leave index expected.
  struct Case {
    int start;
    int request;
    int expected;
  };
  // The group has four items, indexes 0 to 3, so 3 is the last one; -1 means nothing is selected.
  const Case cases[] = {
      {2, 7, 3},                            // beyond the last item selects the last
      {2, 3, 3},   {2, 2, 2},               // unchanged
      {2, -5, -1},                          // below -1 clears
      {2, -1, -1}, {-1, 0, 0}, {3, 99, 3},  // clamps to the item already selected
  };
  for (const Case& c : cases) {
    // The start index is set before logging begins, so HandlerLog judges only the request under
    // test.
    form.givenDimensionGroup->SetItemIndex(c.start);
    StartLogging();
    form.givenDimensionGroup->SetItemIndex(c.request);
    EXPECT_EQ(form.givenDimensionGroup->ItemIndex(), c.expected) << c.request;
    EXPECT_TRUE(form.HandlerLog.empty()) << c.request;
    // Each of the four items is checked exactly when its index is the expected one. For -1, all
    // four are unchecked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form.givenDimensionGroup->Item(i)->isChecked(), i == c.expected);
  }
}

// A click on the item that is already selected changes nothing and runs no handler. A click on
// another item runs ChoosePitchSystem once.
TEST_F(WindowLayout, ClickOnSelectedItemRunsNothing) {
  StartLogging();
  form.pitchSystemGroup->Item(1)->click();  // already "Module"
  EXPECT_EQ(form.pitchSystemGroup->ItemIndex(), 1);
  EXPECT_TRUE(form.pitchSystemGroup->Item(1)->isChecked());
  EXPECT_TRUE(form.HandlerLog.empty());
  form.pitchSystemGroup->Item(0)->click();
  EXPECT_EQ(form.pitchSystemGroup->ItemIndex(), 0);
  // Runs counts the handler log's entries under that handler name.
  EXPECT_EQ(Runs("ChoosePitchSystem"), 1);
  EXPECT_FALSE(form.pitchSystemGroup->Item(1)->isChecked());
}

// ---- Radio buttons

TEST_F(WindowLayout, CheckingRadioButtonUnchecksPartnerAndOnlyAClickRunsItsHandler) {
  // The two pair buttons act as partners: checking one unchecks the other. Only a click runs
  // ChoosePair.
  StartLogging();
  form.pairOnButton->SetChecked(true);  // from code: no handler
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(Runs("ChoosePair"), 0);
  // After this both buttons are unchecked. The "neither" state is real, and the model test's
  // Selections carry it as PairButton::Neither.
  form.pairOnButton->SetChecked(false);  // unchecking runs nothing, checks nothing
  EXPECT_FALSE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(Runs("ChoosePair"), 0);
  form.pairOffButton->click();  // a user's click
  EXPECT_TRUE(form.pairOffButton->Checked());
  EXPECT_EQ(Runs("ChoosePair"), 1);
  form.pairOnButton->click();
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_FALSE(form.pairOffButton->Checked());
  EXPECT_EQ(Runs("ChoosePair"), 2);
  // A click on the checked button leaves it checked, and the handler count stays at 2.
  form.pairOnButton->click();  // on the checked button: nothing
  EXPECT_TRUE(form.pairOnButton->Checked());
  EXPECT_EQ(Runs("ChoosePair"), 2);
}

// Of the two pair buttons, only the checked one takes tab focus, so Tab lands on the selection and
// not on each button.
TEST_F(WindowLayout, RadioButtonIsTabStopExactlyWhileChecked) {
  EXPECT_TRUE(form.pairOffButton->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(form.pairOnButton->focusPolicy() & Qt::TabFocus);
  form.pairOnButton->SetChecked(true);
  EXPECT_TRUE(form.pairOnButton->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(form.pairOffButton->focusPolicy() & Qt::TabFocus);
}

// ---- Check boxes

TEST_F(WindowLayout, EveryCheckBoxChangeRunsHandlerOnce) {
  // Each user toggle runs ChooseFlycut once, and the model's flycut mode follows the box.
  StartLogging();
  form.flycutBox->click();
  EXPECT_TRUE(form.flycutBox->Checked());
  EXPECT_TRUE(form.Model.Modes().flycut);
  form.flycutBox->click();
  EXPECT_FALSE(form.Model.Modes().flycut);
  EXPECT_EQ(Runs("ChooseFlycut"), 2);
  // A click on the caption toggles it as well as one on the box.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 8), QPointF(3, 8), Qt::LeftButton, Qt::LeftButton, {});
  // The press and release are sent straight to the box at one local point, as a mouse would
  // deliver them, rather than through click(). The handler must run on this path as well.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 8), QPointF(3, 8), Qt::LeftButton, {}, {});
  QApplication::sendEvent(form.flycutBox, &press);
  QApplication::sendEvent(form.flycutBox, &release);
  EXPECT_EQ(Runs("ChooseFlycut"), 3);
  EXPECT_TRUE(form.Model.Modes().flycut);
  // Qt's own setChecked from code: the state changes, but the count stays at 3.
  form.flycutBox->setChecked(false);  // from code: no handler
  EXPECT_EQ(Runs("ChooseFlycut"), 3);
}

// ---- Labels

TEST_F(WindowLayout, LabelWidensToTheRightWithItsCaption) {
  // The label keeps its left edge and grows only in width as its caption lengthens.
  const int left = form.buttonDiameterCaption->x();
  form.buttonDiameterCaption->SetCaption(" Button Diameter in mm");
  const int width = form.buttonDiameterCaption->width();
  form.buttonDiameterCaption->SetCaption(" Button Diameter in mm and more");
  EXPECT_EQ(form.buttonDiameterCaption->x(), left);
  EXPECT_GT(form.buttonDiameterCaption->width(), width);
}

// ---- Keyboard order

std::vector<std::string> TabChain(CalculatorWindow& form) {
  // Walks Qt's focus chain from the angle entry and collects the names of widgets Tab would stop
  // on: visible, enabled and with tab focus.
  std::vector<std::string> names;
  QWidget* start = form.angleEntry;
  QWidget* widget = start;
  do {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
      // A RadioGroupItem is reported under its group's name, so the expected lists name groups,
      // not items.
      QWidget* owner = dynamic_cast<RadioGroupItem*>(widget) ? widget->parentWidget() : widget;
      names.push_back(owner->objectName().toStdString());
    }
    widget = widget->nextInFocusChain();
  } while (widget != start && names.size() < 200);
  return names;
}

TEST_F(WindowLayout, TabOrderVisitsVisibleTabStopsOnly) {
  // The window must be shown. isVisible is false for every widget of a hidden window, and TabChain
  // would then collect nothing.
  form.show();
  Start();  // defaults: pair mode, Other, Centers
  std::vector<std::string> expected = {"Edit1",   "Edit2", "Edit3",    "Edit10",    "Edit4",        "Edit8",
                                       "Button1", "Pitch", "Setting1", "Setting2",  "RadioButton1", "Edit18",
                                       "Edit19",  "Dimen", "Edit20",   "CheckBox2", "KeepAngle"};
  // The buttons and the check box the order left out come after it, and
  // the helix's stops after them.
  const std::vector<std::string> buttons = {"CheckBox1", "Button12", "Button2", "Button4", "HelixEdit", "HelixHand"};
  // The full expected chain: the ordered stops, then the buttons left out of the order, then the
  // helix stops.
  std::vector<std::string> reached = expected;
  reached.insert(reached.end(), buttons.begin(), buttons.end());
  EXPECT_EQ(TabChain(form), reached);
  // With both panels open: their buttons, and Setup's tool choice after the stops.
  form.aboutButton->click();
  form.setupButton->click();
  const std::vector<std::string> panels = {
      "Edit1",    "Edit2",    "Edit3",        "Edit10",    "Edit4",     "Edit8",     "Button1",  "Pitch",
      "Setting1", "Setting2", "RadioButton1", "Edit18",    "Edit19",    "Dimen",     "Button6",  "Button7",
      "Button8",  "Button9",  "Edit20",       "Button11",  "CheckBox2", "KeepAngle", "ToolKind", "CheckBox1",
      "Button12", "Button3",  "Button5",      "HelixEdit", "HelixHand"};
  EXPECT_EQ(TabChain(form), panels);
  // Keep Angle ticked: the shift fields join right after it, the pair's last.
  form.keepAngleBox->click();
  // With Keep Angle ticked, the shift edits follow it. Everything before it must be unchanged:
  // panels[0..20], since "KeepAngle" is at index 21 of panels.
  std::vector<std::string> chain = TabChain(form);
  auto keep = std::find(chain.begin(), chain.end(), "KeepAngle");
  // The distance is 0 when KeepAngle is missing. Requiring at least 3 keeps keep + 3 inside the
  // chain.
  ASSERT_GE(std::distance(keep, chain.end()), 3) << "KeepAngle not in the order";
  EXPECT_EQ(std::vector<std::string>(keep, keep + 3),
            (std::vector<std::string>{"KeepAngle", "ShiftEdit", "PairShiftEdit"}));
  EXPECT_EQ(std::vector<std::string>(chain.begin(), keep),
            std::vector<std::string>(panels.begin(), panels.begin() + 21));
  // One gear: the pair's shift edit leaves the chain, and only ShiftEdit follows KeepAngle.
  form.pairOffButton->click();  // one gear: no pair's shift
  chain = TabChain(form);
  keep = std::find(chain.begin(), chain.end(), "KeepAngle");
  ASSERT_NE(keep, chain.end());
  EXPECT_EQ(*(keep + 1), "ShiftEdit");
  EXPECT_EQ(std::count(chain.begin(), chain.end(), "PairShiftEdit"), 0);
  form.hide();
}

}  // namespace
