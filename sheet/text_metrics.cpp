/*
 * Estimates text widths from fixed per-character advance tables. UTF-8 is decoded one character at
 * a time, each character's advance in font units is summed, and the sum is scaled from 2048 units
 * per em to the font size in mm. Boxes, baselines and line heights follow from the fixed ascent
 * and descent, and wrapping measures each candidate line with the same width.
 */
#include "sheet/text_metrics.h"

#include <cstdint>

#include "calc/word_wrap.h"

namespace {

constexpr double kUnitsPerEm = 2048;

// Advance widths of the characters 32 to 126.
constexpr int kRegular[] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr int kBold[] = {713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
                         1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
                         2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
                         1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
                         1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
                         1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};

// Decodes one UTF-8 character at `i` and moves past it; a broken sequence
// reads as one unknown character per byte.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
  // A lead byte's high bits give the count of continuation bytes, and 0x3F >> more keeps its
  // payload bits. The micro sign, C2 B5, gives 0x02, then 0x02 << 6 | 0x35 = 0xB5.
  const auto byte = static_cast<unsigned char>(text[i++]);
  if (byte < 0x80) return byte;
  int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  if (more == 0) return 0xFFFD;
  char32_t c = byte & (0x3F >> more);
  for (; more > 0 && i < text.size(); --more) {
    const auto next = static_cast<unsigned char>(text[i]);
    // The unexpected byte is not consumed, so it is read again as the next character. A sequence
    // cut off by the end of the text returns the bits read so far.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  return c;
}

int Advance(char32_t c, bool bold) {
  // Printable ASCII indexes the tables at c - 32; every other character, U+FFFD included, goes to
  // the switch.
  if (c >= 32 && c < 127) return (bold ? kBold : kRegular)[c - 32];
  switch (c) {
    case U'\u00B0':
      return 1024;  // degree sign
    case U'\u00B5':
      return bold ? 1507 : 1303;  // micro sign
    case U'\u00D7':
      return 1716;  // multiplication sign
    case U'\u03B1':
      return bold ? 1407 : 1350;  // alpha
    case U'\u2013':
      return 1024;  // en dash
    default:
      return 2048;  // anything else: a full em, never too little
  }
}

}  // namespace

double TextWidth(std::string_view utf8, const Font& font) {
  long units = 0;
  for (std::size_t i = 0; i < utf8.size();) units += Advance(NextCharacter(utf8, i), font.bold);
  // One degree sign at size 4 gives 1024 / 2048 * 4 = 2 mm.
  return static_cast<double>(units) / kUnitsPerEm * font.size;
}

Box TextBox(Point at, std::string_view utf8, TextAnchor anchor, const Font& font) {
  const double width = TextWidth(utf8, font);
  double left = at.x;
  if (anchor == TextAnchor::Middle) left -= width / 2;
  if (anchor == TextAnchor::End) left -= width;
  // At size 4 the box reaches 3.712 mm above the baseline and 0.944 mm below it.
  return Box{left, at.y - kFontAscent * font.size, left + width, at.y + kFontDescent * font.size};
}

Point BaselineFor(Point topLeft, const Font& font) { return Point{topLeft.x, topLeft.y + kFontAscent * font.size}; }

// A quarter em of leading on top of ascent plus descent gives 1.414 em in all, which is 5.656 mm
// at size 4.
double LineHeight(const Font& font) { return (kFontAscent + kFontDescent) * font.size + 0.25 * font.size; }

std::vector<std::string> WrapText(const std::string& text, const Font& font, double width) {
  std::vector<std::string> lines =
      WrapWords(text, width, [&font](std::string_view line) { return TextWidth(line, font); });
  // Keeps the result from being empty, whatever WrapWords returns for blank text.
  if (lines.empty()) lines.emplace_back();
  return lines;
}
