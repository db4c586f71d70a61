#pragma once
// What a page has drawn so far, so that each text can be put where it
// crosses nothing: a canvas that passes every call on and keeps the box of
// each text and each visible stretch of line (cut at the clip), and the
// placing of labels in free room, led out with a leader line when they
// cannot stand beside their feature.
#include <string>
#include <vector>

#include "sheet/canvas.h"
#include "sheet/text_metrics.h"

struct Segment {
  Point a, b;
};

// Whether a stretch of line passes through the inside of a box.
bool SegmentCrossesBox(const Segment& segment, const Box& box);

class RecordingCanvas : public Canvas {
 public:
  // `next` receives every call; none when null.
  explicit RecordingCanvas(Canvas* next = nullptr) : next_(next) {}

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

  Canvas* next_;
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

// Puts `label` within `region` on free room: at the first of `preferred`
// (top-left corners) that is free, else at the free spot nearest `feature`
// whose leader line crosses no drawn line (where there is none, the nearest
// whose leader crosses no text), joined to it by that leader unless
// `leader` is false. Returns false,
// drawing nothing, when no room within `region` is free.
bool PlaceLabel(RecordingCanvas& canvas, const Label& label, const std::vector<Point>& preferred, Point feature,
                const Box& region, bool leader = true);
