/*
 * Tests the form tool sheet and its SVG helpers by drawing calculated gears and searching the SVG
 * text with substrings and regular expressions. Each sheet test runs CalculatePitchMode and then
 * DrawFormToolSheet, so every drawing comes from a fresh calculation. The tests cover the window's
 * labels, the sheet's independence from the locale, coordinates that stay on the sheet, the
 * refusal of zero entries, number formatting and text escaping. The only shared state is the
 * process locale, which the locale test restores before it asserts.
 */
#include "tools/form_tool_drawing/form_tool_sheet.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <regex>
#include <stdexcept>
#include <string>

#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "tools/form_tool_drawing/svg_canvas.h"

namespace {

const PitchModeEntries kReadmeGear{"20", "30", "1", ModuleMetric};

// The sheet is recomputed on each call, so under a changed locale both the calculation and the
// drawing run again.
std::string ReadmeSheet() { return DrawFormToolSheet(CalculatePitchMode(kReadmeGear), kReadmeGear.kind); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every dimension carries the window's caption and the window's text for it.
TEST(FormToolSheet, LabelsCarryTheWindowTexts) {
  struct Case {
    PitchModeEntries entries;
    std::vector<std::string> labels;
  };
  // The labels are wrapped in '>' and '<' so that they match a whole text element; '>3.011<'
  // cannot match inside a longer number. For diametral pitch 10 a module unit is 0.1 inch, which
  // gives 20 px per 0.1 inch, or 200 px per inch, and every length is the module-1 figure divided
  // by 10.
  const Case cases[] = {
      {kReadmeGear,
       {">Blank Diameter 32.000<", ">PCD 30.000<", ">Button Diameter 10.261<", ">Button Centres 11.047<",
        ">Cutter Thickness 4.000<", ">Form Tool Depth<", ">3.011<", ">Cut Depth 2.250<", ">Rack Pitch 3.141593<",
        "for 30 teeth, module 1, 20\u00B0 pressure angle", "Pres. Angle 20.000, Teeth 30, Module 1.000",
        "1 mm = 20 px"}},
      {{"20", "30", "10", DpInch},
       {">Blank Diameter 3.2000<", ">PCD 3.0000<", ">Button Diameter 1.0261<", ">Button Centres 1.1047<",
        ">Cutter Thickness 0.4000<", ">0.3011<", ">Cut Depth 0.2250<", ">Rack Pitch 0.314159<",
        "for 30 teeth, diametral pitch 10, 20\u00B0 pressure angle", "1 inch = 200 px"}},
      // 12 teeth: the drawing must show the angle the guard raised to.
      {{"20", "12", "1", ModuleMetric}, {"24.095\u00B0 pressure angle", "Pres. Angle 24.095"}},
  };
  for (const Case& c : cases) {
    const std::string svg = DrawFormToolSheet(CalculatePitchMode(c.entries), c.entries.kind);
    for (const std::string& label : c.labels) EXPECT_TRUE(Contains(svg, label)) << label;
  }
}

TEST(FormToolSheet, DecimalCommaLocaleChangesNothing) {
  const std::string inC = ReadmeSheet();
  const char* const german = "de_DE.UTF-8";
  // A missing locale makes the test skip rather than fail, and both the C and the C++ global
  // locales are set because the formatting may read either.
  if (std::setlocale(LC_ALL, german) == nullptr) GTEST_SKIP() << german << " is not installed";
  std::locale::global(std::locale(german));
  std::string inGerman;
  try {
    inGerman = ReadmeSheet();
  } catch (...) {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    throw;
  }
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(inGerman, inC);
}

// Every coordinate of every element lies on the sheet, so nothing is cut off.
TEST(FormToolSheet, EverythingLiesOnTheSheet) {
  const std::string svg = ReadmeSheet();
  std::smatch size;
  // The viewBox width and height are the limits every coordinate is checked against.
  ASSERT_TRUE(std::regex_search(svg, size, std::regex("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")));
  const double width = std::stod(size[1]);
  const double height = std::stod(size[2]);
  // The \b keeps a name such as "dx" from matching as "x"; any name containing 'x' is checked
  // against the width.
  const std::regex coordinate("\\b(x|y|x1|y1|x2|y2|cx|cy)=\"(-?[0-9.]+)\"");
  int seen = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), coordinate); it != std::sregex_iterator(); ++it) {
    const std::string axis = (*it)[1];
    const double value = std::stod((*it)[2]);
    const double limit = axis.find('x') != std::string::npos ? width : height;
    EXPECT_GE(value, 0) << it->str();
    EXPECT_LE(value, limit) << it->str();
    ++seen;
  }
  // Polygon points and path data are read as comma-joined x,y pairs, so the checks depend on
  // SvgCanvas writing them that way.
  const std::regex pointList("(?:points|d)=\"([^\"]*)\"");
  const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pointList); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    for (auto p = std::sregex_iterator(list.begin(), list.end(), pair); p != std::sregex_iterator(); ++p) {
      const double x = std::stod((*p)[1]);
      const double y = std::stod((*p)[2]);
      // Arc radii come in pairs too; they are well inside the sheet's size.
      EXPECT_TRUE(x >= 0 && x <= width && y >= 0 && y <= height) << p->str();
      ++seen;
    }
  }
  // Without this count a pattern that finds nothing would let the test pass with no checks made.
  EXPECT_GT(seen, 100) << "the pattern no longer finds the drawing's coordinates";
}

TEST(CalculatePitchMode, EntryReadingAsZeroIsRefused) {
  // Each case has one entry that reads as 0: an angle of 0, 0.5 teeth and an empty pitch.
  for (const PitchModeEntries& entries : {PitchModeEntries{"0", "30", "1", ModuleMetric},
                                          PitchModeEntries{"20", "0.5", "1", ModuleMetric},
                                          PitchModeEntries{"20", "30", "", ModuleMetric}}) {
    EXPECT_THROW(CalculatePitchMode(entries), std::invalid_argument)
        << entries.pressureAngle << "/" << entries.teeth << "/" << entries.pitch;
  }
}

// Values are rounded to two decimals: 12.3449 gives 12.34, 0.999 gives 1, and -0.001 gives a
// negative zero that prints as "0". NaN and infinity throw.
TEST(SvgNumber, CLocaleTextWithoutNeedlessDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {-0.0, "0"},        {-0.001, "0"},      {12.5, "12.5"},     {12.346, "12.35"},
               {12.3449, "12.34"}, {-3.10, "-3.1"},   {1080, "1080"},     {0.999, "1"},       {-7.006, "-7.01"}};
  for (const auto& c : cases) EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
  EXPECT_THROW(SvgNumber(std::nan("")), std::invalid_argument);
  EXPECT_THROW(SvgNumber(1.0 / 0.0), std::invalid_argument);
}

// Both the title and the text content must be escaped, including '>' and the double quotes.
TEST(SvgCanvas, TextIsEscaped) {
  SvgCanvas canvas(10, 10, "Sans", "a < b & \"c\"");
  canvas.Text(Point{1, 2}, "x > y & z", TextAnchor::End, Font{});
  const std::string svg = canvas.Finish();
  EXPECT_TRUE(Contains(svg, "<title>a &lt; b &amp; &quot;c&quot;</title>"));
  EXPECT_TRUE(Contains(svg, "text-anchor=\"end\">x &gt; y &amp; z</text>"));
}

}  // namespace
