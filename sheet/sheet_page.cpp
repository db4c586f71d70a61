#include "sheet/sheet_page.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/checked_math.h"
#include "calc/contact_ratio.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"

namespace {

// ---- Texts

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// For running text: "20.000" becomes "20", "1.250" becomes "1.25".
std::string ShortText(long double value) {
  std::string text = Trimmed(WriteNumber(value, 0, 3));
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A signed deviation: one decimal more than the window gives a length
// (a tenth of a micrometre, or of a ten-thousandth of an inch), "+" shown.
std::string SignedLength(long double length, bool metric) {
  std::string text = Trimmed(WriteNumber(length, 0, FormatOf(ResultField::Length, metric).decimals + 1));
  if (text[0] != '-') text = "+" + text;
  return text;
}

std::string NumberText(double value, int decimals) { return Trimmed(WriteNumber(value, 0, decimals)); }

// ---- Drawing conventions (mm on paper)

constexpr double kMargin = 12;
constexpr double kArrowLength = 2.2;
constexpr double kArrowHalfWidth = 0.7;

const std::string kInk = "#1a1a1a";
const std::string kDimensionInk = "#174f8f";
const std::string kCentreInk = "#7a7a7a";
const std::string kInvoluteInk = "#c0392b";
const std::string kCutInk = "#1f3a93";
const std::string kBlankFill = "#e6ecf4";
const std::string kToolFill = "#f5d9a8";

Pen FilledPen(const std::string& fill) { return Pen{kInk, 0.3, {}, fill}; }
Pen ThinPen() { return Pen{kDimensionInk, 0.18, {}, "none"}; }
Pen CentrePen() { return Pen{kCentreInk, 0.18, {3, 0.8, 0.8, 0.8}, "none"}; }
Pen HiddenPen() { return Pen{kInk, 0.18, {1.2, 0.8}, "none"}; }
Pen NoStroke(const std::string& fill) { return Pen{"none", 0, {}, fill}; }
Pen FramePen() { return Pen{"#555555", 0.25, {}, "none"}; }

Font TitleFont() { return Font{5, true, kInk}; }
Font BodyFont() { return Font{3, false, kInk}; }
Font BoldFont() { return Font{3, true, kInk}; }
Font LabelFont() { return Font{2.6, false, kDimensionInk}; }
Font SmallFont() { return Font{2.4, false, "#333333"}; }

Point Offset(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }
double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

void Arrowhead(Canvas& canvas, Point tip, Point from) {
  const double length = Distance(from, tip);
  const double ux = (tip.x - from.x) / length;
  const double uy = (tip.y - from.y) / length;
  const Point base = Offset(tip, -ux * kArrowLength, -uy * kArrowLength);
  canvas.Polygon({tip, Offset(base, -uy * kArrowHalfWidth, ux * kArrowHalfWidth),
                  Offset(base, uy * kArrowHalfWidth, -ux * kArrowHalfWidth)},
                 NoStroke(kDimensionInk));
}

// A dimension line from a to b with arrowheads touching a and b; where it is
// too short for them inside, they stand outside and point in.
void DimensionLine(Canvas& canvas, Point a, Point b) {
  const double length = Distance(a, b);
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

// A thin line from near the object to a little past the dimension line.
void ExtensionLine(Canvas& canvas, Point object, Point dimension) {
  const double length = Distance(object, dimension);
  if (length < 1e-9) return;
  const double ux = (dimension.x - object.x) / length;
  const double uy = (dimension.y - object.y) / length;
  canvas.Line(Offset(object, ux * 0.7, uy * 0.7), Offset(dimension, ux * 1.5, uy * 1.5), ThinPen());
}

struct Frame {
  double left, top, width, height;
  bool Holds(Point p) const { return p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height; }
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// ---- The gear frame on the page

// Gear frame (module units): X along the space's centre line from the
// gear's centre, Y across it. On the page the centre line points up and +Y
// to the right; `unit` is paper mm per module unit.
struct GearView {
  Point centre;  // the gear's centre on the page
  double unit;
  Point At(long double X, long double Y) const {
    return Point{centre.x + static_cast<double>(Y) * unit, centre.y - static_cast<double>(X) * unit};
  }
  Point At(Vec2 v) const { return At(v.x, v.y); }
  // A point of the tool frame (x across, y up from the tip) for the space
  // turned by `turn` radians, the tool's tip on the root circle.
  Point InSpace(long double root, long double turn, long double x, long double y) const {
    const long double X = root + y;
    return At(X * cosl(turn) - x * sinl(turn), X * sinl(turn) + x * cosl(turn));
  }
};

// A point of the cut flank: the involute's point at `radius` moved along its
// normal by the deviation, drawn `factor` times its size.
Point CutFlankPoint(const GearView& view, const InvoluteFlank& flank, long double radius, long double deviation,
                    long double factor) {
  const Vec2 p = InvolutePoint(flank, radius);
  const Vec2 n = InvoluteNormal(flank, radius);
  const long double shift = deviation * factor;
  return view.At(p.x - shift * n.x, p.y - shift * n.y);
}

// The checked flank as two polylines: the involute and the flank the tool
// cuts, its deviation drawn `factor` times its size.
struct FlankCurves {
  std::vector<Point> involute;
  std::vector<Point> cut;
};
FlankCurves FlankPolylines(const GearView& view, const InvoluteFlank& flank, const ProfileCheck& check,
                           long double factor) {
  FlankCurves curves;
  for (const ProfileSample& sample : check.samples) {
    curves.involute.push_back(view.At(InvolutePoint(flank, sample.radius)));
    curves.cut.push_back(CutFlankPoint(view, flank, sample.radius, sample.deviation, factor));
  }
  return curves;
}

// The tool's outline in the tool frame, from the top of its left side face
// down and round to the top of its right one, the flanks as button arcs.
std::vector<Vec2> ToolOutline(const FormToolGeometry& tool, long double top) {
  std::vector<Vec2> left;
  constexpr int kSteps = 60;
  const long double flankTop = std::min(tool.formDepth, top);
  for (int i = kSteps; i >= 0; --i) {
    const long double height = flankTop * i / kSteps;
    left.push_back({-ProfileHalfWidth(tool, height), height});
  }
  std::vector<Vec2> outline{{-tool.halfThickness, top}};
  outline.insert(outline.end(), left.begin(), left.end());
  for (auto it = left.rbegin(); it != left.rend(); ++it) outline.push_back({-it->x, it->y});
  outline.push_back({tool.halfThickness, top});
  return outline;
}

// ---- Page parts

struct PageData {
  const SheetCalculation& sheet;
  const SheetGear& gear;
  std::size_t index;
  bool metric;
  double mmPerUnit;  // paper mm per output length unit at 1:1
  std::string unit;  // "mm" or "inch"
};

void DrawHeading(Canvas& canvas, const PageData& d) {
  const SheetEntries& e = d.sheet.entries;
  canvas.Text(Point{kMargin, 19}, PageTitle(d.sheet, d.index), TextAnchor::Start, TitleFont());
  std::string entries = "Pitch mode: Pres. Angle " + e.angle + ", Teeth " + e.teeth;
  if (!e.pairTeeth.empty()) entries += " and " + e.pairTeeth + " (Gear Pair)";
  entries += std::string(", ") + (e.isModule ? "Module " : "DP ") + e.pitch + ", " + (e.metric ? "Metric" : "Inch") +
             ", Flycut " + (e.flycut ? "on" : "off") + ".";
  canvas.Text(Point{kMargin, 25.5}, entries, TextAnchor::Start, SmallFont());
  std::string page = "Page " + std::to_string(d.index + 1) + " of " + std::to_string(d.sheet.gears.size());
  if (d.sheet.gears.size() > 1) page += d.index == 0 ? ": first gear of the pair" : ": second gear of the pair";
  canvas.Text(Point{kPageWidth - kMargin, 25.5}, page, TextAnchor::End, SmallFont());
}

// The window's result fields for this gear, caption and text as it shows them.
void DrawResults(Canvas& canvas, const PageData& d) {
  const GearTexts& t = d.gear.texts;
  const bool fly = d.sheet.entries.flycut;
  std::vector<std::pair<std::string, std::string>> rows = {
      {"Pres. Angle", d.sheet.angleText},
      {d.sheet.entries.isModule ? "Module" : "DP", d.sheet.pitchText},
      {CaptionOf("Rack Pitch", d.metric), d.sheet.rackPitchText},
      {CaptionOf("Blank Diameter", d.metric), t.blankDiameter},
      {CaptionOf("PCD", d.metric), t.pcd},
      {CaptionOf("Cut Depth", d.metric), t.cutDepth},
      {CaptionOf("Button Diameter", d.metric), t.buttonDiameter},
      {CaptionOf(fly ? "Axial Infeed" : "Button Centres", d.metric), t.buttonCentres},
      {CaptionOf("Cutter Thickness", d.metric), t.cutterThickness},
      {CaptionOf(fly ? "Radial Infeed" : "Form Tool Depth", d.metric), t.toolDepth},
  };
  if (d.sheet.gears.size() > 1) rows.push_back({CaptionOf("Centers", d.metric), d.sheet.centresText});
  const double top = 33;
  const double rowHeight = 4.6;
  const std::size_t perColumn = (rows.size() + 1) / 2;
  const double columnWidth = (kPageWidth - 2 * kMargin - 10) / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double left = kMargin + static_cast<double>(i / perColumn) * (columnWidth + 10);
    const double y = top + static_cast<double>(i % perColumn) * rowHeight;
    canvas.Text(Point{left, y}, rows[i].first, TextAnchor::Start, BodyFont());
    canvas.Text(Point{left + columnWidth, y}, Trimmed(rows[i].second), TextAnchor::End, BoldFont());
    canvas.Line(Point{left, y + 1.2}, Point{left + columnWidth, y + 1.2}, Pen{"#d0d0d0", 0.12, {}, "none"});
  }
}

// A bar `length` output units long, in five parts, its zero at `zero`.
void DrawScaleBar(Canvas& canvas, const PageData& d, const DrawingScale& scale, Point zero) {
  const double paperPerUnit = d.mmPerUnit * scale.ratio;
  static const double kLengths[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  double length = kLengths[0];
  for (double candidate : kLengths) {
    if (candidate * paperPerUnit <= 60) length = candidate;
  }
  const double part = length * paperPerUnit / 5;
  for (int i = 0; i < 5; ++i) {
    canvas.Rectangle(Point{zero.x + i * part, zero.y - 1.5}, part, 1.5, FilledPen(i % 2 == 0 ? kInk : "#ffffff"));
  }
  canvas.Text(Point{zero.x, zero.y - 2.5}, "0", TextAnchor::Middle, SmallFont());
  canvas.Text(Point{zero.x + 5 * part, zero.y - 2.5}, NumberText(length, length < 1 ? 2 : 0) + " " + d.unit,
              TextAnchor::Middle, SmallFont());
  canvas.Text(Point{zero.x, zero.y + 4}, "Scale " + scale.Text() + " (printed at 100 %, A4)", TextAnchor::Start,
              SmallFont());
}

// The blank round three tooth spaces with the tool standing in the middle
// one, the buttons, the flank curves and the tool's dimensions.
void DrawMainView(Canvas& canvas, const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                      const ProfileCheck& check) {
  const InvoluteFlank& flank = check.flank;
  const long double pitchAngle = CheckedMul(d.gear.form.HalfTooth, 4.0L);
  const long double sectorHalf = std::min(1.5L * pitchAngle, kPiOver2);
  const long double inner = std::max(flank.rootRadius - 1.0L, flank.rootRadius * 0.6L);
  const long double bodyTop = std::max(tool.formDepth, 2.25L) + 1.2L;
  const bool wholeButtons = tool.buttonRadius <= 7;

  // Extent in module units, tool frame (x across, y up from the tip).
  double left = -static_cast<double>(tool.halfThickness), right = -left, bottom = 0, top = static_cast<double>(bodyTop);
  for (int i = 0; i <= 40; ++i) {
    const long double angle = -sectorHalf + 2 * sectorHalf * i / 40;
    for (long double radius : {inner, flank.tipRadius}) {
      const double x = static_cast<double>(radius * sinl(angle));
      const double y = static_cast<double>(radius * cosl(angle) - flank.rootRadius);
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::min(bottom, y);
    }
  }
  if (wholeButtons) {
    const double reach = static_cast<double>(tool.buttonCentreX + tool.buttonRadius);
    left = std::min(left, -reach);
    right = std::max(right, reach);
    bottom = std::min(bottom, static_cast<double>(tool.buttonCentreY - tool.buttonRadius));
    top = std::max(top, static_cast<double>(tool.buttonCentreY + tool.buttonRadius));
  }
  const double moduleAtFullSize = static_cast<double>(d.gear.form.UnitScale) * d.mmPerUnit;
  const double span = std::max(std::fabs(left), std::fabs(right));
  const double sideRoom = 34, topRoom = 14, bottomRoom = 16;
  const std::optional<DrawingScale> scale =
      ChooseScale(2 * span * moduleAtFullSize, (top - bottom) * moduleAtFullSize, frame.width - 2 * sideRoom,
                  frame.height - topRoom - bottomRoom, 4 * moduleAtFullSize);
  if (!scale) throw std::domain_error("the form tool is too large for an A4 sheet even at 1:5");
  if (4 * moduleAtFullSize * scale->ratio < 1) {
    throw std::domain_error("the form tool is too small to draw even at 10:1");
  }
  const double unit = moduleAtFullSize * scale->ratio;
  const double tipX = frame.left + frame.width / 2;
  const double tipY = frame.top + topRoom + top * unit;
  const GearView view{Point{tipX, tipY + static_cast<double>(flank.rootRadius) * unit}, unit};

  canvas.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);

  // Blank: the ring sector, its outside cut by three spaces.
  std::vector<Point> blank;
  auto outsideArc = [&](long double from, long double to) {
    const int steps = std::max(2, static_cast<int>(fabsl(to - from) / pitchAngle * 40));
    for (int i = 0; i <= steps; ++i) {
      const long double a = from + (to - from) * i / steps;
      blank.push_back(view.At(flank.tipRadius * cosl(a), flank.tipRadius * sinl(a)));
    }
  };
  const long double mouthHeight = SpaceHeightAtRadius(tool, BlankGeometry{flank.tipRadius, flank.pitchRadius,
                                                                          flank.rootRadius, pitchAngle},
                                                      flank.tipRadius);
  const long double mouthWidth = ProfileHalfWidth(tool, mouthHeight);
  const long double mouthAngle = atan2l(mouthWidth, flank.rootRadius + mouthHeight);
  blank.push_back(view.At(inner * cosl(-sectorHalf), inner * sinl(-sectorHalf)));
  long double from = -sectorHalf;
  for (int k = -1; k <= 1; ++k) {
    const long double turn = k * pitchAngle;
    if (turn - mouthAngle < -sectorHalf || turn + mouthAngle > sectorHalf) continue;
    outsideArc(from, turn - mouthAngle);
    constexpr int kSteps = 40;
    for (int i = kSteps; i >= 0; --i) {
      const long double h = mouthHeight * i / kSteps;
      blank.push_back(view.InSpace(flank.rootRadius, turn, -ProfileHalfWidth(tool, h), h));
    }
    for (int i = 0; i <= kSteps; ++i) {
      const long double h = mouthHeight * i / kSteps;
      blank.push_back(view.InSpace(flank.rootRadius, turn, ProfileHalfWidth(tool, h), h));
    }
    from = turn + mouthAngle;
  }
  outsideArc(from, sectorHalf);
  for (int i = 0; i <= 40; ++i) {
    const long double a = sectorHalf - 2 * sectorHalf * i / 40;
    blank.push_back(view.At(inner * cosl(a), inner * sinl(a)));
  }
  canvas.Polygon(blank, FilledPen(kBlankFill));
  auto circleArc = [&](long double radius, const Pen& pen) {
    std::vector<Point> arc;
    for (int i = 0; i <= 80; ++i) {
      const long double a = -sectorHalf + 2 * sectorHalf * i / 80;
      arc.push_back(view.At(radius * cosl(a), radius * sinl(a)));
    }
    canvas.Polyline(arc, pen, Tags{});
  };
  circleArc(flank.pitchRadius, CentrePen());
  circleArc(flank.rootRadius, HiddenPen());
  if (flank.baseRadius > inner) circleArc(flank.baseRadius, Pen{"#8e44ad", 0.15, {0.6, 0.6}, "none"});

  // The tool in the middle space, and its buttons.
  std::vector<Point> toolOutline;
  for (const Vec2& p : ToolOutline(tool, bodyTop)) toolOutline.push_back(view.InSpace(flank.rootRadius, 0, p.x, p.y));
  canvas.Polygon(toolOutline, Pen{kInk, 0.3, {}, kToolFill});
  const Point leftButton = view.InSpace(flank.rootRadius, 0, -tool.buttonCentreX, tool.buttonCentreY);
  const Point rightButton = view.InSpace(flank.rootRadius, 0, tool.buttonCentreX, tool.buttonCentreY);
  const double buttonRadius = static_cast<double>(tool.buttonRadius) * unit;
  for (const Point& centre : {leftButton, rightButton}) {
    // Phantom lines: the buttons belong to the tool's making, not to the cut.
    canvas.Circle(centre, buttonRadius, Pen{"#555555", 0.2, {4, 0.8, 0.8, 0.8, 0.8, 0.8}, "none"});
    canvas.Line(Offset(centre, -3, 0), Offset(centre, 3, 0), CentrePen());
    canvas.Line(Offset(centre, 0, -3), Offset(centre, 0, 3), CentrePen());
  }
  canvas.Line(view.InSpace(flank.rootRadius, 0, 0, -0.8L), view.InSpace(flank.rootRadius, 0, 0, bodyTop + 0.5L),
              CentrePen());

  // The checked flank, true to scale: the involute and what the tool cuts.
  const std::vector<std::pair<std::string, std::string>> data = {
      {"scale", NumberText(unit, 6)}, {"cx", NumberText(view.centre.x, 6)}, {"cy", NumberText(view.centre.y, 6)}};
  const FlankCurves curves = FlankPolylines(view, flank, check, 1);
  canvas.Polyline(curves.cut, Pen{kCutInk, 0.15, {}, "none"}, Tags{"cut-flank", data});
  canvas.Polyline(curves.involute, Pen{kInvoluteInk, 0.2, {}, "none"}, Tags{"involute-flank", data});
  canvas.EndClip();

  // Dimensions, each only where both its ends lie in the frame.
  const bool fly = d.sheet.entries.flycut;
  const GearTexts& t = d.gear.texts;
  auto label = [&](const std::string& caption, const std::string& text) { return caption + " " + Trimmed(text); };
  // Labels beside the tool stand beyond the blank's teeth.
  const double sectorReach = static_cast<double>(flank.tipRadius * sinl(sectorHalf)) * unit;
  const double clearLeft = view.centre.x - sectorReach - 2;
  const double clearRight = view.centre.x + sectorReach + 2;
  {
    // Cutter thickness over the body.
    const Point a = view.InSpace(flank.rootRadius, 0, -tool.halfThickness, bodyTop);
    const Point b = view.InSpace(flank.rootRadius, 0, tool.halfThickness, bodyTop);
    const double y = a.y - 5;
    if (frame.Holds(Point{a.x, y - 4}) && frame.Holds(Point{b.x, y})) {
      ExtensionLine(canvas, a, Point{a.x, y});
      ExtensionLine(canvas, b, Point{b.x, y});
      DimensionLine(canvas, Point{a.x, y}, Point{b.x, y});
      canvas.Text(Point{(a.x + b.x) / 2, y - 1.8}, label("Cutter Thickness", t.cutterThickness), TextAnchor::Middle,
                  LabelFont());
    }
  }
  {
    // Cut depth, left of the tool: from the blank's outside to the tip,
    // the label led out clear of the blank.
    const Point outside = view.InSpace(flank.rootRadius, 0, 0, flank.tipRadius - flank.rootRadius);
    const Point tip = view.InSpace(flank.rootRadius, 0, 0, 0);
    const double x = view.InSpace(flank.rootRadius, 0, -tool.halfThickness, 0).x - 6;
    const double middle = (outside.y + tip.y) / 2;
    const double labelX = std::min(x - 3, clearLeft);
    if (frame.Holds(Point{labelX - 28, outside.y}) && frame.Holds(Point{x, tip.y})) {
      ExtensionLine(canvas, Offset(outside, -static_cast<double>(mouthWidth) * unit, 0), Point{x, outside.y});
      ExtensionLine(canvas, Offset(tip, -static_cast<double>(tool.tipHalfWidth) * unit, 0), Point{x, tip.y});
      DimensionLine(canvas, Point{x, outside.y}, Point{x, tip.y});
      canvas.Line(Point{x, middle}, Point{labelX, middle}, ThinPen());
      canvas.Text(Point{labelX - 1, middle + 0.9}, label("Cut Depth", t.cutDepth), TextAnchor::End, LabelFont());
    }
  }
  {
    // Form tool depth (or the radial infeed: the button's top above the tip), right of the tool.
    const long double height = fly ? tool.buttonCentreY + tool.buttonRadius : tool.formDepth;
    const Point tip = view.InSpace(flank.rootRadius, 0, tool.tipHalfWidth, 0);
    const Point upper = view.InSpace(flank.rootRadius, 0, fly ? tool.buttonCentreX : tool.halfThickness, height);
    const double x = view.InSpace(flank.rootRadius, 0, tool.halfThickness, 0).x + 7;
    const double middle = (tip.y + upper.y) / 2;
    const double labelX = std::max(x + 3, clearRight);
    if (frame.Holds(Point{labelX + 26, upper.y}) && frame.Holds(Point{x, tip.y})) {
      ExtensionLine(canvas, tip, Point{x, tip.y});
      ExtensionLine(canvas, upper, Point{x, upper.y});
      DimensionLine(canvas, Point{x, tip.y}, Point{x, upper.y});
      canvas.Line(Point{x, middle}, Point{labelX, middle}, ThinPen());
      const std::string caption = fly ? "Radial Infeed" : "Form Tool Depth";
      canvas.Text(Point{labelX + 1, middle - 0.4}, caption, TextAnchor::Start, LabelFont());
      canvas.Text(Point{labelX + 1, middle + 2.8}, Trimmed(t.toolDepth), TextAnchor::Start, LabelFont());
    }
  }
  if (wholeButtons) {
    // Button centres (or the axial infeed: how far the button reaches in
    // past the side face), below the buttons; the diameter on a leader.
    const double y = std::max(leftButton.y, rightButton.y) + buttonRadius + 5;
    if (fly) {
      const Point face = view.InSpace(flank.rootRadius, 0, tool.halfThickness, tool.buttonCentreY);
      const Point reach = view.InSpace(flank.rootRadius, 0, tool.buttonCentreX - tool.buttonRadius, tool.buttonCentreY);
      if (frame.Holds(Point{face.x, y + 4}) && frame.Holds(Point{reach.x, y})) {
        ExtensionLine(canvas, Point{face.x, face.y}, Point{face.x, y});
        ExtensionLine(canvas, reach, Point{reach.x, y});
        DimensionLine(canvas, Point{reach.x, y}, Point{face.x, y});
        canvas.Text(Point{face.x + 4, y + 1}, label("Axial Infeed", t.buttonCentres), TextAnchor::Start, LabelFont());
      }
    } else if (frame.Holds(Point{leftButton.x, y + 4}) && frame.Holds(Point{rightButton.x, y})) {
      ExtensionLine(canvas, Offset(leftButton, 0, buttonRadius), Point{leftButton.x, y});
      ExtensionLine(canvas, Offset(rightButton, 0, buttonRadius), Point{rightButton.x, y});
      DimensionLine(canvas, Point{leftButton.x, y}, Point{rightButton.x, y});
      canvas.Text(Point{(leftButton.x + rightButton.x) / 2, y + 3.6}, label("Button Centres", t.buttonCentres),
                  TextAnchor::Middle, LabelFont());
    }
    const double angle = 2.3;  // the diameter's upper end lies clear of the tool
    const Point upper = Offset(leftButton, std::cos(angle) * buttonRadius, -std::sin(angle) * buttonRadius);
    const Point lower = Offset(leftButton, -std::cos(angle) * buttonRadius, std::sin(angle) * buttonRadius);
    const Point elbow = Offset(upper, -6, -4);
    if (frame.Holds(Offset(elbow, -40, -2)) && frame.Holds(lower)) {
      DimensionLine(canvas, upper, lower);
      canvas.Line(upper, elbow, ThinPen());
      canvas.Line(elbow, Offset(elbow, -3, 0), ThinPen());
      canvas.Text(Offset(elbow, -4, 1), label("Button Diameter", t.buttonDiameter), TextAnchor::End, LabelFont());
    }
  } else {
    canvas.Text(Point{frame.left + 4, frame.Bottom() - 19}, "The buttons, " + Trimmed(t.buttonDiameter) + " " + d.unit +
                    " across, reach beyond the frame;",
                TextAnchor::Start, LabelFont());
    canvas.Text(Point{frame.left + 4, frame.Bottom() - 15.5},
                (fly ? "axial infeed " : "centres ") + Trimmed(t.buttonCentres) + " " + d.unit + " apart.",
                TextAnchor::Start, LabelFont());
  }
  canvas.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  canvas.Text(Point{frame.left + 2, frame.top - 1.5}, "Form tool in a tooth space of the blank, all lengths in " +
                  d.unit + " as the window shows them",
              TextAnchor::Start, BoldFont());
  DrawScaleBar(canvas, d, *scale, Point{frame.left + 4, frame.Bottom() - 6});
  // Legend, bottom right.
  const double lx = frame.Right() - 62;
  double ly = frame.Bottom() - 3 - 3.6 * 5;
  auto entry = [&](const Pen& pen, const std::string& text) {
    canvas.Line(Point{lx, ly - 0.8}, Point{lx + 7, ly - 0.8}, pen);
    canvas.Text(Point{lx + 8.5, ly}, text, TextAnchor::Start, SmallFont());
    ly += 3.6;
  };
  entry(Pen{kInk, 0.3, {}, "none"}, "blank, Blank Diameter " + Trimmed(t.blankDiameter));
  entry(CentrePen(), "pitch circle, PCD " + Trimmed(t.pcd));
  entry(HiddenPen(), "root circle: the cut depth in");
  entry(Pen{kInvoluteInk, 0.3, {}, "none"}, "true involute flank");
  entry(Pen{kCutInk, 0.3, {}, "none"}, "flank the tool cuts");
}

// The flank again, large, with the deviation drawn `factor` times its size.
void DrawFlankDetail(Canvas& canvas, const PageData& d, const Frame& frame, const ProfileCheck& check) {
  const InvoluteFlank& flank = check.flank;
  long double largest = fabsl(check.largestDeviation);
  std::vector<Vec2> involute;
  for (const ProfileSample& s : check.samples) involute.push_back(InvolutePoint(flank, s.radius));
  // Extent of the involute, with room for the exaggerated curve beside it.
  long double minX = involute.front().x, maxX = minX, minY = involute.front().y, maxY = minY;
  for (const Vec2& p : involute) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double moduleAtFullSize = static_cast<double>(d.gear.form.UnitScale) * d.mmPerUnit;
  const double height = static_cast<double>(maxX - minX);
  const double width = static_cast<double>(maxY - minY);
  static const double kSeries[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000};
  double ratio = kSeries[0];
  for (double candidate : kSeries) {
    const double unit = moduleAtFullSize * candidate;
    if (height * unit <= frame.height - 20 && (width + 1.2 * height) * unit <= frame.width - 20) ratio = candidate;
  }
  const double unit = moduleAtFullSize * ratio;
  // The largest factor that keeps the drawn deviation within a third of the flank's height.
  double factor = 1;
  for (double candidate : kSeries) {
    if (candidate >= 1 && static_cast<double>(largest) * candidate <= height / 3) factor = candidate;
  }
  const Point anchor{frame.left + frame.width / 2 + 6 - static_cast<double>(minY + maxY) / 2 * unit,
                     frame.top + 12 + static_cast<double>(maxX) * unit};
  const GearView view{anchor, unit};

  canvas.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  const FlankCurves curves = FlankPolylines(view, flank, check, factor);
  // Short arcs of the circles the check runs between, and the pitch circle.
  struct Mark {
    long double radius;
    std::string name;
  };
  const std::vector<Mark> marks = {
      {flank.tipRadius, "tip"},
      {flank.pitchRadius, "pitch"},
      {flank.startRadius, flank.baseRadius >= flank.rootRadius ? "base" : "root"}};
  for (const Mark& mark : marks) {
    const long double centreAngle = HalfSpaceAngle(flank, std::max(mark.radius, flank.baseRadius));
    std::vector<Point> arc;
    const long double reach = 0.5L / mark.radius;
    for (int i = 0; i <= 20; ++i) {
      const long double a = centreAngle - reach + 2 * reach * i / 20;
      arc.push_back(view.At(mark.radius * cosl(a), mark.radius * sinl(a)));
    }
    canvas.Polyline(arc, CentrePen(), Tags{});
    canvas.Text(Offset(arc.front(), -1.5, 1), mark.name, TextAnchor::End, SmallFont());
  }
  canvas.Polyline(curves.involute, Pen{kInvoluteInk, 0.3, {}, "none"}, Tags{});
  canvas.Polyline(curves.cut, Pen{kCutInk, 0.3, {}, "none"}, Tags{});
  // The largest deviation, marked on the exaggerated curve.
  const Point worst = CutFlankPoint(view, flank, check.radiusOfLargest, check.largestDeviation, factor);
  canvas.Line(view.At(InvolutePoint(flank, check.radiusOfLargest)), worst, Pen{kInk, 0.25, {}, "none"});
  canvas.Circle(worst, 0.6, NoStroke(kInk));
  canvas.EndClip();
  canvas.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  canvas.Text(Point{frame.left + 2, frame.top - 1.5}, "One flank, scale " + DrawingScale{ratio}.Text(),
              TextAnchor::Start, BoldFont());
  canvas.Text(Point{frame.left + 2, frame.Bottom() - 6}, "deviation drawn " + NumberText(factor, 0) + " times its size;",
              TextAnchor::Start, SmallFont());
  canvas.Text(Point{frame.left + 2, frame.Bottom() - 2.5}, "the dot marks the largest", TextAnchor::Start,
              SmallFont());
}

void DrawCheckText(Canvas& canvas, const PageData& d, Point at, const ProfileCheck* check) {
  double y = at.y;
  auto line = [&](const std::string& text, const Font& font) {
    canvas.Text(Point{at.x, y}, text, TextAnchor::Start, font);
    y += font.size * 1.45;
  };
  const long double scale = d.gear.form.UnitScale;
  line("Profile check", BoldFont());
  if (check == nullptr) {
    line("No tool to check.", BodyFont());
  } else {
    line("The flank the tool cuts against the true", SmallFont());
    line("involute, along the involute's normal:", SmallFont());
    line("+ where the tool takes away more, - where", SmallFont());
    line("it leaves material standing.", SmallFont());
    y += 1;
    line("Largest " + SignedLength(check->largestDeviation * scale, d.metric) + " " + d.unit, BoldFont());
    line("at radius " + Trimmed(ResultText(ResultField::Length, check->radiusOfLargest * scale, d.metric)) + " " + d.unit,
         BodyFont());
    line("On the pitch circle " + SignedLength(check->pitchDeviation * scale, d.metric) + " " + d.unit, BoldFont());
    line("(" + NumberText(static_cast<double>(check->largestDeviation), 4) + " and " +
             NumberText(static_cast<double>(check->pitchDeviation), 4) + " module)",
         SmallFont());
    line("Checked from radius " + Trimmed(ResultText(ResultField::Length, check->flank.startRadius * scale, d.metric)) +
             (check->flank.baseRadius >= check->flank.rootRadius ? " (base circle)" : " (root circle)"),
         SmallFont());
    line("to " + Trimmed(ResultText(ResultField::Length, check->flank.tipRadius * scale, d.metric)) + " (tip circle).",
         SmallFont());
  }
  if (d.sheet.contactRatio) {
    y += 2;
    const long double ratio = *d.sheet.contactRatio;
    const std::size_t other = d.index == 0 ? 1 : 0;
    line("Contact ratio of the pair", BoldFont());
    line("with the " + ShortText(d.sheet.gears[other].form.Teeth) + "-tooth gear at " + Trimmed(d.sheet.angleText) +
             "\u00B0: " + Trimmed(WriteNumber(ratio, 0, 3)),
         BodyFont());
    switch (VerdictOf(ratio)) {
      case ContactVerdict::Smooth: line("1.2 or more: the pair runs smoothly.", SmallFont()); break;
      case ContactVerdict::Rough: line("Below 1.2: the pair will not run smoothly.", SmallFont()); break;
      case ContactVerdict::LosesContact: line("Below 1: the teeth lose contact.", SmallFont()); break;
    }
  }
}

}  // namespace

std::string DrawingScale::Text() const {
  if (ratio >= 1) return NumberText(ratio, 0) + ":1";
  return "1:" + NumberText(1 / ratio, 0);
}

std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight, double cutterThicknessAtFullSize) {
  auto fits = [&](double ratio) {
    return widthAtFullSize * ratio <= frameWidth && heightAtFullSize * ratio <= frameHeight;
  };
  if (cutterThicknessAtFullSize < 10) {
    for (double ratio : {10.0, 5.0, 2.0}) {
      if (fits(ratio)) return DrawingScale{ratio};
    }
  }
  for (double ratio : {1.0, 0.5, 0.2}) {
    if (fits(ratio)) return DrawingScale{ratio};
  }
  return std::nullopt;
}

std::string PageTitle(const SheetCalculation& sheet, std::size_t gear) {
  const CalcState& s = sheet.gears.at(gear).form;
  std::string title = "Form tool for " + ShortText(s.Teeth) + " teeth, " +
                      (sheet.entries.isModule ? "module " : "diametral pitch ") + ShortText(s.PitchVal) + ", " +
                      ShortText(CheckedDiv(s.PresAngle, kPiOver180)) + "\u00B0 pressure angle";
  return title;
}

void DrawSheetPage(Canvas& canvas, const SheetCalculation& sheet, std::size_t gear) {
  const SheetGear& g = sheet.gears.at(gear);
  const bool metric = sheet.entries.metric;
  const PageData d{sheet, g, gear, metric, metric ? 1.0 : 25.4, metric ? "mm" : "inch"};
  DrawHeading(canvas, d);
  DrawResults(canvas, d);

  const Frame main{kMargin, 66, kPageWidth - 2 * kMargin, 136};
  const Frame detail{kMargin, 210, 98, 75};
  // Buttons that overlap leave no tool: the page says so and draws none.
  std::optional<FormToolGeometry> tool;
  try {
    CalcState inModuleUnits = g.form;
    inModuleUnits.UnitScale = 1;
    tool = ToolGeometryOf(inModuleUnits);
  } catch (const std::domain_error&) {
    canvas.Rectangle(Point{main.left, main.top}, main.width, main.height, FramePen());
    canvas.Text(Point{main.left + 6, main.top + 12}, "The buttons overlap at this angle and tooth count, so no",
                TextAnchor::Start, BodyFont());
    canvas.Text(Point{main.left + 6, main.top + 17}, "two-button form tool cuts this space: nothing is drawn.",
                TextAnchor::Start, BodyFont());
  }
  std::optional<ProfileCheck> check;
  if (tool) {
    check = CheckFormToolProfile(g.form);
    DrawMainView(canvas, d, main, *tool, *check);
  }
  if (check) DrawFlankDetail(canvas, d, detail, *check);
  DrawCheckText(canvas, d, Point{detail.Right() + 6, detail.top + 1}, check ? &*check : nullptr);
  canvas.Text(Point{kMargin, kPageHeight - 6},
              "Print at 100 % (actual size) on A4; check the scale bar with a rule before laying a tool on the drawing.",
              TextAnchor::Start, SmallFont());
}
