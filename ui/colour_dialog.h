#pragma once
// The colour picker: basic colours, sixteen custom slots and, behind "Define
// Custom Colors >>", a mixer. It works on copies: the caller takes the colour
// and the slots only when the user confirmed. Nothing is kept on disk.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

class QPushButton;
class QSpinBox;
class QVBoxLayout;

// A grid of colour cells; a click or an arrow key picks a cell. One focus stop.
class SwatchGrid : public QWidget {
 public:
  SwatchGrid(QWidget* parent, int rows, int columns);
  void SetColours(const std::vector<QColor>& colours);
  QColor Colour(int index) const { return colours_.at(static_cast<std::size_t>(index)); }
  void SetColour(int index, const QColor& colour);
  int Count() const { return rows_ * columns_; }
  int Selected() const { return selected_; }
  void Select(int index);  // -1 for none; does not report the pick
  // Selects the first cell holding `colour`; false when none does.
  bool SelectMatching(const QColor& colour);
  QRect CellRect(int index) const;
  std::function<void(int)> onPick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Pick(int index);
  int rows_, columns_;
  std::vector<QColor> colours_;
  int selected_ = -1;
};

class HueSatField;
class LumBar;
class ColourSample;

class ColourDialog : public QDialog {
 public:
  // Hue, saturation and luminance as the mixer shows them, each 0 to 240.
  static constexpr int kScale = 240;

  ColourDialog(QWidget* parent, TColor start, const CustomColours& stored);
  TColor Colour() const { return FromQColor(current_); }
  CustomColours Slots() const;
  bool MixerShown() const;
  // The colours of the basic grid, top row first.
  static std::vector<QColor> BasicColours();

 private:
  // The basic and custom grids with their buttons, as one column.
  QVBoxLayout* BuildPalettes(const CustomColours& stored);
  // The hidden mixer: hue and saturation field, luminance bar, sample, boxes.
  void BuildMixer();
  // What a pick in a grid, the field, the bar or a box does.
  void ConnectPickers();
  void SetCurrent(const QColor& colour, bool fromMixer = false);
  void ShowMixer();
  void AddToCustom();
  void MixerChanged();
  void SpinChanged(bool rgb);

  QColor current_;
  int hue_ = 0, sat_ = 0, lum_ = 0;  // kept apart so grey keeps its hue
  int nextSlot_ = 0;
  bool updating_ = false;
  SwatchGrid* basic_ = nullptr;
  SwatchGrid* custom_ = nullptr;
  QPushButton* define_ = nullptr;
  QWidget* mixer_ = nullptr;
  HueSatField* field_ = nullptr;
  LumBar* bar_ = nullptr;
  ColourSample* sample_ = nullptr;
  QSpinBox *hueBox_ = nullptr, *satBox_ = nullptr, *lumBox_ = nullptr;
  QSpinBox *redBox_ = nullptr, *greenBox_ = nullptr, *blueBox_ = nullptr;
};
