#include "sheet/flank_detail.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A point of the gear frame moved from the involute along its normal.
Vec2 Shifted(const InvoluteFlank& flank, long double radius, long double shift) {
  const Vec2 p = InvolutePoint(flank, radius);
  const Vec2 n = InvoluteNormal(flank, radius);
  return Vec2{p.x - shift * n.x, p.y - shift * n.y};
}

// Short arcs of the circles the check runs between, and the pitch circle.
struct Mark {
  long double radius;
  std::string name;
};

std::vector<Vec2> MarkArc(const InvoluteFlank& flank, const Mark& mark) {
  const long double centreAngle = HalfSpaceAngle(flank, std::max(mark.radius, flank.baseRadius));
  const long double reach = 0.5L / mark.radius;
  std::vector<Vec2> arc;
  for (int i = 0; i <= 20; ++i) {
    const long double a = centreAngle - reach + 2 * reach * i / 20;
    arc.push_back(Vec2{mark.radius * cosl(a), mark.radius * sinl(a)});
  }
  return arc;
}

// The circles to mark: tip, pitch, the flank's start and the SAP. Sets
// `fillet` where the region below the SAP is more than a sliver of the
// flank, and so is named.
std::vector<Mark> MarksOf(const InvoluteFlank& flank, long double sapRadius, bool& fillet) {
  std::vector<Mark> marks = {{flank.tipRadius, "tip"},
                             {flank.pitchRadius, "pitch"},
                             {flank.startRadius, flank.baseRadius >= flank.rootRadius ? "base" : "root"}};
  fillet = sapRadius > flank.startRadius + 0.04L * (flank.tipRadius - flank.startRadius);
  if (fillet) {
    marks.push_back({sapRadius, "SAP"});
  } else if (sapRadius > 0) {
    // The SAP on or just above the start of the flank: one name for both,
    // as the caption speaks of the SAP.
    marks.back().name += ", SAP";
    if (sapRadius > flank.startRadius) marks.push_back({sapRadius, ""});
  }
  return marks;
}

// The largest factor that keeps the drawn deviation within a third of the flank's height.
double ExaggerationOf(const ProfileCheck& check) {
  long double largest = 0;  // over the whole flank drawn, rated or not
  for (const ProfileSample& s : check.samples) largest = std::max(largest, fabsl(s.deviation));
  const double flankHeight = static_cast<double>(check.flank.tipRadius - check.flank.startRadius);
  return LargestInSeries(1, 2000,
                         [&](double candidate) { return static_cast<double>(largest) * candidate <= flankHeight / 3; });
}

// The box round everything drawn, in module units, so the scale holds it all.
struct Extent {
  long double minX, maxX, minY, maxY;
};

Extent ExtentOf(const ProfileCheck& check, const std::vector<Mark>& marks, double factor) {
  const InvoluteFlank& flank = check.flank;
  std::vector<Vec2> drawn;
  for (const ProfileSample& s : check.samples) {
    drawn.push_back(InvolutePoint(flank, s.radius));
    drawn.push_back(Shifted(flank, s.radius, s.deviation * factor));
  }
  for (const Mark& mark : marks) {
    for (const Vec2& p : MarkArc(flank, mark)) drawn.push_back(p);
  }
  Extent e{drawn.front().x, drawn.front().x, drawn.front().y, drawn.front().y};
  for (const Vec2& p : drawn) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
  }
  return e;
}

// Room for the circles' names on the left and the dot's size all round.
constexpr double kNameRoom = 11, kRoom = 3;

// The largest 1-2-5 scale at which the extent fits `frame`, and the view at it.
GearView FitView(const PageData& d, const Extent& e, const Frame& frame, double& ratio) {
  const double moduleAtFullSize = static_cast<double>(d.gear.form.outputPerModule) * d.mmPerUnit;
  const double height = static_cast<double>(e.maxX - e.minX), width = static_cast<double>(e.maxY - e.minY);
  ratio = LargestInSeries(0.01, 2000, [&](double candidate) {
    const double unit = moduleAtFullSize * candidate;
    return height * unit <= frame.height - 2 * kRoom && width * unit <= frame.width - kNameRoom - 2 * kRoom;
  });
  const double unit = moduleAtFullSize * ratio;
  const Point centre{frame.left + kNameRoom / 2 + frame.width / 2 - static_cast<double>(e.minY + e.maxY) / 2 * unit,
                     frame.top + frame.height / 2 + static_cast<double>(e.minX + e.maxX) / 2 * unit};
  return GearView{centre, unit};
}

// The frame, the circles' arcs, both curves and the largest deviation's
// dot, clipped to the frame; returns where each circle's name belongs.
std::vector<Point> DrawDetailLines(Canvas& canvas, const GearView& view, const Frame& frame, const ProfileCheck& check,
                                   const std::vector<Mark>& marks, double factor) {
  const InvoluteFlank& flank = check.flank;
  canvas.Rectangle(Point{frame.left, frame.top}, frame.width, frame.height, FramePen());
  canvas.BeginClip(Point{frame.left, frame.top}, frame.width, frame.height);
  std::vector<Point> nameSpots;
  for (const Mark& mark : marks) {
    std::vector<Point> arc;
    for (const Vec2& p : MarkArc(flank, mark)) arc.push_back(view.At(p));
    canvas.Polyline(arc, CentrePen(), Tags{});
    nameSpots.push_back(arc.front());
  }
  const FlankCurves curves = FlankPolylines(view, flank, check, factor);
  canvas.Polyline(curves.involute, LargeInvolutePen(), Tags{});
  canvas.Polyline(curves.cut, LargeCutFlankPen(), Tags{});
  // The largest rated deviation, marked on the exaggerated curve.
  const Point worst = CutFlankPoint(view, flank, check.radiusOfLargest, check.largestDeviation, factor);
  canvas.Line(view.At(InvolutePoint(flank, check.radiusOfLargest)), worst, MarkerPen());
  canvas.Circle(worst, 0.6, NoStroke(kInk));
  canvas.EndClip();
  return nameSpots;
}

// Each circle's name left of the end of its arc.
std::vector<LabelRequest> MarkLabels(const std::vector<Mark>& marks, const std::vector<Point>& nameSpots) {
  std::vector<LabelRequest> requests;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].name.empty()) continue;
    const Label name{{marks[i].name}, SmallFont()};
    const double w = name.Width(), h = name.Height();
    const Point spot = nameSpots[i];
    requests.push_back(LabelRequest{
        name,
        {Point{spot.x - w - 1.5, spot.y - h / 2}, Point{spot.x - w - 1.5, spot.y}, Point{spot.x - w - 1.5, spot.y - h}},
        spot});
  }
  return requests;
}

// Halfway between the start of the checked flank and the SAP, clear of the
// circles' marks at its ends, on the tooth's side of both curves and at or
// below that height, where the flank leans away from the label: neither the
// label nor its leader crosses a curve.
LabelRequest FilletLabel(const GearView& view, const ProfileCheck& check, long double sapRadius, double factor) {
  const InvoluteFlank& flank = check.flank;
  const long double radius = (flank.startRadius + sapRadius) / 2;
  std::size_t above = 1;
  while (above + 1 < check.samples.size() && check.samples[above].radius < radius) ++above;
  const ProfileSample& low = check.samples[above - 1];
  const ProfileSample& high = check.samples[above];
  const long double share = (radius - low.radius) / (high.radius - low.radius);
  const long double deviation = low.deviation + (high.deviation - low.deviation) * share;
  const Point onInvolute = view.At(InvolutePoint(flank, radius));
  const Point onCut = CutFlankPoint(view, flank, radius, deviation, factor);
  const Point feature = onInvolute.x > onCut.x ? onInvolute : onCut;
  const Label name{{"root fillet region,", "not rated"}, SmallFont()};
  const double h = name.Height(), pastArcs = 0.5 * view.unit + 1.5;
  return LabelRequest{name,
                      {Point{feature.x + 1.5, feature.y - h / 2}, Point{feature.x + 1.5, feature.y},
                       Point{feature.x + pastArcs, feature.y - h / 2}, Point{feature.x + pastArcs, feature.y},
                       Point{feature.x + pastArcs, feature.y + h / 2}},
                      feature};
}

}  // namespace

ViewLayout LayOutFlankDetail(const PageData& d, const Box& block, const ProfileCheck& check, long double sapRadius) {
  bool fillet = false;
  const std::vector<Mark> marks = MarksOf(check.flank, sapRadius, fillet);
  const double factor = ExaggerationOf(check);
  const Font titleFont = BoldFont(), captionFont = SmallFont();
  const std::string caption =
      (factor == 1 ? std::string("Deviation drawn true to size")
                   : "Deviation drawn " + NumberText(factor, 0) + " times its size") +
      (sapRadius > 0 ? "; the dot marks the largest above the SAP." : "; the dot marks the largest.");
  const std::vector<std::string> captionLines = WrapText(caption, captionFont, block.Width() - 2);
  const double titleHeight = LineHeight(titleFont);
  const double captionHeight = LineHeight(captionFont) * static_cast<double>(captionLines.size()) + 1;
  const Frame frame{block.left, block.top + titleHeight, block.Width(), block.Height() - titleHeight - captionHeight};
  double ratio = 0;
  const GearView view = FitView(d, ExtentOf(check, marks, factor), frame, ratio);
  ViewLayout layout;
  const std::vector<Point> nameSpots = DrawDetailLines(layout.shapes, view, frame, check, marks, factor);
  std::vector<LabelRequest> requests = MarkLabels(marks, nameSpots);
  if (fillet) requests.push_back(FilletLabel(view, check, sapRadius, factor));
  const Box inside{frame.left + 0.5, frame.top + 0.5, frame.Right() - 0.5, frame.Bottom() - 0.5};
  layout.PlaceLabels(requests, inside);
  Label{{"One flank, scale " + DrawingScale{ratio}.Text()}, titleFont}.Draw(layout.last,
                                                                            Point{block.left + 1, block.top});
  Label{captionLines, captionFont}.Draw(layout.last, Point{block.left + 1, frame.Bottom() + 0.8});
  return layout;
}
