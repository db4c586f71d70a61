/*
 * A colour-picking dialog built from two swatch grids (basic and custom) and a mixer that starts
 * hidden, made of a hue/saturation field, a luminance bar, a sample and six spin boxes. Picking a
 * cell, dragging in the mixer or editing a spin box all end in SetCurrent. SetCurrent holds the
 * chosen colour in current_ and its scaled hue_, sat_ and lum_, and pushes them back to every
 * part. Hue runs from 0 to kScale - 1, and saturation and luminance from 0 to kScale. The
 * updating_ flag stops the spin boxes' change signals from feeding back while SetCurrent writes
 * them. Slots reads the custom cells back for storing.
 */
#include "ui/colour_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each cell is drawn 3 pixels inside its kCell square. The cell at index 10 of an 8-column grid
// sits at column 2, row 1: x = 2*22+3 = 47, y = 22+3 = 25, and it is 16 by 16.
constexpr int kCell = 22;  // a colour cell and the gap around it
constexpr int kScale = ColourDialog::kScale;

QColor FromHsl(int hue, int sat, int lum) {
  // Hue is clamped to kScale - 1 so its fraction stays below 1, while saturation and luminance may
  // reach a full 1.
  return QColor::fromHslF(static_cast<float>(std::clamp(hue, 0, kScale - 1)) / kScale,
                          static_cast<float>(std::clamp(sat, 0, kScale)) / kScale,
                          static_cast<float>(std::clamp(lum, 0, kScale)) / kScale);
}

// Rounds to the nearest step rather than truncating, then clamps, so a fraction of exactly 1 gives
// kScale.
int ToScale(float fraction) { return std::clamp(static_cast<int>(fraction * kScale + 0.5f), 0, kScale); }

}  // namespace

// ---- Swatch grid

SwatchGrid::SwatchGrid(QWidget* parent, int rows, int columns)
    : QWidget(parent), rows_(rows), columns_(columns), colours_(static_cast<std::size_t>(rows * columns)) {
  // StrongFocus lets the grid take both Tab and click focus, so the arrow keys in keyPressEvent
  // reach it.
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(columns * kCell, rows * kCell);
}

void SwatchGrid::SetColours(const std::vector<QColor>& colours) {
  // Copies only where both sizes reach; extra given colours are dropped and extra cells keep what
  // they held.
  for (std::size_t i = 0; i < colours_.size() && i < colours.size(); ++i) colours_[i] = colours[i];
  update();
}

void SwatchGrid::SetColour(int index, const QColor& colour) {
  // at() throws on an index outside the grid rather than writing past it.
  colours_.at(static_cast<std::size_t>(index)) = colour;
  update();
}

void SwatchGrid::Select(int index) {
  // Any index outside 0..Count()-1, -1 included, clears the selection. Unlike Pick, this never
  // calls onPick.
  selected_ = index >= 0 && index < Count() ? index : -1;
  update();
}

bool SwatchGrid::SelectMatching(const QColor& colour) {
  for (int i = 0; i < Count(); ++i) {
    // Compares rgb() values, and the first matching cell wins.
    if (Colour(i).rgb() == colour.rgb()) {
      Select(i);
      return true;
    }
  }
  return false;
}

QRect SwatchGrid::CellRect(int index) const {
  return QRect((index % columns_) * kCell + 3, (index / columns_) * kCell + 3, kCell - 6, kCell - 6);
}

void SwatchGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < Count(); ++i) {
    const QRect cell = CellRect(i);
    painter.fillRect(cell, colours_[static_cast<std::size_t>(i)]);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
  }
  if (selected_ >= 0) {
    // The selection outline is drawn 2 pixels outside the cell, and the focus frame one step
    // further out, only while the grid has focus.
    const QRect around = CellRect(selected_).adjusted(-2, -2, 1, 1);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(around);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = around.adjusted(-1, -1, 2, 2);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
  }
}

void SwatchGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Dividing by kCell counts the gap around a cell as part of it, so a click in the gap still
  // picks that cell.
  const int column = at.x() / kCell;
  const int row = at.y() / kCell;
  if (event->button() == Qt::LeftButton && column >= 0 && column < columns_ && row >= 0 && row < rows_)
    Pick(row * columns_ + column);
}

void SwatchGrid::keyPressEvent(QKeyEvent* event) {
  // With nothing selected, the keys move from cell 0.
  const int from = selected_ < 0 ? 0 : selected_;
  int to = from;
  switch (event->key()) {
    case Qt::Key_Left:
      to = from - 1;
      break;
    case Qt::Key_Right:
      to = from + 1;
      break;
    case Qt::Key_Up:
      to = from - columns_;
      break;
    case Qt::Key_Down:
      to = from + columns_;
      break;
    case Qt::Key_Space:
      // Space picks the selected cell again, which sends onPick again.
      to = from;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Wraps in both directions. In the 48-cell basic grid, Left from cell 0 gives ((-1 % 48) + 48) %
  // 48 = 47, and Down from cell 45 gives 53 % 48 = 5.
  Pick((to % Count() + Count()) % Count());
}

void SwatchGrid::Pick(int index) {
  Select(index);
  // Select comes first, so onPick sees the grid already showing the new cell.
  if (onPick) onPick(index);
}

// ---- Mixer parts

// Hue from left to right, saturation from bottom to top, at middle luminance.
class HueSatField : public QWidget {
 public:
  // The image is kScale + 1 rows tall because saturation runs from 0 to kScale inclusive. Row y
  // holds saturation kScale - y, so the top row is full saturation.
  explicit HueSatField(QWidget* parent) : QWidget(parent), image_(kScale, kScale + 1, QImage::Format_RGB32) {
    setFixedSize(image_.size());
    setFocusPolicy(Qt::ClickFocus);
    for (int y = 0; y <= kScale; ++y)
      for (int x = 0; x < kScale; ++x) image_.setPixel(x, y, FromHsl(x, kScale - y, kScale / 2).rgb());
  }
  void SetPoint(int hue, int sat) {
    hue_ = hue;
    sat_ = sat;
    update();
  }
  std::function<void(int, int)> onMove;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    const int x = hue_;
    const int y = kScale - sat_;
    painter.setPen(Qt::black);
    // The crosshair leaves a 5-pixel gap around the point, so the colour under it stays visible.
    painter.drawLine(x - 8, y, x - 3, y);
    painter.drawLine(x + 3, y, x + 8, y);
    painter.drawLine(x, y - 8, x, y - 3);
    painter.drawLine(x, y + 3, x, y + 8);
  }
  void mousePressEvent(QMouseEvent* event) override { Move(event->position().toPoint()); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) Move(event->position().toPoint());
  }

 private:
  void Move(QPoint at) {
    // Turns a position into hue and saturation, clamped to the field even when the drag leaves the
    // widget.
    if (onMove) onMove(std::clamp(at.x(), 0, kScale - 1), std::clamp(kScale - at.y(), 0, kScale));
  }
  QImage image_;
  int hue_ = 0, sat_ = 0;
};

// Luminance of the chosen hue and saturation, white at the top, black at the bottom.
class LumBar : public QWidget {
 public:
  explicit LumBar(QWidget* parent) : QWidget(parent) {
    // The extra 10 pixels beside the bar hold the triangle marker drawn at the current luminance.
    setFixedSize(kBar + 10, kScale + 1);
    setFocusPolicy(Qt::ClickFocus);
  }
  void Set(int hue, int sat, int lum) {
    hue_ = hue;
    sat_ = sat;
    lum_ = lum;
    update();
  }
  std::function<void(int)> onMove;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int y = 0; y <= kScale; ++y) {
      // Row y has luminance kScale - y, so the bar runs from white at the top to black at the
      // bottom.
      painter.setPen(FromHsl(hue_, sat_, kScale - y));
      painter.drawLine(0, y, kBar - 1, y);
    }
    const int y = kScale - lum_;
    painter.setPen(Qt::black);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(QPolygon({QPoint(kBar + 2, y), QPoint(kBar + 9, y - 5), QPoint(kBar + 9, y + 5)}));
  }
  void mousePressEvent(QMouseEvent* event) override { Move(event->position().toPoint()); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) Move(event->position().toPoint());
  }

 private:
  static constexpr int kBar = 14;
  void Move(QPoint at) {
    // A drag above or below the bar clamps to white or black.
    if (onMove) onMove(std::clamp(kScale - at.y(), 0, kScale));
  }
  int hue_ = 0, sat_ = 0, lum_ = 0;
};

class ColourSample : public QWidget {
 public:
  explicit ColourSample(QWidget* parent) : QWidget(parent) { setFixedSize(64, 42); }
  void Set(const QColor& colour) {
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), colour_);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor colour_;
};

// ---- The dialog

std::vector<QColor> ColourDialog::BasicColours() {
  // Eight hues in five shades, then eight greys from black to white.
  static const int kHues[8] = {0, 20, 40, 80, 120, 140, 160, 200};                              // of 240
  // Five shades of eight hues give 40 colours, and eight greys make 48, exactly filling the 6 by 8
  // basic grid.
  static const int kShades[5][2] = {{240, 180}, {240, 120}, {120, 120}, {240, 80}, {240, 40}};  // sat, lum
  std::vector<QColor> colours;
  for (const auto& shade : kShades)
    for (int hue : kHues) colours.push_back(FromHsl(hue, shade[0], shade[1]));
  // The greys step by 255/7 with integer division: i = 1 gives 36 and i = 7 gives 255.
  for (int i = 0; i < 8; ++i) colours.push_back(QColor::fromRgb(i * 255 / 7, i * 255 / 7, i * 255 / 7));
  return colours;
}

ColourDialog::ColourDialog(QWidget* parent, TColor start, const CustomColours& stored) : QDialog(parent) {
  setWindowTitle(QString());
  setModal(true);

  // Built in the order the user tabs through them.
  QVBoxLayout* palettes = BuildPalettes(stored);
  BuildMixer();
  // The dialog is fixed to its layout's size, so showing the mixer later widens the dialog to fit
  // it.
  mixer_->hide();  // opens in its basic form
  auto* whole = new QHBoxLayout(this);
  whole->addLayout(palettes);
  whole->addWidget(mixer_);
  whole->setSizeConstraint(QLayout::SetFixedSize);
  ConnectPickers();

  const QColor startColour = ToQColor(start);
  // SetCurrent is called before any cell is selected, so the mixer values match the start colour
  // even when no cell holds it.
  SetCurrent(startColour);
  // Mark the start colour where a cell holds it.
  if (!basic_->SelectMatching(startColour)) custom_->SelectMatching(startColour);
  basic_->setFocus();
}

QVBoxLayout* ColourDialog::BuildPalettes(const CustomColours& stored) {
  auto* basicLabel = new QLabel(QStringLiteral("&Basic colors:"), this);
  // The labels' ampersands give Alt shortcuts, and setBuddy sends their focus to the grids.
  basic_ = new SwatchGrid(this, 6, 8);
  basic_->setObjectName(QStringLiteral("BasicColours"));
  basic_->SetColours(BasicColours());
  basicLabel->setBuddy(basic_);
  auto* customLabel = new QLabel(QStringLiteral("&Custom colors:"), this);
  custom_ = new SwatchGrid(this, 2, 8);
  custom_->setObjectName(QStringLiteral("CustomColours"));
  std::vector<QColor> customColours;
  // Only as many stored slots as the 2 by 8 custom grid has cells are shown, because SetColours
  // copies just the overlap.
  for (TColor slot : stored) customColours.push_back(ToQColor(slot));
  custom_->SetColours(customColours);
  customLabel->setBuddy(custom_);
  define_ = new QPushButton(QStringLiteral("&Define Custom Colors >>"), this);
  define_->setObjectName(QStringLiteral("DefineCustomColours"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  connect(define_, &QPushButton::clicked, this, &ColourDialog::ShowMixer);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* palettes = new QVBoxLayout;
  palettes->addWidget(basicLabel);
  palettes->addWidget(basic_);
  palettes->addWidget(customLabel);
  palettes->addWidget(custom_);
  palettes->addStretch();
  palettes->addWidget(define_);
  palettes->addLayout(buttons);
  return palettes;
}

void ColourDialog::BuildMixer() {
  mixer_ = new QWidget(this);
  mixer_->setObjectName(QStringLiteral("Mixer"));
  field_ = new HueSatField(mixer_);
  bar_ = new LumBar(mixer_);
  sample_ = new ColourSample(mixer_);
  auto* sampleLabel = new QLabel(QStringLiteral("Color|Solid"), mixer_);
  const auto makeBox = [this](const char* caption, int maximum, QGridLayout* grid, int row, int column) {
    auto* box = new QSpinBox(mixer_);
    box->setRange(0, maximum);
    // The caption without '&' and ':' becomes the box's objectName; "Hu&e:" gives "Hue".
    box->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    auto* label = new QLabel(QString::fromLatin1(caption), mixer_);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
  };
  auto* numbers = new QGridLayout;
  // The hue box stops at kScale - 1 to match the hue clamp in FromHsl.
  hueBox_ = makeBox("Hu&e:", kScale - 1, numbers, 0, 0);
  satBox_ = makeBox("&Sat:", kScale, numbers, 1, 0);
  lumBox_ = makeBox("&Lum:", kScale, numbers, 2, 0);
  redBox_ = makeBox("&Red:", 255, numbers, 0, 2);
  greenBox_ = makeBox("&Green:", 255, numbers, 1, 2);
  blueBox_ = makeBox("Bl&ue:", 255, numbers, 2, 2);
  auto* add = new QPushButton(QStringLiteral("&Add to Custom Colors"), mixer_);
  add->setObjectName(QStringLiteral("AddToCustomColours"));
  connect(add, &QPushButton::clicked, this, &ColourDialog::AddToCustom);

  auto* pickers = new QHBoxLayout;
  pickers->addWidget(field_);
  pickers->addWidget(bar_);
  auto* sampleColumn = new QVBoxLayout;
  sampleColumn->addWidget(sample_);
  sampleColumn->addWidget(sampleLabel);
  auto* sampleRow = new QHBoxLayout;
  sampleRow->addLayout(sampleColumn);
  sampleRow->addLayout(numbers);
  auto* mixerLayout = new QVBoxLayout(mixer_);
  mixerLayout->setContentsMargins(0, 0, 0, 0);
  mixerLayout->addLayout(pickers);
  mixerLayout->addLayout(sampleRow);
  mixerLayout->addWidget(add);
}

void ColourDialog::ConnectPickers() {
  basic_->onPick = [this](int index) {
    // Picking in one grid clears the other grid's selection, so at most one cell is marked at a
    // time.
    custom_->Select(-1);
    SetCurrent(basic_->Colour(index));
  };
  custom_->onPick = [this](int index) {
    basic_->Select(-1);
    nextSlot_ = index;  // "Add to Custom Colors" fills the slot picked last
    SetCurrent(custom_->Colour(index));
  };
  field_->onMove = [this](int hue, int sat) {
    hue_ = hue;
    sat_ = sat;
    MixerChanged();
  };
  bar_->onMove = [this](int lum) {
    lum_ = lum;
    MixerChanged();
  };
  for (QSpinBox* box : {hueBox_, satBox_, lumBox_})
    connect(box, &QSpinBox::valueChanged, this, [this] { SpinChanged(false); });
  for (QSpinBox* box : {redBox_, greenBox_, blueBox_})
    connect(box, &QSpinBox::valueChanged, this, [this] { SpinChanged(true); });
}

CustomColours ColourDialog::Slots() const {
  // Starts zeroed, so any slot past the grid's cell count stays zero.
  CustomColours stored{};
  for (int i = 0; i < custom_->Count(); ++i) stored[static_cast<std::size_t>(i)] = FromQColor(custom_->Colour(i));
  return stored;
}

bool ColourDialog::MixerShown() const { return !mixer_->isHidden(); }

void ColourDialog::ShowMixer() {
  mixer_->show();
  // Define is disabled once the mixer shows, because the mixer is never hidden again.
  define_->setEnabled(false);
  field_->setFocus();
}

void ColourDialog::AddToCustom() {
  custom_->SetColour(nextSlot_, current_);
  custom_->Select(nextSlot_);
  // Steps through the slots with wrap-around; in the 16-cell grid, slot 15 is followed by slot 0.
  nextSlot_ = (nextSlot_ + 1) % custom_->Count();
}

void ColourDialog::SetCurrent(const QColor& colour, bool fromMixer) {
  current_ = colour.toRgb();
  // Values that come from the mixer are kept as the user set them. Working them out again from RGB
  // would round them and could move the marker.
  if (!fromMixer) {
    const QColor hsl = current_.toHsl();
    // Qt gives a negative hue for a grey, so the previous hue_ is kept. The min() catches a hue
    // that rounds up to kScale.
    if (hsl.hslHueF() >= 0) hue_ = std::min(ToScale(hsl.hslHueF()), kScale - 1);
    sat_ = ToScale(hsl.hslSaturationF());
    lum_ = ToScale(hsl.lightnessF());
  }
  // Each setValue emits valueChanged. Without this flag, setting the hue box would make
  // SpinChanged read the old saturation and luminance from the other boxes.
  updating_ = true;
  hueBox_->setValue(hue_);
  satBox_->setValue(sat_);
  lumBox_->setValue(lum_);
  redBox_->setValue(current_.red());
  greenBox_->setValue(current_.green());
  blueBox_->setValue(current_.blue());
  updating_ = false;
  field_->SetPoint(hue_, sat_);
  bar_->Set(hue_, sat_, lum_);
  sample_->Set(current_);
}

void ColourDialog::MixerChanged() {
  // A mixed colour need not match any cell, so both grid selections are cleared.
  basic_->Select(-1);
  custom_->Select(-1);
  SetCurrent(FromHsl(hue_, sat_, lum_), true);
}

void ColourDialog::SpinChanged(bool rgb) {
  // Ignores the changes that SetCurrent itself writes into the boxes.
  if (updating_) return;
  if (rgb) {
    basic_->Select(-1);
    custom_->Select(-1);
    SetCurrent(QColor::fromRgb(redBox_->value(), greenBox_->value(), blueBox_->value()));
  } else {
    hue_ = hueBox_->value();
    sat_ = satBox_->value();
    lum_ = lumBox_->value();
    MixerChanged();
  }
}
