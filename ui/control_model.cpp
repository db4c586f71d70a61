#include "ui/control_model.h"

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {

QString ToQString(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQString(const QString& text) { return text.toLatin1().toStdString(); }

qsizetype FirstLineBreak(const QString& text, qsizetype from = 0) {
  for (qsizetype i = from; i < text.size(); ++i)
    if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) return i;
  return -1;
}

// Keeps a field on one line. The field never holds a break, so one that shows
// up came with the text just inserted, which ends at the cursor: that text is
// cut at its first break and whatever stood after the cursor stays.
class SingleLine : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const qsizetype cut = FirstLineBreak(input);
    if (cut < 0) return Acceptable;
    QString after = cut < pos ? input.mid(pos) : QString();
    const qsizetype afterBreak = FirstLineBreak(after);
    if (afterBreak >= 0) after.truncate(afterBreak);
    input.truncate(cut);
    input += after;
    pos = static_cast<int>(cut);
    return Acceptable;
  }
};

// Arrow keys move within a group of radio buttons: -1 back, +1 on, 0 not an arrow.
int ArrowStep(const QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) return 0;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
      return 1;
    default:
      return 0;
  }
}

// The index `step` places on from `from` among `controls`, wrapping round and
// passing over hidden and disabled ones; -1 when no other one can be chosen.
template <typename Control>
int NextAvailable(const std::vector<Control*>& controls, int from, int step) {
  const int count = static_cast<int>(controls.size());
  for (int to = from, tried = 0; tried < count; ++tried) {
    to = ((to + step) % count + count) % count;
    if (to == from) return -1;
    const Control* control = controls[static_cast<std::size_t>(to)];
    if (!control->isHidden() && control->isEnabled()) return to;
  }
  return -1;
}

Qt::FocusReason ArrowFocusReason(int step) { return step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason; }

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

void Panel::SetColour(TColor colour) {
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
  setValidator(new SingleLine(this));
  Repaint();
  connect(this, &QLineEdit::textChanged, this, [this] { UpdateToolTip(); });
}

void Edit::SetDescription(const std::string& description) {
  description_ = ToQString(description);
  UpdateToolTip();
}

bool Edit::Clipped() const {
  // The line edit draws its text inside the style's contents rectangle, less
  // the text margins and a small fixed margin on each side.
  constexpr int kInnerMargin = 2;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect shown = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  const int room = shown.width() - 2 * kInnerMargin;
  // Measuring shapes the whole text, which for a pasted page of digits costs
  // milliseconds on every change; no field has room for more characters than
  // it has pixels.
  if (text().size() > room) return true;
  return fontMetrics().horizontalAdvance(text()) > room;
}

void Edit::UpdateToolTip() {
  // Results are at most a dozen characters; a long typed text is shown only
  // by its beginning, so the tip stays a tip.
  constexpr int kLongestShown = 200;
  QString tip = description_;
  if (Clipped()) {
    const QString shown = text().size() > kLongestShown ? text().left(kLongestShown) + QChar(0x2026) : text();
    tip = shown + (tip.isEmpty() ? QString() : QStringLiteral("\n") + tip);
  }
  if (tip != toolTip()) setToolTip(tip);
}

void Edit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateToolTip();
}

void Edit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) UpdateToolTip();
}

void Edit::SetText(const std::string& text) {
  setText(ToQString(text));
  // A long text shows its beginning, not its tail.
  setCursorPosition(0);
}

std::string Edit::Text() const { return FromQString(text()); }

void Edit::SetBackColour(TColor colour) {
  back_ = colour;
  Repaint();
}

void Edit::SetFontColour(TColor colour) {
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

void Button::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// ---- Radio group

RadioGroupItem::RadioGroupItem(RadioGroup* group, int index) : QRadioButton(group), group_(group), index_(index) {
  setAutoExclusive(false);
}

// Qt would toggle the button itself; the group decides instead.
void RadioGroupItem::nextCheckState() { group_->ClickItem(index_); }

void RadioGroupItem::keyPressEvent(QKeyEvent* event) {
  const int step = ArrowStep(event);
  if (step == 0) {
    QRadioButton::keyPressEvent(event);
    return;
  }
  event->accept();
  group_->StepFromKeyboard(index_, step);
}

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
}

void RadioGroup::ClickItem(int index) {
  if (index == index_ || index < 0 || index >= ItemCount()) return;
  SetItemIndex(index);
  if (handler_) sink_.RunFromUser(handler_);
}

void RadioGroup::StepFromKeyboard(int from, int step) {
  const int to = NextAvailable(items_, from, step);
  if (to < 0) return;
  Item(to)->setFocus(ArrowFocusReason(step));
  ClickItem(to);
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
}

void RadioButton::Click() {
  if (isChecked()) return;
  SetChecked(true);
  if (handler_) sink_.RunFromUser(handler_);
}

void RadioButton::nextCheckState() { Click(); }

void RadioButton::keyPressEvent(QKeyEvent* event) {
  const int step = ArrowStep(event);
  if (step == 0) {
    QRadioButton::keyPressEvent(event);
    return;
  }
  event->accept();
  // The buttons in screen order, top to bottom, then left to right.
  std::vector<RadioButton*> buttons = siblings_;
  buttons.push_back(this);
  std::sort(buttons.begin(), buttons.end(), [](const RadioButton* a, const RadioButton* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  const int from = static_cast<int>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
  const int to = NextAvailable(buttons, from, step);
  if (to < 0) return;
  RadioButton* target = buttons[static_cast<std::size_t>(to)];
  target->setFocus(ArrowFocusReason(step));
  target->Click();
}

// ---- Check box

CheckBox::CheckBox(QWidget* parent, UserEventSink& sink) : QCheckBox(parent), sink_(sink) {
  connect(this, &QCheckBox::clicked, this, [this] {
    if (handler_) sink_.RunFromUser(handler_);
  });
}

QRect CheckBox::BoxRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
  const int high = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
  return QRect(width() - side, (height() - high) / 2, side, high);
}

void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  QStyleOptionButton box = option;
  box.rect = BoxRect();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
  const QRect caption(0, 0, std::max(0, box.rect.left() - 2), height());
  constexpr int kAlign = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawItemText(caption, kAlign, option.palette, isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = painter.boundingRect(caption, kAlign, text()).intersected(rect());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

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
