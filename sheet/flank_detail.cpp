#include "sheet/flank_detail.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
  const double ratio = LargestInSeries(0.01, 2000, [&](double candidate) {
    const double unit = moduleAtFullSize * candidate;
    return height * unit <= frame.height - 20 && (width + 1.2 * height) * unit <= frame.width - 20;
  });
  const double unit = moduleAtFullSize * ratio;
  // The largest factor that keeps the drawn deviation within a third of the flank's height.
  const double factor = LargestInSeries(
      1, 2000, [&](double candidate) { return static_cast<double>(largest) * candidate <= height / 3; });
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
  const std::vector<Mark> marks = {{flank.tipRadius, "tip"},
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
  canvas.Text(Point{frame.left + 2, frame.Bottom() - 6},
              "deviation drawn " + NumberText(factor, 0) + " times its size;", TextAnchor::Start, SmallFont());
  canvas.Text(Point{frame.left + 2, frame.Bottom() - 2.5}, "the dot marks the largest", TextAnchor::Start, SmallFont());
}
