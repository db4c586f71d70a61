#pragma once
// A small writer of plain SVG 1.1: lines, circles, paths and text with
// presentation attributes only (no CSS, scripts or external fonts), so that
// browsers and image viewers show the same picture.
#include <string>
#include <string_view>
#include <vector>

struct Point {
  double x = 0;
  double y = 0;
};

struct Pen {
  std::string stroke = "#000000";
  double width = 1;
  std::string dashes;           // stroke-dasharray; empty draws a full line
  std::string fill = "none";
};

struct Font {
  double size = 15;
  bool bold = false;
  std::string colour = "#000000";
};

enum class TextAnchor { Start, Middle, End };

// A coordinate as decimal text with at most two decimals, '.' as separator
// whatever the process locale, no trailing zeros and no "-0".
std::string SvgNumber(double value);

class PathData {
 public:
  PathData& MoveTo(Point to);
  PathData& LineTo(Point to);
  // A circular arc of less than half a turn; `clockwise` as seen on screen.
  PathData& ArcTo(double radius, bool clockwise, Point to);
  PathData& CurveTo(Point control1, Point control2, Point to);  // cubic Bezier
  PathData& Close();
  const std::string& Commands() const { return commands_; }

 private:
  std::string commands_;
};

class SvgCanvas {
 public:
  // `fontFamily` applies to every text; `title` becomes the picture's title.
  SvgCanvas(double width, double height, std::string_view fontFamily, std::string_view title);

  void Line(Point from, Point to, const Pen& pen);
  void Polygon(const std::vector<Point>& corners, const Pen& pen);
  void Circle(Point centre, double radius, const Pen& pen);
  void Path(const PathData& path, const Pen& pen);
  void Rectangle(Point topLeft, double width, double height, const Pen& pen);
  // `at` is the baseline point that `anchor` names.
  void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font);

  std::string Finish() const;

 private:
  void Element(std::string_view tag, const std::string& geometry, const Pen& pen);

  double width_;
  double height_;
  std::string fontFamily_;
  std::string title_;
  std::string body_;
};
