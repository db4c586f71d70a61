// A helical gear's sheet: the Helix box's figures against figures worked
// by hand from the helix, the change-gear train against a brute force over
// the set, the tool equal to the spur gear of the formative count, the span
// in the normal plane, and a helix of 0 the spur gear's sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/change_gears.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/result_text.h"
#include "sheet/helix_block.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/svg_group.h"
#include "tests/support/formed_gear.h"

namespace {

constexpr double kPiD = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPiD / 180; }

SheetEntries Helical(std::string teeth, std::string pitch, std::string helix, std::string pairTeeth = "") {
  SheetEntries e = Entries(teeth, pitch, true, true, pairTeeth);
  e.helix = helix;
  return e;
}

PageSettings Workshop(std::optional<long double> tableScrew) {
  PageSettings settings;
  settings.changeGears.tableScrew = tableScrew;
  return settings;
}

SvgGroup HelixGroup(const std::string& svg) {
  const SvgGroup group = FindGroup(svg, "helix");
  if (!group.found) ADD_FAILURE() << "no helix group";
  return group;
}

double Number(const std::map<std::string, std::string>& data, const std::string& key) {
  if (!data.count(key)) {
    ADD_FAILURE() << "no data-" << key;
    return NAN;
  }
  return std::stod(data.at(key));
}

// The nearest train by brute force: every ordered choice of two or four
// gears of the set (each gear once), driven over driver; ties to the
// fewer gears, then the teeth in ascending order.
struct BruteTrain {
  std::vector<int> gears;
  double ratio = 0;
};

BruteTrain BruteForceTrain(double wanted, const std::vector<int>& set) {
  BruteTrain best;
  double bestError = INFINITY;
  const auto consider = [&](const std::vector<int>& gears, double ratio) {
    const double error = std::fabs(ratio - wanted);
    const bool better =
        error < bestError - 1e-12 ||
        (std::fabs(error - bestError) <= 1e-12 &&
         (gears.size() < best.gears.size() || (gears.size() == best.gears.size() && gears < best.gears)));
    if (better) best = {gears, ratio}, bestError = error;
  };
  const std::size_t n = set.size();
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a) continue;
      consider({set[a], set[b]}, double(set[b]) / set[a]);
      for (std::size_t c = 0; c < n; ++c) {
        if (c == a || c == b) continue;
        for (std::size_t d = 0; d < n; ++d) {
          if (d == a || d == b || d == c) continue;
          consider({set[a], set[b], set[c], set[d]}, double(set[b]) * set[d] / (double(set[a]) * set[c]));
        }
      }
    }
  }
  return best;
}

std::string Joined(const std::vector<int>& gears) {
  std::string text;
  for (const int gear : gears) text += (text.empty() ? "" : ",") + std::to_string(gear);
  return text;
}

// 30 teeth, normal module 2, 20 degrees, helix 20 right, a 6 mm screw and
// a 40:1 head: each figure worked by hand from the helix.
TEST(HelicalPage, HelixBoxHoldsTheJobsFiguresWorkedByHand) {
  const SheetCalculation sheet = CalculateSheet(Helical("30", "2", "20"));
  const RenderedSheet rendered = RenderedPages(sheet, Workshop(6));
  const SvgGroup helix = HelixGroup(GearPageSvg(rendered, 0));

  const double beta = Radians(20), alpha = Radians(20), mn = 2, z = 30;
  const double d = z * mn / std::cos(beta);           // 63.8507
  const double zv = z / std::pow(std::cos(beta), 3);  // 36.1546
  const double lead = kPiD * d / std::tan(beta);      // 551.124
  const double ratio = lead / (40 * 6);               // 2.29635
  const double alphaT = std::atan(std::tan(alpha) / std::cos(beta));
  const double betaB = std::asin(std::sin(beta) * std::cos(alpha));
  const double span = mn * std::cos(alpha) * (kPiD * (4 - 0.5) + z * (std::tan(alphaT) - alphaT));  // k = 4
  const struct {
    const char* key;
    double expected, tolerance;
  } figures[] = {
      {"helix", 20, 0.0005},
      {"table-angle", 20, 0.0005},
      {"virtual-teeth", zv, 0.0005},
      {"pitch-diameter", d, 0.0005},
      {"lead", lead, 0.0005},
      {"ratio", ratio, 0.0000005},
      {"transverse-angle", alphaT * 180 / kPiD, 0.0005},
      {"span-teeth", 4, 0},
      {"span", span, 0.0005},
      {"least-face-width", span * std::sin(betaB), 0.0005},
  };
  for (const auto& f : figures) {
    SCOPED_TRACE(f.key);
    EXPECT_NEAR(Number(helix.data, f.key), f.expected, f.tolerance);
  }
  // The figures, as a machinist rounds them.
  EXPECT_EQ(helix.data.at("pitch-diameter"), "63.851");
  EXPECT_EQ(helix.data.at("virtual-teeth"), "36.155");
  EXPECT_EQ(helix.data.at("hand"), "right");
  EXPECT_NE(helix.Joined().find("blank 67.851 mm"), std::string::npos) << helix.Joined();

  const BruteTrain brute = BruteForceTrain(ratio, kUsualChangeGears);
  EXPECT_EQ(helix.data.at("train"), Joined(brute.gears));
  const double cut = brute.ratio * 40 * 6;
  EXPECT_NEAR(Number(helix.data, "lead-cut"), cut, 0.0005);
  EXPECT_NEAR(Number(helix.data, "lead-error"), cut - lead, 0.0005);
  // The words name each gear's place in the train and the table's swing.
  std::string words = "driver " + std::to_string(brute.gears[0]) + ", driven " + std::to_string(brute.gears[1]);
  EXPECT_NE(helix.Joined().find(words), std::string::npos) << helix.Joined();
  EXPECT_NE(helix.Joined().find("counterclockwise"), std::string::npos) << helix.Joined();
  EXPECT_NE(helix.Joined().find("36.155 teeth"), std::string::npos) << helix.Joined();
  // The idlers follow the usual head: the box asks for a turn by hand first.
  EXPECT_NE(helix.Joined().find("see the blank turn the way its helix runs"), std::string::npos) << helix.Joined();
}

// Gear sets and heads of another kind: the train is still the brute
// force's, and a left-hand gear's idlers are the other hand's plus one.
TEST(HelicalPage, TrainIsTheNearestOfTheGearsGiven) {
  const struct {
    const char* teeth;
    const char* helix;
    HelixHand hand;
    std::int64_t head;
    long double screw;
    std::vector<int> gears;
  } cases[] = {
      {"30", "20", HelixHand::Right, 40, 6, {20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100}},
      {"24", "35", HelixHand::Left, 40, 5, kUsualChangeGears},
      {"45", "12.5", HelixHand::Right, 60, 4, {24, 28, 32, 36, 40, 44, 48, 56, 64, 72, 86, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.teeth) + " teeth, helix " + c.helix);
    SheetEntries e = Helical(c.teeth, "2", c.helix);
    e.hand = c.hand;
    const SheetCalculation sheet = CalculateSheet(e);
    PageSettings settings = Workshop(c.screw);
    settings.changeGears.headRatio = c.head;
    settings.changeGears.gears = c.gears;
    // The box's figures as the page tags them, without drawing the page.
    const PageData page{sheet, sheet.gears[0], 0, true, 1.0, "mm"};
    SvgGroup helix;
    for (const auto& [key, value] : HelixTags(page, HelixTrainOf(page, settings.changeGears)).data) {
      helix.data[key] = value;
    }
    const double beta = Radians(std::stod(c.helix));
    const double lead = kPiD * std::stod(c.teeth) * 2 / std::cos(beta) / std::tan(beta);
    const BruteTrain brute = BruteForceTrain(lead / (double(c.head) * double(c.screw)), c.gears);
    EXPECT_EQ(helix.data.at("train"), Joined(brute.gears));
    EXPECT_EQ(helix.data.at("hand"), c.hand == HelixHand::Right ? "right" : "left");
    const int simple = brute.gears.size() == 2 ? 1 : 0;
    EXPECT_EQ(helix.data.at("idlers"), std::to_string(simple + (c.hand == HelixHand::Left ? 1 : 0)));
  }
}

// 20 + 40 teeth, module 2, helix 30: the centres worked back through
// cos(beta), the mate of the other hand on its own page, and the contact
// ratio in the transverse plane.
TEST(HelicalPage, PairHasItsCentresBothHandsAndTheTransverseContactRatio) {
  const SheetCalculation sheet = CalculateSheet(Helical("20", "2", "30", "40"));
  EXPECT_EQ(Trimmed(sheet.Text(Result::CentreDistance)), "69.282");
  const double beta = Radians(30), alphaN = Radians(20), mn = 2;
  const double mt = mn / std::cos(beta), alphaT = std::atan(std::tan(alphaN) / std::cos(beta));
  const auto approach = [&](double teeth) {
    const double r = teeth * mt / 2, ra = r + mn, rb = r * std::cos(alphaT);
    return std::sqrt(ra * ra - rb * rb);
  };
  const double a = 60 * mt / 2;
  const double ratio = (approach(20) + approach(40) - a * std::sin(alphaT)) / (kPiD * mt * std::cos(alphaT));
  ASSERT_TRUE(sheet.contactRatio.has_value());
  EXPECT_NEAR(double(*sheet.contactRatio), ratio, 1e-9);

  const RenderedSheet rendered = RenderedPages(sheet, Workshop(6));
  const SvgGroup first = HelixGroup(GearPageSvg(rendered, 0)), second = HelixGroup(GearPageSvg(rendered, 1));
  EXPECT_EQ(first.data.at("hand"), "right");
  EXPECT_EQ(second.data.at("hand"), "left");
  EXPECT_NEAR(Number(second.data, "pitch-diameter"), 40 * mt, 0.0005);
  EXPECT_NEAR(Number(second.data, "lead"), kPiD * 40 * mt / std::tan(beta), 0.0005);
  std::string all;
  for (const std::string& text : SvgTexts(GearPageSvg(rendered, 0))) all += text + " ";
  EXPECT_NE(all.find("with the 40-tooth gear, transverse"), std::string::npos) << all;
  EXPECT_NE(all.find(FixedText(ratio, 3)), std::string::npos) << all;
  EXPECT_NE(all.find("Form tool for 20 teeth, 30\u00B0 right-hand helix"), std::string::npos) << all;
}

// The cutter is the spur gear's of zv teeth at the normal module: its
// buttons, centres and depth as printed.
TEST(HelicalPage, ToolIsTheSpurGearsOfTheFormativeCount) {
  const struct { const char *teeth, *helix; } cases[] = {{"30", "20"}, {"8", "45"}, {"50", "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.teeth) + " teeth, helix " + c.helix);
    const SheetCalculation sheet = CalculateSheet(Helical(c.teeth, "2", c.helix));
    // The figures the page prints among the results and in the classic tool's block.
    const GearTexts& printed = sheet.gears[0].texts;
    const long double zv = std::stold(c.teeth) / powl(cosl(std::stold(c.helix) * kPiOver180), 3);
    const CalcState spur = FormedGear(20, zv, ModuleMetric, 2);
    const auto text = [](long double length) { return ResultText(ResultField::Length, length, true); };
    EXPECT_EQ(printed.Of(Result::ButtonDiameter), text(ButtonDiameterLength(spur)));
    EXPECT_EQ(printed.Of(Result::ButtonCentres), text(ButtonCentresLength(spur)));
    EXPECT_EQ(printed.Of(Result::ToolDepth), text(FormToolDepthLength(spur)));
  }
}

// In the normal plane: chordal figures of the formative spur gear, the
// helical gear's own span, no figure over pins; indexing for the gear's
// own teeth.
TEST(HelicalPage, MeasuringAndIndexingAreTheHelicalGears) {
  const SheetCalculation sheet = CalculateSheet(Helical("30", "2", "20"));
  const RenderedSheet rendered = RenderedPages(sheet, Workshop(6));
  SvgGroup measuring;
  std::string all;
  for (const std::string& svg : GearSvgs(rendered, 0)) {
    if (!measuring.found) measuring = FindGroup(svg, "measuring");
    for (const std::string& text : SvgTexts(svg)) all += text + "\n";
  }
  ASSERT_TRUE(measuring.found);
  const double zv = 30 / std::pow(std::cos(Radians(20)), 3), mn = 2;
  EXPECT_NEAR(Number(measuring.data, "chordal-thickness"), zv * mn * std::sin(kPiD / (2 * zv)), 0.0005);
  EXPECT_NEAR(Number(measuring.data, "chordal-addendum"), mn + zv * mn / 2 * (1 - std::cos(kPiD / (2 * zv))), 0.0005);
  EXPECT_EQ(measuring.data.at("span-teeth"), "4");
  EXPECT_EQ(measuring.data.at("span"), HelixGroup(GearPageSvg(rendered, 0)).data.at("span"));
  EXPECT_EQ(measuring.data.count("over-pins"), 0u);
  EXPECT_EQ(measuring.data.count("pin-diameter"), 0u);
  EXPECT_EQ(all.find("pins\n"), std::string::npos);

  // The spur gear of 30 teeth is indexed alike.
  const RenderedSheet spur = RenderedPages(CalculateSheet(Entries("30", "2")));
  const std::vector<std::string> spurTexts = SvgTexts(GearPageSvg(spur, 0));
  const auto heading = std::find(spurTexts.begin(), spurTexts.end(), "Indexing");
  ASSERT_NE(heading, spurTexts.end());
  ASSERT_NE(heading + 1, spurTexts.end());
  EXPECT_NE(all.find(*(heading + 1)), std::string::npos) << *(heading + 1);
}

// The window's sheet may lack the screw: the box says what to give, and no
// train is made up.
TEST(HelicalPage, WithoutTheTableScrewTheBoxAsksForIt) {
  const SheetCalculation sheet = CalculateSheet(Helical("30", "2", "20"));
  const SvgGroup helix = HelixGroup(GearPageSvg(RenderedPages(sheet, Workshop(std::nullopt)), 0));
  EXPECT_EQ(helix.data.count("ratio"), 0u);
  EXPECT_EQ(helix.data.count("train"), 0u);
  EXPECT_EQ(helix.data.count("lead-error"), 0u);
  EXPECT_NE(helix.Joined().find("Table screw"), std::string::npos) << helix.Joined();
  EXPECT_EQ(helix.data.at("lead"), "551.124");
}

// A helix of 0 is a spur gear, page for page and byte for byte.
TEST(HelicalPage, HelixOfZeroIsTheSpurSheet) {
  for (const char* pair : {"", "40"}) {
    SCOPED_TRACE(pair);
    const std::vector<std::string> spur = PageSvgs(CalculateSheet(Entries("12", "1", true, true, pair)));
    const std::vector<std::string> zero = PageSvgs(CalculateSheet(Helical("12", "1", "0", pair)), Workshop(6));
    EXPECT_EQ(spur, zero);
    for (const std::string& svg : zero) EXPECT_FALSE(FindGroup(svg, "helix").found);
  }
}

// A helix so steep that the cutter's spur gear has more teeth than the
// sheet draws is refused with the counts; just below, the sheet is made.
TEST(HelicalPage, TooSteepAHelixIsRefused) {
  const struct {
    const char *teeth, *helix;
    std::string message;
  } cases[] = {
      {"30", "89.999",
       "--helix \"89.999\" is too steep for 30 teeth: the cutter would be made for a spur gear of 5.643e+15 teeth, "
       "and the sheet draws gears of up to 1000000 teeth"},
      {"1000000", "45",
       "--helix \"45\" is too steep for 1000000 teeth: the cutter would be made for a spur gear of 2.828e+06 "
       "teeth, and the sheet draws gears of up to 1000000 teeth"},
      {"30", "88", "made"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.teeth) + " teeth, helix " + c.helix);
    std::string message = "made";
    try {
      CalculateSheet(Helical(c.teeth, "2", c.helix));
    } catch (const std::invalid_argument& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
