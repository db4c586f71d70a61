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

}  // namespace

void DrawProfileChart(RecordingCanvas& canvas, const PageData& d, const Box& block, const ProfileRating& rating,
                      const std::optional<ChartBand>& band, const ProfileRating* fitted,
                      const std::string& fittedName) {
  const ActiveProfile& a = rating.active;
  const long double toUnit = d.gear.form.UnitScale;  // sheet unit per module unit
  const long double toMm = toUnit * d.mmPerUnit;     // real mm per module unit
  const long double micronsPerMm = 1000;

  // Everything the deviation axis must hold, in real mm.
  std::vector<long double> values;
  for (const RollDeviation& p : rating.curve) values.push_back(p.deviation * toMm);
  if (fitted != nullptr) {
    for (const RollDeviation& p : fitted->curve) values.push_back(p.deviation * toMm);
  }
  const ProfileFigures& f = rating.figures;
  const long double lineEnd = f.lineAtStart + f.lineGradient * (a.evaluationEndRoll - a.startRoll);
  values.push_back(f.lineAtStart * toMm);
  values.push_back(lineEnd * toMm);
  // The band stands round the curve over the evaluation range.
  long double lowest = HUGE_VALL, highest = -HUGE_VALL;
  for (const RollDeviation& p : rating.curve) {
    if (p.roll > a.evaluationEndRoll) continue;
    lowest = std::min(lowest, p.deviation * toMm);
    highest = std::max(highest, p.deviation * toMm);
  }
  const long double bandCentre = (lowest + highest) / 2;
  const long double bandHalf = band ? band->microns / micronsPerMm / 2 : 0;
  if (band) {
    values.push_back(bandCentre - bandHalf);
    values.push_back(bandCentre + bandHalf);
  }
  const long double least = *std::min_element(values.begin(), values.end());
  const long double most = *std::max_element(values.begin(), values.end());

  // The frame: names of the marks on its left, the scales below it.
  const double nameRoom = 9;
  const double titleHeight = LineHeight(BoldFont());
  const Font captionFont = SmallFont();
  const Frame probe{block.left + nameRoom, 0, block.Width() - nameRoom - 0.5, 0};
  const double padX = 2, padY = 2.5;
  const double magnification = ChartMagnification(most - least, probe.width - 2 * padX);
  const double grid = GridStep(magnification, 3);
  std::string caption = "Deviation \u00D7" + ShortText(magnification) + ", grid " + MicronText(grid) +
                        " \u00B5m, + to the right: removed. Dashed: the least-squares line. ";
  caption += band ? "Green: the F\u03B1 tolerance of class " + std::to_string(band->accuracyClass) + ", " +
                        NumberText(static_cast<double>(band->microns), 1) + " \u00B5m."
                  : "No tolerance band: no class to draw.";
  if (fitted != nullptr) caption += " Blue: the classic tool; orange: " + fittedName + ".";
  caption += " end: of the rated range.";
  const std::vector<std::string> captionLines = WrapText(caption, captionFont, block.Width() - 1);
  const double captionHeight = LineHeight(captionFont) * static_cast<double>(captionLines.size()) + 1;
  const Frame frame{probe.left, block.top + titleHeight, probe.width, block.Height() - titleHeight - captionHeight};

  // Roll length upwards from the SAP at the foot, deviation to the right
  // from the middle of what is drawn.
  const double plotBottom = frame.Bottom() - padY, plotTop = frame.top + padY;
  const long double rollSpan = a.tipRoll - a.startRoll;
  const double rollScale = static_cast<double>((plotBottom - plotTop) / (rollSpan * toUnit));  // paper mm per unit
  const long double centre = (least + most) / 2;                                               // real mm
  const double middle = frame.left + frame.width / 2;
  auto yOf = [&](long double roll) {
    return plotBottom - static_cast<double>((roll - a.startRoll) * toUnit) * rollScale;
  };
  auto xOf = [&](long double deviationMm) {
    return middle + static_cast<double>(deviationMm - centre) * magnification;
  };

  canvas.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  // Nothing drawn leaves the frame, whatever the deviation.
  canvas.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  // The grid: lines at whole steps of the true deviation.
  const Pen gridPen = GridPen();
  const double gridMm = grid / 1000;
  const double firstLine = std::ceil(static_cast<double>(centre) / gridMm - frame.width / 2 / (gridMm * magnification));
  for (double k = firstLine;; k += 1) {
    const double x = xOf(k * gridMm);
    if (x >= frame.Right() - 0.05) break;
    if (x > frame.left + 0.05) canvas.Line(Point{x, frame.top}, Point{x, frame.Bottom()}, gridPen);
  }

  struct Mark {
    long double roll;
    const char* name;
    Pen pen;
  };
  const Pen markPen = ChartMarkPen();
  const Mark marks[] = {{a.tipRoll, "tip", markPen},
                        {a.evaluationEndRoll, "end", RatedEndPen()},
                        {a.pitchRoll, "pitch", CentrePen()},
                        {a.startRoll, "SAP", markPen}};
  for (const Mark& mark : marks) {
    const double y = yOf(mark.roll);
    canvas.Line(Point{frame.left, y}, Point{frame.Right(), y}, mark.pen);
  }
  if (band) {
    const Pen bandPen = BandPen();
    for (const long double edge : {bandCentre - bandHalf, bandCentre + bandHalf}) {
      canvas.Line(Point{xOf(edge), yOf(a.startRoll)}, Point{xOf(edge), yOf(a.evaluationEndRoll)}, bandPen);
    }
  }
  canvas.Line(Point{xOf(f.lineAtStart * toMm), yOf(a.startRoll)}, Point{xOf(lineEnd * toMm), yOf(a.evaluationEndRoll)},
              LeastSquaresPen());

  std::vector<Point> trace;
  for (const RollDeviation& p : rating.curve) trace.push_back(Point{xOf(p.deviation * toMm), yOf(p.roll)});
  const long double deviationScale = magnification * d.mmPerUnit;  // paper mm per sheet unit
  const Tags tags{"profile-deviation",
                  {{"unit", d.unit},
                   {"roll-origin", DataNumber(plotBottom)},
                   {"roll-at-origin", DataNumber(a.startRoll * toUnit)},
                   {"roll-scale", DataNumber(rollScale)},
                   {"deviation-origin", DataNumber(middle)},
                   {"deviation-at-origin", DataNumber(centre / d.mmPerUnit)},
                   {"deviation-scale", DataNumber(deviationScale)}}};
  canvas.Polyline(trace, LargeCutFlankPen(), tags);
  if (fitted != nullptr) {
    std::vector<Point> fittedTrace;
    for (const RollDeviation& p : fitted->curve) fittedTrace.push_back(Point{xOf(p.deviation * toMm), yOf(p.roll)});
    Tags fittedTags = tags;
    fittedTags.id = "fitted-deviation";
    canvas.Polyline(fittedTrace, FittedCurvePen(), fittedTags);
  }
  canvas.EndClip();

  Label{{"Profile chart"}, BoldFont()}.Draw(canvas, Point{block.left, block.top});
  Label{captionLines, captionFont}.Draw(canvas, Point{block.left, frame.Bottom() + 0.8});
  const Box nameRegion{block.left, frame.top, frame.left - 0.2, frame.Bottom()};
  for (const Mark& mark : marks) {
    const Label name{{mark.name}, SmallFont()};
    const double y = yOf(mark.roll);
    const Point feature{frame.left, y};
    PlaceLabel(canvas, name,
               {Point{frame.left - 1 - name.Width(), y - name.Height() / 2},
                Point{frame.left - 1 - name.Width(), y - name.Height()}, Point{frame.left - 1 - name.Width(), y}},
               feature, nameRegion);
  }
}
