// The colour picker on its own: what each way of choosing a colour gives.
#include "ui/colour_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

namespace {

// Sixteen custom slots given to every dialog; the tests compare the dialog's slots with this table
// to see whether anything was added, and slot 9 is also the expected colour when that slot is
// clicked.
const CustomColours kSlots = {0x00FFFFFF, 0x00CFFFFF, 0x00FFCFFF, 0x00FFFFCF, 0x00BFFFFF, 0x00FFBFFF,
                              0x00FFFFBF, 0x00FFFFFF, 0x00000000, 0x00FF3F3F, 0x003FFF3F, 0x003F3FFF,
                              0x00FF1F1F, 0x001FFF1F, 0x001F1FFF, 0x00000000};

// Sends only a left-button press at the centre of the cell, with no release, so the grid must
// select the cell on the press for these tests to pass.
void ClickCell(SwatchGrid* grid, int index) {
  const QPointF at = grid->CellRect(index).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(grid, &press);
}

// Sends the key press straight to the widget, so the result does not depend on which widget has
// focus.
void Key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

template <typename T>
T* Child(QWidget& dialog, const char* name) {
  // Finds the child by object name anywhere below the dialog; Qt's findChild returns null when no
  // child matches.
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

TEST(ColourDialog, EachWayOfChoosingGivesItsColour) {
  const std::vector<QColor> basic = ColourDialog::BasicColours();
  ASSERT_EQ(basic.size(), 48u);
  struct Row {
    const char* what;
    std::function<void(ColourDialog&)> choose;
    TColor expected;
  };
  // Each row starts from the colour 0x00123456; the expected colour keeps red in the lowest byte,
  // so typing 0x12, 0x34 and 0x56 gives 0x00563412.
  const Row rows[] = {
      {"nothing: the start colour", [](ColourDialog&) {}, 0x00123456},
      {"basic cell", [](ColourDialog& d) { ClickCell(Child<SwatchGrid>(d, "BasicColours"), 9); }, FromQColor(basic[9])},
      {"arrow right in the basic grid",
       [](ColourDialog& d) {
         ClickCell(Child<SwatchGrid>(d, "BasicColours"), 9);
         Key(Child<SwatchGrid>(d, "BasicColours"), Qt::Key_Right);
       },
       FromQColor(basic[10])},
      {"arrow down in the basic grid",
       [](ColourDialog& d) {
         // Cell 2 plus one row down reaches cell 10, the same cell that cell 9 plus one step right
         // reaches, so the basic grid is eight cells wide.
         ClickCell(Child<SwatchGrid>(d, "BasicColours"), 2);
         Key(Child<SwatchGrid>(d, "BasicColours"), Qt::Key_Down);
       },
       FromQColor(basic[10])},
      {"custom slot", [](ColourDialog& d) { ClickCell(Child<SwatchGrid>(d, "CustomColours"), 9); }, 0x00FF3F3F},
      {"red, green and blue typed",
       [](ColourDialog& d) {
         Child<QPushButton>(d, "DefineCustomColours")->click();
         Child<QSpinBox>(d, "Red")->setValue(0x12);
         Child<QSpinBox>(d, "Green")->setValue(0x34);
         Child<QSpinBox>(d, "Blue")->setValue(0x56);
       },
       0x00563412},
      {"luminance 0 is black",
       [](ColourDialog& d) {
         Child<QPushButton>(d, "DefineCustomColours")->click();
         Child<QSpinBox>(d, "Lum")->setValue(0);
       },
       0x00000000},
  };
  for (const Row& row : rows) {
    // A new dialog for each row, so no chosen colour or opened mixer carries over to the next row.
    ColourDialog dialog(nullptr, 0x00123456, kSlots);
    EXPECT_FALSE(dialog.MixerShown()) << row.what;
    row.choose(dialog);
    EXPECT_EQ(dialog.Colour(), row.expected) << row.what;
    EXPECT_EQ(dialog.Slots(), kSlots) << row.what;  // nothing added
  }
}

TEST(ColourDialog, AddFillsThePickedSlotThenTheNext) {
  ColourDialog dialog(nullptr, 0x00123456, kSlots);
  Child<QPushButton>(dialog, "DefineCustomColours")->click();
  EXPECT_TRUE(dialog.MixerShown());
  EXPECT_FALSE(Child<QPushButton>(dialog, "DefineCustomColours")->isEnabled());
  // Picking slot 14 before adding decides where the first add goes.
  ClickCell(Child<SwatchGrid>(dialog, "CustomColours"), 14);
  Child<QSpinBox>(dialog, "Red")->setValue(1);
  Child<QSpinBox>(dialog, "Green")->setValue(2);
  Child<QSpinBox>(dialog, "Blue")->setValue(3);
  auto* add = Child<QPushButton>(dialog, "AddToCustomColours");
  add->click();
  add->click();
  add->click();  // round to the first slot
  CustomColours expected = kSlots;
  // The three adds fill slot 14, then 15, then wrap to slot 0, each time with red 1, green 2 and
  // blue 3 packed as 0x00030201.
  expected[14] = expected[15] = expected[0] = 0x00030201;
  EXPECT_EQ(dialog.Slots(), expected);
}

}  // namespace
