#include "sheet/gear_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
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

// Where the main view draws: the scale, the gear frame on the page and the
// parts of the tool every drawing step needs.
struct MainView {
  const InvoluteFlank& flank;
  const FormToolGeometry& tool;
  long double pitchAngle, sectorHalf, inner, bodyTop;
  bool wholeButtons;
  DrawingScale scale;
  double unit;
  GearView view;
  long double mouthHeight, mouthWidth;
  Point leftButton, rightButton;
  double buttonRadius;
};

MainView LayOutMainView(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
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

  const long double mouthHeight = SpaceHeightAtRadius(
      tool, BlankGeometry{flank.tipRadius, flank.pitchRadius, flank.rootRadius, pitchAngle}, flank.tipRadius);
  return MainView{flank,
                  tool,
                  pitchAngle,
                  sectorHalf,
                  inner,
                  bodyTop,
                  wholeButtons,
                  *scale,
                  unit,
                  view,
                  mouthHeight,
                  ProfileHalfWidth(tool, mouthHeight),
                  view.InSpace(flank.rootRadius, 0, -tool.buttonCentreX, tool.buttonCentreY),
                  view.InSpace(flank.rootRadius, 0, tool.buttonCentreX, tool.buttonCentreY),
                  static_cast<double>(tool.buttonRadius) * unit};
}

// The blank: the ring sector, its outside cut by three spaces, and its circles.
void DrawBlank(Canvas& canvas, const MainView& m) {
  const InvoluteFlank& flank = m.flank;
  const FormToolGeometry& tool = m.tool;
  const GearView& view = m.view;
  const long double pitchAngle = m.pitchAngle, sectorHalf = m.sectorHalf, inner = m.inner;
  const long double mouthHeight = m.mouthHeight, mouthWidth = m.mouthWidth;
  std::vector<Point> blank;
  auto outsideArc = [&](long double from, long double to) {
    const int steps = std::max(2, static_cast<int>(fabsl(to - from) / pitchAngle * 40));
    for (int i = 0; i <= steps; ++i) {
      const long double a = from + (to - from) * i / steps;
      blank.push_back(view.At(flank.tipRadius * cosl(a), flank.tipRadius * sinl(a)));
    }
  };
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
}

// The tool in the middle space, its buttons, and the checked flank true to
// scale: the involute and what the tool cuts.
void DrawTool(Canvas& canvas, const MainView& m, const ProfileCheck& check) {
  const InvoluteFlank& flank = m.flank;
  const FormToolGeometry& tool = m.tool;
  const GearView& view = m.view;
  const double unit = m.unit, buttonRadius = m.buttonRadius;
  const long double bodyTop = m.bodyTop;
  std::vector<Point> toolOutline;
  for (const Vec2& p : ToolOutline(tool, bodyTop)) toolOutline.push_back(view.InSpace(flank.rootRadius, 0, p.x, p.y));
  canvas.Polygon(toolOutline, Pen{kInk, 0.3, {}, kToolFill});
  for (const Point& centre : {m.leftButton, m.rightButton}) {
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
}

// The tool's dimensions, each only where both its ends lie in the frame.
void DrawToolDimensions(Canvas& canvas, const PageData& d, const Frame& frame, const MainView& m) {
  const InvoluteFlank& flank = m.flank;
  const FormToolGeometry& tool = m.tool;
  const GearView& view = m.view;
  const double unit = m.unit, buttonRadius = m.buttonRadius;
  const long double sectorHalf = m.sectorHalf, bodyTop = m.bodyTop, mouthWidth = m.mouthWidth;
  const Point leftButton = m.leftButton, rightButton = m.rightButton;
  const bool wholeButtons = m.wholeButtons;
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
    canvas.Text(Point{frame.left + 4, frame.Bottom() - 19},
                "The buttons, " + Trimmed(t.buttonDiameter) + " " + d.unit + " across, reach beyond the frame;",
                TextAnchor::Start, LabelFont());
    canvas.Text(Point{frame.left + 4, frame.Bottom() - 15.5},
                (fly ? "axial infeed " : "centres ") + Trimmed(t.buttonCentres) + " " + d.unit + " apart.",
                TextAnchor::Start, LabelFont());
  }
}

// The line styles of the main view, bottom right.
void DrawLegend(Canvas& canvas, const PageData& d, const Frame& frame) {
  const GearTexts& t = d.gear.texts;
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

}  // namespace

void DrawMainView(Canvas& canvas, const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                  const ProfileCheck& check) {
  const MainView m = LayOutMainView(d, frame, tool, check);
  canvas.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  DrawBlank(canvas, m);
  DrawTool(canvas, m, check);
  canvas.EndClip();
  DrawToolDimensions(canvas, d, frame, m);
  canvas.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  canvas.Text(Point{frame.left + 2, frame.top - 1.5},
              "Form tool in a tooth space of the blank, all lengths in " + d.unit + " as the window shows them",
              TextAnchor::Start, BoldFont());
  DrawScaleBar(canvas, d.mmPerUnit, d.unit, m.scale, Point{frame.left + 4, frame.Bottom() - 6});
  DrawLegend(canvas, d, frame);
}
