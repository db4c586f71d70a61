// The main view's dimensions read back from the SVG: each dimension line is
// as long as its value at the printed scale, and a label says "beyond the
// frame" exactly where the point it names lies outside the view's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/involute_profile.h"
#include "calc/tool_placement.h"
#include "sheet/drafting.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

// Arrowheads: their tip and the unit vector they point along.
struct Arrow {
  Point tip;
  double ux, uy;
};

std::vector<Arrow> Arrows(const std::string& svg) {
  std::vector<Arrow> arrows;
  for (const std::vector<Point>& p : FilledPolygons(svg, kDimensionInk)) {
    if (p.size() != 3) continue;
    const Point base{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
    const double length = Distance(base, p[0]);
    arrows.push_back({p[0], (p[0].x - base.x) / length, (p[0].y - base.y) / length});
  }
  return arrows;
}

// The lengths between the two arrow tips of every line that carries two
// arrows along it: the dimension lines.
std::vector<double> DimensionLengths(const std::string& svg) {
  const std::vector<Arrow> arrows = Arrows(svg);
  std::vector<double> lengths;
  const std::regex element(
      "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"[^>]*stroke=\"" + kDimensionInk +
      "\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const Point a{std::stod((*it)[1]), std::stod((*it)[2])}, b{std::stod((*it)[3]), std::stod((*it)[4])};
    const double length = Distance(a, b);
    if (length < 1e-6) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    std::vector<Point> tips;
    for (const Arrow& arrow : arrows) {
      const double along = (arrow.tip.x - a.x) * ux + (arrow.tip.y - a.y) * uy;
      const double off = std::fabs((arrow.tip.x - a.x) * uy - (arrow.tip.y - a.y) * ux);
      const bool parallel = std::fabs(std::fabs(arrow.ux * ux + arrow.uy * uy) - 1) < 1e-3;
      if (parallel && off < 0.005 && along > -0.005 && along < length + 0.005) tips.push_back(arrow.tip);
    }
    if (tips.size() == 2) lengths.push_back(Distance(tips[0], tips[1]));
  }
  return lengths;
}

struct Rect {
  double left, top, width, height;
  bool Holds(Point p) const { return p.x > left && p.x < left + width && p.y > top && p.y < top + height; }
  // Within the 0.5 mm rim the page counts as beyond: no dimension ends on the frame's line.
  bool NearEdge(Point p) const {
    constexpr double kRim = 0.5;
    const Rect inner{left + kRim, top + kRim, width - 2 * kRim, height - 2 * kRim};
    return Holds(p) && !inner.Holds(p);
  }
};

// The main view's frame: the largest framed rectangle of the page.
Rect MainFrame(const std::string& svg) {
  Rect largest{0, 0, 0, 0};
  const std::regex element(
      "<rect x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([-0-9.]+)\" height=\"([-0-9.]+)\" fill=\"none\" "
      "stroke=\"" +
      kFrameInk + "\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const Rect r{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
    if (r.width * r.height > largest.width * largest.height) largest = r;
  }
  return largest;
}

// Paper mm per module unit and the gear's centre, from the drawn involute.
struct View {
  double scale = 0, cx = 0, cy = 0;
};
View ViewOf(const std::string& svg) {
  std::smatch m;
  View view;
  if (std::regex_search(svg, m,
                        std::regex("id=\"involute-flank\" data-scale=\"([-0-9.]+)\" data-cx=\"([-0-9.]+)\" "
                                   "data-cy=\"([-0-9.]+)\""))) {
    view = View{std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
  }
  return view;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
  return all;
}

SheetEntries Flycut(SheetEntries entries) {
  entries.flycut = true;
  return entries;
}

std::string Describe(const SheetEntries& e, std::size_t page) {
  return e.teeth + (e.pairTeeth.empty() ? "" : "+" + e.pairTeeth) + " teeth, " + (e.isModule ? "module " : "DP ") +
         e.pitch + (e.metric ? "" : " inch") + (e.flycut ? " flycut" : "") + ", page " + std::to_string(page + 1);
}

TEST(SheetDimensions, LinesAsLongAsTheirValuesAndBeyondOnlyWhereSo) {
  std::vector<SheetEntries> sweep = {
      Entries("12", "10", false, false, "40"),
      Flycut(Entries("12", "10", false, false, "40")),
      Entries("17", "1", true, true, "45"),
      Entries("20", "1", true, true, "50"),
      Entries("52", "1"),
      Entries("54", "1"),
      Flycut(Entries("30", "16", false, false)),
      Flycut(Entries("1000", "0.5")),
      Entries("100", "10", false, false),
      Entries("8", "2"),
      Entries("12", "1", true, true, "40"),
  };
  for (const char* teeth : {"6", "10", "13", "25", "40", "60", "80", "135", "300", "5000"}) {
    sweep.push_back(Entries(teeth, "1"));
    sweep.push_back(Flycut(Entries(teeth, "12", false, false)));
  }
  const std::regex labelled(
      "(Cutter Thickness|Button Centres|Axial Infeed|Button Diameter|Cut Depth|Form Tool Depth|Radial Infeed) "
      "([0-9]+\\.[0-9]+)(, (to )?the ([a-z' ]*) beyond the frame)?");
  for (const SheetEntries& entries : sweep) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const RenderedSheet rendered = RenderedPages(sheet);
    const std::vector<std::string>& pages = rendered.svgs;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (rendered.pages[page].continuation) continue;  // no drawing there
      const std::string& svg = pages[page];
      const std::string where = Describe(entries, page);
      // The main view's labels: the fitted buttons' block names the same
      // figures for another tool.
      std::string viewSvg = svg;
      if (const std::size_t fitted = viewSvg.find("<g id=\"fitted-tool\""); fitted != std::string::npos) {
        viewSvg.erase(fitted, viewSvg.find("</g>", fitted) - fitted);
      }
      const std::string text = Joined(SvgTexts(viewSvg));
      std::smatch scaleText;
      ASSERT_TRUE(std::regex_search(text, scaleText, std::regex("Scale ([0-9.]+):([0-9.]+)"))) << where;
      const double paperPerUnit =
          std::stod(scaleText[1]) / std::stod(scaleText[2]) * (entries.metric ? 1.0 : 25.4);  // paper mm per unit
      const std::vector<double> lengths = DimensionLengths(svg);
      const Rect frame = MainFrame(svg);
      const View view = ViewOf(svg);
      ASSERT_GT(view.scale, 0) << where;
      // The tool's points in module units, drawn as the page draws them.
      const CalcState& form = sheet.gears[rendered.pages[page].gear].form;
      const FormToolGeometry tool = ToolGeometryInModuleUnits(form);
      const long double root = InvoluteFlankOf(form).rootRadius;
      auto onPage = [&](long double x, long double y) {
        return Point{view.cx + static_cast<double>(x) * view.scale,
                     view.cy - static_cast<double>(root + y) * view.scale};
      };
      const Point centre = onPage(tool.buttonCentreX, tool.buttonCentreY);
      const Point leftCentre = onPage(-tool.buttonCentreX, tool.buttonCentreY);
      const Point innerEdge = onPage(tool.buttonCentreX - tool.buttonRadius, tool.buttonCentreY);
      const Point buttonTop = onPage(tool.buttonCentreX, tool.buttonCentreY + tool.buttonRadius);
      // The left button's far side, across it from the flank point half way up the form.
      const long double flankHeight = tool.formDepth / 2;
      const Point flankPoint = onPage(-ProfileHalfWidth(tool, flankHeight), flankHeight);
      const Point farSide{2 * leftCentre.x - flankPoint.x, 2 * leftCentre.y - flankPoint.y};

      std::vector<std::pair<double, double>> expected;  // length and tolerance
      int found = 0;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), labelled); it != std::sregex_iterator(); ++it) {
        ++found;
        const std::string caption = (*it)[1];
        const bool beyond = (*it)[3].matched;
        const std::string value = (*it)[2];
        const double length = std::stod(value) * paperPerUnit;
        // The printed value's rounding, on paper, and the SVG's 0.001 mm.
        const int decimals = static_cast<int>(value.size() - value.find('.') - 1);
        const double tolerance = 0.5 * std::pow(10.0, -decimals) * paperPerUnit + 0.005;
        // The point each "beyond the frame" names.
        const Point* named = caption == "Button Centres"  ? &centre
                             : caption == "Axial Infeed"  ? &innerEdge
                             : caption == "Radial Infeed" ? &buttonTop
                                                          : nullptr;
        if (caption == "Button Diameter") {
          // The centre first; with it in view, the far side of the circle.
          named = !frame.Holds(leftCentre) || (*it)[5] == "centre" ? &leftCentre : &farSide;
          if (beyond) {
            EXPECT_TRUE((*it)[5] == "centre" || (*it)[5] == "far side") << where << ": " << (*it)[0];
          }
        }
        if (named != nullptr && (caption != "Button Diameter" || beyond) && !frame.NearEdge(*named)) {
          EXPECT_EQ(beyond, !frame.Holds(*named)) << where << ": " << (*it)[0];
        }
        if (!beyond) {
          expected.push_back({length, tolerance});
          bool drawn = false;
          for (double measured : lengths) drawn = drawn || std::fabs(measured - length) < tolerance;
          EXPECT_TRUE(drawn) << where << ": " << (*it)[0] << " wants " << length << " mm on paper";
        }
      }
      EXPECT_GE(found, 5) << where << ": " << text;
      // And no dimension line of another length.
      for (double measured : lengths) {
        bool matches = false;
        for (const auto& [length, tolerance] : expected) matches = matches || std::fabs(measured - length) < tolerance;
        EXPECT_TRUE(matches) << where << ": a dimension line of " << measured << " mm";
      }
    }
  }
}

}  // namespace
