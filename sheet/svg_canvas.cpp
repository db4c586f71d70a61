/*
 * Builds an SVG document as text. Each drawing call appends one element to body_, each clip's
 * rectangle goes into defs_ under a fresh id, and Finish wraps both in the root svg element over a
 * white page rectangle. Every number passes through SvgNumber, so a coordinate that is not finite
 * raises std::invalid_argument as soon as it is drawn. Open clips and groups are counted, and
 * Finish refuses to write while either count is above zero.
 */
#include "sheet/svg_canvas.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

// Escapes one character at a time, so text already holding an entity is escaped again rather than
// kept. Apostrophes stay as they are because every attribute here is double-quoted.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The id and data- attributes only the SVG page carries.
std::string TagAttributes(const Tags& tags) {
  std::string out;
  if (!tags.id.empty()) out += " id=\"" + Escaped(tags.id) + "\"";
  for (const auto& [name, value] : tags.data) out += " data-" + name + "=\"" + Escaped(value) + "\"";
  return out;
}

std::string PenAttributes(const Pen& pen) {
  std::string out = " fill=\"" + pen.fill + "\" stroke=\"" + pen.stroke + "\"";
  // A stroke of none takes no width, so the width is left out.
  if (pen.stroke != "none") out += " stroke-width=\"" + SvgNumber(pen.width) + "\"";
  if (!pen.dashes.empty()) {
    std::string dashes;
    // Dash lengths are joined by single spaces: {2, 0.5} gives "2 0.5".
    for (double length : pen.dashes) dashes += (dashes.empty() ? "" : " ") + SvgNumber(length);
    out += " stroke-dasharray=\"" + dashes + "\"";
  }
  return out;
}

std::string PointText(Point p) { return SvgNumber(p.x) + "," + SvgNumber(p.y); }

std::string PointList(const std::vector<Point>& points) {
  std::string list;
  for (const Point& p : points) list += (list.empty() ? "" : " ") + PointText(p);
  return list;
}

}  // namespace

std::string SvgNumber(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("SVG coordinate is not a finite number");
  // to_chars never looks at the locale.
  char buffer[400];
  // Fixed notation with three decimals always has a point, so stripping zeros stops there. 1.5
  // gives "1.500" and then "1.5"; 10 gives "10.000", "10." and then "10"; -0.0001 gives "-0.000",
  // then "-0", which becomes "0".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (error != std::errc()) throw std::invalid_argument("SVG coordinate too long");
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

SvgCanvas::SvgCanvas(double width, double height, std::string_view fontFamily, std::string_view title)
    : width_(width), height_(height), fontFamily_(fontFamily), title_(title) {}

void SvgCanvas::Element(std::string_view tag, const std::string& geometry, const Pen& pen, const std::string& extra) {
  body_ += "<";
  body_ += tag;
  // The tag attributes in extra come before the geometry, and every element is self-closing on its
  // own line.
  body_ += extra + geometry + PenAttributes(pen) + "/>\n";
}

void SvgCanvas::Line(Point from, Point to, const Pen& pen) {
  Element("line",
          " x1=\"" + SvgNumber(from.x) + "\" y1=\"" + SvgNumber(from.y) + "\" x2=\"" + SvgNumber(to.x) + "\" y2=\"" +
              SvgNumber(to.y) + "\"",
          pen);
}

void SvgCanvas::Polygon(const std::vector<Point>& corners, const Pen& pen) {
  Element("polygon", " points=\"" + PointList(corners) + "\"", pen);
}

void SvgCanvas::Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) {
  Element("polyline", " points=\"" + PointList(points) + "\"", pen, TagAttributes(tags));
}

void SvgCanvas::Circle(Point centre, double radius, const Pen& pen) {
  Element("circle",
          " cx=\"" + SvgNumber(centre.x) + "\" cy=\"" + SvgNumber(centre.y) + "\" r=\"" + SvgNumber(radius) + "\"",
          pen);
}

void SvgCanvas::Rectangle(Point topLeft, double width, double height, const Pen& pen) {
  Element("rect",
          " x=\"" + SvgNumber(topLeft.x) + "\" y=\"" + SvgNumber(topLeft.y) + "\" width=\"" + SvgNumber(width) +
              "\" height=\"" + SvgNumber(height) + "\"",
          pen);
}

void SvgCanvas::Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) {
  // Text is written here rather than through Element because it has no pen and needs a closing tag
  // around its escaped content. It takes its font family from the root element.
  const char* anchorName = anchor == TextAnchor::Start ? "start" : anchor == TextAnchor::Middle ? "middle" : "end";
  body_ += "<text x=\"" + SvgNumber(at.x) + "\" y=\"" + SvgNumber(at.y) + "\" font-size=\"" + SvgNumber(font.size) +
           "\"" + (font.bold ? " font-weight=\"bold\"" : "") + " fill=\"" + font.colour + "\" text-anchor=\"" +
           anchorName + "\">" + Escaped(text) + "</text>\n";
}

void SvgCanvas::BeginClip(Point topLeft, double width, double height) {
  // The counter only rises, so each clip gets an id not yet used on this canvas (clip1, clip2,
  // ...) even after earlier clips have ended.
  const std::string id = "clip" + std::to_string(++clips_);
  defs_ += "<clipPath id=\"" + id + "\"><rect x=\"" + SvgNumber(topLeft.x) + "\" y=\"" + SvgNumber(topLeft.y) +
           "\" width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\"/></clipPath>\n";
  body_ += "<g clip-path=\"url(#" + id + ")\">\n";
  ++openClips_;
}

void SvgCanvas::EndClip() {
  if (openClips_ == 0) throw std::logic_error("EndClip without BeginClip");
  // Clips and groups both close with a plain </g> and are counted apart. The canvas therefore
  // checks only that neither kind is closed more often than it was opened, not the order in which
  // they nest.
  body_ += "</g>\n";
  --openClips_;
}

void SvgCanvas::BeginGroup(const Tags& tags) {
  body_ += "<g" + TagAttributes(tags) + ">\n";
  ++openGroups_;
}

void SvgCanvas::EndGroup() {
  if (openGroups_ == 0) throw std::logic_error("EndGroup without BeginGroup");
  body_ += "</g>\n";
  --openGroups_;
}

std::string SvgCanvas::Finish() const {
  // Finish is const and changes nothing, so calling it again gives the same text.
  if (openClips_ != 0) throw std::logic_error("a clip was left open");
  if (openGroups_ != 0) throw std::logic_error("a group was left open");
  const std::string w = SvgNumber(width_);
  const std::string h = SvgNumber(height_);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Width and height carry mm while the viewBox has the same bare numbers, which maps one user
  // unit onto one millimetre.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "mm\" height=\"" + h +
         "mm\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" + Escaped(fontFamily_) + "\">\n";
  out += "<title>" + Escaped(title_) + "</title>\n";
  if (!defs_.empty()) out += "<defs>\n" + defs_ + "</defs>\n";
  // The white rectangle comes before body_, so every drawn element paints over it.
  out += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  out += body_;
  out += "</svg>\n";
  return out;
}
