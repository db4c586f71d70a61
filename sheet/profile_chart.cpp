#include "sheet/profile_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "sheet/drafting.h"

namespace {

// A data- value with every digit the reader needs, whatever the locale.
std::string DataNumber(long double value) { return GeneralText(value, 12); }

// The smallest grid step of the 1-2-5 series, in micrometres, at least
// `minimum` mm apart on paper at `magnification`.
double GridStep(double magnification, double minimum) {
  return SmallestInSeries(0.001, 1e7, [&](double step) { return step / 1000 * magnification >= minimum; });
}

std::string MicronText(double microns) { return ShortText(static_cast<long double>(microns)); }

// Paper mm per mm of deviation: the largest of the 1-2-5 series from 0.01 to
// 100000 at which `spreadMm` of deviation takes at most `room` mm of paper.
// Beyond 100000 a flat trace would only show rounding.
double ChartMagnification(long double spreadMm, double room) {
  return LargestInSeries(0.01, 100000,
                         [&](double candidate) { return static_cast<double>(spreadMm) * candidate <= room; });
}

constexpr long double kMicronsPerMm = 1000;

// The least-squares line's deviation at the end of the evaluation range.
long double LineEnd(const ProfileRating& rating) {
  const ProfileFigures& f = rating.figures;
  return f.lineAtStart + f.lineGradient * (rating.active.evaluationEndRoll - rating.active.startRoll);
}

// How far the chart's deviation axis must reach, in real mm, and the band
// that stands round the curve over the evaluation range.
struct DeviationSpan {
  long double least = 0, most = 0;
  long double bandCentre = 0, bandHalf = 0;
};

DeviationSpan SpanOf(const ProfileRating& rating, const ProfileRating* fitted, const std::optional<ChartBand>& band,
                     long double toMm) {
  const ActiveProfile& a = rating.active;
  std::vector<long double> values;
  for (const RollDeviation& p : rating.curve) values.push_back(p.deviation * toMm);
  if (fitted != nullptr) {
    for (const RollDeviation& p : fitted->curve) values.push_back(p.deviation * toMm);
  }
  const ProfileFigures& f = rating.figures;
  values.push_back(f.lineAtStart * toMm);
  values.push_back(LineEnd(rating) * toMm);
  long double lowest = HUGE_VALL, highest = -HUGE_VALL;
  for (const RollDeviation& p : rating.curve) {
    if (p.roll > a.evaluationEndRoll) continue;
    lowest = std::min(lowest, p.deviation * toMm);
    highest = std::max(highest, p.deviation * toMm);
  }
  DeviationSpan span;
  span.bandCentre = (lowest + highest) / 2;
  span.bandHalf = band ? band->microns / kMicronsPerMm / 2 : 0;
  if (band) {
    values.push_back(span.bandCentre - span.bandHalf);
    values.push_back(span.bandCentre + span.bandHalf);
  }
  span.least = *std::min_element(values.begin(), values.end());
  span.most = *std::max_element(values.begin(), values.end());
  return span;
}

// `fittedName` names the second curve's tool; empty: there is none.
std::string ChartCaption(double magnification, double grid, const std::optional<ChartBand>& band,
                         const std::string& fittedName) {
  std::string caption = "Deviation \u00D7" + ShortText(magnification) + ", grid " + MicronText(grid) +
                        " \u00B5m, + to the right: removed. Dashed: the least-squares line. ";
  caption += band ? "Green: the F\u03B1 tolerance of class " + std::to_string(band->accuracyClass) + ", " +
                        NumberText(static_cast<double>(band->microns), 1) + " \u00B5m."
                  : "No tolerance band: no class to draw.";
  if (!fittedName.empty()) caption += " Blue: the classic tool; orange: " + fittedName + ".";
  caption += " end: of the rated range.";
  return caption;
}

// Where a roll length and a deviation fall on paper: roll length upwards
// from the SAP at the foot, deviation to the right from the middle of what
// is drawn.
struct ChartAxes {
  Frame frame;
  double plotBottom = 0;
  double rollScale = 0;  // paper mm per sheet unit of roll length
  long double startRoll = 0, toUnit = 0;
  long double centre = 0;  // real mm of deviation at the middle
  double middle = 0;
  double magnification = 0;  // paper mm per real mm of deviation

  double Y(long double roll) const { return plotBottom - static_cast<double>((roll - startRoll) * toUnit) * rollScale; }
  double X(long double deviationMm) const { return middle + static_cast<double>(deviationMm - centre) * magnification; }
};

// The grid: lines at whole steps of the true deviation.
void DrawGrid(Canvas& canvas, const ChartAxes& axes, double gridMicrons) {
  const Frame& frame = axes.frame;
  const Pen gridPen = GridPen();
  const double gridMm = gridMicrons / 1000;
  const double firstLine =
      std::ceil(static_cast<double>(axes.centre) / gridMm - frame.width / 2 / (gridMm * axes.magnification));
  for (double k = firstLine;; k += 1) {
    const double x = axes.X(k * gridMm);
    if (x >= frame.Right() - 0.05) break;
    if (x > frame.left + 0.05) canvas.Line(Point{x, frame.top}, Point{x, frame.Bottom()}, gridPen);
  }
}

// The classic tool's curve and, with `fitted`, that tool's, tagged so a
// reader can take the numbers back.
void DrawCurves(Canvas& canvas, const ChartAxes& axes, const PageData& d, const ProfileRating& rating,
                const ProfileRating* fitted, long double toMm) {
  const auto traceOf = [&](const ProfileRating& of) {
    std::vector<Point> trace;
    for (const RollDeviation& p : of.curve) trace.push_back(Point{axes.X(p.deviation * toMm), axes.Y(p.roll)});
    return trace;
  };
  const long double deviationScale = axes.magnification * d.mmPerUnit;  // paper mm per sheet unit
  const Tags tags{"profile-deviation",
                  {{"unit", d.unit},
                   {"roll-origin", DataNumber(axes.plotBottom)},
                   {"roll-at-origin", DataNumber(axes.startRoll * axes.toUnit)},
                   {"roll-scale", DataNumber(axes.rollScale)},
                   {"deviation-origin", DataNumber(axes.middle)},
                   {"deviation-at-origin", DataNumber(axes.centre / d.mmPerUnit)},
                   {"deviation-scale", DataNumber(deviationScale)}}};
  canvas.Polyline(traceOf(rating), LargeCutFlankPen(), tags);
  if (fitted != nullptr) {
    Tags fittedTags = tags;
    fittedTags.id = "fitted-deviation";
    canvas.Polyline(traceOf(*fitted), FittedCurvePen(), fittedTags);
  }
}

struct ChartMark {
  long double roll;
  const char* name;
  Pen pen;
};

// The rolls the chart marks with a line across it.
std::vector<ChartMark> MarksOf(const ActiveProfile& a) {
  const Pen markPen = ChartMarkPen();
  return {{a.tipRoll, "tip", markPen},
          {a.evaluationEndRoll, "end", RatedEndPen()},
          {a.pitchRoll, "pitch", CentrePen()},
          {a.startRoll, "SAP", markPen}};
}

// The marks' lines across the frame and the tolerance band's edges over the rated range.
void DrawMarksAndBand(Canvas& canvas, const ChartAxes& axes, const std::vector<ChartMark>& marks,
                      const ActiveProfile& a, const std::optional<ChartBand>& band, const DeviationSpan& span) {
  const Frame& frame = axes.frame;
  for (const ChartMark& mark : marks) {
    const double y = axes.Y(mark.roll);
    canvas.Line(Point{frame.left, y}, Point{frame.Right(), y}, mark.pen);
  }
  if (!band) return;
  const Pen bandPen = BandPen();
  for (const long double edge : {span.bandCentre - span.bandHalf, span.bandCentre + span.bandHalf}) {
    canvas.Line(Point{axes.X(edge), axes.Y(a.startRoll)}, Point{axes.X(edge), axes.Y(a.evaluationEndRoll)}, bandPen);
  }
}

// Each mark's name left of the frame.
std::vector<LabelRequest> MarkNames(const ChartAxes& axes, const std::vector<ChartMark>& marks) {
  const Frame& frame = axes.frame;
  std::vector<LabelRequest> requests;
  for (const ChartMark& mark : marks) {
    const Label name{{mark.name}, SmallFont()};
    const double y = axes.Y(mark.roll);
    requests.push_back(
        LabelRequest{name,
                     {Point{frame.left - 1 - name.Width(), y - name.Height() / 2},
                      Point{frame.left - 1 - name.Width(), y - name.Height()}, Point{frame.left - 1 - name.Width(), y}},
                     Point{frame.left, y}});
  }
  return requests;
}

}  // namespace

ViewLayout LayOutProfileChart(const PageData& d, const Box& block, const ProfileRating& rating,
                              const std::optional<ChartBand>& band, const ProfileRating* fitted,
                              const std::string& fittedName) {
  const ActiveProfile& a = rating.active;
  const long double toUnit = d.gear.form.outputPerModule;  // sheet unit per module unit
  const long double toMm = toUnit * d.mmPerUnit;           // real mm per module unit
  const DeviationSpan span = SpanOf(rating, fitted, band, toMm);

  // The frame: names of the marks on its left, the scales below it.
  const double nameRoom = 9;
  const double titleHeight = LineHeight(BoldFont());
  const Font captionFont = SmallFont();
  const Frame probe{block.left + nameRoom, 0, block.Width() - nameRoom - 0.5, 0};
  const double padX = 2, padY = 2.5;
  const double magnification = ChartMagnification(span.most - span.least, probe.width - 2 * padX);
  const double grid = GridStep(magnification, 3);
  const std::vector<std::string> captionLines =
      WrapText(ChartCaption(magnification, grid, band, fitted != nullptr ? fittedName : std::string()), captionFont,
               block.Width() - 1);
  const double captionHeight = LineHeight(captionFont) * static_cast<double>(captionLines.size()) + 1;
  const Frame frame{probe.left, block.top + titleHeight, probe.width, block.Height() - titleHeight - captionHeight};

  ChartAxes axes;
  axes.frame = frame;
  axes.plotBottom = frame.Bottom() - padY;
  const double plotTop = frame.top + padY;
  axes.rollScale = static_cast<double>((axes.plotBottom - plotTop) / ((a.tipRoll - a.startRoll) * toUnit));
  axes.startRoll = a.startRoll;
  axes.toUnit = toUnit;
  axes.centre = (span.least + span.most) / 2;
  axes.middle = frame.left + frame.width / 2;
  axes.magnification = magnification;

  ViewLayout layout;
  ShapeList& shapes = layout.shapes;
  shapes.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  // Nothing drawn leaves the frame, whatever the deviation.
  shapes.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  DrawGrid(shapes, axes, grid);
  const std::vector<ChartMark> marks = MarksOf(a);
  DrawMarksAndBand(shapes, axes, marks, a, band, span);
  const ProfileFigures& f = rating.figures;
  shapes.Line(Point{axes.X(f.lineAtStart * toMm), axes.Y(a.startRoll)},
              Point{axes.X(LineEnd(rating) * toMm), axes.Y(a.evaluationEndRoll)}, LeastSquaresPen());
  DrawCurves(shapes, axes, d, rating, fitted, toMm);
  shapes.EndClip();

  Label{{"Profile chart"}, BoldFont()}.Draw(shapes, Point{block.left, block.top});
  Label{captionLines, captionFont}.Draw(shapes, Point{block.left, frame.Bottom() + 0.8});
  layout.PlaceLabels(MarkNames(axes, marks), Box{block.left, frame.top, frame.left - 0.2, frame.Bottom()});
  return layout;
}
