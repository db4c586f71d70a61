#pragma once
// What a sheet is drawn on: the same calls make the PDF page (through Qt's
// painter) and the SVG page (as text). Coordinates are millimetres on the
// paper from its top-left corner, y downwards.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Point {
  double x = 0;
  double y = 0;
};

// A stretch of straight line.
struct Segment {
  Point a, b;
};

struct Pen {
  std::string stroke = "#000000";  // "#rrggbb" or "none"
  double width = 0.25;
  std::vector<double> dashes;  // dash and gap lengths; empty draws a full line
  std::string fill = "none";
};

struct Font {
  double size = 3;  // height of the em box in mm
  bool bold = false;
  std::string colour = "#000000";
};

enum class TextAnchor { Start, Middle, End };

// Names that only the SVG page carries: an id and data- attributes.
struct Tags {
  std::string id;
  std::vector<std::pair<std::string, std::string>> data;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Line(Point from, Point to, const Pen& pen) = 0;
  virtual void Polygon(const std::vector<Point>& corners, const Pen& pen) = 0;
  virtual void Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) = 0;
  virtual void Circle(Point centre, double radius, const Pen& pen) = 0;
  virtual void Rectangle(Point topLeft, double width, double height, const Pen& pen) = 0;
  // `at` is the baseline point that `anchor` names.
  virtual void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) = 0;
  // Everything until EndClip is cut off outside the rectangle.
  virtual void BeginClip(Point topLeft, double width, double height) = 0;
  virtual void EndClip() = 0;
  // Everything until EndGroup is one named group; only the SVG page shows it.
  virtual void BeginGroup(const Tags&) {}
  virtual void EndGroup() {}
};
