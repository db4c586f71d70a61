// The profile rating on the page: the figures and classes the calculation
// gives, the class sentence, and a chart that reads back as the calculation's
// deviation curve.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "calc/profile_class.h"
#include "calc/profile_rating.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

std::string Describe(const SheetEntries& e, std::size_t page) {
  return e.angle + " deg, " + e.teeth + (e.pairTeeth.empty() ? "" : "+" + e.pairTeeth) + " teeth, " +
         (e.isModule ? "module " : "DP ") + e.pitch + (e.metric ? "" : " inch") + ", page " + std::to_string(page + 1);
}

// The calculation's rating of one page's gear: against its mate in a pair.
ProfileRating RatingOf(const SheetCalculation& sheet, std::size_t page) {
  if (sheet.gears.size() == 1) return RateFormToolProfile(sheet.gears[0].form);
  return RateFormToolProfile(sheet.gears[page].form, sheet.gears[1 - page].form.teeth);
}

struct PrintedFigure {
  double length = 0;  // in the sheet's unit
  int lengthDecimals = 0;
  double microns = 0;
  std::string rank;  // "class 6", "beyond class 12" or ""
};

// The row after `name`: its value "0.0072 mm (7.2 µm)" and its class.
PrintedFigure FigureRow(const std::vector<std::string>& texts, const std::string& name, const std::string& unit) {
  PrintedFigure figure;
  for (std::size_t i = 0; i + 2 < texts.size(); ++i) {
    if (texts[i] != name) continue;
    std::smatch m;
    const std::regex value("([-+]?[0-9]+)\\.([0-9]+) " + unit + " \\(([-+]?[0-9.]+) \u00B5m\\)");
    if (texts[i + 1] == "below 0.05 \u00B5m") {
      // As near 0 as the shortest printed length and the micrometres can say.
      figure.lengthDecimals = 4;
      figure.rank = texts[i + 2].rfind("class", 0) == 0 || texts[i + 2].rfind("beyond", 0) == 0 ? texts[i + 2] : "";
      return figure;
    }
    if (!std::regex_match(texts[i + 1], m, value)) break;
    figure.length = std::stod(m[1].str() + "." + m[2].str());
    if (m[1].str()[0] == '-') figure.length = -std::fabs(figure.length);
    figure.lengthDecimals = static_cast<int>(m[2].length());
    figure.microns = std::stod(m[3]);
    figure.rank = texts[i + 2].rfind("class", 0) == 0 || texts[i + 2].rfind("beyond", 0) == 0 ? texts[i + 2] : "";
    return figure;
  }
  ADD_FAILURE() << "no row " << name;
  return figure;
}

std::string RankText(bool covered, const std::optional<int>& reached) {
  if (!covered) return "";
  return reached ? "class " + std::to_string(*reached) : "beyond class 12";
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += t + " ";
  return all;
}

const SheetEntries kJobs[] = {
    Entries("30", "1"),
    Entries("100", "1", true, true, "", "14.5"),
    Entries("12", "1", true, true, "40"),
    Entries("127", "8", false, false),
    Entries("6", "2"),
    Entries("1000000", "1"),
    Entries("30", "0.1"),                // reference diameter 3 mm: not covered
    Entries("40", "100", false, false),  // DP 100, module 0.254 mm: not covered
    Entries("7", "2", false, false),     // coarse: beyond class 12
    Entries("18", "3", true, false),
};

// Each figure on the page is the calculation's, in the sheet's unit to its
// last printed digit and in micrometres to 0.1; each class is the one the
// calculation's figures reach.
TEST(ProfileRatingPage, FiguresAndClassesAreTheCalculations) {
  for (const SheetEntries& entries : kJobs) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const RenderedSheet rendered = RenderedPages(sheet);
    for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
      SCOPED_TRACE(Describe(entries, page));
      const std::vector<std::string> texts = SvgTexts(GearPageSvg(rendered, page));
      const ProfileRating rating = RatingOf(sheet, page);
      const CalcState& form = sheet.gears[page].form;
      const long double toUnit = form.outputPerModule;
      const long double toMicrons = toUnit * (entries.metric ? 1000.0L : 25400.0L);
      const long double moduleMm = ModuleMillimetres(sheet.kind, form.pitch);
      const ProfileClasses classes =
          ClassesOf(rating.figures.total * toMicrons, rating.figures.form * toMicrons, rating.figures.slope * toMicrons,
                    moduleMm, truncl(form.teeth) * moduleMm);
      const std::string unit = entries.metric ? "mm" : "inch";
      const struct {
        const char* name;
        long double value;
        std::optional<int> reached;
      } rows[] = {{"F\u03B1 total", rating.figures.total, classes.total},
                  {"ff\u03B1 form", rating.figures.form, classes.form},
                  {"fH\u03B1 slope", rating.figures.slope, classes.slope}};
      for (const auto& row : rows) {
        const PrintedFigure printed = FigureRow(texts, row.name, unit);
        EXPECT_NEAR(printed.length, static_cast<double>(row.value * toUnit),
                    0.5000001 * std::pow(10.0, -printed.lengthDecimals))
            << row.name;
        EXPECT_NEAR(printed.microns, static_cast<double>(row.value * toMicrons), 0.0500001) << row.name;
        EXPECT_EQ(printed.rank, RankText(classes.covered, row.reached)) << row.name;
      }
      // The thickness change on the pitch circle, + for a thicker tooth.
      std::smatch m;
      const std::string all = Joined(texts);
      if (all.find("changed by less than 0.05 \u00B5m") != std::string::npos) {
        EXPECT_LT(fabsl(rating.thicknessChange * toMicrons), 0.05L);
      } else {
        ASSERT_TRUE(std::regex_search(
            all, m,
            std::regex("Tooth thickness on the pitch circle ([-+]?[0-9.]+) " + unit + " \\(([-+]?[0-9.]+) \u00B5m\\)")))
            << all;
        EXPECT_NEAR(std::stod(m[2]), static_cast<double>(rating.thicknessChange * toMicrons), 0.0500001);
      }
      EXPECT_EQ(rating.thicknessChange > 0, -rating.pitchDeviation > 0);
      // The class sentence names the coarsest class of the three figures.
      const CoarsestProfileClass coarsest = CoarsestOf(classes);
      if (!classes.covered) {
        EXPECT_NE(all.find("ISO 1328-1 does not cover this gear"), std::string::npos) << all;
        EXPECT_EQ(all.find("limits the gear to"), std::string::npos);
      } else if (coarsest.accuracyClass) {
        EXPECT_NE(all.find("This tool alone limits the gear to ISO 1328-1 class " +
                           std::to_string(*coarsest.accuracyClass) + " (profile), set by"),
                  std::string::npos)
            << all;
      } else {
        EXPECT_NE(all.find("coarser than ISO 1328-1 class 12"), std::string::npos) << all;
      }
    }
  }
}

// Classes worked by hand from the standard's formulas for the README's gears:
// 30 teeth module 1 reach class 6 in total but only class 8 in form, 100
// teeth class 3 in total but class 5 in slope; the sentence gives the
// coarsest. A pair's page is rated against its mate, not the rack.
TEST(ProfileRatingPage, ClassSentence) {
  const struct {
    SheetEntries entries;
    std::size_t page;
    const char* sentence;
  } cases[] = {
      {Entries("30", "1"), 0, "This tool alone limits the gear to ISO 1328-1 class 8 (profile), set by ff\u03B1 form."},
      {Entries("100", "1"), 0,
       "This tool alone limits the gear to ISO 1328-1 class 5 (profile), set by fH\u03B1 slope."},
      {Entries("30", "0.1"), 0, "ISO 1328-1 does not cover this gear"},
  };
  for (const auto& c : cases) {
    const std::string all = Joined(SvgTexts(GearPageSvg(RenderedPages(CalculateSheet(c.entries)), c.page)));
    EXPECT_NE(all.find(c.sentence), std::string::npos) << all;
  }
  const SheetCalculation pair = CalculateSheet(Entries("12", "1", true, true, "40"));
  const std::string first = Joined(SvgTexts(PageSvgs(pair)[0]));
  EXPECT_NE(first.find("the 40-tooth gear's tip"), std::string::npos) << first;
  EXPECT_NE(RateFormToolProfile(pair.gears[0].form, 40).active.startRoll,
            RateFormToolProfile(pair.gears[0].form).active.startRoll);
}

// The chart's polyline read back with nothing but the SVG's own numbers
// gives the calculation's curve: roll lengths and deviations in the sheet's
// unit, to the 0.001 mm of paper the page is written in.
TEST(ProfileRatingPage, ChartReadsBackAsTheCalculationsCurve) {
  for (const SheetEntries& entries : kJobs) {
    const SheetCalculation sheet = CalculateSheet(entries);
    const RenderedSheet rendered = RenderedPages(sheet);
    for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
      SCOPED_TRACE(Describe(entries, page));
      const std::string& svg = GearPageSvg(rendered, page);
      std::smatch m;
      ASSERT_TRUE(std::regex_search(svg, m, std::regex("<polyline id=\"profile-deviation\"([^>]*)>")));
      EXPECT_EQ(svg.find("id=\"profile-deviation\""), svg.rfind("id=\"profile-deviation\""));
      const std::string element = m[1];
      std::map<std::string, std::string> data;
      const std::regex attribute("data-([a-z-]+)=\"([^\"]*)\"");
      for (auto it = std::sregex_iterator(element.begin(), element.end(), attribute); it != std::sregex_iterator();
           ++it) {
        data[(*it)[1]] = (*it)[2];
      }
      EXPECT_EQ(data["unit"], entries.metric ? "mm" : "inch");
      const double rollOrigin = std::stod(data["roll-origin"]), rollAt = std::stod(data["roll-at-origin"]);
      const double rollScale = std::stod(data["roll-scale"]);
      const double deviationOrigin = std::stod(data["deviation-origin"]);
      const double deviationAt = std::stod(data["deviation-at-origin"]);
      const double deviationScale = std::stod(data["deviation-scale"]);
      ASSERT_GT(rollScale, 0);
      ASSERT_GT(deviationScale, 0);
      ASSERT_TRUE(std::regex_search(element, m, std::regex("points=\"([^\"]*)\"")));
      const std::string list = m[1];
      std::vector<std::pair<double, double>> points;
      const std::regex pair("(-?[0-9.]+),(-?[0-9.]+)");
      for (auto it = std::sregex_iterator(list.begin(), list.end(), pair); it != std::sregex_iterator(); ++it) {
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
      }
      const ProfileRating rating = RatingOf(sheet, page);
      ASSERT_EQ(points.size(), rating.curve.size());
      const double toUnit = static_cast<double>(sheet.gears[page].form.outputPerModule);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const double roll = rollAt + (rollOrigin - points[i].second) / rollScale;
        const double deviation = deviationAt + (points[i].first - deviationOrigin) / deviationScale;
        EXPECT_NEAR(roll, static_cast<double>(rating.curve[i].roll) * toUnit, 0.0006 / rollScale) << i;
        EXPECT_NEAR(deviation, static_cast<double>(rating.curve[i].deviation) * toUnit, 0.0006 / deviationScale) << i;
      }
    }
  }
}

// An inch sheet speaks of diametral pitch, never of modules, even where the
// standard leaves the gear out.
TEST(ProfileRatingPage, InchSheetNeverSaysModule) {
  for (const SheetEntries& entries : {Entries("30", "8", false, false), Entries("12", "10", false, false, "40"),
                                      Entries("40", "100", false, false)}) {
    const RenderedSheet rendered = RenderedPages(CalculateSheet(entries));
    for (std::size_t at = 0; at < rendered.svgs.size(); ++at) {
      std::string page = Joined(SvgTexts(rendered.svgs[at]));
      if (!rendered.pages[at].continuation) {
        EXPECT_NE(page.find("F\u03B1 total"), std::string::npos);
      }
      for (char& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(page.find("module"), std::string::npos) << page;
    }
  }
}

}  // namespace
