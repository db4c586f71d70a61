/*
 * Places labels on a drawn view without covering its lines or text. RecordingCanvas stands in for
 * a real canvas: it keeps each drawn line as segments cut to the active clips and indexed in 5 mm
 * cells, plus each text's box. With these, IsFree and LeaderCrossesLine test only nearby lines.
 * ShapeList stores drawing calls as closures to replay on any canvas. ViewLayout::PlaceLabels
 * replays its shapes and earlier labels onto a fresh RecordingCanvas, then asks FindRoom for each
 * request in turn, recording each label placed so later ones avoid it.
 */
#include "sheet/page_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sheet/drafting.h"

namespace {

// Cuts a segment to a box (Liang-Barsky); false when nothing is left.
bool ClipToBox(Point& a, Point& b, const Box& box) {
  // t0 and t1 bound the kept part of a→b as fractions of its length, 0 at a and 1 at b.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // Left, right, top, bottom: the point at t lies inside edge i when t × p[i] ≤ q[i].
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is wholly outside when its start is outside, else the edge
    // does not limit it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p is where the segment enters, raising t0; a positive one is where it leaves,
    // lowering t1. From (0,5) to (10,5) in a box from x 2 to 8, t0 = 0.2 and t1 = 0.8, keeping
    // (2,5) to (8,5).
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // The start is kept because `a` is overwritten before `b` is worked from it.
  const Point start = a;
  a = Point{start.x + t0 * dx, start.y + t0 * dy};
  b = Point{start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

constexpr double kCell = 5;               // mm
// 48 × 5 = 240 wide and 64 × 5 = 320 tall, against A4's 210 × 297.
constexpr int kColumns = 48, kRows = 64;  // the grid covers the A4 page and a little more

}  // namespace

bool SegmentCrossesBox(const Segment& segment, const Box& box) {
  Point a = segment.a, b = segment.b;
  // Most lines lie wholly to one side: the quick answer first.
  if (std::max(a.x, b.x) <= box.left || std::min(a.x, b.x) >= box.right || std::max(a.y, b.y) <= box.top ||
      std::min(a.y, b.y) >= box.bottom) {
    // The tests use ≤ and ≥, so a segment lying along an edge is rejected here too.
    return false;
  }
  if (!ClipToBox(a, b, box)) return false;
  // Touching an edge only is not crossing.
  const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
  return middle.x > box.left && middle.x < box.right && middle.y > box.top && middle.y < box.bottom;
}

void RecordingCanvas::CellRange(const Box& box, int& left, int& top, int& right, int& bottom) const {
  auto cell = [](double at, int count) {
    // Coordinates off the grid clamp into the edge cells, so indices never leave the grid.
    return static_cast<int>(std::clamp(std::floor(at / kCell), 0.0, static_cast<double>(count - 1)));
  };
  left = cell(box.left, kColumns);
  right = cell(box.right, kColumns);
  top = cell(box.top, kRows);
  bottom = cell(box.bottom, kRows);
}

void RecordingCanvas::Record(Point a, Point b) {
  // Each clip cuts in turn, so nested clips act as their intersection; a line outside any of them
  // is not recorded.
  for (const Box& clip : clips_) {
    if (!ClipToBox(a, b, clip)) return;
  }
  // The grid is made by the first recorded line; until then IsFree and LeaderCrossesLine see no
  // lines.
  if (cells_.empty()) cells_.resize(kColumns * kRows);
  int left, top, right, bottom;
  CellRange(Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, left, top, right,
            bottom);
  for (int row = top; row <= bottom; ++row) {
    // The index goes into every cell of the segment's bounding box, so a diagonal is listed in
    // cells it never passes; the exact tests sort those out.
    for (int column = left; column <= right; ++column) cells_[row * kColumns + column].push_back(segments_.size());
  }
  segments_.push_back(Segment{a, b});
}

void RecordingCanvas::Line(Point from, Point to, const Pen&) { Record(from, to); }

void RecordingCanvas::Polygon(const std::vector<Point>& corners, const Pen&) {
  // The modulo closes the outline from the last corner back to the first.
  for (std::size_t i = 0; i < corners.size(); ++i) Record(corners[i], corners[(i + 1) % corners.size()]);
}

void RecordingCanvas::Polyline(const std::vector<Point>& points, const Pen&, const Tags&) {
  for (std::size_t i = 1; i < points.size(); ++i) Record(points[i - 1], points[i]);
}

void RecordingCanvas::Circle(Point centre, double radius, const Pen&) {
  // Chords no farther than 0.02 mm from the arc, however large the circle.
  const double step = radius > 0.02 ? std::acos(1 - 0.02 / radius) : std::numbers::pi;
  const int sides = static_cast<int>(std::clamp(std::ceil(std::numbers::pi / step), 24.0, 400000.0));
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * std::numbers::pi * i / sides, b = 2 * std::numbers::pi * (i + 1) / sides;
    Record(Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)},
           Point{centre.x + radius * std::cos(b), centre.y + radius * std::sin(b)});
  }
}

void RecordingCanvas::Rectangle(Point topLeft, double width, double height, const Pen&) {
  const Point c[] = {topLeft, Offset(topLeft, width, 0), Offset(topLeft, width, height), Offset(topLeft, 0, height)};
  for (int i = 0; i < 4; ++i) Record(c[i], c[(i + 1) % 4]);
}

void RecordingCanvas::Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) {
  // Only the text's box is kept, and clips do not cut it.
  texts_.push_back(PlacedText{std::string(text), TextBox(at, text, anchor, font)});
}

void RecordingCanvas::BeginClip(Point topLeft, double width, double height) {
  clips_.push_back(Box{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height});
}

void RecordingCanvas::EndClip() {
  // An EndClip with no open clip is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

bool RecordingCanvas::IsFree(const Box& box) const {
  for (const PlacedText& text : texts_) {
    if (text.box.Overlaps(box)) return false;
  }
  if (cells_.empty()) return true;
  int left, top, right, bottom;
  CellRange(box, left, top, right, bottom);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      for (std::size_t index : cells_[row * kColumns + column]) {
        if (SegmentCrossesBox(segments_[index], box)) return false;
      }
    }
  }
  return true;
}

bool RecordingCanvas::LeaderCrossesLine(const Segment& leader) const {
  if (cells_.empty()) return false;
  // A signed cross product: positive on one side of the line p→q, negative on the other, zero on
  // it.
  auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  // A line through the leader's start is the feature's own: touching it there is no crossing.
  constexpr double kAtStart = 0.05;
  int left, top, right, bottom;
  CellRange(Box{std::min(leader.a.x, leader.b.x), std::min(leader.a.y, leader.b.y), std::max(leader.a.x, leader.b.x),
                std::max(leader.a.y, leader.b.y)},
            left, top, right, bottom);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      for (std::size_t index : cells_[row * kColumns + column]) {
        const Segment& line = segments_[index];
        const double d1 = side(leader.a, leader.b, line.a), d2 = side(leader.a, leader.b, line.b);
        const double d3 = side(line.a, line.b, leader.a), d4 = side(line.a, line.b, leader.b);
        // Only proper crossings count: each segment's ends lie strictly on opposite sides of the
        // other. Touching or collinear lines are passed over.
        if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) || !((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) continue;
        // Where they cross, along the leader: past its start?
        const double t = d3 / (d3 - d4);
        if (t * Distance(leader.a, leader.b) > kAtStart) return true;
      }
    }
  }
  return false;
}

double Label::Width() const {
  double width = 0;
  for (const std::string& line : lines) width = std::max(width, TextWidth(line, font));
  return width;
}

double Label::Height() const {
  if (lines.empty()) return 0;
  // There are lines − 1 line spacings plus one line's ascent and descent; an empty label has no
  // height.
  return LineHeight(font) * static_cast<double>(lines.size() - 1) + (kFontAscent + kFontDescent) * font.size;
}

void Label::Draw(Canvas& canvas, Point topLeft) const {
  Point at = BaselineFor(topLeft, font);
  for (const std::string& line : lines) {
    canvas.Text(at, line, TextAnchor::Start, font);
    at.y += LineHeight(font);
  }
}

Box PlacedLabel::Bounds() const {
  return Box{topLeft.x, topLeft.y, topLeft.x + label.Width(), topLeft.y + label.Height()};
}

void PlacedLabel::Draw(Canvas& canvas) const {
  // The leader is drawn first, with the thin pen, so RecordingCanvas records it as a line later
  // leaders avoid.
  if (leader) canvas.Line(leader->a, leader->b, ThinPen());
  label.Draw(canvas, topLeft);
}

std::optional<PlacedLabel> FindRoom(const RecordingCanvas& taken, const LabelRequest& request, const Box& region) {
  const Label& label = request.label;
  const Point feature = request.feature;
  const double width = label.Width(), height = label.Height();
  auto boxAt = [&](Point topLeft) { return Box{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height}; };
  auto fits = [&](Point topLeft) {
    const Box box = boxAt(topLeft);
    // The label's box must lie within the region as it is, but be free of lines and text with
    // kTextClearance to spare.
    return region.Contains(box) && taken.IsFree(box.Grown(kTextClearance));
  };
  for (const Point& topLeft : request.preferred) {
    // A preferred spot takes the label without a leader, even when the request asks for one.
    if (fits(topLeft)) return PlacedLabel{label, topLeft, std::nullopt};
  }
  // Rings round the feature, nearest first; at each spot the label's left
  // end, middle or right end. A leader that crosses no drawn line is looked
  // for first; only where there is none may it cross one.
  const double step = 1.5;
  // The region's diagonal: a ring farther out than that could hold no label inside it.
  const double reach = std::hypot(region.Width(), region.Height());
  for (const bool clear : {true, false}) {
    // The second pass, allowing crossed lines, only helps labels with leaders; the others already
    // tried every spot.
    if (!clear && !request.leader) break;
    for (double radius = step; radius <= reach; radius += step) {
      // About one spot every 1.5 along the ring, never fewer than 12: radius 1.5 gives 2π ≈ 6, so
      // 12; radius 15 gives 62.
      const int count = std::max(12, static_cast<int>(2 * std::numbers::pi * radius / step));
      for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const Point spot{feature.x + radius * std::cos(angle), feature.y + radius * std::sin(angle)};
        // The label first reaches away from the feature: its left end at the spot when the spot is
        // to the right, its right end when to the left, then centred.
        for (double shift : {std::cos(angle) >= 0 ? 0.0 : 1.0, 0.5, std::cos(angle) >= 0 ? 1.0 : 0.0}) {
          const Point topLeft{spot.x - shift * width, spot.y - height / 2};
          if (!fits(topLeft)) continue;
          if (!request.leader) return PlacedLabel{label, topLeft, std::nullopt};
          // The leader runs from the feature to the label's nearest edge, stopping short of it.
          const Box box = boxAt(topLeft);
          const Point nearest{std::clamp(feature.x, box.left, box.right), std::clamp(feature.y, box.top, box.bottom)};
          const double gap = Distance(feature, nearest);
          // A label nearer the feature than the clearance leaves no room for a leader, so this
          // spot is passed over.
          if (gap < kTextClearance) continue;
          // The leader stops kTextClearance / 2 short of the label; `back` is that length as a
          // fraction of the gap.
          const double back = (kTextClearance / 2) / gap;
          const Point end{nearest.x + (feature.x - nearest.x) * back, nearest.y + (feature.y - nearest.y) * back};
          const Segment leaderLine{feature, end};
          bool crossesText = false;
          // A leader may never cross text, in either pass; only lines are allowed in the second
          // pass.
          for (const auto& text : taken.Texts()) crossesText = crossesText || SegmentCrossesBox(leaderLine, text.box);
          if (crossesText || (clear && taken.LeaderCrossesLine(leaderLine))) continue;
          return PlacedLabel{label, topLeft, leaderLine};
        }
      }
    }
  }
  return std::nullopt;
}

void ShapeList::Line(Point from, Point to, const Pen& pen) {
  // The lambda holds copies of the points and pen, so the list can be replayed after the callers'
  // values are gone.
  shapes_.push_back([=](Canvas& canvas) { canvas.Line(from, to, pen); });
}

void ShapeList::Polygon(const std::vector<Point>& corners, const Pen& pen) {
  shapes_.push_back([=](Canvas& canvas) { canvas.Polygon(corners, pen); });
}

void ShapeList::Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) {
  shapes_.push_back([=](Canvas& canvas) { canvas.Polyline(points, pen, tags); });
}

void ShapeList::Circle(Point centre, double radius, const Pen& pen) {
  shapes_.push_back([=](Canvas& canvas) { canvas.Circle(centre, radius, pen); });
}

void ShapeList::Rectangle(Point topLeft, double width, double height, const Pen& pen) {
  shapes_.push_back([=](Canvas& canvas) { canvas.Rectangle(topLeft, width, height, pen); });
}

void ShapeList::Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) {
  // The view is copied into an owned string, since the text it points to may be gone by replay.
  shapes_.push_back([=, text = std::string(text)](Canvas& canvas) { canvas.Text(at, text, anchor, font); });
}

void ShapeList::BeginClip(Point topLeft, double width, double height) {
  shapes_.push_back([=](Canvas& canvas) { canvas.BeginClip(topLeft, width, height); });
}

void ShapeList::EndClip() {
  shapes_.push_back([](Canvas& canvas) { canvas.EndClip(); });
}

void ShapeList::BeginGroup(const Tags& tags) {
  shapes_.push_back([=](Canvas& canvas) { canvas.BeginGroup(tags); });
}

void ShapeList::EndGroup() {
  shapes_.push_back([](Canvas& canvas) { canvas.EndGroup(); });
}

void ShapeList::DrawOn(Canvas& canvas) const {
  for (const auto& shape : shapes_) shape(canvas);
}

std::vector<std::size_t> ViewLayout::PlaceLabels(const std::vector<LabelRequest>& requests, const Box& region) {
  RecordingCanvas taken;
  // Labels placed by earlier calls are recorded too, so new ones avoid them.
  shapes.DrawOn(taken);
  for (const PlacedLabel& label : labels) label.Draw(taken);
  std::vector<std::size_t> unplaced;
  // Requests are served in order, so earlier ones get the nearer spots; unplaced ones are returned
  // by index.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::optional<PlacedLabel> placed = FindRoom(taken, requests[i], region);
    if (!placed) {
      unplaced.push_back(i);
      continue;
    }
    placed->Draw(taken);
    labels.push_back(*placed);
  }
  return unplaced;
}

void ViewLayout::Draw(Canvas& canvas) const {
  shapes.DrawOn(canvas);
  for (const PlacedLabel& label : labels) label.Draw(canvas);
  // `last` is drawn over the labels, and PlaceLabels never records it, so labels may lie under it.
  last.DrawOn(canvas);
}
