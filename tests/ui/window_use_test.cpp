// The window used as people use it: pasted text, long results, the keyboard,
// the check boxes, and the colour picker as the program runs it.
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/ui/form_fixture.h"

// The disk test's child ends the program with the window still open, on
// purpose, so that whatever Qt saves at exit is saved; the leak check would
// report the open window's memory then. Only that child turns it off.
bool endingWithWindowOpen = false;
extern "C" int __lsan_is_turned_off() { return endingWithWindowOpen ? 1 : 0; }

namespace {

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

// The started window, shown and active, so the keyboard focus is real.
class WindowUse : public FormTest {
 protected:
  void SetUp() override {
    form.show();
    form.activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != &form; ++i) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(QApplication::activeWindow(), &form);
    Start();
  }
  void TearDown() override { form.hide(); }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  // What the teeth field holds after Ctrl+V of `pasted` into `before`, the cursor at `cursor`.
  std::string PastedIntoTeeth(const std::string& before, int cursor, const std::string& pasted) {
    form.teethEntry->SetText(before);
    form.teethEntry->setFocus();
    form.teethEntry->setCursorPosition(cursor);
    QApplication::clipboard()->setText(QString::fromLatin1(pasted.data(), static_cast<qsizetype>(pasted.size())));
    Key(form.teethEntry, Qt::Key_V, Qt::ControlModifier);
    return form.teethEntry->Text();
  }
};

// ---- Line breaks

TEST_F(WindowUse, PastedLineBreakKeepsOnlyTheTextBeforeIt) {
  struct Row {
    const char* before;
    int cursor;
    const char* pasted;
    const char* after;
  };
  const Row rows[] = {
      {"", 0, "20\r\n5", "20"},   {"", 0, "30\n", "30"},      {"", 0, "1\r2", "1"},
      {"", 0, "\r\n5", ""},       {"ab", 1, "X\r\nY", "aXb"},  // what stood after the cursor stays
      {"12", 2, "3\n\n4", "123"}, {"20", 2, "", "20"},
  };
  for (const Row& row : rows) EXPECT_EQ(PastedIntoTeeth(row.before, row.cursor, row.pasted), row.after) << row.pasted;
}

TEST_F(WindowUse, TextSetWithLineBreakKeepsOnlyTheTextBeforeIt) {
  struct Row {
    const char* text;
    const char* kept;
  };
  const Row rows[] = {{"20\r\n5", "20"}, {"30\n", "30"}, {"\n", ""}, {"1.5\r", "1.5"}, {"a\rb\nc", "a"}};
  for (const Row& row : rows) {
    form.angleEntry->SetText(row.text);
    EXPECT_EQ(form.angleEntry->Text(), row.kept) << row.text;
    form.pitchEntry->insert(QString::fromLatin1(row.text));  // as a drop or an input method inserts
    EXPECT_EQ(form.pitchEntry->Text().find_first_of("\r\n"), std::string::npos) << row.text;
    form.pitchEntry->clear();
  }
}

TEST_F(WindowUse, PastedAngleWithLineBreakSavesAWholeLineSettingsFile) {
  form.angleEntry->SetText("");
  form.angleEntry->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("20\r\n5"));
  Key(form.angleEntry, Qt::Key_V, Qt::ControlModifier);
  form.setupButton->click();       // Setup
  form.closeSetupButton->click();  // Close writes the settings
  const std::string saved = ReadWholeFile(cwd.path() / "Buttons.cfg");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.substr(0, 4), "20\r\n");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = saved.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 23u);
  EXPECT_TRUE(dialogs.errors.empty());
  // The next start reads it back.
  form.startButton->click();
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
}

TEST_F(WindowUse, PastedTeethWithLineBreakStillCalculate) {
  form.pairOffButton->click();
  form.inputModeGroup->ClickItem(0);
  form.pitchSystemGroup->ClickItem(1);
  form.unitGroup->ClickItem(1);
  form.pitchEntry->SetText("1");
  form.teethEntry->SetText("");
  form.teethEntry->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("30\n"));
  Key(form.teethEntry, Qt::Key_V, Qt::ControlModifier);
  form.calculateButton->click();
  EXPECT_EQ(form.pcdField->Text(), "30.000");
}

// ---- Length

// No field takes more than it can use: set, typed or pasted, a text is cut
// at the longest, and a pasted line break still ends what is kept.
TEST_F(WindowUse, EditFieldsTakeNoMoreThanTheLongestFieldText) {
  const std::size_t longest = kLongestFieldText;
  form.angleEntry->SetText(std::string(100000, '7'));
  EXPECT_EQ(form.angleEntry->Text(), std::string(longest, '7'));
  struct Row {
    std::string before;
    int cursor;
    std::string pasted;
    std::string after;
  };
  const Row rows[] = {
      {"", 0, std::string(100000, '1'), std::string(longest, '1')},
      {"20", 2, std::string(100, '5') + "\n9", "20" + std::string(longest - 2, '5')},
      {"20", 0, "1.5\r\n" + std::string(100, '9'), "1.520"},  // the break ends it before the cut
      {std::string(longest, '3'), static_cast<int>(longest), "4", std::string(longest, '3')},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PastedIntoTeeth(row.before, row.cursor, row.pasted), row.after) << row.pasted.substr(0, 20);
  // A full field still takes a paste over its selection, and typing at its end adds nothing.
  form.teethEntry->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("30\n"));
  Key(form.teethEntry, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.teethEntry->Text(), "30");
  form.pitchEntry->SetText(std::string(longest, '1'));
  form.pitchEntry->setFocus();
  form.pitchEntry->end(false);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
  QApplication::sendEvent(form.pitchEntry, &typed);
  EXPECT_EQ(form.pitchEntry->Text(), std::string(longest, '1'));
}

// ---- Long results show their start

TEST_F(WindowUse, TextSetFromCodeShowsItsStart) {
  form.pairOffButton->click();
  form.inputModeGroup->ClickItem(0);
  form.pitchSystemGroup->ClickItem(1);
  form.unitGroup->ClickItem(1);
  form.teethEntry->SetText("30");
  form.pitchEntry->SetText("40");
  form.rackPitchField->setFocus();  // a field with the focus too
  form.calculateButton->click();
  ASSERT_EQ(form.rackPitchField->Text(), "125.663706");
  for (Edit* field : {form.rackPitchField, form.angleEntry}) {
    if (field == form.angleEntry) field->SetText("20.00000000000000000000000000000001");
    (void)field->grab();  // paints, and so scrolls the text the way the screen shows it
    const QPoint leftEdge(field->contentsRect().left() + 3, field->height() / 2);
    EXPECT_EQ(field->cursorPositionAt(leftEdge), 0) << field->objectName().toStdString();
  }
}

// ---- Keyboard in radio groups and between the gear-pair buttons

TEST_F(WindowUse, ArrowKeysSelectInRadioGroupsAsAClickWould) {
  struct Row {
    RadioGroup* CalculatorWindow::*group;
    int from;
    int key;
    int to;
    const char* handler;
  };
  const Row rows[] = {
      {&CalculatorWindow::pitchSystemGroup, 0, Qt::Key_Down, 1, "ChoosePitchSystem"},
      {&CalculatorWindow::pitchSystemGroup, 1, Qt::Key_Down, 0,
       "ChoosePitchSystem"},  // round from the last to the first
      {&CalculatorWindow::pitchSystemGroup, 1, Qt::Key_Up, 0, "ChoosePitchSystem"},
      {&CalculatorWindow::unitGroup, 1, Qt::Key_Left, 0, "ChooseUnit"},
      {&CalculatorWindow::unitGroup, 0, Qt::Key_Right, 1, "ChooseUnit"},
      {&CalculatorWindow::inputModeGroup, 0, Qt::Key_Down, 1, "ChooseInputMode"},
      {&CalculatorWindow::inputModeGroup, 1, Qt::Key_Up, 0, "ChooseInputMode"},
      {&CalculatorWindow::givenDimensionGroup, 2, Qt::Key_Down, 3, "ChooseGivenDimension"},
      {&CalculatorWindow::givenDimensionGroup, 0, Qt::Key_Up, 3, "ChooseGivenDimension"},
      {&CalculatorWindow::givenDimensionGroup, 3, Qt::Key_Right, 0, "ChooseGivenDimension"},
  };
  for (const Row& row : rows) {
    RadioGroup* group = form.*row.group;
    form.inputModeGroup->ClickItem(1);  // keeps the dimension group on screen
    group->ClickItem(row.from);
    group->Item(row.from)->setFocus();
    StartLogging();
    Key(group->Item(row.from), row.key);
    const std::string what = group->objectName().toStdString() + " " + std::to_string(row.from);
    EXPECT_EQ(group->ItemIndex(), row.to) << what;
    EXPECT_EQ(Runs(row.handler), 1) << what;
    EXPECT_EQ(Focus(), group->Item(row.to)) << what;
  }
  // Unchanged by a key that is no arrow.
  form.pitchSystemGroup->Item(form.pitchSystemGroup->ItemIndex())->setFocus();
  StartLogging();
  Key(form.pitchSystemGroup->Item(form.pitchSystemGroup->ItemIndex()), Qt::Key_A);
  EXPECT_TRUE(form.HandlerLog.empty());
}

TEST_F(WindowUse, ArrowKeysMoveBetweenOnAndOff) {
  ASSERT_TRUE(form.pairOnButton->Checked());  // the defaults turn pair mode on
  struct Row {
    RadioButton* CalculatorWindow::*from;
    int key;
    RadioButton* CalculatorWindow::*to;
    bool pairShown;
  };
  const Row rows[] = {
      {&CalculatorWindow::pairOnButton, Qt::Key_Down, &CalculatorWindow::pairOffButton, false},
      {&CalculatorWindow::pairOffButton, Qt::Key_Up, &CalculatorWindow::pairOnButton, true},
      {&CalculatorWindow::pairOnButton, Qt::Key_Right, &CalculatorWindow::pairOffButton, false},
      {&CalculatorWindow::pairOffButton, Qt::Key_Down, &CalculatorWindow::pairOnButton, true},
  };
  for (const Row& row : rows) {
    (form.*row.from)->setFocus();
    StartLogging();
    Key(form.*row.from, row.key);
    EXPECT_TRUE((form.*row.to)->Checked());
    EXPECT_FALSE((form.*row.from)->Checked());
    EXPECT_EQ(Runs("ChoosePair"), 1);
    EXPECT_EQ(Shown(form.pairBlankDiameterField), row.pairShown);
    EXPECT_EQ(Focus(), form.*row.to);
  }
}

TEST_F(WindowUse, TabLeavesARadioGroup) {
  form.pitchSystemGroup->Item(form.pitchSystemGroup->ItemIndex())->setFocus();
  Key(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus()->parentWidget(), form.inputModeGroup);
  EXPECT_EQ(Focus(), form.inputModeGroup->Item(form.inputModeGroup->ItemIndex()));
}

// ---- Push buttons and the focus after "START"

TEST_F(WindowUse, ReturnAndEnterClickTheFocusedButton) {
  struct Row {
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Row rows[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  for (const Row& row : rows) {
    form.calculateButton->setFocus();
    StartLogging();
    Key(form.calculateButton, row.key, row.modifiers);
    EXPECT_EQ(Runs("Calculate"), 1) << row.key;
  }
  form.aboutButton->setFocus();
  Key(form.aboutButton, Qt::Key_Return);
  EXPECT_TRUE(Shown(form.aboutText));
}

TEST_F(WindowUse, FocusAfterStartIsOnTheAngle) {
  EXPECT_EQ(Focus(), form.angleEntry);                                  // started by a click
  EXPECT_EQ(form.angleEntry->selectedText(), form.angleEntry->text());  // typing replaces the angle
  form.startButton->show();
  form.startButton->setFocus();
  Key(form.startButton, Qt::Key_Space);  // started from the keyboard
  EXPECT_FALSE(Shown(form.startButton));
  EXPECT_EQ(Focus(), form.angleEntry);
}

// ---- Check boxes: caption from the left edge, box at the right end

TEST_F(WindowUse, CheckBoxCaptionStartsAtTheLeftEdge) {
  for (CheckBox* box : {form.outputToFileBox, form.flycutBox}) {
    const QImage image = box->grab().toImage();
    const QColor background = image.pixelColor(image.width() / 2, 0);
    // The first column with ink, and the last one.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) != background) {
          if (first < 0) first = x;
          last = x;
        }
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 2) << box->objectName().toStdString();
    EXPECT_GE(last, image.width() - 3) << box->objectName().toStdString();
  }
}

// ---- The colour picker the program runs

QPushButton* ButtonCalled(QWidget* dialog, const QString& caption) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text().remove(QLatin1Char('&')) == caption) return button;
  return nullptr;
}

// Runs `steps` on the picker once it is open, then leaves it with `last`.
bool RunPicker(QtDialogs& real, TColor& colour, CustomColours& custom, const std::function<void(QDialog*)>& steps,
               const QString& last) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    ran = true;
    steps(dialog);
    QPushButton* leave = ButtonCalled(dialog, last);
    if (leave)
      leave->click();
    else
      dialog->reject();
  });
  const bool confirmed = real.PickColour(colour, custom);
  EXPECT_TRUE(ran);
  return confirmed;
}

const CustomColours kStartSlots = {0x00FFFFFF, 0x00CFFFFF, 0x00FFCFFF, 0x00FFFFCF, 0x00BFFFFF, 0x00FFBFFF,
                                   0x00FFFFBF, 0x00FFFFFF, 0x00000000, 0x00FF3F3F, 0x003FFF3F, 0x003F3FFF,
                                   0x00FF1F1F, 0x001FFF1F, 0x001F1FFF, 0x00000000};

void AddCustomColour(QDialog* dialog) {
  if (QPushButton* define = ButtonCalled(dialog, QStringLiteral("Define Custom Colors >>"))) define->click();
  QPushButton* add = ButtonCalled(dialog, QStringLiteral("Add to Custom Colors"));
  ASSERT_NE(add, nullptr);
  add->click();
}

TEST_F(WindowUse, PickerOpensInItsBasicForm) {
  QtDialogs real(&form);
  TColor colour = 0x00123456;
  CustomColours custom = kStartSlots;
  bool basic = false, grows = false, hasTitle = true;
  RunPicker(
      real, colour, custom,
      [&](QDialog* dialog) {
        hasTitle = !dialog->windowTitle().isEmpty();
        QPushButton* define = ButtonCalled(dialog, QStringLiteral("Define Custom Colors >>"));
        QPushButton* add = ButtonCalled(dialog, QStringLiteral("Add to Custom Colors"));
        basic = define && define->isVisible() && add && !add->isVisible();
        const int width = dialog->width();
        if (define) define->click();
        dialog->adjustSize();
        grows = add && add->isVisible() && dialog->width() > width;
      },
      QStringLiteral("Cancel"));
  EXPECT_TRUE(basic);
  EXPECT_TRUE(grows);
  EXPECT_FALSE(hasTitle);
}

TEST_F(WindowUse, CancelledPickerKeepsTheSlotsAndConfirmedOneTakesThem) {
  QtDialogs real(&form);
  struct Row {
    const char* leave;
    bool confirmed;
    bool slotsChange;
  };
  const Row rows[] = {{"Cancel", false, false}, {"OK", true, true}};
  for (const Row& row : rows) {
    TColor colour = 0x00123456;
    CustomColours custom = kStartSlots;
    const bool confirmed = RunPicker(real, colour, custom, AddCustomColour, QString::fromLatin1(row.leave));
    EXPECT_EQ(confirmed, row.confirmed) << row.leave;
    EXPECT_EQ(colour, 0x00123456) << row.leave;
    EXPECT_EQ(custom != kStartSlots, row.slotsChange) << row.leave;
    if (row.slotsChange) {
      EXPECT_EQ(custom[0], 0x00123456);
    }
  }
}

// The boxes show their text as the UTF-8 it is: a file name in any language
// (and the degree sign of a gear's title) reads as the user typed it.
TEST_F(WindowUse, BoxesShowNonAsciiNamesAsTyped) {
  QtDialogs real(&form);
  const std::string name = "Zahnr\u00E4der \u03B1 20\u00B0.pdf";
  struct Box {
    const char* what;
    std::function<void()> open;
    QMessageBox::StandardButton leave;
  };
  bool replace = true;
  const Box boxes[] = {
      {"error", [&] { real.ShowError("cannot write " + name + ": File too large."); }, QMessageBox::Ok},
      {"warning", [&] { real.ShowWarning(name); }, QMessageBox::Ok},
      {"notice", [&] { real.ShowNotice(name); }, QMessageBox::Ok},
      {"replace",
       [&] {
         replace = real.AskToReplace({name, "g-1.svg"});
       },
       QMessageBox::No},
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.what);
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!open) return;
      shown = open->text();
      if (QAbstractButton* leave = open->button(box.leave))
        leave->click();
      else
        open->done(0);
    });
    box.open();
    EXPECT_NE(shown.indexOf(QString::fromUtf8(name.c_str())), -1) << shown.toStdString();
  }
  EXPECT_FALSE(replace) << "No answered";
}

// Whatever the picker does, nothing reaches the user's home folder, not even
// when the program ends.
TEST_F(WindowUse, PickerWritesNothingToDisk) {
  // The child is a fresh run of this test; it finds the folder by its parent's id.
  const auto homeOf = [](pid_t process) {
    return std::filesystem::temp_directory_path() / ("formtool-home-" + std::to_string(process));
  };
  const std::filesystem::path home = homeOf(getpid());
  std::filesystem::create_directories(home / ".config");
  // A fresh process of its own: forking a running window is not safe.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::filesystem::path childHome = homeOf(getppid());
        setenv("HOME", childHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (childHome / ".config").c_str(), 1);
        QtDialogs real(&form);
        TColor colour = 0x00123456;
        CustomColours custom = kStartSlots;
        RunPicker(real, colour, custom, AddCustomColour, QStringLiteral("OK"));
        const bool added = custom != kStartSlots;
        RunPicker(real, colour, custom, AddCustomColour, QStringLiteral("Cancel"));
        endingWithWindowOpen = true;
        std::exit(added ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(home)) ++files;
  EXPECT_EQ(files, 1u);  // the empty .config folder
  std::filesystem::remove_all(home);
}

}  // namespace
