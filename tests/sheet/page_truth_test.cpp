// What a page says against the gear it shows: the class all three profile
// figures allow, pointed teeth, a raised pressure angle, entries echoed as
// read, deviations too small to print, sizes too small to draw, and leaders
// that cross no curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "calc/extended_constants.h"
#include "calc/profile_class.h"
#include "sheet/drafting.h"
#include "sheet/gear_view.h"
#include "sheet/page_layout.h"
#include "sheet/sheet_page.h"
#include "sheet/svg_canvas.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
  return all;
}

// The texts of gear `gear`'s own page.
std::string PageText(const SheetEntries& entries, std::size_t gear = 0) {
  return Joined(SvgTexts(GearPageSvg(RenderedPages(CalculateSheet(entries)), gear)));
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each gear's own page, drawn straight onto an SVG page: cheaper than the
// whole sheet with its PDF.
std::vector<std::string> OwnPageSvgs(const SheetEntries& entries) {
  EnsureGuiApplication();
  const SheetCalculation sheet = CalculateSheet(entries);
  const SheetPages pages(sheet);
  std::vector<std::string> svgs;
  for (std::size_t page = 0; page < pages.Count(); ++page) {
    if (pages.List()[page].continuation) continue;
    SvgCanvas canvas(kPageWidth, kPageHeight, kSheetFontFamily, pages.Title(page));
    pages.Draw(canvas, page);
    svgs.push_back(canvas.Finish());
  }
  return svgs;
}

TEST(ProfileClass, CoarsestOfTheThreeAndWhatSetsIt) {
  using F = ProfileFigure;
  const struct {
    std::optional<int> total, form, slope;
    std::optional<int> coarsest;
    std::vector<F> setBy;
  } cases[] = {
      {6, 8, 7, 8, {F::Form}},
      {9, 4, 9, 9, {F::Total, F::Slope}},
      {5, 5, 5, 5, {F::Total, F::Form, F::Slope}},
      {3, std::nullopt, 12, std::nullopt, {F::Form}},
  };
  for (const auto& c : cases) {
    ProfileClasses classes;
    classes.covered = true;
    classes.total = c.total;
    classes.form = c.form;
    classes.slope = c.slope;
    const CoarsestProfileClass coarsest = CoarsestOf(classes);
    EXPECT_EQ(coarsest.accuracyClass, c.coarsest);
    EXPECT_EQ(coarsest.setBy, c.setBy);
  }
  EXPECT_TRUE(CoarsestOf(ProfileClasses{}).setBy.empty());
}

// The sentence gives the coarsest class of the rows above it and names the
// figures that reach it; 30 teeth module 1 reaches class 6 in F_alpha but
// only class 8 in form.
TEST(SheetTruth, ClassSentenceGivesTheCoarsestFigure) {
  const std::string thirty = PageText(Entries("30", "1"));
  EXPECT_TRUE(Has(thirty, "limits the gear to ISO 1328-1 class 8 (profile), set by ff\u03B1 form.")) << thirty;
  const std::regex row("(F\u03B1 total|ff\u03B1 form|fH\u03B1 slope) [-+0-9.]+ (mm|inch) \\([^)]*\\) class ([0-9]+)");
  for (const SheetEntries& entries : {Entries("12", "1", true, true, "40"), Entries("18", "3"),
                                      Entries("100", "10", false, false), Entries("200", "2")}) {
    const std::string text = PageText(entries);
    int coarsest = -1;
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
      const int reached = std::stoi((*it)[3]);
      if (reached > coarsest) names.clear();
      if (reached >= coarsest) names.push_back((*it)[1]);
      coarsest = std::max(coarsest, reached);
    }
    ASSERT_GE(coarsest, 0) << entries.teeth << ": " << text;
    std::smatch sentence;
    ASSERT_TRUE(std::regex_search(text, sentence, std::regex("class ([0-9]+) \\(profile\\), set by ([^.]*)\\.")))
        << entries.teeth;
    EXPECT_EQ(std::stoi(sentence[1]), coarsest) << entries.teeth;
    for (const std::string& name : names) EXPECT_TRUE(Has(sentence[2], name)) << entries.teeth << ": " << name;
  }
}

// The blank diameter at which the true teeth come to a point, worked out
// here on its own: inv(phi) = pi / (2 N) + inv(alpha), d = N m cos(alpha) / cos(phi).
double PointedDiameter(double teeth, double module, double alpha) {
  auto inv = [](double x) { return std::tan(x) - x; };
  const double target = M_PI / (2 * teeth) + inv(alpha);
  double low = 0, high = M_PI / 2 - 1e-9;
  for (int i = 0; i < 200; ++i) (inv((low + high) / 2) < target ? low : high) = (low + high) / 2;
  return teeth * module * std::cos(alpha) / std::cos(low);
}

// Whether two segments cross in their insides (touching ends do not count).
bool Cross(Point a, Point b, Point c, Point d) {
  auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  const double eps = 1e-9;
  return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

// 5 to 8 teeth: the page says the teeth are pointed and where they come to
// a point, and the blank's outline does not cross itself; 30 teeth keep a land.
TEST(SheetTruth, PointedTeethAreSaidAndNotDrawnAsLoops) {
  const struct {
    const char* teeth;
    bool pointed;
  } cases[] = {{"5", true}, {"6", true}, {"7", true}, {"8", true}, {"12", false}, {"30", false}};
  for (const auto& c : cases) {
    const SheetCalculation sheet = CalculateSheet(Entries(c.teeth, "1"));
    const std::string svg = PageSvgs(sheet).front();
    const std::string text = Joined(SvgTexts(svg));
    EXPECT_EQ(Has(text, "Pointed teeth"), c.pointed) << c.teeth << ": " << text;
    if (c.pointed) {
      const double alpha = static_cast<double>(sheet.gears[0].form.pressureAngleRadians);
      const double diameter = PointedDiameter(std::stod(c.teeth), 1, alpha);
      char expected[64];
      std::snprintf(expected, sizeof expected, "come to a point at a blank diameter of %.3f mm", diameter);
      EXPECT_TRUE(Has(text, expected)) << c.teeth << ": " << expected << "\n" << text;
    }
    const std::vector<std::vector<Point>> blanks = FilledPolygons(svg, kBlankFill);
    ASSERT_EQ(blanks.size(), 1u);
    const std::vector<Point>& blank = blanks.front();
    ASSERT_GT(blank.size(), 10u);
    for (std::size_t i = 0; i + 1 < blank.size(); ++i) {
      for (std::size_t j = i + 2; j + 1 < blank.size(); ++j) {
        ASSERT_FALSE(Cross(blank[i], blank[i + 1], blank[j], blank[j + 1]))
            << c.teeth << " teeth: the outline crosses itself at " << blank[i].x << ", " << blank[i].y;
      }
    }
  }
  // 8 teeth keep a little land: its thickness on the tip circle, 0.15 module.
  const std::string eight = PageText(Entries("8", "1"));
  std::smatch thick;
  ASSERT_TRUE(std::regex_search(eight, thick, std::regex("each tooth is ([0-9.]+) mm thick"))) << eight;
  const double alpha = static_cast<double>(CalculateSheet(Entries("8", "1")).gears[0].form.pressureAngleRadians);
  const double tipAlpha = std::acos(8 * std::cos(alpha) / 10);
  const double expected = 10 * (M_PI / 16 + (std::tan(alpha) - alpha) - (std::tan(tipAlpha) - tipAlpha));
  EXPECT_NEAR(std::stod(thick[1]), expected, 0.0006);
}

// A pair with a pointed or uncuttable gear does not promise a smooth run,
// whatever its contact ratio; 8 + 40 has one of 1.2 or more.
TEST(SheetTruth, PairWithPointedTeethDoesNotRunSmoothly) {
  for (const char* teeth : {"5", "8", "4"}) {
    for (std::size_t page : {0u, 1u}) {
      const std::string text = PageText(Entries(teeth, "1", true, true, "40"), page);
      EXPECT_FALSE(Has(text, "runs smoothly")) << teeth << " page " << page;
      if (std::string(teeth) == "8") {
        EXPECT_TRUE(Has(text, "1.2 or more by the blanks, but the 8-tooth gear's teeth are pointed")) << text;
      }
    }
  }
  EXPECT_TRUE(Has(PageText(Entries("12", "1", true, true, "40")), "the pair runs smoothly."));
}

// The texts of the "One flank" view: left of the profile chart beside it,
// from the view's title down to the chart's foot.
std::vector<std::string> FlankViewTexts(const std::string& svg) {
  struct Placed {
    double x, y;
    std::string text;
  };
  std::vector<Placed> texts;
  const std::regex element("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    texts.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  }
  const auto title = std::find_if(texts.begin(), texts.end(),
                                  [](const Placed& p) { return p.text.rfind("One flank, scale", 0) == 0; });
  const auto chart =
      std::find_if(texts.begin(), texts.end(), [](const Placed& p) { return p.text == "Profile chart"; });
  if (title == texts.end() || chart == texts.end()) return {};
  std::vector<std::string> inView;
  for (const Placed& p : texts) {
    if (p.x < chart->x && p.y > title->y && p.y < title->y + 80) inView.push_back(p.text);
  }
  return inView;
}

// The One flank view names the SAP its caption speaks of, also where the SAP
// lies on or just above the base circle and no root fillet is marked.
TEST(SheetTruth, FlankViewNamesTheSap) {
  for (const SheetEntries& entries : {Entries("12", "1", true, true, "40"), Entries("17", "1", true, true, "45"),
                                      Entries("5", "1"), Entries("8", "1")}) {
    const std::vector<std::string> svgs = OwnPageSvgs(entries);
    for (std::size_t gear = 0; gear < svgs.size(); ++gear) {
      const std::string what = entries.teeth + "+" + entries.pairTeeth + " gear " + std::to_string(gear);
      ASSERT_TRUE(Has(Joined(SvgTexts(svgs[gear])), "the dot marks the largest above the SAP.")) << what;
      const std::vector<std::string> texts = FlankViewTexts(svgs[gear]);
      ASSERT_FALSE(texts.empty()) << what;
      const bool named = std::any_of(texts.begin(), texts.end(),
                                     [](const std::string& t) { return std::regex_search(t, std::regex("\\bSAP$")); });
      EXPECT_TRUE(named) << what << ": " << Joined(texts);
    }
  }
}

TEST(SheetTruth, RaisedAngleIsSaid) {
  const std::string raised = PageText(Entries("12", "1", true, true, "", "14.5"));
  EXPECT_TRUE(Has(raised, "raised from 14.5 to 24.095\u00B0")) << raised;
  EXPECT_TRUE(Has(raised, "will not mesh with 14.5\u00B0 gears")) << raised;
  EXPECT_FALSE(Has(PageText(Entries("30", "1")), "raised from"));
  EXPECT_FALSE(Has(PageText(Entries("40", "1", true, true, "", "14.5")), "raised from"));
}

// A pair's angle is raised for the gear of fewer teeth; its mate's page,
// whose own teeth would not undercut, names the gear it was raised for.
TEST(SheetTruth, RaisedAngleNamesTheGearItWasRaisedFor) {
  const std::string own = "so that the teeth are free of undercut";
  const std::string mate = "so that the 12-tooth mate is free of undercut";
  const struct {
    const char *teeth, *pairTeeth;
    std::vector<std::string> reasons;  // by gear
  } cases[] = {
      {"12", "40", {own, mate}},
      {"40", "12", {mate, own}},
      // 14 teeth undercut at 20 degrees too, but the 12 set the angle.
      {"12", "14", {own, mate}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> svgs = OwnPageSvgs(Entries(c.teeth, "1", true, true, c.pairTeeth));
    ASSERT_EQ(svgs.size(), 2u);
    for (std::size_t gear = 0; gear < 2; ++gear) {
      const std::string text = Joined(SvgTexts(svgs[gear]));
      const std::string what = std::string(c.teeth) + "+" + c.pairTeeth + " page of gear " + std::to_string(gear);
      EXPECT_TRUE(Has(text, "raised from 20 to 24.095\u00B0 " + c.reasons[gear])) << what << "\n" << text;
      EXPECT_TRUE(Has(text, "this gear will not mesh with 20\u00B0 gears")) << what;
    }
  }
}

// Entries are echoed as the calculation read them: a module of "1." and
// 140 zeros is module 1, and the line stays on the page.
TEST(SheetTruth, EntriesEchoedAsRead) {
  const std::string svg = PageSvgs(CalculateSheet(Entries("30.000", "1." + std::string(140, '0')))).front();
  const std::string text = Joined(SvgTexts(svg));
  EXPECT_TRUE(Has(text, "Teeth 30, Module 1, Metric")) << text;
  const std::regex start("<text x=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), start); it != std::sregex_iterator(); ++it) {
    EXPECT_LT(std::stod((*it)[1]), kPageWidth - kMargin + 0.01);
  }
}

// A deviation that rounds to nothing says how small it is.
TEST(SheetTruth, DeviationTooSmallToPrintIsSaid) {
  const std::string text = PageText(Entries("99999", "1"));
  EXPECT_FALSE(Has(text, "(0.0 \u00B5m)")) << text;
  EXPECT_FALSE(Has(text, "(+0.0 \u00B5m)")) << text;
  EXPECT_TRUE(Has(text, "below 0.05 \u00B5m")) << text;
  EXPECT_TRUE(Has(text, "changed by less than 0.05 \u00B5m")) << text;
}

// Below module 0.04 the dimensions would crowd into a blob: the sheet is
// refused with the sizes it draws; module 0.05 still gets its page.
TEST(SheetTruth, ToolTooSmallToReadIsRefused) {
  EXPECT_THROW(PageSvgs(CalculateSheet(Entries("30", "0.005"))), std::domain_error);
  EXPECT_NO_THROW(PageSvgs(CalculateSheet(Entries("30", "0.05"))));
  std::string errors;
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 0.005 -o /dev/null", &errors), 1);
  EXPECT_TRUE(Has(errors, "too small to draw readably")) << errors;
  // The limits the message names are drawn, in either unit, whatever the
  // last bit of 25.4 / 635.
  EXPECT_NO_THROW(CheckDrawableSize(CalculateSheet(Entries("30", "0.04"))));
  EXPECT_NO_THROW(CheckDrawableSize(CalculateSheet(Entries("30", "635", false, false))));
  EXPECT_NO_THROW(CheckDrawableSize(CalculateSheet(Entries("30", "635", false, true))));
  EXPECT_THROW(CheckDrawableSize(CalculateSheet(Entries("30", "636", false, false))), std::domain_error);
}

// "-o -" would write a file named "-": refused before anything is written.
TEST(SheetTruth, DashAsOutputIsRefused) {
  std::string errors;
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 -o -", &errors), 2);
  EXPECT_TRUE(Has(errors, "-o - is refused")) << errors;
  EXPECT_FALSE(std::filesystem::exists("-"));
  std::filesystem::remove("-");
}

}  // namespace

namespace {

// A label led out from a feature on one curve does not cross a curve beside
// it: with room only beyond the neighbouring line or on the other side, the
// leader takes the other side.
TEST(PageLayout, LeaderCrossesNoLine) {
  ViewLayout view;
  view.shapes.Line(Point{10, 0}, Point{10, 40}, ThinPen());  // the feature's curve
  view.shapes.Line(Point{11, 0}, Point{11, 40}, ThinPen());  // a curve beside it
  const Point feature{10, 20};
  ASSERT_TRUE(
      view.PlaceLabels({LabelRequest{Label{{"root fillet region"}, SmallFont()}, {}, feature}}, Box{-60, 0, 80, 40})
          .empty());
  ASSERT_EQ(view.labels.size(), 1u);
  ASSERT_TRUE(view.labels[0].leader.has_value());
  const Segment& leader = *view.labels[0].leader;
  EXPECT_LT(std::max(leader.a.x, leader.b.x), 11) << "the leader ends at x " << leader.b.x;
  // Drawn as laid out: the two curves, then the leader.
  RecordingCanvas canvas;
  view.Draw(canvas);
  ASSERT_EQ(canvas.Segments().size(), 3u);
  EXPECT_DOUBLE_EQ(canvas.Segments().back().b.x, leader.b.x);
}

}  // namespace

namespace {

// The flank detail names the root fillet region low on the flank, below the
// pitch circle's name, not up by the tip (where its shortened frame beside
// the Measuring box leaves room for the label at all).
TEST(SheetTruth, RootFilletLabelStandsLowOnTheFlank) {
  for (const SheetEntries& entries : {Entries("30", "1"), Entries("40", "10", false, false, "12")}) {
    const std::string svg = PageSvgs(CalculateSheet(entries)).front();
    const std::regex text("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>");
    double fillet = -1, pitch = -1;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
      if ((*it)[3] == "root fillet region," && fillet < 0) fillet = std::stod((*it)[2]);
      if ((*it)[3] == "pitch" && pitch < 0) pitch = std::stod((*it)[2]);
    }
    ASSERT_GT(fillet, 0) << entries.teeth << ": no root fillet label";
    EXPECT_GT(fillet, pitch) << entries.teeth;
  }
}

}  // namespace
