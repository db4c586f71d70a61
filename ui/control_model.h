#pragma once
// The window's controls: thin Qt widgets that follow the event rules the handlers
// rely on. Only a user's click runs a control's handler, through the form's
// error guard, so no exception ever reaches Qt's event loop; a change made from
// code (the window showing its model) runs none.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "ui/colours.h"

// Where user events go: runs the handler and shows any error it raises.
class UserEventSink {
 public:
  virtual ~UserEventSink() = default;
  virtual void RunFromUser(const std::function<void()>& action) = 0;
};

using ControlHandler = std::function<void()>;

// Common font description: pixel height of the em, bold, colour.
struct FontStyle {
  int pixels;
  bool bold;
  TColor colour;
};

void ApplyFont(QWidget* widget, const FontStyle& font);

class Panel : public QFrame {
 public:
  explicit Panel(QWidget* parent);
  void SetColour(TColor colour);
};

// A caption that sizes itself to its text; the left edge stays where it is.
class Label : public QLabel {
 public:
  explicit Label(QWidget* parent);
  void SetCaption(const std::string& caption);
  std::string Caption() const;
};

// Single-line edit field with read-only flag and stored colours. Text that
// arrives with a line break, pasted, dropped or set, keeps only what comes
// before the break; beyond maxLength it is cut, as Qt's field cuts it. Text
// set from code shows its start.
class Edit : public QLineEdit {
 public:
  explicit Edit(QWidget* parent);
  void SetText(const std::string& text);
  std::string Text() const;
  void SetBackColour(TColor colour);
  void SetFontColour(TColor colour);
  TColor BackColour() const { return back_; }
  TColor FontColour() const { return fore_; }
  // What the field holds, for its tooltip.
  void SetDescription(const std::string& description);
  // The text is wider than the part of the field that shows it.
  bool Clipped() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Repaint();
  // A clipped text is shown whole in the tooltip, above the description.
  void UpdateToolTip();
  QString description_;
  TColor back_ = clWindow;
  TColor fore_ = clWindowText;
};

// Push button; Space, Return and keypad Enter click it while it has the focus.
class Button : public QPushButton {
 public:
  Button(QWidget* parent, UserEventSink& sink);
  void SetHandler(ControlHandler handler) { handler_ = std::move(handler); }
  void SetCaption(const std::string& caption);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ControlHandler handler_;
};

class RadioGroup;

// One item of a radio group; a click asks the group to select it, and the
// arrow keys move the selection to the next or previous item.
class RadioGroupItem : public QRadioButton {
 public:
  RadioGroupItem(RadioGroup* group, int index);

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  RadioGroup* group_;
  int index_;
};

// Framed box without a title, items in one column. Selection is an index, -1 for none.
class RadioGroup : public QGroupBox {
 public:
  RadioGroup(QWidget* parent, UserEventSink& sink);
  void SetItems(const std::vector<std::string>& items);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  std::string ItemText(int index) const;
  void SetHandler(ControlHandler handler) { handler_ = std::move(handler); }
  void SetTabStop(bool tabStop);

  int ItemIndex() const { return index_; }
  // From code: clamps; runs no handler.
  void SetItemIndex(int index);
  // A user's click on an item (also what tests use to click): selects it and
  // runs the handler once when the selection moves.
  void ClickItem(int index);
  // An arrow key on item `from`: focus and select the item `step` places on, wrapping round.
  void StepFromKeyboard(int from, int step);
  RadioGroupItem* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

 private:
  void Mark();
  UserEventSink& sink_;
  ControlHandler handler_;
  std::vector<RadioGroupItem*> items_;
  int index_ = -1;
  bool tabStop_ = true;
};

// A stand-alone radio button. Checking it unchecks its siblings; a user's
// click on it while unchecked then runs its handler, a check from code runs
// none. It is a tab stop exactly while checked. The arrow keys check the next
// or previous sibling, top to bottom, as a click would.
class RadioButton : public QRadioButton {
 public:
  RadioButton(QWidget* parent, UserEventSink& sink);
  void SetHandler(ControlHandler handler) { handler_ = std::move(handler); }
  void SetSiblings(std::vector<RadioButton*> siblings) { siblings_ = std::move(siblings); }
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);
  void Click();

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetState(bool checked);
  UserEventSink& sink_;
  ControlHandler handler_;
  std::vector<RadioButton*> siblings_;
};

// Caption from the left edge, box at the right end; a click anywhere on it
// toggles it. Every change by the user runs the handler once; one from code none.
class CheckBox : public QCheckBox {
 public:
  CheckBox(QWidget* parent, UserEventSink& sink);
  void SetHandler(ControlHandler handler) { handler_ = std::move(handler); }
  bool Checked() const { return isChecked(); }
  QRect BoxRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  UserEventSink& sink_;
  ControlHandler handler_;
};

// Multi-line text, every line centred, wrapped at the width, no scroll bars.
class Memo : public QTextEdit {
 public:
  explicit Memo(QWidget* parent);
  void SetLines(const std::vector<std::string>& lines);
};
