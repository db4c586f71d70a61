/*
 * Turns numbers into the sheet's texts, supplies its fixed pens and fonts, and draws arrowheads,
 * dimension lines, extension lines and the scale bar on any Canvas. The number texts come from
 * WriteNumber or ResultText with their leading blanks cut off by Trimmed. The drawing helpers take
 * unit vectors from Distance and step along them with Offset. The scale bar picks its length from
 * the 1-2-5 series through LargestInSeries, which walks OneTwoFive from the index
 * OneTwoFiveIndexFrom gives.
 */
#include "sheet/drafting.h"

#include <cmath>

#include "calc/number_text.h"
#include "calc/result_text.h"

// ---- Texts

std::string Trimmed(std::string text) {
  // Only leading spaces go; a text of nothing but spaces becomes empty, since erase from 0 to npos
  // clears it.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string ShortText(long double value) {
  std::string text = Trimmed(WriteNumber(value, 0, 3));
  // Without a point the zeros are digits of a whole number and stay: "20" remains "20".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string SignedLength(long double length, bool metric) {
  std::string text = Trimmed(WriteNumber(length, 0, FormatOf(ResultField::Length, metric).decimals + 1));
  // Any text not starting with '-' gets a "+", so zero reads "+0…" too.
  if (text[0] != '-') text = "+" + text;
  return text;
}

std::string NumberText(double value, int decimals) { return Trimmed(WriteNumber(value, 0, decimals)); }

std::string LengthText(long double length, bool metric) {
  return Trimmed(ResultText(ResultField::Length, length, metric));
}

// ---- Pens and fonts

Pen FilledPen(const std::string& fill) { return Pen{kInk, 0.3, {}, fill}; }
Pen ThinPen() { return Pen{kDimensionInk, 0.18, {}, "none"}; }
Pen CentrePen() { return Pen{kCentreInk, 0.18, {3, 0.8, 0.8, 0.8}, "none"}; }
Pen HiddenPen() { return Pen{kInk, 0.18, {1.2, 0.8}, "none"}; }
Pen NoStroke(const std::string& fill) { return Pen{"none", 0, {}, fill}; }
Pen FramePen() { return Pen{kFrameInk, 0.25, {}, "none"}; }
Pen OutlinePen() { return Pen{kInk, 0.3, {}, "none"}; }
Pen BehindPen() { return Pen{kInk, 0.15, {0.8, 0.6}, "none"}; }
Pen BasePen() { return Pen{"#8e44ad", 0.15, {0.3, 0.6}, "none"}; }
Pen ButtonPen() { return Pen{kFrameInk, 0.2, {4, 0.8, 0.8, 0.8, 0.8, 0.8}, "none"}; }
Pen InvolutePen() { return Pen{kInvoluteInk, 0.2, {}, "none"}; }
Pen CutFlankPen() { return Pen{kCutInk, 0.15, {}, "none"}; }
Pen LargeInvolutePen() { return Pen{kInvoluteInk, 0.3, {}, "none"}; }
Pen LargeCutFlankPen() { return Pen{kCutInk, 0.3, {}, "none"}; }
Pen FittedCurvePen() { return Pen{kFittedInk, 0.3, {}, "none"}; }
Pen MarkerPen() { return Pen{kInk, 0.25, {}, "none"}; }
Pen GridPen() { return Pen{"#d8d8d8", 0.1, {}, "none"}; }
Pen ChartMarkPen() { return Pen{kCentreInk, 0.15, {}, "none"}; }
Pen RatedEndPen() { return Pen{kCentreInk, 0.15, {1, 0.6}, "none"}; }
Pen BandPen() { return Pen{kBandInk, 0.25, {}, "none"}; }
Pen LeastSquaresPen() { return Pen{kInk, 0.25, {1.2, 0.8}, "none"}; }
Pen RowRulePen() { return Pen{"#d0d0d0", 0.12, {}, "none"}; }

Font TitleFont() { return Font{5, true, kInk}; }
Font BodyFont() { return Font{3, false, kInk}; }
Font BoldFont() { return Font{3, true, kInk}; }
Font LabelFont() { return Font{2.6, false, kDimensionInk}; }
Font SmallFont() { return Font{2.4, false, "#333333"}; }

// ---- Geometry

Point Offset(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }
double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// ---- Dimensions

void Arrowhead(Canvas& canvas, Point tip, Point from) {
  const double length = Distance(from, tip);
  // Unit vector from `from` towards the tip; the base lies kArrowLength back along it and the two
  // other corners stand kArrowHalfWidth either side, along the perpendicular (-uy, ux).
  const double ux = (tip.x - from.x) / length;
  const double uy = (tip.y - from.y) / length;
  const Point base = Offset(tip, -ux * kArrowLength, -uy * kArrowLength);
  canvas.Polygon({tip, Offset(base, -uy * kArrowHalfWidth, ux * kArrowHalfWidth),
                  Offset(base, uy * kArrowHalfWidth, -ux * kArrowHalfWidth)},
                 NoStroke(kDimensionInk));
}

void DimensionLine(Canvas& canvas, Point a, Point b) {
  const double length = Distance(a, b);
  // Under 6.6 mm (3 × 2.2) the arrows go outside: the line runs on 5.5 mm past each end and each
  // arrowhead points inward from that outer point.
  if (length >= 3 * kArrowLength) {
    canvas.Line(a, b, ThinPen());
    Arrowhead(canvas, a, b);
    Arrowhead(canvas, b, a);
    return;
  }
  const double ux = (b.x - a.x) / length;
  const double uy = (b.y - a.y) / length;
  const Point beforeA = Offset(a, -ux * 2.5 * kArrowLength, -uy * 2.5 * kArrowLength);
  const Point afterB = Offset(b, ux * 2.5 * kArrowLength, uy * 2.5 * kArrowLength);
  canvas.Line(beforeA, afterB, ThinPen());
  Arrowhead(canvas, a, beforeA);
  Arrowhead(canvas, b, afterB);
}

void ExtensionLine(Canvas& canvas, Point object, Point dimension) {
  const double length = Distance(object, dimension);
  // Coinciding points give no direction, so nothing is drawn.
  if (length < 1e-9) return;
  const double ux = (dimension.x - object.x) / length;
  const double uy = (dimension.y - object.y) / length;
  // Leaves a 0.7 mm gap at the object and ends 1.5 mm past the dimension line.
  canvas.Line(Offset(object, ux * 0.7, uy * 0.7), Offset(dimension, ux * 1.5, uy * 1.5), ThinPen());
}

// ---- Scales

double OneTwoFive(int index) {
  constexpr double kSteps[] = {1, 2, 5};
  // Division rounded down for negative indices: -1 gives decade -1 and step 2, so 0.5; -4 gives
  // decade -2 and step 2, so 0.05.
  const int decade = index >= 0 ? index / 3 : -((-index + 2) / 3);
  // Whole powers of ten written as they read, so 0.1 * 2 is 0.2 and not 0.2000000001.
  const double power = decade >= 0 ? std::pow(10.0, decade) : 1 / std::pow(10.0, -decade);
  return kSteps[index - 3 * decade] * power;
}

int OneTwoFiveIndexFrom(double value) {
  // Starts a decade below floor(log10) so a rounded logarithm cannot skip the answer, then climbs:
  // for 3 it starts at 0.1 and stops at 5. The 1e-12 tolerance lets a series member match itself.
  int index = 3 * static_cast<int>(std::floor(std::log10(value))) - 3;
  while (OneTwoFive(index) < value * (1 - 1e-12)) ++index;
  return index;
}

std::string DrawingScale::Text() const {
  // Scales below 1 are written as a rounded reciprocal: 0.5 gives "1:2".
  if (ratio >= 1) return NumberText(ratio, 0) + ":1";
  return "1:" + NumberText(1 / ratio, 0);
}

void DrawScaleBar(Canvas& canvas, double mmPerUnit, const std::string& unit, const DrawingScale& scale, Point zero) {
  const double paperPerUnit = mmPerUnit * scale.ratio;
  // For 1 mm per unit at 2:1, each unit is 2 mm on paper; 20 units (40 mm) is the largest value
  // within 60 mm, so the bar has five parts of 8 mm.
  const double length = LargestInSeries(0.01, 1000, [&](double candidate) { return candidate * paperPerUnit <= 60; });
  const double part = length * paperPerUnit / 5;
  for (int i = 0; i < 5; ++i) {
    // Parts alternate ink and white, each 1.5 mm tall above zero.y.
    canvas.Rectangle(Point{zero.x + i * part, zero.y - 1.5}, part, 1.5, FilledPen(i % 2 == 0 ? kInk : "#ffffff"));
  }
  canvas.Text(Point{zero.x, zero.y - 2.5}, "0", TextAnchor::Middle, SmallFont());
  // Lengths under one unit keep two decimals, such as 0.05.
  canvas.Text(Point{zero.x + 5 * part, zero.y - 2.5}, NumberText(length, length < 1 ? 2 : 0) + " " + unit,
              TextAnchor::Middle, SmallFont());
  canvas.Text(Point{zero.x, zero.y + 4}, "Scale " + scale.Text() + " (printed at 100 %, A4)", TextAnchor::Start,
              SmallFont());
}
