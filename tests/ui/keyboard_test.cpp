// The keyboard alone: Enter in an entry calculates as the Calculate button
// does, and Tab reaches every button and check box.
#include <QApplication>
#include <QTest>

#include "tests/ui/form_fixture.h"

namespace {

using namespace group_items;

class KeyboardTest : public FormTest {
 protected:
  void SetUp() override {
    form.show();
    QApplication::setActiveWindow(&form);
    form.startButton->setFocus();
    QTest::keyClick(form.startButton, Qt::Key_Space);  // START by the keys too
    SetModes(kModule, kMetric, kPitchMode, kBlank, false);
    StartLogging();
  }
  void Type(QWidget* widget, const char* text) {
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
    QTest::keyClicks(widget, QString::fromLatin1(text));
  }
  // Tab from the angle entry until `target` has the focus; false when the
  // order comes round without reaching it.
  bool TabTo(QWidget* target) {
    form.angleEntry->setFocus();
    for (int presses = 0; presses < 60; ++presses) {
      if (QApplication::focusWidget() == target) return true;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
  }
};

TEST_F(KeyboardTest, EnterInAnEntryCalculatesAsTheButtonDoes) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    for (Edit* entry : {form.angleEntry, form.teethEntry, form.pitchEntry}) {
      SCOPED_TRACE(entry->objectName().toStdString() + (key == Qt::Key_Enter ? " keypad Enter" : " Return"));
      Type(form.angleEntry, "20");
      Type(form.teethEntry, "30");
      Type(form.pitchEntry, "1");
      EXPECT_TRUE(form.buttonDiameterField->Text().empty());
      form.HandlerLog.clear();
      QTest::keyClick(entry, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(Runs("Calculate"), 1);
      EXPECT_EQ(form.buttonDiameterField->Text(), "10.261");
      EXPECT_TRUE(dialogs.errors.empty());
    }
  }
  // A result field takes no typing: Enter there does nothing.
  form.HandlerLog.clear();
  form.buttonCentresField->setFocus();
  QTest::keyClick(form.buttonCentresField, Qt::Key_Return);
  EXPECT_EQ(Runs("Calculate"), 0);
  // An error goes to the error box, as the button's would.
  Type(form.teethEntry, "2");
  QTest::keyClick(form.teethEntry, Qt::Key_Return);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  form.calculateButton->click();
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(dialogs.errors[0], dialogs.errors[1]);
}

// Setup, About, Sheet... and Output To File, and the panels' buttons, by Tab and Space.
TEST_F(KeyboardTest, TabAndSpaceReachEveryButtonAndCheckBox) {
  Type(form.teethEntry, "30");
  Type(form.pitchEntry, "1");
  QTest::keyClick(form.pitchEntry, Qt::Key_Return);

  ASSERT_TRUE(TabTo(form.aboutButton));
  QTest::keyClick(form.aboutButton, Qt::Key_Space);
  EXPECT_EQ(Runs("ShowAbout"), 1);
  ASSERT_TRUE(TabTo(form.closeAboutButton));
  QTest::keyClick(form.closeAboutButton, Qt::Key_Space);
  EXPECT_TRUE(form.aboutText->isHidden());

  ASSERT_TRUE(TabTo(form.setupButton));
  QTest::keyClick(form.setupButton, Qt::Key_Space);
  EXPECT_FALSE(form.closeSetupButton->isHidden());
  ASSERT_TRUE(TabTo(form.toolKindGroup->Item(0)));
  QTest::keyClick(form.toolKindGroup->Item(0), Qt::Key_Down);
  EXPECT_EQ(form.Model.Tool(), ToolKind::Fitted);
  ASSERT_TRUE(TabTo(form.closeSetupButton));
  QTest::keyClick(form.closeSetupButton, Qt::Key_Space);
  EXPECT_EQ(Runs("CloseSetup"), 1);
  EXPECT_NE(ReadWholeFile(cwd.path() / "Buttons.cfg").find("Fitted"), std::string::npos);

  dialogs.saveAnswers.push_back((cwd.path() / "keys.txt").string());
  ASSERT_TRUE(TabTo(form.outputToFileBox));
  QTest::keyClick(form.outputToFileBox, Qt::Key_Space);
  EXPECT_EQ(dialogs.savePreviousNames.size(), 1u);
  EXPECT_TRUE(form.ReportOpen);

  ASSERT_TRUE(TabTo(form.sheetButton));
  QTest::keyClick(form.sheetButton, Qt::Key_Space);
  EXPECT_EQ(Runs("ShowSheet"), 1);
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
}

// A click on one of them still leaves the focus where it was.
TEST_F(KeyboardTest, AClickLeavesTheFocusInTheEntry) {
  Type(form.teethEntry, "30");
  QTest::mouseClick(form.aboutButton, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), form.teethEntry);
}

}  // namespace
