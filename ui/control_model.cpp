#include "ui/control_model.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

QString ToQString(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
std::string FromQString(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

void ApplyFont(QWidget* widget, const FontStyle& font) {
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(font.pixels);
  f.setBold(font.bold);
  widget->setFont(f);
  QPalette palette = widget->palette();
  const QColor colour = ToQColor(font.colour);
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

// ---- Panel

Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
}

void Panel::SetColor(TColor colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  setPalette(palette);
}

// ---- Label

Label::Label(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
}

void Label::SetCaption(const std::string& caption) {
  setText(ToQString(caption));
  // Grows and shrinks to the right only; the height stays that of the design caption.
  resize(QFontMetrics(font()).horizontalAdvance(text()), height());
}

std::string Label::Caption() const { return FromQString(text()); }

// ---- Edit

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  setAutoFillBackground(true);
  Repaint();
}

void Edit::SetText(const std::string& text) { setText(ToQString(text)); }

std::string Edit::Text() const { return FromQString(text()); }

void Edit::SetBackColor(TColor colour) {
  back_ = colour;
  Repaint();
}

void Edit::SetFontColor(TColor colour) {
  fore_ = colour;
  Repaint();
}

void Edit::Repaint() {
  QPalette palette = this->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, ToQColor(back_));
    palette.setColor(group, QPalette::Text, ToQColor(fore_));
  }
  setPalette(palette);
}

// ---- Button

Button::Button(QWidget* parent, UserEventSink& sink) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this, &sink] {
    if (handler_) sink.RunFromUser(handler_);
  });
}

void Button::SetCaption(const std::string& caption) { setText(ToQString(caption)); }

// ---- Radio group

RadioGroupItem::RadioGroupItem(RadioGroup* group, int index)
    : QRadioButton(group), group_(group), index_(index) {
  setAutoExclusive(false);
}

// Qt would toggle the button itself; the group decides instead.
void RadioGroupItem::nextCheckState() { group_->ClickItem(index_); }

RadioGroup::RadioGroup(QWidget* parent, UserEventSink& sink) : QGroupBox(parent), sink_(sink) {
  setTitle(QString());
  setFlat(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 4, 4);
  layout->setSpacing(0);
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new RadioGroupItem(this, static_cast<int>(i));
    item->setText(ToQString(items[i]));
    layout()->addWidget(item);
    items_.push_back(item);
  }
  Mark();
}

std::string RadioGroup::ItemText(int index) const { return FromQString(Item(index)->text()); }

void RadioGroup::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  Mark();
}

void RadioGroup::SetItemIndex(int index) {
  const int last = ItemCount() - 1;
  const int clamped = std::clamp(index, -1, last);
  if (clamped == index_) return;
  index_ = clamped;
  Mark();
  if (index_ >= 0 && handler_) handler_();
}

void RadioGroup::ClickItem(int index) {
  if (index == index_ || index < 0 || index >= ItemCount()) return;
  sink_.RunFromUser([this, index] { SetItemIndex(index); });
}

void RadioGroup::Mark() {
  for (int i = 0; i < ItemCount(); ++i) {
    RadioGroupItem* item = items_[static_cast<std::size_t>(i)];
    item->setChecked(i == index_);
    // Only the checked item takes part in the tab order.
    item->setFocusPolicy(i == index_ && tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// ---- Radio button

RadioButton::RadioButton(QWidget* parent, UserEventSink& sink) : QRadioButton(parent), sink_(sink) {
  setAutoExclusive(false);
  SetState(false);
}

void RadioButton::SetState(bool checked) {
  setChecked(checked);
  setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioButton::SetChecked(bool checked) {
  if (!checked) {
    SetState(false);  // unchecking runs nothing and checks nothing
    return;
  }
  if (isChecked()) return;
  SetState(true);
  for (RadioButton* sibling : siblings_) sibling->SetState(false);
  if (handler_) handler_();
}

void RadioButton::Click() {
  if (isChecked()) return;
  sink_.RunFromUser([this] { SetChecked(true); });
}

void RadioButton::nextCheckState() { Click(); }

// ---- Check box

CheckBox::CheckBox(QWidget* parent, UserEventSink& sink) : QCheckBox(parent), sink_(sink) {
  setLayoutDirection(Qt::RightToLeft);  // caption left, box at the right end
  connect(this, &QCheckBox::toggled, this, [this] {
    if (handler_) sink_.RunFromUser(handler_);
  });
}

// ---- Memo

Memo::Memo(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += QLatin1Char('\n');
    text += ToQString(lines[i]);
  }
  setPlainText(text);
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
}
