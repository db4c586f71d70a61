#include "tools/form_tool_drawing/form_tool_sheet.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/undercut_guard.h"
#include "calc/tool_placement.h"
#include "tools/form_tool_drawing/svg_canvas.h"

CalcState CalculatePitchMode(const PitchModeEntries& entries) {
  CalcState state;
  state.PresAngle = CheckedMul(ReadNumber(entries.pressureAngle, '.'), kPiOver180);
  state.PitchVal = ReadNumber(entries.pitch, '.');
  state.Teeth = truncl(ReadNumber(entries.teeth, '.'));
  if (state.PresAngle == 0 || state.PitchVal == 0 || state.Teeth == 0) {
    throw std::invalid_argument("an entry reads as 0");
  }
  NoUndercut(state);
  ScaleCalc(entries.kind, state);
  FormCalc(state);
  return state;
}

namespace {

// ---- Texts as the window writes them

bool IsMetric(PitchKind kind) { return kind == DpMetric || kind == ModuleMetric; }

std::string WithoutLeadingBlanks(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string LengthText(long double length, PitchKind kind) {
  return WithoutLeadingBlanks(WriteNumber(length, 6, IsMetric(kind) ? 3 : 4));
}

// For running text: "20.000" becomes "20", "1.250" becomes "1.25".
std::string ShortText(long double value) {
  std::string text = WithoutLeadingBlanks(WriteNumber(value, 0, 3));
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// ---- Drawing conventions

constexpr double kPixelsPerModuleUnit = 20;
constexpr double kArrowLength = 10;
constexpr double kArrowHalfWidth = 3.2;
constexpr double kLabelSize = 15;
const char* const kFontFamily = "DejaVu Sans, Liberation Sans, Arial, sans-serif";

const std::string kInk = "#1a1a1a";
const std::string kDimensionInk = "#174f8f";
const std::string kCentreInk = "#7a7a7a";

Pen OutlinePen() { return Pen{kInk, 1.6, "", "none"}; }
Pen FilledPen(const std::string& fill) { return Pen{kInk, 1.6, "", fill}; }
Pen ThinPen() { return Pen{kDimensionInk, 0.9, "", "none"}; }
Pen CentrePen() { return Pen{kCentreInk, 0.8, "14 3 3 3", "none"}; }
Pen HiddenPen() { return Pen{kInk, 0.9, "5 3", "none"}; }
Pen NoStroke(const std::string& fill) { return Pen{"none", 0, "", fill}; }

const std::string kBlankFill = "#e6ecf4";
const std::string kToolFill = "#f5d9a8";
const std::string kButtonFill = "#c8cdd4";

Font LabelFont() { return Font{kLabelSize, false, kDimensionInk}; }
Font CaptionFont() { return Font{14, true, "#333333"}; }
Font NoteFont() { return Font{13, false, kInk}; }

// Width of a text in the drawing's sans-serif faces, generously estimated:
// used only to keep lines clear of labels.
double TextWidth(const std::string& text, double size) { return 0.6 * size * static_cast<double>(text.size()); }

Point Offset(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }

Point operator+(Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; }

Point Between(Point a, Point b, double t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Whether going from `from` to `to` round `centre` the short way turns
// clockwise on screen.
bool ClockwiseOnScreen(Point centre, Point from, Point to) {
  return (from.x - centre.x) * (to.y - centre.y) - (from.y - centre.y) * (to.x - centre.x) > 0;
}

class Sheet {
 public:
  Sheet(double width, double height, const std::string& title)
      : canvas_(width, height, kFontFamily, title) {}

  SvgCanvas& Canvas() { return canvas_; }

  // A filled arrowhead whose tip is at `tip`, pointing away from `from`.
  void Arrowhead(Point tip, Point from) {
    const double length = Distance(from, tip);
    const double ux = (tip.x - from.x) / length;
    const double uy = (tip.y - from.y) / length;
    const Point base = Offset(tip, -ux * kArrowLength, -uy * kArrowLength);
    canvas_.Polygon({tip, Offset(base, -uy * kArrowHalfWidth, ux * kArrowHalfWidth),
                     Offset(base, uy * kArrowHalfWidth, -ux * kArrowHalfWidth)},
                    NoStroke(kDimensionInk));
  }

  // A dimension line from a to b with arrowheads touching a and b; where it
  // is too short for them inside, they stand outside and point in.
  void DimensionLine(Point a, Point b) {
    const double length = Distance(a, b);
    if (length >= 3 * kArrowLength) {
      canvas_.Line(a, b, ThinPen());
      Arrowhead(a, b);
      Arrowhead(b, a);
      return;
    }
    const double ux = (b.x - a.x) / length;
    const double uy = (b.y - a.y) / length;
    const Point beforeA = Offset(a, -ux * 2.5 * kArrowLength, -uy * 2.5 * kArrowLength);
    const Point afterB = Offset(b, ux * 2.5 * kArrowLength, uy * 2.5 * kArrowLength);
    canvas_.Line(beforeA, afterB, ThinPen());
    Arrowhead(a, beforeA);
    Arrowhead(b, afterB);
  }

  // A horizontal dimension line with its label standing in a gap in its
  // middle.
  void LabelledHorizontalDimension(Point a, Point b, const std::string& label) {
    const double middle = (a.x + b.x) / 2;
    const double half = TextWidth(label, kLabelSize) / 2 + 6;
    if (Distance(a, b) < 2 * (half + kArrowLength + 4)) {
      DimensionLine(a, b);
      canvas_.Text(Point{middle, a.y - 7}, label, TextAnchor::Middle, LabelFont());
      return;
    }
    const double left = std::min(a.x, b.x);
    const double right = std::max(a.x, b.x);
    canvas_.Line(Point{left, a.y}, Point{middle - half, a.y}, ThinPen());
    canvas_.Line(Point{middle + half, a.y}, Point{right, a.y}, ThinPen());
    Arrowhead(Point{left, a.y}, Point{left + 1, a.y});
    Arrowhead(Point{right, a.y}, Point{right - 1, a.y});
    canvas_.Text(Point{middle, a.y + kLabelSize * 0.35}, label, TextAnchor::Middle, LabelFont());
  }

  // A thin line from near the object to a little past the dimension line.
  void ExtensionLine(Point object, Point dimension) {
    const double length = Distance(object, dimension);
    const double ux = (dimension.x - object.x) / length;
    const double uy = (dimension.y - object.y) / length;
    canvas_.Line(Offset(object, ux * 3, uy * 3), Offset(dimension, ux * 6, uy * 6), ThinPen());
  }

  // A leader from `target` (arrowhead) over `elbow` to a short shoulder
  // ending at `shoulderEnd`, with the label beyond the shoulder.
  void Leader(Point target, Point elbow, Point shoulderEnd, const std::vector<std::string>& lines) {
    canvas_.Line(target, elbow, ThinPen());
    canvas_.Line(elbow, shoulderEnd, ThinPen());
    Arrowhead(target, elbow);
    const bool toTheRight = shoulderEnd.x >= elbow.x;
    const Point first{shoulderEnd.x + (toTheRight ? 5 : -5), shoulderEnd.y + kLabelSize * 0.35};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      canvas_.Text(Offset(first, 0, static_cast<double>(i) * (kLabelSize + 3)), lines[i],
                   toTheRight ? TextAnchor::Start : TextAnchor::End, LabelFont());
    }
  }

  // Two short centre lines crossing at `centre`, reaching `reach` each way.
  void CentreMark(Point centre, double reach) {
    canvas_.Line(Offset(centre, -reach, 0), Offset(centre, reach, 0), CentrePen());
    canvas_.Line(Offset(centre, 0, -reach), Offset(centre, 0, reach), CentrePen());
  }

 private:
  SvgCanvas canvas_;
};

// ---- The tool and its buttons

// Screen position of a point of the tool frame for a view whose tip middle
// is at `origin`.
struct ToolView {
  Point origin;
  double scale;
  Point At(long double x, long double y) const {
    return Point{origin.x + static_cast<double>(x) * scale, origin.y - static_cast<double>(y) * scale};
  }
};

// The form tool's profile from its tip up to `top`, where a wavy break line
// shows that the body goes on.
PathData ToolProfile(const FormToolGeometry& tool, const ToolView& view, long double top) {
  const double radius = static_cast<double>(tool.buttonRadius) * view.scale;
  const Point leftCentre = view.At(-tool.buttonCentreX, tool.buttonCentreY);
  const Point rightCentre = view.At(tool.buttonCentreX, tool.buttonCentreY);
  const Point leftFlankTop = view.At(-tool.halfThickness, tool.formDepth);
  const Point leftTip = view.At(-tool.tipHalfWidth, 0);
  const Point rightTip = view.At(tool.tipHalfWidth, 0);
  const Point rightFlankTop = view.At(tool.halfThickness, tool.formDepth);
  const Point rightTop = view.At(tool.halfThickness, top);
  const Point leftTop = view.At(-tool.halfThickness, top);
  const double wave = 0.08 * (rightTop.x - leftTop.x);
  PathData path;
  path.MoveTo(leftTop)
      .LineTo(leftFlankTop)
      .ArcTo(radius, ClockwiseOnScreen(leftCentre, leftFlankTop, leftTip), leftTip)
      .LineTo(rightTip)
      .ArcTo(radius, ClockwiseOnScreen(rightCentre, rightTip, rightFlankTop), rightFlankTop)
      .LineTo(rightTop)
      .CurveTo(Between(rightTop, leftTop, 0.35) + Point{0, -wave}, Between(rightTop, leftTop, 0.65) + Point{0, wave},
               leftTop)
      .Close();
  return path;
}

// ---- The blank

struct BlankView {
  Point centre;
  double scale;
  // Point at `radius` from the centre in direction `angle` (radians,
  // anticlockwise from the right).
  Point Polar(long double radius, long double angle) const {
    return Point{centre.x + static_cast<double>(radius * cosl(angle)) * scale,
                 centre.y - static_cast<double>(radius * sinl(angle)) * scale};
  }
  // Point of the tool frame for the tooth space whose middle lies at
  // `angle`, the tool's tip on the root circle.
  Point InSpace(const BlankGeometry& blank, long double angle, long double x, long double y) const {
    const long double along = blank.rootRadius + y;
    const long double px = along * cosl(angle) + x * sinl(angle);
    const long double py = along * sinl(angle) - x * cosl(angle);
    return Point{centre.x + static_cast<double>(px) * scale, centre.y - static_cast<double>(py) * scale};
  }
};

// The outline of the blank's upper half from its left end over the top to its
// right end, with a tooth space cut at each of `spaceAngles` (descending).
PathData BlankOutline(const FormToolGeometry& tool, const BlankGeometry& blank, const BlankView& view,
                      const std::vector<long double>& spaceAngles) {
  const double outside = static_cast<double>(blank.outsideRadius) * view.scale;
  const double buttonRadius = static_cast<double>(tool.buttonRadius) * view.scale;
  const long double mouthHeight = SpaceHeightAtRadius(tool, blank, blank.outsideRadius);
  const long double mouthHalfWidth = ProfileHalfWidth(tool, mouthHeight);
  PathData path;
  Point at = view.Polar(blank.outsideRadius, kPi);
  path.MoveTo(at);
  for (long double angle : spaceAngles) {
    const Point leftMouth = view.InSpace(blank, angle, -mouthHalfWidth, mouthHeight);
    const Point leftTip = view.InSpace(blank, angle, -tool.tipHalfWidth, 0);
    const Point rightTip = view.InSpace(blank, angle, tool.tipHalfWidth, 0);
    const Point rightMouth = view.InSpace(blank, angle, mouthHalfWidth, mouthHeight);
    const Point leftCentre = view.InSpace(blank, angle, -tool.buttonCentreX, tool.buttonCentreY);
    const Point rightCentre = view.InSpace(blank, angle, tool.buttonCentreX, tool.buttonCentreY);
    path.ArcTo(outside, ClockwiseOnScreen(view.centre, at, leftMouth), leftMouth)
        .ArcTo(buttonRadius, ClockwiseOnScreen(leftCentre, leftMouth, leftTip), leftTip)
        .LineTo(rightTip)
        .ArcTo(buttonRadius, ClockwiseOnScreen(rightCentre, rightTip, rightMouth), rightMouth);
    at = rightMouth;
  }
  const Point end = view.Polar(blank.outsideRadius, 0);
  path.ArcTo(outside, ClockwiseOnScreen(view.centre, at, end), end);
  return path;
}

// Upper half of a circle round the blank's centre, as two quarter arcs.
PathData UpperHalfCircle(const BlankView& view, long double radius) {
  const double r = static_cast<double>(radius) * view.scale;
  return PathData()
      .MoveTo(view.Polar(radius, kPi))
      .ArcTo(r, true, view.Polar(radius, kPiOver2))
      .ArcTo(r, true, view.Polar(radius, 0));
}

// Arc of a circle round the blank's centre between two angles.
PathData ArcBetween(const BlankView& view, long double radius, long double from, long double to) {
  const Point start = view.Polar(radius, from);
  const Point end = view.Polar(radius, to);
  return PathData().MoveTo(start).ArcTo(static_cast<double>(radius) * view.scale,
                                        ClockwiseOnScreen(view.centre, start, end), end);
}

// ---- The views

// What every view draws from: one calculated gear and the sheet's scale.
struct Drawn {
  const CalcState& state;
  PitchKind kind;
  FormToolGeometry tool;
  BlankGeometry blank;
  double scale;      // px per output unit
  std::string unit;  // "mm" or "inch"
};

constexpr double kSheetWidth = 1080;
constexpr double kSheetHeight = 900;
constexpr double kCaptionY = 108;

void DrawHeading(SvgCanvas& canvas, const Drawn& d, const std::string& title) {
  const bool isModule = d.kind == ModuleInch || d.kind == ModuleMetric;
  const long double degrees = CheckedDiv(d.state.PresAngle, kPiOver180);
  canvas.Text(Point{kSheetWidth / 2, 36}, title, TextAnchor::Middle, Font{22, true, kInk});
  canvas.Text(Point{kSheetWidth / 2, 60},
              "The window after Calculate: Pres. Angle " + WithoutLeadingBlanks(WriteNumber(degrees, 6, 3)) +
                  ", Teeth " + ShortText(d.state.Teeth) + (isModule ? ", Module " : ", DP ") +
                  WithoutLeadingBlanks(WriteNumber(d.state.PitchVal, 6, 3)) + ", Rack Pitch " +
                  WithoutLeadingBlanks(WriteNumber(d.state.RackPitch, 8, 6)) + " (" +
                  (IsMetric(d.kind) ? "Metric" : "Inch") + ", Pitch mode, one gear, Flycut off).",
              TextAnchor::Middle, NoteFont());
  canvas.Text(Point{kSheetWidth / 2, 78},
              "All dimensions in " + d.unit + ", as the window shows them. Drawn to scale: 1 " + d.unit + " = " +
                  SvgNumber(d.scale) + " px.",
              TextAnchor::Middle, NoteFont());
}

// The tool between its two buttons, with the button diameter and centres.
void DrawButtonsView(Sheet& sheet, const Drawn& d, const ToolView& view, long double bodyTop) {
  SvgCanvas& canvas = sheet.Canvas();
  const FormToolGeometry& tool = d.tool;
  const double buttonRadius = static_cast<double>(tool.buttonRadius) * view.scale;
  const Point leftButton = view.At(-tool.buttonCentreX, tool.buttonCentreY);
  const Point rightButton = view.At(tool.buttonCentreX, tool.buttonCentreY);

  canvas.Text(Point{view.origin.x, kCaptionY}, "The two buttons give the tool its profile", TextAnchor::Middle,
              CaptionFont());
  canvas.Path(ToolProfile(tool, view, bodyTop), FilledPen(kToolFill));
  canvas.Circle(leftButton, buttonRadius, FilledPen(kButtonFill));
  canvas.Circle(rightButton, buttonRadius, FilledPen(kButtonFill));
  sheet.CentreMark(leftButton, buttonRadius + 8);
  sheet.CentreMark(rightButton, buttonRadius + 8);
  canvas.Line(view.At(0, -0.3L * d.state.UnitScale), Offset(view.At(0, bodyTop), 0, -8), CentrePen());

  // Button centres, below the buttons.
  const double centresY = leftButton.y + buttonRadius + 26;
  sheet.ExtensionLine(Offset(leftButton, 0, buttonRadius + 5), Point{leftButton.x, centresY});
  sheet.ExtensionLine(Offset(rightButton, 0, buttonRadius + 5), Point{rightButton.x, centresY});
  sheet.LabelledHorizontalDimension(Point{leftButton.x, centresY}, Point{rightButton.x, centresY},
                                    "Button Centres " + LengthText(ButtonCentresLength(d.state), d.kind));

  // Button diameter, across the left button, read from above it.
  const double angle = 2.1;  // radians; the upper end lies clear of the tool
  const Point upper = Offset(leftButton, std::cos(angle) * buttonRadius, -std::sin(angle) * buttonRadius);
  const Point lower = Offset(leftButton, -std::cos(angle) * buttonRadius, std::sin(angle) * buttonRadius);
  sheet.DimensionLine(upper, lower);
  const Point elbow{upper.x - 16, view.At(0, bodyTop).y - 26};
  sheet.Leader(upper, elbow, Offset(elbow, 12, 0),
               {"Button Diameter " + LengthText(ButtonDiameterLength(d.state), d.kind)});
}

// The tool by itself, with its thickness and form depth.
void DrawFormToolView(Sheet& sheet, const Drawn& d, const ToolView& view, long double bodyTop) {
  SvgCanvas& canvas = sheet.Canvas();
  const FormToolGeometry& tool = d.tool;
  canvas.Text(Point{view.origin.x, kCaptionY}, "Form tool", TextAnchor::Middle, CaptionFont());
  canvas.Path(ToolProfile(tool, view, bodyTop), FilledPen(kToolFill));
  canvas.Line(view.At(0, -0.3L * d.state.UnitScale), Offset(view.At(0, bodyTop), 0, -8), CentrePen());

  // Cutter thickness, over the body.
  const Point leftTop = view.At(-tool.halfThickness, bodyTop);
  const Point rightTop = view.At(tool.halfThickness, bodyTop);
  const double thicknessY = leftTop.y - 22;
  sheet.ExtensionLine(leftTop, Point{leftTop.x, thicknessY});
  sheet.ExtensionLine(rightTop, Point{rightTop.x, thicknessY});
  sheet.DimensionLine(Point{leftTop.x, thicknessY}, Point{rightTop.x, thicknessY});
  canvas.Text(Point{view.origin.x, thicknessY - 9},
              "Cutter Thickness " + LengthText(CutterThicknessLength(d.state), d.kind), TextAnchor::Middle,
              LabelFont());

  // Form tool depth, beside the right flank.
  const Point tipCorner = view.At(tool.tipHalfWidth, 0);
  const Point flankTop = view.At(tool.halfThickness, tool.formDepth);
  const double depthX = flankTop.x + 34;
  sheet.ExtensionLine(tipCorner, Point{depthX, tipCorner.y});
  sheet.ExtensionLine(flankTop, Point{depthX, flankTop.y});
  sheet.DimensionLine(Point{depthX, tipCorner.y}, Point{depthX, flankTop.y});
  const double middle = (tipCorner.y + flankTop.y) / 2;
  canvas.Text(Point{depthX + 10, middle - 2}, "Form Tool Depth", TextAnchor::Start, LabelFont());
  canvas.Text(Point{depthX + 10, middle + kLabelSize + 1}, LengthText(FormToolDepthLength(d.state), d.kind),
              TextAnchor::Start, LabelFont());

  const double noteY = tipCorner.y + 40;
  canvas.Text(Point{view.origin.x, noteY}, "Each flank is a button's edge, from the tip up to", TextAnchor::Middle,
              NoteFont());
  canvas.Text(Point{view.origin.x, noteY + 17}, "where it meets the side of the tool: the form", TextAnchor::Middle,
              NoteFont());
  canvas.Text(Point{view.origin.x, noteY + 34}, "tool depth. The tip cuts the bottom of a space.",
              TextAnchor::Middle, NoteFont());
}

// The blank's upper half with three tooth spaces cut, the circles, the cut
// depth, the rack pitch, the PCD and the blank diameter.
void DrawBlankView(Sheet& sheet, const Drawn& d, const BlankView& view) {
  SvgCanvas& canvas = sheet.Canvas();
  const FormToolGeometry& tool = d.tool;
  const BlankGeometry& blank = d.blank;
  const long double unit = d.state.UnitScale;  // one module unit, for offsets that scale with the gear
  const long double topAngle = kPiOver2;
  const std::vector<long double> spaces = {topAngle + blank.angularPitch, topAngle, topAngle - blank.angularPitch};
  canvas.Text(Point{24, 560}, "Blank, upper half,", TextAnchor::Start, CaptionFont());
  canvas.Text(Point{24, 578}, "three tooth spaces cut", TextAnchor::Start, CaptionFont());

  PathData blankArea = BlankOutline(tool, blank, view, spaces);
  blankArea.Close();
  canvas.Path(blankArea, NoStroke(kBlankFill));
  canvas.Path(UpperHalfCircle(view, blank.rootRadius), HiddenPen());
  canvas.Path(UpperHalfCircle(view, blank.pitchRadius), CentrePen());
  canvas.Path(BlankOutline(tool, blank, view, spaces), OutlinePen());
  const double outside = static_cast<double>(blank.outsideRadius) * view.scale;
  canvas.Line(Offset(view.centre, -outside - 18, 0), Offset(view.centre, outside + 18, 0), CentrePen());
  canvas.Line(Offset(view.centre, 0, 12), view.Polar(blank.outsideRadius + 0.9L * unit, topAngle), CentrePen());
  for (long double angle : {spaces[0], spaces[2]}) {
    canvas.Line(view.Polar(blank.rootRadius - 0.5L * unit, angle), view.Polar(blank.outsideRadius + 0.9L * unit, angle),
                CentrePen());
  }

  // Rack pitch: the pitch circle's arc from one space to the next.
  {
    canvas.Path(ArcBetween(view, blank.pitchRadius, spaces[1], spaces[2]), ThinPen());
    const long double step = blank.angularPitch / 40;
    sheet.Arrowhead(view.Polar(blank.pitchRadius, spaces[1]), view.Polar(blank.pitchRadius, spaces[1] - step));
    sheet.Arrowhead(view.Polar(blank.pitchRadius, spaces[2]), view.Polar(blank.pitchRadius, spaces[2] + step));
    const long double middle = (spaces[1] + spaces[2]) / 2;
    const Point target = view.Polar(blank.pitchRadius, middle);
    const Point elbow = view.Polar(blank.outsideRadius + 2.2L * unit, middle);
    canvas.Line(target, elbow, ThinPen());
    canvas.Line(elbow, Offset(elbow, 16, 0), ThinPen());
    canvas.Text(Offset(elbow, 21, 5), "Rack Pitch " + WithoutLeadingBlanks(WriteNumber(d.state.RackPitch, 8, 6)),
                TextAnchor::Start, LabelFont());
    canvas.Text(Offset(elbow, 21, 22), "along the pitch circle", TextAnchor::Start, NoteFont());
  }

  // Cut depth, down the middle of the left space, from the outside circle
  // carried across the space's mouth.
  {
    const long double angle = spaces[0];
    const long double mouthHeight = SpaceHeightAtRadius(tool, blank, blank.outsideRadius);
    const long double halfMouthAngle = ProfileHalfWidth(tool, mouthHeight) / blank.outsideRadius;
    canvas.Path(ArcBetween(view, blank.outsideRadius, angle - halfMouthAngle * 1.3L, angle + halfMouthAngle * 1.3L),
                ThinPen());
    const Point outsidePoint = view.Polar(blank.outsideRadius, angle);
    sheet.DimensionLine(outsidePoint, view.Polar(blank.rootRadius, angle));
    const Point elbow = view.Polar(blank.outsideRadius + 2.0L * unit, angle + halfMouthAngle / 4);
    canvas.Line(outsidePoint, elbow, ThinPen());
    canvas.Line(elbow, Offset(elbow, -16, 0), ThinPen());
    canvas.Text(Offset(elbow, -21, 5), "Cut Depth " + LengthText(CutDepthLength(d.state), d.kind), TextAnchor::End,
                LabelFont());
  }

  // PCD and blank diameter, below the half view.
  auto diameter = [&](long double radius, double below, const std::string& label) {
    const double r = static_cast<double>(radius) * view.scale;
    sheet.ExtensionLine(Offset(view.centre, -r, 0), Offset(view.centre, -r, below));
    sheet.ExtensionLine(Offset(view.centre, r, 0), Offset(view.centre, r, below));
    sheet.LabelledHorizontalDimension(Offset(view.centre, -r, below), Offset(view.centre, r, below), label);
  };
  diameter(blank.pitchRadius, 30, "PCD " + LengthText(PitchDiameterLength(d.state), d.kind));
  diameter(blank.outsideRadius, 66, "Blank Diameter " + LengthText(BlankDiameterLength(d.state), d.kind));
}

void DrawLegend(SvgCanvas& canvas, Point topLeft) {
  const double x = topLeft.x;
  double y = topLeft.y;
  auto sample = [&](const Pen& pen, const std::string& text) {
    canvas.Line(Point{x, y - 5}, Point{x + 34, y - 5}, pen);
    canvas.Text(Point{x + 42, y}, text, TextAnchor::Start, NoteFont());
    y += 22;
  };
  auto swatch = [&](const std::string& fill, const std::string& text) {
    canvas.Rectangle(Point{x + 6, y - 13}, 22, 14, FilledPen(fill));
    canvas.Text(Point{x + 42, y}, text, TextAnchor::Start, NoteFont());
    y += 22;
  };
  sample(CentrePen(), "pitch circle, centre lines");
  sample(HiddenPen(), "root circle: cut depth");
  canvas.Text(Point{x + 42, y - 6}, "inside the blank diameter", TextAnchor::Start, NoteFont());
  y += 14;
  swatch(kBlankFill, "blank");
  swatch(kToolFill, "form tool");
  swatch(kButtonFill, "button");
}

// Five units in alternating black and white, its zero mark at `zero`.
void DrawScaleBar(SvgCanvas& canvas, const Drawn& d, Point zero) {
  for (int i = 0; i < 5; ++i) {
    canvas.Rectangle(Point{zero.x + i * d.scale, zero.y - 6}, d.scale, 6, FilledPen(i % 2 == 0 ? kInk : "#ffffff"));
  }
  canvas.Text(Point{zero.x, zero.y - 12}, "0", TextAnchor::Middle, NoteFont());
  canvas.Text(Point{zero.x + 5 * d.scale, zero.y - 12}, "5 " + d.unit, TextAnchor::Middle, NoteFont());
  canvas.Text(Point{zero.x + 2.5 * d.scale, zero.y + 18}, "1 " + d.unit + " = " + SvgNumber(d.scale) + " px",
              TextAnchor::Middle, NoteFont());
}

}  // namespace

std::string DrawFormToolSheet(const CalcState& state, PitchKind kind) {
  const double scale = kPixelsPerModuleUnit / static_cast<double>(state.UnitScale);
  const Drawn drawn{state, kind, ToolGeometryOf(state), BlankGeometryOf(state), scale,
                    IsMetric(kind) ? "mm" : "inch"};
  const bool isModule = kind == ModuleInch || kind == ModuleMetric;
  const std::string title = "Two-button form tool for " + ShortText(state.Teeth) + " teeth, " +
                            (isModule ? "module " : "diametral pitch ") + ShortText(state.PitchVal) + ", " +
                            ShortText(CheckedDiv(state.PresAngle, kPiOver180)) + "\u00B0 pressure angle";
  Sheet sheet(kSheetWidth, kSheetHeight, title);
  DrawHeading(sheet.Canvas(), drawn, title);

  // Both tool views end where a wavy break shows the body going on, a little
  // above the buttons.
  const long double bodyTop = drawn.tool.buttonCentreY + drawn.tool.buttonRadius + 0.6L * state.UnitScale;
  DrawButtonsView(sheet, drawn, ToolView{Point{300, 274}, scale}, bodyTop);
  DrawFormToolView(sheet, drawn, ToolView{Point{790, 274}, scale}, bodyTop);
  DrawBlankView(sheet, drawn, BlankView{Point{kSheetWidth / 2, 792}, scale});
  DrawLegend(sheet.Canvas(), Point{24, 610});
  DrawScaleBar(sheet.Canvas(), drawn, Point{kSheetWidth - 60 - 5 * scale, 860});
  return sheet.Canvas().Finish();
}
