#pragma once
// The drawing office's conventions for the sheet: texts for numbers, pens
// and fonts, dimension and extension lines, frames, drawing scales and the
// scale bar. Millimetres on the paper, y downwards.
#include <string>

#include "sheet/canvas.h"

// ---- Texts

std::string Trimmed(std::string text);
// For running text: "20.000" becomes "20", "1.250" becomes "1.25".
std::string ShortText(long double value);
// A signed deviation: one decimal more than the window gives a length
// (a tenth of a micrometre, or of a ten-thousandth of an inch), "+" shown.
std::string SignedLength(long double length, bool metric);
std::string NumberText(double value, int decimals);
// A length as the window writes it, without its leading blanks.
std::string LengthText(long double length, bool metric);

// ---- Pens and fonts

inline constexpr double kMargin = 10;  // nothing is drawn nearer the paper's edge

// ---- The page's layout, in mm

inline constexpr double kPageWidth = 210;  // A4 portrait
inline constexpr double kPageHeight = 297;
inline constexpr double kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr double kColumnGap = 6;
inline constexpr double kColumnWidth = (kContentWidth - kColumnGap) / 2;
inline constexpr double kBlockGap = 3;        // between the blocks of a column
inline constexpr double kParagraphGap = 0.9;  // between the paragraphs of a block
inline constexpr double kResultRowHeight = 4.6;
inline constexpr double kFigureRowHeight = 4.4;  // the profile figures' rows
inline constexpr double kScaleRowHeight = 10;    // the scale bar's row under the main view
// Paper round the main view: two dimension levels above; beside and below
// it the labels find room of their own.
inline constexpr double kRoomAbove = 19, kRoomSide = 3, kRoomBelow = 3;
inline constexpr double kArrowLength = 2.2;
inline constexpr double kArrowHalfWidth = 0.7;

inline const std::string kInk = "#1a1a1a";
inline const std::string kDimensionInk = "#174f8f";
inline const std::string kCentreInk = "#7a7a7a";
inline const std::string kInvoluteInk = "#c0392b";
inline const std::string kCutInk = "#1f3a93";
inline const std::string kBlankFill = "#e6ecf4";
inline const std::string kToolFill = "#f5d9a8";
inline const std::string kWarningInk = "#a61b1b";
inline const std::string kBandInk = "#2e7d32";
inline const std::string kFittedInk = "#e67e22";  // the fitted buttons' curve
inline const std::string kFrameInk = "#555555";

Pen FilledPen(const std::string& fill);
Pen ThinPen();
Pen CentrePen();
Pen HiddenPen();
Pen NoStroke(const std::string& fill);
Pen FramePen();
// The main view's lines, each named in its legend.
Pen OutlinePen();
Pen BehindPen();
Pen BasePen();
Pen ButtonPen();
Pen InvolutePen();
Pen CutFlankPen();
// The flank drawn large (the flank detail, the chart's trace).
Pen LargeInvolutePen();
Pen LargeCutFlankPen();
Pen FittedCurvePen();  // the fitted buttons' deviation in the chart
Pen MarkerPen();       // from the involute to the largest deviation
// The profile chart's grid, marks, tolerance band and least-squares line.
Pen GridPen();
Pen ChartMarkPen();
Pen RatedEndPen();
Pen BandPen();
Pen LeastSquaresPen();
Pen RowRulePen();  // under each result row

Font TitleFont();
Font BodyFont();
Font BoldFont();
Font LabelFont();
Font SmallFont();

// ---- Geometry

Point Offset(Point p, double dx, double dy);
double Distance(Point a, Point b);

struct Frame {
  double left, top, width, height;
  bool Holds(Point p) const { return p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height; }
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// ---- Dimensions

void Arrowhead(Canvas& canvas, Point tip, Point from);
// A dimension line from a to b with arrowheads touching a and b; where it is
// too short for them inside, they stand outside and point in.
void DimensionLine(Canvas& canvas, Point a, Point b);
// A thin line from near the object to a little past the dimension line.
void ExtensionLine(Canvas& canvas, Point object, Point dimension);

// ---- Scales

// A drawing scale: `ratio` paper lengths per real length (10 for 10:1,
// 0.5 for 1:2).
struct DrawingScale {
  double ratio = 1;
  std::string Text() const;  // "10:1", "1:1", "1:5"
};

// The 1-2-5 series: ..., 0.1, 0.2, 0.5, 1, 2, 5, 10, ... The value at
// `index`, 0 being 1.
double OneTwoFive(int index);
// The index of the smallest member of the series at least `value` (> 0).
int OneTwoFiveIndexFrom(double value);

// The largest value of the 1-2-5 series from `lowest` to `highest` for which
// `fits` holds (it holds for all values below one that fits); `lowest` when
// none does.
template <class Fits>
double LargestInSeries(double lowest, double highest, Fits fits);

// The smallest value of the series from `lowest` to `highest` for which
// `fits` holds (it holds for all above one that fits); `highest` when none does.
template <class Fits>
double SmallestInSeries(double lowest, double highest, Fits fits);

// A bar in five parts, its zero at `zero`, its length a 1-2-5 value of the
// output unit no longer than 60 mm on paper; the scale named below it.
void DrawScaleBar(Canvas& canvas, double mmPerUnit, const std::string& unit, const DrawingScale& scale, Point zero);

// ---- Template definitions

template <class Fits>
double LargestInSeries(double lowest, double highest, Fits fits) {
  double largest = lowest;
  for (int i = OneTwoFiveIndexFrom(lowest); OneTwoFive(i) <= highest * (1 + 1e-12); ++i) {
    if (fits(OneTwoFive(i))) largest = OneTwoFive(i);
  }
  return largest;
}

template <class Fits>
double SmallestInSeries(double lowest, double highest, Fits fits) {
  for (int i = OneTwoFiveIndexFrom(lowest); OneTwoFive(i) <= highest * (1 + 1e-12); ++i) {
    if (fits(OneTwoFive(i))) return OneTwoFive(i);
  }
  return highest;
}
