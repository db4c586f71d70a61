// The Measuring block on the page: figures worked by hand for module and
// diametral pitch in both units, read back from the SVG's data- attributes
// and from the words a machinist reads; the as-cut column is the tooth the
// rated tool leaves; the user's pins replace the usual ones.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "calc/profile_rating.h"
#include "calc/result_text.h"
#include "calc/tooth_measurement.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

// The measuring group of a page: its data- attributes and its texts.
struct MeasuringGroup {
  std::map<std::string, std::string> data;
  std::vector<std::string> texts;
  std::string Joined() const {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
    return all;
  }
};

MeasuringGroup MeasuringOf(const std::string& svg) {
  MeasuringGroup group;
  std::smatch m;
  if (!std::regex_search(svg, m, std::regex("<g id=\"measuring\"([^>]*)>([\\s\\S]*?)</g>"))) {
    ADD_FAILURE() << "no measuring group";
    return group;
  }
  const std::string attributes = m[1], body = m[2];
  const std::regex attribute("data-([a-z-]+)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); it != std::sregex_iterator();
       ++it) {
    group.data[(*it)[1]] = (*it)[2];
  }
  group.texts = SvgTexts(body);
  return group;
}

struct PageRow {
  SheetEntries entries;
  const char* unit;
  // Worked by hand in the sheet's unit, to its decimals; the pins of
  // 1.728 module rounded to those decimals first, and the measurement made
  // over the rounded pins.
  const char *chordalThickness, *chordalAddendum, *spanTeeth, *span, *pin, *overPins;
};

const PageRow kPageRows[] = {
    {Entries("30", "1"), "mm", "1.570", "1.021", "4", "10.753", "1.728", "32.410"},
    {Entries("31", "10", false, false), "inch", "0.1570", "0.1020", "4", "1.0767", "0.1728", "3.3371"},
    {Entries("40", "2", true, false, "", "14.5"), "inch", "0.1237", "0.0800", "4", "0.8551", "0.1361", "3.3438"},
    {Entries("13", "8", false, true, "", "25"), "mm", "4.975", "3.325", "2", "14.681", "5.486", "48.517"},
    {Entries("33", "1.5", true, true, "", "14.5"), "mm", "2.355", "1.528", "3", "11.671", "2.592", "53.118"},
    {Entries("12", "5", false, false, "", "25"), "inch", "0.3133", "0.2103", "2", "0.9194", "0.3456", "2.8754"},
};

TEST(MeasuringPage, FiguresWorkedByHandInEveryPitchAndUnit) {
  for (const PageRow& row : kPageRows) {
    const SheetEntries& e = row.entries;
    SCOPED_TRACE(e.teeth + " teeth, " + (e.isModule ? "module " : "DP ") + e.pitch + ", " + e.angle + " deg, " +
                 row.unit);
    const MeasuringGroup group = MeasuringOf(RenderSheetSvgs(CalculateSheet(e)).front());
    EXPECT_EQ(group.data.at("chordal-thickness"), row.chordalThickness);
    EXPECT_EQ(group.data.at("chordal-addendum"), row.chordalAddendum);
    EXPECT_EQ(group.data.at("span-teeth"), row.spanTeeth);
    EXPECT_EQ(group.data.at("span"), row.span);
    EXPECT_EQ(group.data.at("pin-diameter"), row.pin);
    EXPECT_EQ(group.data.at("over-pins"), row.overPins);
    // As the machinist reads them: the name, then the nominal figure.
    const std::string u = std::string(" ") + row.unit;
    const std::string all = group.Joined();
    for (const std::string& words : {"Chordal thickness " + std::string(row.chordalThickness) + u,
                                     "Chordal addendum " + std::string(row.chordalAddendum) + u,
                                     "Span over " + std::string(row.spanTeeth) + " teeth " + row.span + u,
                                     "Over two " + std::string(row.pin) + u + " pins " + row.overPins + u}) {
      EXPECT_NE(all.find(words), std::string::npos) << words << "\n" << all;
    }
    const bool odd = std::stoi(e.teeth) % 2 != 0;
    EXPECT_EQ(all.find("nearest opposite") != std::string::npos, odd) << all;
  }
}

// The as-cut column is the tooth thickened by the rated thickness change;
// on a pair's page the rating is against the other gear.
TEST(MeasuringPage, AsCutIsTheToothTheRatedToolLeaves) {
  for (const SheetEntries& e :
       {Entries("30", "1"), Entries("18", "8", false, false), Entries("12", "2", true, true, "40")}) {
    const SheetCalculation sheet = CalculateSheet(e);
    const std::vector<std::string> pages = RenderSheetSvgs(sheet);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      const CalcState& form = sheet.gears[page].form;
      const ProfileRating rating = sheet.gears.size() == 1
                                       ? RateFormToolProfile(form)
                                       : RateFormToolProfile(form, sheet.gears[1 - page].form.Teeth);
      const MeasuringGroup group = MeasuringOf(pages[page]);
      const long double pin = std::stold(group.data.at("pin-diameter")) / form.UnitScale;
      const ToothMeasurement cut = MeasureTooth(InvoluteFlankOf(form), pin, rating.thicknessChange);
      const std::string unit = e.metric ? " mm" : " inch";
      auto shown = [&](long double figure) {
        std::string text = ResultText(ResultField::Length, figure * form.UnitScale, e.metric);
        return text.substr(text.find_first_not_of(' ')) + unit;
      };
      // Each row: name, nominal, as cut.
      const std::string all = group.Joined();
      EXPECT_NE(all.find("Nominal As cut"), std::string::npos) << all;
      for (const auto& [name, figure] :
           std::vector<std::pair<std::string, long double>>{{"Chordal thickness", cut.chordalThickness},
                                                            {"Chordal addendum", cut.chordalAddendum},
                                                            {"teeth", cut.span},
                                                            {"pins", cut.overPins}}) {
        const std::size_t at = all.find(name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        const std::string after = all.substr(at + name.size() + 1);
        const std::string nominalEnd = unit + " ";
        const std::size_t second = after.find(nominalEnd);
        ASSERT_NE(second, std::string::npos) << after;
        EXPECT_EQ(after.substr(second + nominalEnd.size(), shown(figure).size()), shown(figure))
            << e.teeth << " teeth, page " << page + 1 << ", " << name;
      }
      // The tool leaves the tooth thicker here, so the readings are larger.
      EXPECT_GT(rating.thicknessChange, 0);
    }
  }
}

TEST(MeasuringPage, UsersPinsReplaceTheUsualOnes) {
  PageSettings settings;
  settings.pinDiameter = 2.0L;
  const MeasuringGroup group = MeasuringOf(RenderSheetSvgs(CalculateSheet(Entries("30", "1")), settings).front());
  EXPECT_EQ(group.data.at("pin-diameter"), "2.000");
  // Worked by hand for pins of 2 module.
  EXPECT_EQ(group.data.at("over-pins"), "33.336");
  EXPECT_NE(group.Joined().find("Over two 2.000 mm pins 33.336 mm"), std::string::npos) << group.Joined();
  EXPECT_NE(group.Joined().find("pins as given"), std::string::npos) << group.Joined();
}

// A gear no two-button tool cuts still gets the nominal figures, without
// an as-cut column.
TEST(MeasuringPage, PageWithoutToolGivesNominalFigures) {
  const MeasuringGroup group = MeasuringOf(RenderSheetSvgs(CalculateSheet(Entries("4", "1"))).front());
  EXPECT_EQ(group.data.count("chordal-thickness"), 1u);
  EXPECT_EQ(group.Joined().find("As cut"), std::string::npos) << group.Joined();
}

TEST(MeasuringPage, DepthToCutDeeperPerReadingOver) {
  const std::string all = MeasuringOf(RenderSheetSvgs(CalculateSheet(Entries("30", "1"))).front()).Joined();
  // 0.01 / (2 tan 20 deg) = 0.0137; a span 0.01 over is 0.01 / cos 20 deg of thickness: 0.0146.
  EXPECT_NE(all.find("A reading 0.01 mm over: cut 0.014 mm deeper (chordal), 0.015 mm (span)"), std::string::npos)
      << all;
}

}  // namespace
