#pragma once
// A sheet page as plain SVG 1.1: presentation attributes only (no CSS,
// scripts or external fonts), so that browsers and image viewers show the
// same picture. One SVG unit is one millimetre of the paper.
#include <string>
#include <string_view>

#include "sheet/canvas.h"

// A coordinate as decimal text with at most three decimals, '.' as separator
// whatever the process locale, no trailing zeros and no "-0".
std::string SvgNumber(double value);

class SvgCanvas : public Canvas {
 public:
  // Page size in mm; `fontFamily` applies to every text; `title` becomes the
  // picture's title.
  SvgCanvas(double width, double height, std::string_view fontFamily, std::string_view title);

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

  std::string Finish() const;

 private:
  void Element(std::string_view tag, const std::string& geometry, const Pen& pen, const std::string& extra = "");

  double width_;
  double height_;
  std::string fontFamily_;
  std::string title_;
  std::string defs_;
  std::string body_;
  int clips_ = 0;
  int openClips_ = 0;
  int openGroups_ = 0;
};
