#pragma once
// How much room a text takes on the sheet: the advance widths of the sheet's
// font (DejaVu Sans, regular and bold) in font units, without kerning or
// ligatures, as the PDF writer sets them. The page lays out every label with
// these, so SVG and PDF pages agree and no font lookup is needed.
#include <string>
#include <string_view>
#include <vector>

#include "sheet/canvas.h"

// A rectangle on the paper, in mm, y downwards.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  Box Grown(double by) const { return Box{left - by, top - by, right + by, bottom + by}; }
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Contains(const Box& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
};

inline constexpr double kFontAscent = 0.928;   // of the em, above the baseline
inline constexpr double kFontDescent = 0.236;  // below it

double TextWidth(std::string_view utf8, const Font& font);
// The box of a text drawn with its baseline point `at` as `anchor` names it.
Box TextBox(Point at, std::string_view utf8, TextAnchor anchor, const Font& font);
// Where a text of that box's kind must stand for its box to start at `topLeft`.
Point BaselineFor(Point topLeft, const Font& font);
// Line height for running text.
double LineHeight(const Font& font);

// Splits `text` at blanks, never at a no-break space, into lines no wider
// than `width`; a word wider than that stands on a line of its own. Blank
// text gives one empty line.
std::vector<std::string> WrapText(const std::string& text, const Font& font, double width);
