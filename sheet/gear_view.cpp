#include "sheet/gear_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "sheet/sheet_page.h"

Point CutFlankPoint(const GearView& view, const InvoluteFlank& flank, long double radius, long double deviation,
                    long double factor) {
  const Vec2 p = InvolutePoint(flank, radius);
  const Vec2 n = InvoluteNormal(flank, radius);
  const long double shift = deviation * factor;
  return view.At(p.x - shift * n.x, p.y - shift * n.y);
}

FlankCurves FlankPolylines(const GearView& view, const InvoluteFlank& flank, const ProfileCheck& check,
                           long double factor) {
  FlankCurves curves;
  for (const ProfileSample& sample : check.samples) {
    curves.involute.push_back(view.At(InvolutePoint(flank, sample.radius)));
    curves.cut.push_back(CutFlankPoint(view, flank, sample.radius, sample.deviation, factor));
  }
  return curves;
}

namespace {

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

// The least width of the cutter on paper, in mm, for which the buttons are
// drawn whole; larger buttons run off the view.
constexpr double kReadableCutter = 12;
// Four modules on paper, in mm, below which the dimensions crowd into a blob.
constexpr double kLeastCutter = 8;

// Where the main view draws: the scale, the gear frame on the page and the
// parts of the tool every drawing step needs.
struct MainView {
  const InvoluteFlank& flank;
  const FormToolGeometry& tool;
  long double pitchAngle, sectorHalf, inner, drawnInner, bodyTop;
  long double drawnFrom, drawnTo;  // the blank's drawn sector, radians; all round for a whole gear
  bool wholeGear;
  DrawingScale scale;
  double unit;
  GearView view;
  long double mouthHeight, mouthWidth;
  Point leftButton, rightButton;
  double buttonRadius;
  double topOfView;
  Frame frame;  // paper y of the highest drawn part
};

// Extent in module units of what the view must show whole, in the tool
// frame (x across, y up from the tip): the tool, both buttons and the blank
// round three tooth spaces.
struct Extent {
  double left, right, bottom, top;
};
Extent ViewExtent(const FormToolGeometry& tool, const InvoluteFlank& flank, long double sectorHalf, long double inner,
                  long double bodyTop, bool wholeButtons) {
  Extent e{-static_cast<double>(tool.halfThickness), static_cast<double>(tool.halfThickness), 0,
           static_cast<double>(bodyTop)};
  if (wholeButtons) {
    const double reach = static_cast<double>(tool.buttonCentreX + tool.buttonRadius);
    e = Extent{std::min(e.left, -reach), std::max(e.right, reach),
               std::min(e.bottom, static_cast<double>(tool.buttonCentreY - tool.buttonRadius)),
               std::max(e.top, static_cast<double>(tool.buttonCentreY + tool.buttonRadius))};
  }
  for (int i = 0; i <= 40; ++i) {
    const long double angle = -sectorHalf + 2 * sectorHalf * i / 40;
    for (long double radius : {inner, flank.tipRadius}) {
      const double x = static_cast<double>(radius * sinl(angle));
      const double y = static_cast<double>(radius * cosl(angle) - flank.rootRadius);
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.bottom = std::min(e.bottom, y);
    }
  }
  const double span = std::max(-e.left, e.right);
  e.left = -span;
  e.right = span;
  return e;
}

// The view's scale and what it shows whole: the buttons are drawn whole
// where that leaves the cutter a readable size, or where leaving them out
// would not enlarge the view. No scale when the view fits the frame at none.
struct ViewFit {
  std::optional<DrawingScale> scale;
  Extent extent;
};

ViewFit FitMainView(const PageData& d, const Frame& frame, const FormToolGeometry& tool, const InvoluteFlank& flank,
                    long double sectorHalf, long double inner, long double bodyTop) {
  const double moduleAtFullSize = static_cast<double>(d.gear.form.outputPerModule) * d.mmPerUnit;
  auto scaleFor = [&](const Extent& e) {
    return ChooseScale((e.right - e.left) * moduleAtFullSize, (e.top - e.bottom) * moduleAtFullSize,
                       frame.width - 2 * kRoomSide, frame.height - kRoomAbove - kRoomBelow);
  };
  std::optional<DrawingScale> scale = scaleFor(ViewExtent(tool, flank, sectorHalf, inner, bodyTop, true));
  const std::optional<DrawingScale> withoutButtons =
      scaleFor(ViewExtent(tool, flank, sectorHalf, inner, bodyTop, false));
  const bool wholeButtons = scale && (4 * moduleAtFullSize * scale->ratio >= kReadableCutter ||
                                      (withoutButtons && withoutButtons->ratio <= scale->ratio));
  const Extent e = ViewExtent(tool, flank, sectorHalf, inner, bodyTop, wholeButtons);
  if (!wholeButtons) scale = scaleFor(e);
  return ViewFit{scale, e};
}

// The height above the root of the tooth space's mouth: where neighbouring
// spaces meet below the tip circle the teeth end in a point there, not in a
// crossed loop.
long double MouthHeightOf(const FormToolGeometry& tool, const InvoluteFlank& flank, long double pitchAngle) {
  long double mouthHeight = SpaceHeightAtRadius(
      tool, BlankGeometry{flank.tipRadius, flank.pitchRadius, flank.rootRadius, pitchAngle}, flank.tipRadius);
  auto angleAt = [&](long double height) { return atan2l(ProfileHalfWidth(tool, height), flank.rootRadius + height); };
  // The space is widest where a button meets the side face, or at its mouth.
  const long double corner = std::min(tool.formDepth, mouthHeight);
  const long double widest = angleAt(corner) > angleAt(mouthHeight) ? corner : mouthHeight;
  if (angleAt(widest) > pitchAngle / 2) {
    long double low = 0, high = widest;
    for (int i = 0; i < 100; ++i) (angleAt((low + high) / 2) > pitchAngle / 2 ? high : low) = (low + high) / 2;
    mouthHeight = low;
  }
  return mouthHeight;
}

// The blank's drawn sector, radians. A gear whose centre the frame reaches
// is drawn whole, from the middle of a tooth round to it; else the sector
// ends beyond any space it meets, so no space is drawn uncut.
struct Sector {
  long double from, to;
  bool wholeGear;
};

Sector DrawnSector(long double pitchAngle, long double drawnHalf, long double drawnInner, long double mouthAngle) {
  long double sectorEnd = drawnHalf;
  for (int k = 1; k * pitchAngle - mouthAngle < sectorEnd && sectorEnd < kPi; ++k) {
    if (k * pitchAngle + mouthAngle > sectorEnd) sectorEnd = k * pitchAngle + mouthAngle + 0.1L * pitchAngle;
  }
  const bool wholeGear = sectorEnd >= kPi || (drawnHalf >= kPiOver2 && drawnInner == 0);
  const long double firstTooth = (roundl(-kPi / pitchAngle - 0.5L) + 0.5L) * pitchAngle;
  return Sector{wholeGear ? firstTooth : -sectorEnd, wholeGear ? firstTooth + 2 * kPi : sectorEnd, wholeGear};
}

// What the view shows round the tool: the sector of the blank either side
// of the space's centre line, how far in the blank is drawn, and the top of
// the tool's body, module units.
struct ViewReach {
  long double pitchAngle, sectorHalf, inner, bodyTop;
};

ViewReach ReachOf(const PageData& d, const FormToolGeometry& tool, const InvoluteFlank& flank) {
  const long double pitchAngle = CheckedMul(d.gear.form.halfToothRadians, 4.0L);
  return ViewReach{pitchAngle, std::min(1.5L * pitchAngle, kPiOver2),
                   std::max(flank.rootRadius - 1.0L, flank.rootRadius * 0.6L), std::max(tool.formDepth, 2.25L) + 1.2L};
}

MainView MainViewGeometry(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                          const ProfileCheck& check) {
  const InvoluteFlank& flank = check.flank;
  const auto [pitchAngle, sectorHalf, inner, bodyTop] = ReachOf(d, tool, flank);
  const ViewFit fit = FitMainView(d, frame, tool, flank, sectorHalf, inner, bodyTop);
  if (!fit.scale) throw std::domain_error("the form tool is too large for an A4 sheet even at 1:10");
  // Refused only where no scale of the series could draw it readably; a
  // page short of room still draws it at the scale it has.
  CheckDrawableSize(d.sheet);
  const Extent& e = fit.extent;
  const double unit = static_cast<double>(d.gear.form.outputPerModule) * d.mmPerUnit * fit.scale->ratio;
  // The view stands at the top of the frame; the blank, drawn on, fills the room below.
  const double tipX = frame.left + frame.width / 2;
  const double tipY = frame.top + kRoomAbove + e.top * unit;
  const GearView view{Point{tipX, tipY + static_cast<double>(flank.rootRadius) * unit}, unit};
  // The blank is drawn out to the frame's sides, the room used.
  const double halfWidthInUnits = frame.width / 2 / unit;
  const long double drawnHalf =
      std::max(sectorHalf, std::min(kPiOver2, asinl(std::min(1.0L, halfWidthInUnits / flank.tipRadius)) * 1.05L));
  // And the blank reaches down to the frame's foot.
  const long double belowRoot = (frame.Bottom() - tipY) / unit + 1;
  const long double drawnInner = std::max(0.0L, std::min(inner, flank.rootRadius - belowRoot));
  const long double mouthHeight = MouthHeightOf(tool, flank, pitchAngle);
  const long double mouthAngle = atan2l(ProfileHalfWidth(tool, mouthHeight), flank.rootRadius + mouthHeight);
  const Sector sector = DrawnSector(pitchAngle, drawnHalf, drawnInner, mouthAngle);
  return MainView{flank,
                  tool,
                  pitchAngle,
                  sectorHalf,
                  inner,
                  drawnInner,
                  bodyTop,
                  sector.from,
                  sector.to,
                  sector.wholeGear,
                  *fit.scale,
                  unit,
                  view,
                  mouthHeight,
                  ProfileHalfWidth(tool, mouthHeight),
                  view.InSpace(flank.rootRadius, 0, -tool.buttonCentreX, tool.buttonCentreY),
                  view.InSpace(flank.rootRadius, 0, tool.buttonCentreX, tool.buttonCentreY),
                  static_cast<double>(tool.buttonRadius) * unit,
                  tipY - e.top * unit,
                  frame};
}

// The blank's outline: its outside cut by the tooth spaces, from one side
// of the drawn sector to the other.
std::vector<Point> BlankOutside(const MainView& m) {
  const InvoluteFlank& flank = m.flank;
  const GearView& view = m.view;
  std::vector<Point> outline;
  auto outsideArc = [&](long double from, long double to) {
    const int steps = std::max(2, static_cast<int>(fabsl(to - from) / m.pitchAngle * 40));
    for (int i = 0; i <= steps; ++i) {
      const long double a = from + (to - from) * i / steps;
      outline.push_back(view.At(flank.tipRadius * cosl(a), flank.tipRadius * sinl(a)));
    }
  };
  const long double mouthAngle = atan2l(m.mouthWidth, flank.rootRadius + m.mouthHeight);
  const int spaces = static_cast<int>(ceill(std::max(-m.drawnFrom, m.drawnTo) / m.pitchAngle)) + 1;
  // Up each flank to the mouth, through the corner where a button meets the side face.
  constexpr int kSteps = 40;
  std::vector<long double> heights;
  for (int i = 0; i <= kSteps; ++i) {
    const long double h = m.mouthHeight * i / kSteps;
    if (!heights.empty() && heights.back() < m.tool.formDepth && m.tool.formDepth < h)
      heights.push_back(m.tool.formDepth);
    heights.push_back(h);
  }
  long double from = m.drawnFrom;
  for (int k = -spaces; k <= spaces; ++k) {
    const long double turn = k * m.pitchAngle;
    if (turn - mouthAngle < m.drawnFrom || turn + mouthAngle > m.drawnTo) continue;
    outsideArc(from, turn - mouthAngle);
    for (auto it = heights.rbegin(); it != heights.rend(); ++it) {
      outline.push_back(view.InSpace(flank.rootRadius, turn, -ProfileHalfWidth(m.tool, *it), *it));
    }
    for (const long double h : heights) {
      outline.push_back(view.InSpace(flank.rootRadius, turn, ProfileHalfWidth(m.tool, h), h));
    }
    from = turn + mouthAngle;
  }
  outsideArc(from, m.drawnTo);
  return outline;
}

// A circle that may be far larger than the page: drawn as the polyline of
// its arcs near the frame, since renderers bend large circles out of true.
void DrawLargeCircle(Canvas& canvas, Point centre, double radius, const Pen& pen, const Frame& frame) {
  if (radius < 300) {
    canvas.Circle(centre, radius, pen);
    return;
  }
  const double step = 2 * std::acos(1 - 0.01 / radius);
  const int sides = static_cast<int>(std::ceil(2 * kPi / step));
  const Frame near{frame.left - 5, frame.top - 5, frame.width + 10, frame.height + 10};
  // Each run of points near the frame, with its neighbours outside it, so
  // the chords reach on past the frame's edge.
  auto at = [&](int i) {
    const double angle = 2 * static_cast<double>(kPi) * i / sides;
    return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  };
  std::vector<Point> run;
  for (int i = 0; i <= sides; ++i) {
    const Point p = at(i);
    if (near.Holds(p)) {
      if (run.empty()) run.push_back(at(i - 1));
      run.push_back(p);
    } else if (!run.empty()) {
      run.push_back(p);
      canvas.Polyline(run, pen, Tags{});
      run.clear();
    }
  }
  if (run.size() > 1) canvas.Polyline(run, pen, Tags{});
}

// The blank: the ring sector, its outside cut by the spaces, and its circles.
void DrawBlank(Canvas& canvas, const MainView& m) {
  const InvoluteFlank& flank = m.flank;
  std::vector<Point> blank;
  if (!m.wholeGear) blank.push_back(m.view.At(m.drawnInner * cosl(m.drawnFrom), m.drawnInner * sinl(m.drawnFrom)));
  const std::vector<Point> outside = BlankOutside(m);
  blank.insert(blank.end(), outside.begin(), outside.end());
  for (int i = 0; i <= 80 && !m.wholeGear; ++i) {
    const long double a = m.drawnTo + (m.drawnFrom - m.drawnTo) * i / 80;
    blank.push_back(m.view.At(m.drawnInner * cosl(a), m.drawnInner * sinl(a)));
  }
  canvas.Polygon(blank, FilledPen(kBlankFill));
  auto circleArc = [&](long double radius, const Pen& pen) {
    std::vector<Point> arc;
    for (int i = 0; i <= 160; ++i) {
      const long double a = m.drawnFrom + (m.drawnTo - m.drawnFrom) * i / 160;
      arc.push_back(m.view.At(radius * cosl(a), radius * sinl(a)));
    }
    canvas.Polyline(arc, pen, Tags{});
  };
  circleArc(flank.pitchRadius, CentrePen());
  circleArc(flank.rootRadius, HiddenPen());
  if (flank.baseRadius > m.inner) circleArc(flank.baseRadius, BasePen());
}

// The tool in the middle space, the blank's outline where the tool hides
// it, the buttons, and the checked flank true to scale: the involute and
// what the tool cuts.
void DrawTool(Canvas& canvas, const MainView& m, const ProfileCheck& check) {
  const InvoluteFlank& flank = m.flank;
  const GearView& view = m.view;
  std::vector<Point> toolOutline;
  for (const Vec2& p : ToolOutline(m.tool, m.bodyTop)) {
    toolOutline.push_back(view.InSpace(flank.rootRadius, 0, p.x, p.y));
  }
  canvas.Polygon(toolOutline, FilledPen(kToolFill));
  const Point bodyCorner = view.InSpace(flank.rootRadius, 0, -m.tool.halfThickness, m.bodyTop);
  const double bodyWidth = 2 * static_cast<double>(m.tool.halfThickness) * m.unit;
  canvas.BeginClip(bodyCorner, bodyWidth, static_cast<double>(m.bodyTop) * m.unit);
  canvas.Polyline(BlankOutside(m), BehindPen(), Tags{});
  canvas.EndClip();
  for (const Point& centre : {m.leftButton, m.rightButton}) {
    // Phantom lines: the buttons belong to the tool's making, not to the cut.
    DrawLargeCircle(canvas, centre, m.buttonRadius, ButtonPen(), m.frame);
    canvas.Line(Offset(centre, -3, 0), Offset(centre, 3, 0), CentrePen());
    canvas.Line(Offset(centre, 0, -3), Offset(centre, 0, 3), CentrePen());
  }
  canvas.Line(view.InSpace(flank.rootRadius, 0, 0, -0.8L), view.InSpace(flank.rootRadius, 0, 0, m.bodyTop + 0.5L),
              CentrePen());
  if (check.samples.empty()) return;
  const std::vector<std::pair<std::string, std::string>> data = {
      {"scale", NumberText(m.unit, 6)}, {"cx", NumberText(view.centre.x, 6)}, {"cy", NumberText(view.centre.y, 6)}};
  const FlankCurves curves = FlankPolylines(view, flank, check, 1);
  canvas.Polyline(curves.cut, CutFlankPen(), Tags{"cut-flank", data});
  canvas.Polyline(curves.involute, InvolutePen(), Tags{"involute-flank", data});
}

// A dimension's label in the label font, one line per line break of `text`.
Label DimensionLabel(const std::string& text) {
  Label label{{}, LabelFont()};
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    label.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return label;
}

// Top-left corners that put `label` centred above, centred below, left of or right of a point.
std::vector<Point> AroundPoint(Point p, const Label& label) {
  const double w = label.Width(), h = label.Height();
  return {Point{p.x - w / 2, p.y - h - 1}, Point{p.x - w / 2, p.y + 1}, Point{p.x - w - 1.5, p.y - h / 2},
          Point{p.x + 1.5, p.y - h / 2}};
}

// A label of `text` that would rather stand round `around`, led from `feature`.
LabelRequest AroundLabel(const std::string& text, Point feature, Point around, bool leader = true) {
  const Label label = DimensionLabel(text);
  return LabelRequest{label, AroundPoint(around, label), feature, leader};
}

// Whether the frame shows a point of the view, clear of its edge.
bool Shows(const MainView& m, Point p) {
  constexpr double kClear = 0.5;
  return p.x >= m.frame.left + kClear && p.x <= m.frame.Right() - kClear && p.y >= m.frame.top + kClear &&
         p.y <= m.frame.Bottom() - kClear;
}

// A dimension's label: its caption and the window's text.
std::string Captioned(const std::string& caption, const std::string& text) { return caption + " " + Trimmed(text); }

// A point of the tool frame (x across, y up from the tip) on the page.
Point AtTool(const MainView& m, long double x, long double y) { return m.view.InSpace(m.flank.rootRadius, 0, x, y); }

// The dimension levels above the view.
double FirstLevel(const MainView& m) { return m.topOfView - 5; }
double SecondLevel(const MainView& m) { return m.topOfView - 13; }

// Cutter thickness over the body.
LabelRequest CutterThicknessDimension(Canvas& canvas, const PageData& d, const MainView& m) {
  const double level = FirstLevel(m);
  const Point a = AtTool(m, -m.tool.halfThickness, m.bodyTop), b = AtTool(m, m.tool.halfThickness, m.bodyTop);
  ExtensionLine(canvas, a, Point{a.x, level});
  ExtensionLine(canvas, b, Point{b.x, level});
  DimensionLine(canvas, Point{a.x, level}, Point{b.x, level});
  const std::string text = Captioned("Cutter Thickness", d.gear.texts.Of(Result::CutterThickness));
  const Point middle{(a.x + b.x) / 2, level};
  return AroundLabel(text, middle, middle);
}

// The button centres, or a flycutter's axial infeed: how far the right
// button reaches in past the side face. What the frame shows decides each
// dimension: a point beyond it is said to be so, and no dimension line is
// drawn longer or shorter than its value.
LabelRequest CentresDimension(Canvas& canvas, const PageData& d, const MainView& m) {
  const bool fly = d.sheet.entries.flycut;
  const std::string& centres = d.gear.texts.Of(Result::ButtonCentres);
  const double level = SecondLevel(m);
  const Point rightInner = AtTool(m, m.tool.buttonCentreX - m.tool.buttonRadius, m.tool.buttonCentreY);
  const Point over = Offset(AtTool(m, 0, m.bodyTop), 0, -14);
  if (fly && !Shows(m, rightInner)) {
    const std::string text = Captioned("Axial Infeed", centres) + ",\nthe button's inner edge beyond the frame";
    return AroundLabel(text, over, over, false);
  }
  if (fly) {
    const Point face = AtTool(m, m.tool.halfThickness, m.bodyTop);
    ExtensionLine(canvas, face, Point{face.x, level});
    ExtensionLine(canvas, rightInner, Point{rightInner.x, level});
    DimensionLine(canvas, Point{rightInner.x, level}, Point{face.x, level});
    const std::string text = Captioned("Axial Infeed", centres);
    const Point middle{std::max(rightInner.x, face.x), level};
    return AroundLabel(text, middle, middle);
  }
  if (Shows(m, m.leftButton) && Shows(m, m.rightButton)) {
    ExtensionLine(canvas, m.leftButton, Point{m.leftButton.x, level});
    ExtensionLine(canvas, m.rightButton, Point{m.rightButton.x, level});
    DimensionLine(canvas, Point{m.leftButton.x, level}, Point{m.rightButton.x, level});
    const std::string text = Captioned("Button Centres", centres);
    const Point middle{(m.leftButton.x + m.rightButton.x) / 2, level};
    return AroundLabel(text, middle, middle);
  }
  const std::string text = Captioned("Button Centres", centres) + ",\nthe centres beyond the frame";
  return AroundLabel(text, over, over, false);
}

// Button diameter across the left button, clear of the tool; else through
// the button's centre from the left flank, where the button shapes it:
// across the whole circle where the frame shows its far side, else a
// leader from the flank that says what lies beyond.
LabelRequest ButtonDiameterDimension(Canvas& canvas, const PageData& d, const MainView& m) {
  std::string text = Captioned("Button Diameter", d.gear.texts.Of(Result::ButtonDiameter));
  const double angle = 2.3;
  const Point upper = Offset(m.leftButton, std::cos(angle) * m.buttonRadius, -std::sin(angle) * m.buttonRadius);
  const Point lower = Offset(m.leftButton, -std::cos(angle) * m.buttonRadius, std::sin(angle) * m.buttonRadius);
  if (Shows(m, upper) && Shows(m, lower)) {
    DimensionLine(canvas, upper, lower);
    return AroundLabel(text, upper, upper);
  }
  const long double height = m.tool.formDepth / 2;
  const Point edge = AtTool(m, -ProfileHalfWidth(m.tool, height), height);
  const Point farSide{2 * m.leftButton.x - edge.x, 2 * m.leftButton.y - edge.y};
  if (Shows(m, m.leftButton) && Shows(m, farSide)) {
    DimensionLine(canvas, edge, farSide);
    return AroundLabel(text, m.leftButton, m.leftButton);
  }
  const double dx = m.leftButton.x - edge.x, dy = m.leftButton.y - edge.y, length = std::hypot(dx, dy);
  const double reach = std::min(20.0, length);
  const Point inward = Offset(edge, dx / length * reach, dy / length * reach);
  canvas.Line(edge, inward, ThinPen());
  Arrowhead(canvas, edge, inward);
  text += Shows(m, m.leftButton) ? ",\nthe far side beyond the frame" : ",\nthe centre beyond the frame";
  return AroundLabel(text, inward, inward);
}

// Cut depth along the middle of a tooth beside the tool, from the root
// circle to the tooth's top: both circles are true there.
LabelRequest CutDepthDimension(Canvas& canvas, const PageData& d, const MainView& m) {
  const InvoluteFlank& flank = m.flank;
  const long double turn = 1.5L * m.pitchAngle <= kPiOver2 + 1e-9L ? -1.5L * m.pitchAngle : -0.5L * m.pitchAngle;
  const Point root = m.view.At(flank.rootRadius * cosl(turn), flank.rootRadius * sinl(turn));
  const Point top = m.view.At(flank.tipRadius * cosl(turn), flank.tipRadius * sinl(turn));
  DimensionLine(canvas, top, root);
  const std::string text = Captioned("Cut Depth", d.gear.texts.Of(Result::CutDepth));
  const Point middle{(root.x + top.x) / 2, (root.y + top.y) / 2};
  return AroundLabel(text, middle, top);
}

// Form tool depth (or the radial infeed: the button's top above the tip), right of the tool.
LabelRequest ToolDepthDimension(Canvas& canvas, const PageData& d, const MainView& m) {
  const FormToolGeometry& tool = m.tool;
  const bool fly = d.sheet.entries.flycut;
  const Point tip = AtTool(m, tool.tipHalfWidth, 0);
  const Point buttonTop = AtTool(m, tool.buttonCentreX, tool.buttonCentreY + tool.buttonRadius);
  const bool topBeyond = fly && !Shows(m, buttonTop);
  const Point upper = fly ? buttonTop : AtTool(m, tool.halfThickness, tool.formDepth);
  const double x = std::max(upper.x, AtTool(m, tool.halfThickness, 0).x) + 6;
  ExtensionLine(canvas, tip, Point{x, tip.y});
  std::string text = Captioned(fly ? "Radial Infeed" : "Form Tool Depth", d.gear.texts.Of(Result::ToolDepth));
  if (topBeyond) {
    // The button's top lies beyond the frame: the line runs off the view.
    const Point off{x, m.topOfView - kRoomAbove - 1};
    canvas.Line(Point{x, tip.y}, off, ThinPen());
    Arrowhead(canvas, Point{x, tip.y}, off);
    text += ",\nto the button's top beyond the frame";
  } else {
    ExtensionLine(canvas, upper, Point{x, upper.y});
    DimensionLine(canvas, Point{x, tip.y}, Point{x, upper.y});
  }
  const Point middle{x, (tip.y + upper.y) / 2};
  const Font font = LabelFont();
  const double h = (kFontAscent + kFontDescent) * font.size;
  return LabelRequest{DimensionLabel(text),
                      {Point{x + 1.5, middle.y - h / 2}, Point{x - 1.5 - TextWidth(text, font), middle.y - h / 2}},
                      middle};
}

// The tool's dimension lines; their labels are returned to be placed last.
std::vector<LabelRequest> DrawToolDimensions(Canvas& canvas, const PageData& d, const MainView& m) {
  std::vector<LabelRequest> labels;
  labels.push_back(CutterThicknessDimension(canvas, d, m));
  labels.push_back(CentresDimension(canvas, d, m));
  labels.push_back(ButtonDiameterDimension(canvas, d, m));
  labels.push_back(CutDepthDimension(canvas, d, m));
  labels.push_back(ToolDepthDimension(canvas, d, m));
  return labels;
}

}  // namespace

void CheckDrawableSize(const SheetCalculation& sheet) {
  constexpr long double kLeastDrawnModuleMm = kLeastCutter / 4 / kDrawingScales[0];
  // The limit's own pitch, 635 in inches (25.4 / 635 mm), passes whatever
  // its last bit: the message names it as drawn.
  constexpr long double kRounding = 1e-12L;
  const long double mmPerUnit = sheet.entries.metric ? 1 : kMmPerInch;
  for (const SheetGear& gear : sheet.gears) {
    if (gear.form.outputPerModule * mmPerUnit >= kLeastDrawnModuleMm * (1 - kRounding)) continue;
    throw std::domain_error("the form tool is too small to draw readably even at " +
                            DrawingScale{kDrawingScales[0]}.Text() + ": the sheet draws modules from " +
                            NumberText(static_cast<double>(kLeastDrawnModuleMm), 2) + " mm (diametral pitches up to " +
                            NumberText(static_cast<double>(kMmPerInch / kLeastDrawnModuleMm), 0) + ")");
  }
}

MainViewLayout LayOutMainView(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                              const ProfileCheck& check) {
  const MainView m = MainViewGeometry(d, frame, tool, check);
  MainViewLayout layout{{}, {}, m.scale};
  ShapeList& shapes = layout.view.shapes;
  shapes.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  DrawBlank(shapes, m);
  DrawTool(shapes, m, check);
  shapes.EndClip();
  shapes.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  shapes.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  const std::vector<LabelRequest> requests = DrawToolDimensions(shapes, d, m);
  shapes.EndClip();
  const Box inside{frame.left + 1, frame.top + 1, frame.Right() - 1, frame.Bottom() - 1};
  for (std::size_t i : layout.view.PlaceLabels(requests, inside)) {
    std::string flat;
    for (const std::string& line : requests[i].label.lines) flat += (flat.empty() ? "" : " ") + line;
    layout.unplaced.push_back(flat);
  }
  return layout;
}

std::optional<DrawingScale> MainViewScaleIn(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                                            const ProfileCheck& check) {
  const ViewReach r = ReachOf(d, tool, check.flank);
  return FitMainView(d, frame, tool, check.flank, r.sectorHalf, r.inner, r.bodyTop).scale;
}

std::vector<LegendEntry> MainViewLegend(const PageData& d, const ProfileCheck& check) {
  const GearTexts& t = d.gear.texts;
  // A helical gear is drawn in the normal section: its circles are the formative spur gear's, not its own.
  const std::string formative =
      d.gear.helical ? "the spur gear of " + FixedText(d.gear.helical->virtualTeeth, 3) + " teeth" : "";
  std::vector<LegendEntry> entries = {
      {OutlinePen(),
       formative.empty()
           ? "Solid: the blank, Blank Diameter " + Trimmed(t.Of(Result::BlankDiameter)) + ", and the tool."
           : "Solid: the blank in the normal section, drawn as " + formative + ", and the tool."},
      {CentrePen(), formative.empty()
                        ? "Dash-dot: the pitch circle, PCD " + Trimmed(t.Of(Result::Pcd)) + ", and centre lines."
                        : "Dash-dot: the pitch circle of " + formative + ", and centre lines."},
      {HiddenPen(), "Dashed: the root circle, which the tool's tip reaches."},
      {BehindPen(), "Short dashes: the blank's outline behind the tool."},
      {ButtonPen(), "Long dash, two dots: the two buttons the tool is shaped with."},
  };
  if (check.flank.baseRadius > std::max(check.flank.rootRadius - 1.0L, check.flank.rootRadius * 0.6L)) {
    entries.push_back({BasePen(), "Dotted: the base circle, where the involute begins."});
  }
  if (!check.samples.empty()) {
    entries.push_back({InvolutePen(), "Red: the true involute flank."});
    entries.push_back({CutFlankPen(), "Blue: the flank the tool cuts."});
  }
  return entries;
}
