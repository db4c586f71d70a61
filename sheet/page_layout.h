#pragma once
// What a view's labels must keep clear of, and where they go: a canvas that
// keeps the box of each text and each visible stretch of line (cut at the
// clip); the placing of labels in free room, led out with a leader line when
// they cannot stand beside their feature, laid out from a view's shapes
// before the view is drawn.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheet/canvas.h"
#include "sheet/text_metrics.h"

// Whether a stretch of line passes through the inside of a box.
bool SegmentCrossesBox(const Segment& segment, const Box& box);

class RecordingCanvas : public Canvas {
 public:
  void Line(Point from, Point to, const Pen& pen) override;
  void Polygon(const std::vector<Point>& corners, const Pen& pen) override;
  void Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) override;
  void Circle(Point centre, double radius, const Pen& pen) override;
  void Rectangle(Point topLeft, double width, double height, const Pen& pen) override;
  void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) override;
  void BeginClip(Point topLeft, double width, double height) override;
  void EndClip() override;

  struct PlacedText {
    std::string text;
    Box box;
  };
  const std::vector<PlacedText>& Texts() const { return texts_; }
  const std::vector<Segment>& Segments() const { return segments_; }
  // Whether `box` crosses no text and no line drawn so far.
  bool IsFree(const Box& box) const;
  // Whether `leader`, which starts on a drawn line, crosses a line drawn so
  // far anywhere past its start.
  bool LeaderCrossesLine(const Segment& leader) const;

 private:
  void Record(Point a, Point b);
  // The grid cells a box covers, clamped to the grid.
  void CellRange(const Box& box, int& left, int& top, int& right, int& bottom) const;

  // Segments by the grid cells their bounding boxes cover, so that a label's
  // room is checked against the lines near it only.
  std::vector<std::vector<std::size_t>> cells_;
  std::vector<Box> clips_;
  std::vector<PlacedText> texts_;
  std::vector<Segment> segments_;
};

// Clear room kept round each placed text.
inline constexpr double kTextClearance = 0.5;

// Lines of text as one label, left-aligned.
struct Label {
  std::vector<std::string> lines;
  Font font;
  double Width() const;
  double Height() const;
  void Draw(Canvas& canvas, Point topLeft) const;
};

// A label waiting for room: its lines, the top-left corners beside its
// feature it would rather take, first to last, and the feature a leader
// starts from; `leader` false for a note that points at nothing.
struct LabelRequest {
  Label label;
  std::vector<Point> preferred;
  Point feature;
  bool leader = true;
};

// A label in its place, and the leader from its feature where it stands off it.
struct PlacedLabel {
  Label label;
  Point topLeft;
  std::optional<Segment> leader;
  Box Bounds() const;
  // The leader first, then the lines.
  void Draw(Canvas& canvas) const;
};

// Room for `request` within `region` that crosses nothing `taken` holds: the
// first of its preferred corners that is free, else the free spot nearest
// its feature whose leader line crosses no drawn line (where there is none,
// the nearest whose leader crosses no text). Nothing when no room within
// `region` is free.
std::optional<PlacedLabel> FindRoom(const RecordingCanvas& taken, const LabelRequest& request, const Box& region);

// The shapes of a view in the order they are drawn, kept so that its labels
// are laid out against them before anything reaches the page.
class ShapeList : public Canvas {
 public:
  void Line(Point from, Point to, const Pen& pen) override;
  void Polygon(const std::vector<Point>& corners, const Pen& pen) override;
  void Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) override;
  void Circle(Point centre, double radius, const Pen& pen) override;
  void Rectangle(Point topLeft, double width, double height, const Pen& pen) override;
  void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) override;
  void BeginClip(Point topLeft, double width, double height) override;
  void EndClip() override;
  void BeginGroup(const Tags& tags) override;
  void EndGroup() override;

  void DrawOn(Canvas& canvas) const;

 private:
  std::vector<std::function<void(Canvas&)>> shapes_;
};

// A view laid out before it is drawn: its shapes, then its labels, then the
// texts it draws last.
struct ViewLayout {
  ShapeList shapes;
  std::vector<PlacedLabel> labels;
  ShapeList last;
  // Lays out `requests` in order on the room the shapes leave in `region`,
  // each clear of the labels placed before it; returns the indices of those
  // that found no room.
  std::vector<std::size_t> PlaceLabels(const std::vector<LabelRequest>& requests, const Box& region);
  void Draw(Canvas& canvas) const;
};
