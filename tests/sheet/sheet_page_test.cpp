// The pages: the flank curves true to scale, the scale rule, the PDF's pages.
#include "sheet/sheet_page.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include "calc/involute_profile.h"
#include "calc/tool_placement.h"
#include "sheet/drafting.h"
#include "sheet/sheet_output.h"
#include "sheet/svg_canvas.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

struct Curve {
  std::vector<std::pair<double, double>> points;
  double scale = 0, cx = 0, cy = 0;
};

Curve Polyline(const std::string& svg, const std::string& id) {
  const std::regex element(
      "<polyline id=\"" + id +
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
  for (const SheetEntries& entries : {Entries("30", "1"), Entries("12", "2", true, true, "40"),
                                      Entries("100", "10", false, false), Entries("18", "3"), Entries("1000", "0.5")}) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const std::string svg = PageSvgs(sheet).front();
    const Curve involute = Polyline(svg, "involute-flank");
    const Curve cut = Polyline(svg, "cut-flank");
    ASSERT_GT(involute.points.size(), 100u) << entries.teeth;
    ASSERT_EQ(cut.points.size(), involute.points.size()) << entries.teeth;
    EXPECT_EQ(svg.find("id=\"involute-flank\""), svg.rfind("id=\"involute-flank\"")) << "one involute polyline";
    EXPECT_EQ(cut.scale, involute.scale);

    const InvoluteFlank flank = InvoluteFlankOf(sheet.gears[0].form);
    const FormToolGeometry tool = ToolGeometryInModuleUnits(sheet.gears[0].form);
    const double tolerance = 0.0011 / involute.scale;  // module units
    // The scale is paper millimetres per module at the printed scale.
    const double mmPerModule = static_cast<double>(sheet.gears[0].form.outputPerModule) * (entries.metric ? 1 : 25.4);
    const double ratio = involute.scale / mmPerModule;
    EXPECT_TRUE(std::any_of(std::begin(kDrawingScales), std::end(kDrawingScales), [&](double scale) {
      return std::fabs(ratio - scale) < 1e-6;
    })) << ratio;
    for (const auto& [x, y] : involute.points) {
      const double X = (involute.cy - y) / involute.scale;
      const double Y = (x - involute.cx) / involute.scale;
      const double r = std::hypot(X, Y);
      ASSERT_GE(r, static_cast<double>(flank.startRadius) - tolerance);
      ASSERT_LE(r, static_cast<double>(flank.tipRadius) + tolerance);
      const double phi = std::acos(std::min(1.0, static_cast<double>(flank.baseRadius) / r));
      const double alpha = static_cast<double>(flank.pressureAngle);
      const double half =
          M_PI / (2 * static_cast<double>(flank.teeth)) - (std::tan(alpha) - alpha) + (std::tan(phi) - phi);
      EXPECT_NEAR(std::atan2(Y, X) * r, half * r, 2 * tolerance) << entries.teeth << " at r " << r;
    }
    for (const auto& [x, y] : cut.points) {
      const double X = (cut.cy - y) / cut.scale;
      const double Y = (x - cut.cx) / cut.scale;
      const long double height = X - flank.rootRadius;
      ASSERT_GE(height, -tolerance);
      if (height <= tolerance && Y <= tool.tipHalfWidth) continue;  // on the tool's flat tip
      // Standing material the tool leaves ends at the blank's outside.
      if (std::fabs(std::hypot(X, Y) - static_cast<double>(flank.tipRadius)) < 2 * tolerance) continue;
      EXPECT_NEAR(Y, static_cast<double>(ProfileHalfWidth(tool, std::max(0.0L, height))), 4 * tolerance)
          << entries.teeth << " at height " << static_cast<double>(height);
    }
  }
}

// The largest scale at which the whole view fits, whatever the cutter's
// size: a DP 10 cutter is not held to 1:1, a large one not pushed to 1:5
// while 1:2 fits.
TEST(SheetPage, ScaleRule) {
  const struct {
    double width, height;
    const char* scale;
  } cases[] = {
      {2, 1, "50:1"},   {2.4, 2, "50:1"}, {5, 4, "20:1"},   {6, 5, "20:1"},     {10, 8, "10:1"},
      {20, 15, "5:1"},  {50, 20, "2:1"},  {60, 40, "2:1"},  {100, 50, "1:1"},   {120, 100, "1:1"},
      {121, 40, "1:2"}, {200, 40, "1:2"}, {400, 80, "1:5"}, {1000, 50, "1:10"},
  };
  for (const auto& c : cases) {
    const auto scale = ChooseScale(c.width, c.height, 120, 100);
    ASSERT_TRUE(scale) << c.width;
    EXPECT_EQ(scale->Text(), c.scale) << c.width << " x " << c.height;
  }
  EXPECT_FALSE(ChooseScale(1300, 100, 120, 100));
}

TEST(SheetPage, GearTooLargeForThePageIsRefused) {
  const SheetCalculation sheet = CalculateSheet(Entries("30", "200"));
  EXPECT_THROW(PageSvgs(sheet), std::domain_error);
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
    const RenderedSheet rendered = RenderedPages(CalculateSheet(Entries(c.teeth, "1", true, true, c.pair)));
    for (std::size_t gear : {0u, 1u}) {
      const std::string& page = GearPageSvg(rendered, gear);
      EXPECT_NE(page.find(c.ratio), std::string::npos) << c.teeth;
      EXPECT_NE(page.find(c.words), std::string::npos) << c.teeth;
    }
  }
  EXPECT_EQ(PageSvgs(CalculateSheet(Entries("30", "1"))).front().find("Contact ratio"), std::string::npos);
}

// The text of a page with its markup taken out.
std::string PageText(const std::string& svg) {
  std::string text;
  const std::regex element("<text[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    text += (*it)[1].str() + "\n";
  }
  return text;
}

// 3 and 4 teeth: the buttons overlap. The page says that no tool can cut the
// gear and why, gives the blank's figures, and nothing of a tool: no button
// sizes, no form depth, no scale bar to check.
TEST(SheetPage, NoToolPageGivesTheBlankOnlyAndSaysWhy) {
  for (const SheetEntries& entries : {Entries("3", "1"), Entries("4", "2", false, false),
                                      Entries("4", "1", true, true, "30"), Entries("3", "1", true, true, "", "60")}) {
    const std::string svg = PageSvgs(CalculateSheet(entries)).front();
    const std::string page = PageText(svg);
    EXPECT_EQ(svg.find("profile-deviation"), std::string::npos);
    EXPECT_NE(page.find("No two-button form tool can cut this gear"), std::string::npos) << entries.teeth;
    EXPECT_NE(page.find("overlap"), std::string::npos) << page;
    EXPECT_NE(page.find("Blank Diameter"), std::string::npos);
    EXPECT_NE(page.find("Cut Depth"), std::string::npos);
    for (const char* absent : {"Button Diameter", "Button Centres", "Form Tool Depth", "Cutter Thickness", "scale bar",
                               "Scale ", "Profile check", "F\u03B1", "Profile chart", "ISO 1328-1"}) {
      EXPECT_EQ(page.find(absent), std::string::npos) << entries.teeth << ": " << absent;
    }
  }
}

// Every tooth count the window calculates gets a page: from 5 teeth on, the
// tool with its dimensions.
TEST(SheetPage, FiveTeethGetTheirTool) {
  for (const char* angle : {"20", "14.5", "30"}) {
    std::vector<std::string> pages;
    ASSERT_NO_THROW(pages = PageSvgs(CalculateSheet(Entries("5", "1", true, true, "", angle)))) << angle;
    const std::string page = PageText(pages.front());
    EXPECT_NE(page.find("Button Diameter"), std::string::npos);
    EXPECT_EQ(page.find("No two-button form tool"), std::string::npos);
  }
}

// The legend names each line style on the page in a whole sentence; the
// base circle and the buttons have styles of their own.
TEST(SheetPage, LegendNamesEveryLineStyleInSentences) {
  const std::string svg = PageSvgs(CalculateSheet(Entries("30", "1"))).front();
  const std::string text = PageText(svg);
  const std::string page = text.substr(text.find("Lines of the drawing"));
  for (const char* named : {"the pitch circle", "the root circle", "the base circle", "the two buttons",
                            "the true involute", "the flank the tool cuts", "behind the tool"}) {
    const std::size_t at = page.find(named);
    ASSERT_NE(at, std::string::npos) << named;
    const std::size_t end = page.find('\n', at);
    EXPECT_EQ(page[end - 1], '.') << named;
  }
  // Each dash pattern of the main view is a style of its own.
  std::set<std::string> patterns;
  const std::regex dashes("stroke-dasharray=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), dashes); it != std::sregex_iterator(); ++it) {
    patterns.insert((*it)[1]);
  }
  EXPECT_GE(patterns.size(), 5u);
}

// The flank detail names its factor: "true to size" or a 1-2-5 number of
// times of at least 2, never "1 times".
TEST(SheetPage, FlankDetailNamesItsFactor) {
  for (const SheetEntries& entries : {Entries("5", "1"), Entries("6", "5"), Entries("30", "1")}) {
    const std::string page = PageText(PageSvgs(CalculateSheet(entries)).front());
    EXPECT_EQ(page.find("1 times"), std::string::npos);
    std::smatch factor;
    ASSERT_TRUE(std::regex_search(page, factor, std::regex("Deviation drawn (true to size|([0-9]+) times its size)")))
        << page;
    if (factor[2].matched) {
      EXPECT_GE(std::stoi(factor[2]), 2);
    }
  }
}

// The straight lines of a page drawn in one colour.
std::vector<std::pair<Point, Point>> Lines(const std::string& svg, const std::string& colour) {
  std::vector<std::pair<Point, Point>> lines;
  const std::regex element(
      "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"[^>]*stroke=\"" + colour + "\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    lines.push_back({Point{std::stod((*it)[1]), std::stod((*it)[2])}, Point{std::stod((*it)[3]), std::stod((*it)[4])}});
  }
  return lines;
}

// The cut depth is measured where both its circles are: one arrow on the
// tooth's top (the outside circle), the other on the root circle, along a
// radius. With 6 teeth it used to end on the tool's side.
TEST(SheetPage, CutDepthRunsFromTheToothTopToTheRootCircle) {
  for (const SheetEntries& entries :
       {Entries("6", "2"), Entries("30", "1"), Entries("500", "1"), Entries("30", "16", false, false)}) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const std::string svg = PageSvgs(sheet).front();
    const Curve view = Polyline(svg, "involute-flank");
    ASSERT_GT(view.scale, 0);
    const InvoluteFlank flank = InvoluteFlankOf(sheet.gears[0].form);
    const double tip = static_cast<double>(flank.tipRadius) * view.scale;
    const double root = static_cast<double>(flank.rootRadius) * view.scale;
    bool found = false;
    for (const auto& [a, b] : Lines(svg, kDimensionInk)) {
      const double ra = std::hypot(a.x - view.cx, a.y - view.cy), rb = std::hypot(b.x - view.cx, b.y - view.cy);
      // Ending on both circles, or, with its arrows outside where the view
      // is small, running through both.
      const bool ends =
          (std::fabs(ra - tip) < 0.01 && std::fabs(rb - root) < 0.01) ||
          (std::fabs(rb - tip) < 0.01 && std::fabs(ra - root) < 0.01) ||
          (std::min(ra, rb) < root + 0.01 && std::max(ra, rb) > tip - 0.01 && std::fabs(ra - rb) < (tip - root) + 20);
      const double cross = (a.x - view.cx) * (b.y - view.cy) - (a.y - view.cy) * (b.x - view.cx);
      if (ends && std::fabs(cross) / (ra * rb) < 1e-3) found = true;
    }
    EXPECT_TRUE(found) << entries.teeth << " teeth";
  }
}

// The flycut axial infeed is measured from the tool's side face: one
// extension line starts at the side face, not inside the blank.
TEST(SheetPage, AxialInfeedStartsAtTheToolsSideFace) {
  const std::string svg = PageSvgs(CalculateSheet([] {
                            SheetEntries e = Entries("30", "16", false, false);
                            e.flycut = true;
                            return e;
                          }()))
                              .front();
  // The tool: the polygon in the tool's colour; its side face is its rightmost edge.
  // Found by plain search: the blank's polygon before it is too long for std::regex's recursion.
  const std::size_t fill = svg.find("\" fill=\"" + kToolFill + "\"");
  ASSERT_NE(fill, std::string::npos);
  const std::size_t start = svg.rfind("<polygon points=\"", fill);
  ASSERT_NE(start, std::string::npos);
  const std::string list = svg.substr(start + 17, fill - start - 17);
  std::vector<Point> corners;
  const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), pair); it != std::sregex_iterator(); ++it) {
    corners.push_back(Point{std::stod((*it)[1]), std::stod((*it)[2])});
  }
  double face = corners.front().x;
  for (const Point& p : corners) face = std::max(face, p.x);
  double faceTop = 1e9, faceBottom = -1e9;
  for (const Point& p : corners) {
    if (std::fabs(p.x - face) > 1e-3) continue;
    faceTop = std::min(faceTop, p.y);
    faceBottom = std::max(faceBottom, p.y);
  }
  // Each dimension that ends at the face's line reaches it by an extension
  // line from the side face itself.
  const auto lines = Lines(svg, kDimensionInk);
  int dimensions = 0;
  for (const auto& [a, b] : lines) {
    const bool horizontal = std::fabs(a.y - b.y) < 1e-3;
    // Above the tool, ending at the face's line or, with its arrows
    // outside at a small scale, running through it.
    const bool reachesFace = face >= std::min(a.x, b.x) - 0.01 && face <= std::max(a.x, b.x) + 0.01;
    if (!horizontal || a.y >= faceTop || !reachesFace) continue;
    ++dimensions;
    bool fromFace = false;
    for (const auto& [c, d] : lines) {
      if (std::fabs(c.x - face) > 0.01 || std::fabs(d.x - face) > 0.01) continue;
      const double nearLevel = std::fabs(c.y - a.y) < 2 ? d.y : std::fabs(d.y - a.y) < 2 ? c.y : -1e9;
      if (nearLevel >= faceTop - 1 && nearLevel <= faceBottom + 0.01) fromFace = true;
    }
    EXPECT_TRUE(fromFace) << "the dimension at y " << a.y;
  }
  EXPECT_EQ(dimensions, 2) << "cutter thickness and axial infeed";
}

// The PDF: an A4 portrait page for each page of the sheet, one per gear of
// an ordinary pair.
TEST(SheetPdf, OneA4PagePerPageOfTheSheet) {
  EnsureGuiApplication();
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
  } cases[] = {
      {0, "0"},        {-0.0, "0"},  {-0.0001, "0"}, {12.5, "12.5"},     {12.3456, "12.346"}, {12.3454, "12.345"},
      {-3.10, "-3.1"}, {210, "210"}, {0.9999, "1"},  {-7.0006, "-7.001"}};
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

namespace {

// The main view's frame on a page: the first 190 mm wide framed rectangle.
double MainFrameHeight(const std::string& svg) {
  std::smatch m;
  const std::regex frame(
      "<rect x=\"10\" y=\"[-0-9.]+\" width=\"190\" height=\"([0-9.]+)\" fill=\"none\" stroke=\"#555555\"");
  return std::regex_search(svg, m, frame) ? std::stod(m[1]) : -1;
}

// The SVG text that starts with `start`; its y, then its text.
std::smatch TextAt(const std::string& svg, const std::string& start) {
  std::smatch m;
  std::regex_search(svg, m, std::regex("<text x=\"[-0-9.]+\" y=\"([-0-9.]+)\"[^>]*>(" + start + "[^<]*)</text>"));
  return m;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The texts of a page joined by blanks.
std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
  return all;
}

std::string SvgTitle(const std::string& svg) {
  std::smatch m;
  return std::regex_search(svg, m, std::regex("<title>([^<]*)</title>")) ? std::string(m[1]) : "";
}

}  // namespace

// Where the boxes under the main view would leave it too little room, the
// sheet's headings are set tight (the page number in the footer), and only
// where that is not enough, the gear's Measuring and Indexing boxes go to a
// continuation page right after its page; every gear keeps each box exactly
// once, and a page with room stays alone and as it was.
TEST(SheetPages, ShortOfRoomTheBoxesMoveToAContinuationPage) {
  SheetEntries fromWindow = Entries("30", "12.700", false, true, "15");
  fromWindow.pitchOrigin = "Other mode, the pitch worked out from Centers 45.000 mm";
  const struct {
    const char* what;
    SheetEntries entries;
    std::size_t pages;
    double leastScale;  // of each tool page's main view
    bool tight;         // the page number in the footer
  } cases[] = {
      {"pair, DP 12.7: the 15 teeth's raised angle takes a line", Entries("30", "12.7", false, true, "15"), 2, 2, true},
      {"the window's pair, its heading longer: both short", fromWindow, 2, 2, true},
      {"raised angle and pointed teeth, one gear", Entries("5", "1"), 1, 5, true},
      {"raised angle and pointed teeth, module 6", Entries("5", "6"), 1, 1, true},
      {"short of room even set tight", Entries("6", "6"), 2, 1, false},
      {"pair, module 1: a page each", Entries("12", "1", true, true, "40"), 2, 5, false},
      {"pair, DP 10: a page each", Entries("17", "10", false, true, "45"), 2, 2, false},
      {"pair, DP 2.54: once refused as too large", Entries("12", "2.54", false, true, "40"), 3, 0.5, false},
      {"room enough: one page", Entries("30", "1"), 1, 5, false},
      {"a tool too tall for its page's frame, once refused", Entries("30", "100"), 2, 0.1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> pages;
    ASSERT_NO_THROW(pages = PageSvgs(CalculateSheet(c.entries)));
    ASSERT_EQ(pages.size(), c.pages);
    std::map<std::string, std::size_t> measuring, indexing;  // by the gear's title
    std::string gear;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      const std::string& svg = pages[page];
      const std::string title = SvgTitle(svg);
      const std::vector<std::string> items = SvgTexts(svg);
      const std::string texts = Joined(items);
      const std::string number = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages.size());
      const std::smatch at = TextAt(svg, number);
      ASSERT_FALSE(at.empty()) << texts;
      EXPECT_EQ(std::stod(at[1]) > kPageHeight / 2, c.tight) << "page " << page + 1 << " y " << at[1];
      EXPECT_EQ(Count(texts, "Print at 100 % (actual size) on A4"), 1u) << page;
      if (title.ends_with(", continued")) {
        // Right after its gear's page, saying so.
        EXPECT_EQ(title, gear + ", continued");
        EXPECT_NE(texts.find("Continued from page " + std::to_string(page)), std::string::npos) << texts;
      } else {
        gear = title;
        const double frame = MainFrameHeight(svg);
        EXPECT_GE(frame, kLeastMainViewHeight) << "page " << page + 1;
        std::smatch scale;
        ASSERT_TRUE(std::regex_search(texts, scale, std::regex("Scale ([0-9.]+):([0-9.]+)"))) << texts;
        EXPECT_GE(std::stod(scale[1]) / std::stod(scale[2]), c.leastScale) << "page " << page + 1;
      }
      measuring[gear] += Count(svg, "<g id=\"measuring\"");
      indexing[gear] += static_cast<std::size_t>(std::count(items.begin(), items.end(), "Indexing"));
    }
    EXPECT_EQ(measuring.size(), c.entries.pairTeeth.empty() ? 1u : 2u);
    for (const auto& [title, count] : measuring) EXPECT_EQ(count, 1u) << title;
    for (const auto& [title, count] : indexing) EXPECT_EQ(count, 1u) << title;
  }
}
