// The angle kept on the page: the shifts and the housing's centres stated
// and carried for a reader, and the Measuring figures of the shifted teeth
// against figures worked by hand from the textbook formulas.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sheet/sheet_calculation.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"
#include "tests/sheet/svg_group.h"
#include "tests/support/error_text.h"

namespace {

SheetEntries Kept(SheetEntries e, std::string shift = "", std::string pairShift = "", std::string centres = "") {
  e.keepAngle = true;
  e.shift = shift;
  e.pairShift = pairShift;
  e.centres = centres;
  return e;
}

// Each sheet rendered once for all the tests that read it: a render fits
// every gear's buttons, the slow part.
const RenderedSheet& Rendered(const SheetEntries& e) {
  static std::map<std::string, RenderedSheet> rendered;
  const std::string key = e.teeth + "/" + e.pairTeeth + "/" + e.pitch + "/" + e.angle + "/" + (e.metric ? "mm" : "in") +
                          "/" + (e.keepAngle ? "keep" : "raise") + "/" + e.shift + "/" + e.pairShift + "/" + e.centres;
  auto it = rendered.find(key);
  if (it == rendered.end()) it = rendered.emplace(key, RenderedPages(CalculateSheet(e))).first;
  return it->second;
}

std::string AllTexts(const std::string& svg) {
  std::string all;
  for (const std::string& text : SvgTexts(svg)) all += text + " ";
  return all;
}

TEST(ProfileShiftPage, ShiftsAndCentresAreStatedAndCarried) {
  const struct {
    SheetEntries entries;
    std::map<std::string, std::string> data;
    std::vector<std::string> words;
  } cases[] = {
      {Kept(Entries("12", "1")),
       {{"shift", "0.2981"}},
       {"Profile shift 0.2981 module: keeps 20 degrees: meshes with standard 20 degree gears.",
        "the buttons, centres and depth are fitted to the shifted space"}},
      {Kept(Entries("20", "2", true, true, "", "14.5")),
       {{"shift", "0.3731"}},
       {"keeps 14.5 degrees: meshes with standard 14.5 degree gears."}},
      // The published 12 + 24 pair, module 3.
      {Kept(Entries("12", "3", true, true, "24"), "0.6", "0.36"),
       {{"shift", "0.6000"}, {"pair-shift", "0.3600"}, {"working-angle", "26.0886"}, {"centres", "56.500"}},
       {"Profile shift 0.6000 module, the mate's 0.3600",
        "Working centre distance 56.500 mm at a working pressure angle of 26.0886\u00B0"}},
      // A housing 26.5 mm apart for 12 + 40 teeth of module 1, in inches: the mate keeps none.
      {Kept(Entries("12", "25.4", false, false, "40"), "", "", "1.0433"),
       {{"shift", "0.5339"}, {"pair-shift", "0.0000"}, {"working-angle", "22.7844"}, {"centres", "1.0433"}},
       {"Working centre distance 1.0433 inch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.teeth + " teeth " + c.entries.pairTeeth);
    const SvgGroup group = FindGroup(GearPageSvg(Rendered(c.entries), 0), "profile-shift");
    ASSERT_TRUE(group.found);
    EXPECT_EQ(group.data, c.data);
    for (const std::string& words : c.words) EXPECT_NE(group.Joined().find(words), std::string::npos) << group.Joined();
  }
  // Raised, as before: no such group.
  EXPECT_FALSE(FindGroup(GearPageSvg(Rendered(Entries("12", "1")), 0), "profile-shift").found);
}

// The results and the drawing show the shifted gear, its angle kept.
TEST(ProfileShiftPage, ResultsAndDrawingShowTheShiftedGear) {
  const std::string page =
      AllTexts(GearPageSvg(Rendered(Kept(Entries("12", "3", true, true, "24"), "0.6", "0.36")), 0));
  for (const char* words :
       {"Blank Diameter 44.840", "Cut Depth 6.370", "20.000", "56.500", "Solid: the blank, Blank Diameter 44.840"}) {
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
}

// Each gear's pages measure its own shifted tooth, worked by hand as the
// Measuring page's rows (s = pi/2 + 2x tan(alpha), the tip at r + 1 + x - k,
// k teeth spanned chosen at arccos(rb / (r + x)), pins from
// inv(phi) = s/d + inv(alpha) + D/db - pi/z): the 12 + 24 pair of x = 0.6
// and 0.36, k = 0.12671, module 3, whose boxes go on continuation pages.
TEST(ProfileShiftPage, EachGearsMeasuringFiguresAreOfItsOwnShift) {
  const std::map<std::string, std::string> expected[] = {
      {{"chordal-thickness", "5.995"},
       {"chordal-addendum", "4.671"},
       {"span-teeth", "3"},
       {"span", "23.876"},
       {"pin-diameter", "5.184"},
       {"over-pins", "45.532"}},
      {{"chordal-thickness", "5.493"},
       {"chordal-addendum", "3.805"},
       {"span-teeth", "4"},
       {"span", "32.745"},
       {"pin-diameter", "5.184"},
       {"over-pins", "80.925"}},
  };
  const RenderedSheet& pair = Rendered(Kept(Entries("12", "3", true, true, "24"), "0.6", "0.36"));
  for (std::size_t gear = 0; gear < 2; ++gear) {
    std::string printed;
    for (const std::string& svg : GearSvgs(pair, gear)) printed += svg;
    SvgGroup measuring = FindGroup(printed, "measuring");  // [] gives "" for a figure missing
    for (const auto& [name, figure] : expected[gear]) EXPECT_EQ(measuring.data[name], figure) << gear << " " << name;
    EXPECT_NE(
        measuring.Joined().find("Nominal: the tooth of profile shift " + std::string(gear == 0 ? "0.6000" : "0.3600")),
        std::string::npos);
  }
}

}  // namespace

namespace {

// Few teeth kept at 20 degrees have no classic construction: the refusal
// names the option that raises the angle.
TEST(ProfileShiftPage, AKeptAngleWithoutAToolSaysToLeaveOutKeepAngle) {
  const struct { const char *teeth, *pairTeeth; } cases[] = {{"3", ""}, {"12", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.teeth);
    const SheetEntries entries = Kept(Entries(c.teeth, "1", true, true, c.pairTeeth));
    const std::string message = CalcErrorText([&] { CalculateSheet(entries); });
    EXPECT_NE(message.find("for the 3-tooth gear"), std::string::npos) << message;
    EXPECT_NE(message.find("raise the angle (without --keep-angle)"), std::string::npos) << message;
  }
}

}  // namespace
