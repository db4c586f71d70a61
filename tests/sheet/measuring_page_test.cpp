// The Measuring block on the page: figures worked by hand for module and
// diametral pitch in both units, read back from the SVG's data- attributes
// and from the words a machinist reads; the as-cut column is the tooth the
// rated tool leaves; the user's pins replace the usual ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "calc/profile_rating.h"
#include "calc/result_text.h"
#include "calc/tool_placement.h"
#include "calc/tooth_measurement.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/printed_tool.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"
#include "tests/sheet/svg_group.h"

namespace {

using MeasuringGroup = SvgGroup;

MeasuringGroup GroupOf(const std::string& svg, const std::string& id) {
  const SvgGroup group = FindGroup(svg, id);
  if (!group.found) ADD_FAILURE() << "no group " << id;
  return group;
}

SheetEntries KeptAngle(SheetEntries e) {
  e.keepAngle = true;
  return e;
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
    // The angle kept, the least shift of 12 teeth: s = pi/2 + 2x tan(alpha),
    // the tip at r + 1 + x, k teeth spanned chosen at arccos(rb / (r + x)).
    {KeptAngle(Entries("12", "1")), "mm", "1.781", "1.365", "2", "4.800", "1.728", "14.784"},
};

TEST(MeasuringPage, FiguresWorkedByHandInEveryPitchAndUnit) {
  for (const PageRow& row : kPageRows) {
    const SheetEntries& e = row.entries;
    SCOPED_TRACE(e.teeth + " teeth, " + (e.isModule ? "module " : "DP ") + e.pitch + ", " + e.angle + " deg, " +
                 row.unit);
    const MeasuringGroup group = GroupOf(PageSvgs(CalculateSheet(e)).front(), "measuring");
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

// Each tool's column is the tooth thickened by that tool's thickness change:
// the classic tool's rating, and the fitted buttons as printed; on a pair's
// pages each rating is against the other gear.
TEST(MeasuringPage, ClassicAndFittedColumnsAreTheTeethEachToolLeaves) {
  SheetEntries flycutPair = Entries("24", "12", false, false, "40");
  flycutPair.flycut = true;
  for (const SheetEntries& e :
       {Entries("30", "1"), Entries("18", "8", false, false), Entries("12", "2", true, true, "40"), flycutPair}) {
    const SheetCalculation sheet = CalculateSheet(e);
    const RenderedSheet rendered = RenderedPages(sheet);
    for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
      SCOPED_TRACE(e.teeth + " teeth, gear " + std::to_string(page + 1) + (e.metric ? ", mm" : ", inch"));
      // The gear's page and, where its boxes moved on, its continuation.
      std::string printed;
      for (const std::string& svg : GearSvgs(rendered, page)) printed += svg;
      const CalcState& form = sheet.gears[page].form;
      const ProfileRating classic = sheet.gears.size() == 1
                                        ? RateFormToolProfile(form)
                                        : RateFormToolProfile(form, sheet.gears[1 - page].form.teeth);
      const MeasuringGroup group = GroupOf(printed, "measuring");
      const long double pin = std::stold(group.data.at("pin-diameter")) / form.outputPerModule;
      const long double fittedChange =
          RatePrintedTool(sheet, page, GroupOf(printed, "fitted-tool").data).thicknessChange;
      const InvoluteFlank flank = InvoluteFlankOf(form);
      const ToothMeasurement nominal = MeasureTooth(flank, pin, 0);
      const ToothMeasurement byClassic = MeasureTooth(flank, pin, classic.thicknessChange);
      const ToothMeasurement byFitted = MeasureTooth(flank, pin, fittedChange);
      auto shown = [&](long double figure) {
        std::string text = ResultText(ResultField::Length, figure * form.outputPerModule, e.metric);
        return text.substr(text.find_first_not_of(' '));
      };
      const std::string unit = e.metric ? " mm" : " inch";
      // Each row as read: name, nominal, classic, fitted; the same figures in the data- attributes.
      const std::string all = group.Joined();
      EXPECT_NE(all.find("Nominal Classic Fitted"), std::string::npos) << all;
      const std::string spanName = "Span over " + group.data.at("span-teeth") + " teeth";
      const std::string pinsName = "Over two " + group.data.at("pin-diameter") + unit + " pins";
      for (const auto& [name, key, figure] :
           std::vector<std::tuple<std::string, std::string, long double ToothMeasurement::*>>{
               {"Chordal thickness", "chordal-thickness", &ToothMeasurement::chordalThickness},
               {"Chordal addendum", "chordal-addendum", &ToothMeasurement::chordalAddendum},
               {spanName, "span", &ToothMeasurement::span},
               {pinsName, "over-pins", &ToothMeasurement::overPins}}) {
        EXPECT_EQ(group.data.at(key + "-classic"), shown(byClassic.*figure)) << key;
        EXPECT_EQ(group.data.at(key + "-fitted"), shown(byFitted.*figure)) << key;
        const std::string row = name + " " + shown(nominal.*figure) + unit + " " + shown(byClassic.*figure) + unit +
                                " " + shown(byFitted.*figure) + unit;
        EXPECT_NE(all.find(row), std::string::npos) << row << "\n" << all;
      }
      EXPECT_NE(all.find("Classic: as the classic tool cuts it"), std::string::npos) << all;
      EXPECT_NE(all.find("Fitted: as the fitted buttons cut it"), std::string::npos) << all;
      // Neither tool leaves the nominal tooth here, so no column may stand in for another.
      EXPECT_GT(classic.thicknessChange, 0);
      EXPECT_LT(fittedChange, 0);
    }
  }
}

// The tool a machinist makes from printed figures, in the sheet's unit: a
// cutter `thickness` thick and two round buttons of `diameter`, `centres`
// apart, each circle through the top of its flank, `depth` above the tip,
// where the side face begins. The steel is what lies within the side faces
// and outside both buttons.
struct MadeTool {
  long double diameter, centres, depth, thickness;
};

struct ToothSpace {
  MadeTool tool;
  long double teeth, rootRadius, tipRadius, pitchRadius;
};

// The height of the buttons' centres above the tool's tip.
long double ButtonCentreHeight(const MadeTool& t) {
  const long double radius = t.diameter / 2;
  return t.depth - sqrtl(radius * radius - powl(t.centres / 2 - t.thickness / 2, 2));
}

// Whether the steel, plunged into the tooth space (its middle on the space's
// centre line, the +x axis, its tip on the root circle), takes the point
// away: the steel there, or the tip's steel swept up through it on the way
// in (a button centred above the tip narrows the steel above the tip).
bool Removed(const ToothSpace& s, long double x, long double y) {
  const long double height = x - s.rootRadius, across = fabsl(y);
  if (height < 0 || across > s.tool.thickness / 2) return false;
  const long double radius = s.tool.diameter / 2, centreHeight = ButtonCentreHeight(s.tool);
  const auto steelAt = [&](long double h) {
    return powl(across - s.tool.centres / 2, 2) + powl(h - centreHeight, 2) > radius * radius;
  };
  return steelAt(height) || steelAt(0);
}

// From the tooth's centre line (half a pitch from the space's) out toward
// the space, along `at(t)`, the first t the cutter takes.
template <typename At>
long double FirstRemoved(const ToothSpace& s, At at, long double reach) {
  const int steps = 400;
  long double kept = 0, removed = reach;
  for (int i = 1; i <= steps; ++i) {
    const long double t = reach * i / steps;
    const auto [x, y] = at(t);
    if (Removed(s, x, y)) {
      removed = t;
      break;
    }
    kept = t;
  }
  for (int i = 0; i < 80; ++i) {
    const long double middle = (kept + removed) / 2;
    const auto [x, y] = at(middle);
    (Removed(s, x, y) ? removed : kept) = middle;
  }
  return (kept + removed) / 2;
}

// The chord a gear tooth vernier reads with its depth set to `addendum`
// below the tip circle, square to the tooth's centre line.
long double ChordAt(const ToothSpace& s, long double addendum) {
  const long double half = kPi / s.teeth;  // the tooth's centre line
  const long double along = s.tipRadius - addendum;
  const auto at = [&](long double t) {
    return std::pair{along * cosl(half) + t * sinl(half), along * sinl(half) - t * cosl(half)};
  };
  return 2 * FirstRemoved(s, at, along * sinl(half));
}

// The tooth's thickness along the pitch circle.
long double PitchArcThickness(const ToothSpace& s) {
  const long double half = kPi / s.teeth, r = s.pitchRadius;
  const auto at = [&](long double a) { return std::pair{r * cosl(half - a), r * sinl(half - a)}; };
  return 2 * r * FirstRemoved(s, at, half);
}

// The tool as printed, each figure anywhere within its last printed decimal:
// the eight corners of that box.
std::vector<MadeTool> PrintedToolCorners(const std::map<std::string, std::string>& data, long double thickness,
                                         long double halfDecimal) {
  std::vector<MadeTool> corners;
  for (int corner = 0; corner < 8; ++corner) {
    auto figure = [&](const char* name, int bit) {
      return ReadNumber(data.at(name), '.') + ((corner >> bit) & 1 ? halfDecimal : -halfDecimal);
    };
    corners.push_back(
        MadeTool{figure("button-diameter", 0), figure("button-centres", 1), figure("tool-depth", 2), thickness});
  }
  return corners;
}

// The Classic and Fitted columns measured on the tooth each printed tool
// cuts, by a route of their own: the steel tested point by point along the
// chord at the printed chordal addendum, and along the pitch circle for the
// depth that gives the nominal thickness. Few teeth, where the cut flank
// bends away from the involute between its normal and the pitch circle.
TEST(MeasuringPage, ChordalThicknessIsTheChordOfTheToothEachPrintedToolCuts) {
  for (const char* module : {"1", "6"}) {
    for (int teeth = 5; teeth <= 17; ++teeth) {
      SCOPED_TRACE(std::to_string(teeth) + " teeth, module " + module);
      const SheetCalculation sheet = CalculateSheet(Entries(std::to_string(teeth), module));
      std::string printed;
      for (const std::string& svg : PageSvgs(sheet)) printed += svg;
      const long double m = ReadNumber(module, '.');
      const long double halfDecimal = 0.0005L;  // three decimals in mm
      const long double tipRadius = (teeth + 2) * m / 2;
      ToothSpace space{{}, static_cast<long double>(teeth), tipRadius - 2.25L * m, tipRadius, teeth * m / 2.0L};
      const MeasuringGroup measuring = GroupOf(printed, "measuring");
      for (const auto& [tool, key] : {std::pair{"classic-tool", "classic"}, std::pair{"fitted-tool", "fitted"}}) {
        const MeasuringGroup group = GroupOf(printed, tool);
        const long double chord = ReadNumber(measuring.data.at(std::string("chordal-thickness-") + key), '.');
        const long double addendum = ReadNumber(measuring.data.at(std::string("chordal-addendum-") + key), '.');
        long double least = HUGE_VALL, most = -HUGE_VALL;
        for (const MadeTool& made : PrintedToolCorners(group.data, 4 * m, halfDecimal)) {
          space.tool = made;
          for (long double depthSetting : {addendum - halfDecimal, addendum + halfDecimal}) {
            const long double measured = ChordAt(space, depthSetting);
            least = std::min(least, measured);
            most = std::max(most, measured);
          }
        }
        EXPECT_GE(chord, least - halfDecimal - 1e-9L) << key << " measures " << static_cast<double>(least);
        EXPECT_LE(chord, most + halfDecimal + 1e-9L) << key << " measures " << static_cast<double>(most);
      }

      // Cut as much deeper as the fitted block says, the tooth has its
      // nominal thickness on the pitch circle: half the circular pitch.
      const std::string said = GroupOf(printed, "fitted-tool").Joined();
      std::smatch depth;
      if (!std::regex_search(said, depth, std::regex("cut ([0-9.]+) mm (deeper|shallower)"))) {
        ADD_FAILURE() << "no depth for the nominal thickness: " << said;
        continue;
      }
      const long double deeper = ReadNumber(depth[1].str(), '.') * (depth[2] == "deeper" ? 1 : -1);
      long double thinnest = HUGE_VALL, thickest = -HUGE_VALL;
      for (const MadeTool& made : PrintedToolCorners(GroupOf(printed, "fitted-tool").data, 4 * m, halfDecimal)) {
        space.tool = made;
        for (long double d : {deeper - halfDecimal, deeper + halfDecimal}) {
          ToothSpace moved = space;
          moved.rootRadius -= d;
          const long double error = PitchArcThickness(moved) - kPi * m / 2;
          thinnest = std::min(thinnest, error);
          thickest = std::max(thickest, error);
        }
      }
      EXPECT_LE(thinnest, 0) << said;
      EXPECT_GE(thickest, 0) << said;
    }
  }
}

// Where no tool of the machinist's buttons can be made, the page still
// gives the classic tool's figures, and no fitted column.
TEST(MeasuringPage, PageWithoutFittedToolShowsTheClassicFigures) {
  PageSettings settings;
  settings.buttonDiameter = 0.5L;
  const SheetCalculation sheet = CalculateSheet(Entries("30", "1"));
  const MeasuringGroup group = GroupOf(PageSvgs(sheet, settings).front(), "measuring");
  const CalcState& form = sheet.gears[0].form;
  const ToothMeasurement cut = MeasureTooth(InvoluteFlankOf(form), 1.728L, RateFormToolProfile(form).thicknessChange);
  const std::string all = group.Joined();
  EXPECT_NE(all.find("Nominal Classic Chordal"), std::string::npos) << all;
  EXPECT_EQ(all.find("Fitted"), std::string::npos) << all;
  const std::string span = ResultText(ResultField::Length, cut.span, true);
  EXPECT_EQ(group.data.at("span-classic"), span.substr(span.find_first_not_of(' ')));
  EXPECT_EQ(group.data.count("span-fitted"), 0u);
  EXPECT_EQ(group.data.at("span"), "10.753");
}

TEST(MeasuringPage, UsersPinsReplaceTheUsualOnes) {
  PageSettings settings;
  settings.pinDiameter = 2.0L;
  const MeasuringGroup group = GroupOf(PageSvgs(CalculateSheet(Entries("30", "1")), settings).front(), "measuring");
  EXPECT_EQ(group.data.at("pin-diameter"), "2.000");
  // Worked by hand for pins of 2 module.
  EXPECT_EQ(group.data.at("over-pins"), "33.336");
  EXPECT_NE(group.Joined().find("Over two 2.000 mm pins 33.336 mm"), std::string::npos) << group.Joined();
  EXPECT_NE(group.Joined().find("pins as given"), std::string::npos) << group.Joined();
}

// A gear no two-button tool cuts still gets the nominal figures, without
// a column for a tool.
TEST(MeasuringPage, PageWithoutToolGivesNominalFigures) {
  const MeasuringGroup group = GroupOf(PageSvgs(CalculateSheet(Entries("4", "1"))).front(), "measuring");
  EXPECT_EQ(group.data.count("chordal-thickness"), 1u);
  EXPECT_EQ(group.Joined().find("Classic"), std::string::npos) << group.Joined();
  EXPECT_EQ(group.Joined().find("Fitted"), std::string::npos) << group.Joined();
}

TEST(MeasuringPage, DepthToCutDeeperPerReadingOver) {
  const std::string all = GroupOf(PageSvgs(CalculateSheet(Entries("30", "1"))).front(), "measuring").Joined();
  // 0.01 / (2 tan 20 deg) = 0.0137; a span 0.01 over is 0.01 / cos 20 deg of thickness: 0.0146.
  EXPECT_NE(all.find("A reading 0.01 mm over: cut 0.014 mm deeper (chordal), 0.015 mm (span)"), std::string::npos)
      << all;
}

}  // namespace
