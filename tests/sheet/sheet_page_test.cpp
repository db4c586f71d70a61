// The pages: the flank curves true to scale, the scale rule, the PDF's pages.
#include "sheet/sheet_page.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "calc/involute_profile.h"
#include "calc/tool_placement.h"
#include "sheet/sheet_output.h"
#include "sheet/svg_canvas.h"

namespace {

SheetEntries Entries(std::string teeth, std::string pitch, bool module = true, bool metric = true,
                     std::string pairTeeth = "", std::string angle = "20") {
  SheetEntries e;
  e.angle = angle;
  e.teeth = teeth;
  e.pitch = pitch;
  e.isModule = module;
  e.metric = metric;
  e.pairTeeth = pairTeeth;
  return e;
}

struct Curve {
  std::vector<std::pair<double, double>> points;
  double scale = 0, cx = 0, cy = 0;
};

Curve Polyline(const std::string& svg, const std::string& id) {
  const std::regex element("<polyline id=\"" + id +
                           "\" data-scale=\"([-0-9.]+)\" data-cx=\"([-0-9.]+)\" data-cy=\"([-0-9.]+)\" points=\"([^\"]*)\"");
  std::smatch m;
  Curve curve;
  if (!std::regex_search(svg, m, element)) return curve;
  curve.scale = std::stod(m[1]);
  curve.cx = std::stod(m[2]);
  curve.cy = std::stod(m[3]);
  const std::string list = m[4];
  const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), pair); it != std::sregex_iterator(); ++it) {
    curve.points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  }
  return curve;
}

// Read back with nothing but the SVG's own numbers, each involute point lies
// on the textbook involute and each cut point on the tool's flank, to the
// 0.001 mm the page is written in.
TEST(SheetPage, FlankCurvesAreTrueToScale) {
  for (const SheetEntries& entries :
       {Entries("30", "1"), Entries("12", "2", true, true, "40"), Entries("100", "10", false, false),
        Entries("18", "3"), Entries("1000", "0.5")}) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const std::string svg = RenderSheetSvgs(sheet).front();
    const Curve involute = Polyline(svg, "involute-flank");
    const Curve cut = Polyline(svg, "cut-flank");
    ASSERT_GT(involute.points.size(), 100u) << entries.teeth;
    ASSERT_EQ(cut.points.size(), involute.points.size()) << entries.teeth;
    EXPECT_EQ(svg.find("id=\"involute-flank\""), svg.rfind("id=\"involute-flank\"")) << "one involute polyline";
    EXPECT_EQ(cut.scale, involute.scale);

    const InvoluteFlank flank = InvoluteFlankOf(sheet.gears[0].form);
    CalcState inModuleUnits = sheet.gears[0].form;
    inModuleUnits.UnitScale = 1;
    const FormToolGeometry tool = ToolGeometryOf(inModuleUnits);
    const double tolerance = 0.0011 / involute.scale;  // module units
    // The scale is paper millimetres per module at the printed scale.
    const double mmPerModule = static_cast<double>(sheet.gears[0].form.UnitScale) * (entries.metric ? 1 : 25.4);
    const double ratio = involute.scale / mmPerModule;
    EXPECT_TRUE(std::fabs(ratio - 10) < 1e-6 || std::fabs(ratio - 5) < 1e-6 || std::fabs(ratio - 2) < 1e-6 ||
                std::fabs(ratio - 1) < 1e-6 || std::fabs(ratio - 0.5) < 1e-6 || std::fabs(ratio - 0.2) < 1e-6)
        << ratio;
    for (const auto& [x, y] : involute.points) {
      const double X = (involute.cy - y) / involute.scale;
      const double Y = (x - involute.cx) / involute.scale;
      const double r = std::hypot(X, Y);
      ASSERT_GE(r, static_cast<double>(flank.startRadius) - tolerance);
      ASSERT_LE(r, static_cast<double>(flank.tipRadius) + tolerance);
      const double phi = std::acos(std::min(1.0, static_cast<double>(flank.baseRadius) / r));
      const double alpha = static_cast<double>(flank.pressureAngle);
      const double half = M_PI / (2 * static_cast<double>(flank.teeth)) - (std::tan(alpha) - alpha) + (std::tan(phi) - phi);
      EXPECT_NEAR(std::atan2(Y, X) * r, half * r, 2 * tolerance) << entries.teeth << " at r " << r;
    }
    for (const auto& [x, y] : cut.points) {
      const double X = (cut.cy - y) / cut.scale;
      const double Y = (x - cut.cx) / cut.scale;
      const long double height = X - flank.rootRadius;
      ASSERT_GE(height, -tolerance);
      if (height <= tolerance && Y <= tool.tipHalfWidth) continue;  // on the tool's flat tip
      EXPECT_NEAR(Y, static_cast<double>(ProfileHalfWidth(tool, std::max(0.0L, height))), 4 * tolerance)
          << entries.teeth << " at height " << static_cast<double>(height);
    }
  }
}

TEST(SheetPage, ScaleRule) {
  const struct {
    double width, height, thickness;
    const char* scale;
  } cases[] = {
      {10, 8, 4, "10:1"},     // a small module: the largest enlargement that fits
      {20, 15, 4, "5:1"},
      {50, 20, 8, "2:1"},
      {100, 50, 9, "1:1"},
      {60, 40, 12, "1:1"},    // not a small module: full size when it fits
      {200, 40, 40, "1:2"},
      {400, 80, 80, "1:5"},
  };
  for (const auto& c : cases) {
    const auto scale = ChooseScale(c.width, c.height, 120, 100, c.thickness);
    ASSERT_TRUE(scale) << c.width;
    EXPECT_EQ(scale->Text(), c.scale) << c.width << " x " << c.height;
  }
  EXPECT_FALSE(ChooseScale(700, 100, 120, 100, 200));
}

TEST(SheetPage, GearTooLargeForThePageIsRefused) {
  const SheetCalculation sheet = CalculateSheet(Entries("30", "200"));
  EXPECT_THROW(RenderSheetSvgs(sheet), std::domain_error);
}

// The pair's pages carry the contact ratio and the plain words about it.
TEST(SheetPage, PairPagesGiveTheContactRatio) {
  const struct {
    const char* teeth;
    const char* pair;
    const char* ratio;
    const char* words;
  } cases[] = {
      {"12", "40", ": 1.437", "1.2 or more: the pair runs smoothly."},
      {"6", "6", ": 1.115", "Below 1.2: the pair will not run smoothly."},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> pages = RenderSheetSvgs(CalculateSheet(Entries(c.teeth, "1", true, true, c.pair)));
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
      EXPECT_NE(page.find(c.ratio), std::string::npos) << c.teeth;
      EXPECT_NE(page.find(c.words), std::string::npos) << c.teeth;
    }
  }
  EXPECT_EQ(RenderSheetSvgs(CalculateSheet(Entries("30", "1"))).front().find("Contact ratio"), std::string::npos);
}

// Overlapping buttons: the page says so and has no flank curves.
TEST(SheetPage, ThreeTeethHaveNoToolToDraw) {
  const std::string page = RenderSheetSvgs(CalculateSheet(Entries("3", "1"))).front();
  EXPECT_NE(page.find("The buttons overlap"), std::string::npos);
  EXPECT_EQ(page.find("involute-flank"), std::string::npos);
}

// The PDF: one A4 portrait page per gear.
TEST(SheetPdf, OneA4PagePerGear) {
  int argc = 1;
  char name[] = "sheet_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  for (const auto& [entries, pages] :
       {std::pair{Entries("30", "1"), 1}, std::pair{Entries("12", "2", true, true, "40"), 2}}) {
    const std::string pdf = RenderSheetPdf(CalculateSheet(entries));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::smatch count;
    ASSERT_TRUE(std::regex_search(pdf, count, std::regex("/Type /Pages[^>]*/Count (\\d+)")));
    EXPECT_EQ(std::stoi(count[1]), pages);
    // Qt writes the page box in whole points: A4's 595.28 x 841.89 as 595 x 842.
    const std::regex box("/MediaBox \\[0 0 595(\\.0+)? 842(\\.0+)?\\]");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), box), std::sregex_iterator()), pages);
  }
}

TEST(SvgNumber, CLocaleTextWithoutNeedlessDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {-0.0, "0"},          {-0.0001, "0"},  {12.5, "12.5"},   {12.3456, "12.346"},
               {12.3454, "12.345"}, {-3.10, "-3.1"},    {210, "210"},    {0.9999, "1"},    {-7.0006, "-7.001"}};
  for (const auto& c : cases) EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
  EXPECT_THROW(SvgNumber(std::nan("")), std::invalid_argument);
  EXPECT_THROW(SvgNumber(1.0 / 0.0), std::invalid_argument);
}

TEST(SvgCanvas, TextAndTagsAreEscaped) {
  SvgCanvas canvas(10, 10, "Sans", "a < b & \"c\"");
  canvas.Text(Point{1, 2}, "x > y & z", TextAnchor::End, Font{});
  canvas.Polyline({{1, 2}, {3, 4}}, Pen{}, Tags{"a\"b", {{"scale", "1<2"}}});
  const std::string svg = canvas.Finish();
  EXPECT_NE(svg.find("<title>a &lt; b &amp; &quot;c&quot;</title>"), std::string::npos);
  EXPECT_NE(svg.find("text-anchor=\"end\">x &gt; y &amp; z</text>"), std::string::npos);
  EXPECT_NE(svg.find("id=\"a&quot;b\" data-scale=\"1&lt;2\" points=\"1,2 3,4\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"10mm\" height=\"10mm\" viewBox=\"0 0 10 10\""), std::string::npos);
}

}  // namespace
