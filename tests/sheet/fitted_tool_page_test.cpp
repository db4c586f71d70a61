// The "Fitted buttons" on the page: its printed figures make a tool whose
// flank, rated afresh, gives the printed F_alpha; it never falls behind the
// classic tool; the machinist's own diameter is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "calc/flycut_infeed.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/profile_rating.h"
#include "calc/tool_placement.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/printed_tool.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

// The data- attributes of the group `id` of an SVG page; empty when none.
std::map<std::string, std::string> GroupData(const std::string& svg, const std::string& id) {
  std::map<std::string, std::string> data;
  std::smatch group;
  // The search takes the first `<g id="…">` opening tag with this id. A missing group records a
  // non-fatal failure and returns the empty map, so the caller's size check fails instead of
  // `at()` throwing.
  if (!std::regex_search(svg, group, std::regex("<g id=\"" + id + "\"([^>]*)>"))) {
    ADD_FAILURE() << "no group " << id;
    return data;
  }
  const std::string attributes = group[1];
  // Each attribute needs a leading blank and a name of lowercase letters and hyphens. The `data-`
  // prefix is dropped from the key, so `data-f-alpha-um` is stored as `f-alpha-um`. A repeated
  // name keeps its last value.
  const std::regex attribute(" data-([a-z-]+)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); it != std::sregex_iterator();
       ++it) {
    data[(*it)[1]] = (*it)[2];
  }
  return data;
}

// One sheet's entries and an optional button diameter. When the diameter is empty, the test checks
// the fitted tool against the classic one; when it is set, the test checks that the diameter is
// kept.
struct Case {
  SheetEntries entries;
  std::optional<long double> button;  // the sheet's unit
};

// F_alpha in micrometres, as the page prints it, of the tool the printed
// figures make.
std::string RatedMicrons(const SheetCalculation& sheet, std::size_t page,
                         const std::map<std::string, std::string>& data) {
  // The tool is rated again from the printed strings alone, not from the sheet's internal figures,
  // so the check covers what a reader of the page would rebuild.
  const ProfileRating rating = RatePrintedTool(sheet, page, data);
  const CalcState& tool = sheet.gears[page].form;
  // The rating's total is scaled by `outputPerModule`, then turned into micrometres: ×1000 from
  // millimetres, ×25400 from inches.
  const long double microns = rating.figures.total * tool.outputPerModule * (sheet.entries.metric ? 1000 : 25400);
  std::string text = WriteNumber(microns, 0, 1);
  // `WriteNumber` may pad with leading blanks; dropping them lets the result be compared as text
  // with the data attribute.
  return text.substr(text.find_first_not_of(' '));
}

TEST(FittedToolPage, PrintedFiguresRatedAfreshGiveThePrintedFAlphaAndNeverFallBehindTheClassicTool) {
  // The last two cases give a button diameter in the sheet's unit. 9.0 and 4.5 are exact in
  // binary, so the read-back diameter can be compared with `==`.
  const Case cases[] = {
      {Entries("12", "1"), {}},
      {Entries("30", "10", false, false), {}},  // DP 10 in inches: four decimals
      {Entries("30", "2", true, true, "18"), {}},
      {Entries("100", "1", true, true, "", "14.5"), {}},
      {Entries("30", "1"), 9.0L},
      {Entries("18", "1"), 4.5L},
  };
  for (const Case& c : cases) {
    const SheetCalculation sheet = CalculateSheet(c.entries);
    PageSettings settings;
    settings.buttonDiameter = c.button;
    const RenderedSheet rendered = RenderedPages(sheet, settings);
    for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
      const std::string what = c.entries.teeth + " teeth, gear " + std::to_string(page + 1);
      const std::string& svg = GearPageSvg(rendered, page);
      const std::map<std::string, std::string> fitted = GroupData(svg, "fitted-tool");
      const std::map<std::string, std::string> classic = GroupData(svg, "classic-tool");
      // The fitted group must carry exactly the four figures used below. `ASSERT` ends the test
      // before `at()` could throw on a missing key.
      ASSERT_EQ(fitted.size(), 4u) << what;
      // Exact string equality, so the fresh rating must land on the same rounded figure the page
      // printed.
      EXPECT_EQ(RatedMicrons(sheet, page, fitted), fitted.at("f-alpha-um")) << what;
      if (c.button) {
        EXPECT_EQ(ReadNumber(fitted.at("button-diameter"), '.'), *c.button) << what;
      } else {
        // Equal values pass: the fitted tool may tie the classic tool but not be worse.
        EXPECT_LE(std::stod(fitted.at("f-alpha-um")), std::stod(classic.at("f-alpha-um"))) << what;
      }
      // The printed figures are the ones in the block.
      std::string all;
      // The texts are joined with blanks so that a caption and its value, even in separate text
      // elements, can be found as one phrase.
      for (const std::string& text : SvgTexts(svg)) all += text + " ";
      for (const auto& [name, caption] : {std::pair{"button-diameter", "Button Diameter "},
                                          {"button-centres", "Button Centres "},
                                          {"tool-depth", "Form Tool Depth "}}) {
        EXPECT_NE(all.find(caption + fitted.at(name)), std::string::npos) << what << " " << name;
      }
      EXPECT_NE(all.find("F\u03B1 " + fitted.at("f-alpha-um") + " \u00B5m"), std::string::npos) << what;
      EXPECT_NE(all.find("for the nominal thickness cut"), std::string::npos) << what;
    }
  }
}

// A flycutter's circle takes the fitted buttons' place: its infeeds are
// what the window's conversion makes of the printed tool.
TEST(FittedToolPage, FlycutModeGivesTheInfeedsOfTheFittedCircle) {
  SheetEntries entries = Entries("30", "1");
  entries.flycut = true;
  const SheetCalculation sheet = CalculateSheet(entries);
  const std::string page = PageSvgs(sheet)[0];
  const std::map<std::string, std::string> fitted = GroupData(page, "fitted-tool");
  // Flycut mode adds `axial-infeed` and `radial-infeed` to the four figures, making six.
  ASSERT_EQ(fitted.size(), 6u);
  // The infeeds are worked from the printed, rounded figures, so the page must agree with what a
  // machinist reads off it.
  const FlycutInfeeds infeeds =
      FlycutInfeedsOf(ReadNumber(fitted.at("button-diameter"), '.'), ReadNumber(fitted.at("button-centres"), '.'),
                      ReadNumber(fitted.at("tool-depth"), '.'));
  auto text = [](long double value) {
    // Three decimals, trimmed of padding as in `RatedMicrons`.
    const std::string padded = WriteNumber(value, 0, 3);
    return padded.substr(padded.find_first_not_of(' '));
  };
  EXPECT_EQ(fitted.at("axial-infeed"), text(infeeds.axial));
  EXPECT_EQ(fitted.at("radial-infeed"), text(infeeds.radial));
  std::string all;
  for (const std::string& t : SvgTexts(page)) all += t + " ";
  // Both infeeds must appear in this order within one phrase.
  EXPECT_NE(all.find("Axial Infeed " + fitted.at("axial-infeed") + ", Radial Infeed " + fitted.at("radial-infeed")),
            std::string::npos)
      << all;
}

TEST(FittedToolPage, TheChartShowsBothToolsCurves) {
  const std::string page = PageSvgs(CalculateSheet(Entries("12", "1")))[0];
  // The classic tool's curve and the fitted tool's curve must both be drawn.
  EXPECT_NE(page.find("id=\"profile-deviation\""), std::string::npos);
  EXPECT_NE(page.find("id=\"fitted-deviation\""), std::string::npos);
}

TEST(FittedToolPage, SaysWhenNoToolOfTheGivenDiameterCanBeMade) {
  PageSettings settings;
  // A 0.5 mm button is too small for 30 teeth at module 1, so no two-button tool exists.
  settings.buttonDiameter = 0.5L;
  const std::string page = PageSvgs(CalculateSheet(Entries("30", "1")), settings)[0];
  std::string all;
  for (const std::string& text : SvgTexts(page)) all += text + " ";
  EXPECT_NE(all.find("No two-button tool with buttons of 0.500 mm can be made"), std::string::npos) << all;
  // The bare opening tag, with `>` right after the id, means the group is still drawn but carries
  // no data attributes.
  EXPECT_NE(page.find("<g id=\"fitted-tool\">"), std::string::npos);
}

TEST(FittedToolPage, ButtonOptionTakesAPositiveNumberInTheSheetsUnit) {
  // The arguments end with `--button`, so each case appends only its value.
  const std::vector<std::string> base = {"--teeth", "30", "--module", "1", "--button"};
  std::vector<std::string> good = base;
  good.push_back("6.35");
  EXPECT_EQ(ParseSheetOptions(good).buttonDiameter, 6.35L);
  good.back() = "1e1";  // read as --module and --pin read their numbers
  EXPECT_EQ(ParseSheetOptions(good).buttonDiameter, 10.0L);
  // The rejected values are zero, a negative number, a non-number, a decimal comma, a lone dot,
  // and an exponent beyond long double's range.
  for (const char* bad : {"0", "-2", "abc", "1,5", ".", "1e5000"}) {
    std::vector<std::string> args = base;
    args.push_back(bad);
    EXPECT_THROW(ParseSheetOptions(args), std::invalid_argument) << bad;
  }
  std::string errors;
  // A bad `--button` value must end the program with exit status 2 and a message naming the
  // option.
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 --button x -o /nonexistent/x.pdf", &errors), 2);
  EXPECT_NE(errors.find("--button takes the button diameter"), std::string::npos) << errors;
}

}  // namespace

// The machinist's own buttons may be far worse than the classic tool: their
// block, their column and their curve are headed as theirs, never "Fitted".
TEST(FittedToolPage, TheUsersButtonsAreHeadedAsTheirs) {
  const SheetCalculation sheet = CalculateSheet(Entries("30", "1"));
  PageSettings settings;
  settings.buttonDiameter = 3.0L;
  const std::string page = PageSvgs(sheet, settings)[0];
  std::string all;
  for (const std::string& text : SvgTexts(page)) all += text + " ";
  // The search is case-sensitive, so lowercase "fitted buttons" needs its own check.
  EXPECT_EQ(all.find("Fitted"), std::string::npos) << all;
  EXPECT_EQ(all.find("fitted buttons"), std::string::npos) << all;
  for (const char* heading :
       {"Your buttons Your buttons of 3.000 mm", "Nominal Classic Your buttons", "Your buttons: as your buttons cut it",
        "thickness change under Your buttons.", "orange: your buttons."}) {
    EXPECT_NE(all.find(heading), std::string::npos) << heading << "\n" << all;
  }
  // Without --button the fitted tool keeps its own headings.
  std::string fitted;
  // The same sheet with default settings, where no diameter is given.
  for (const std::string& text : SvgTexts(PageSvgs(sheet)[0])) fitted += text + " ";
  EXPECT_NE(fitted.find("Nominal Classic Fitted"), std::string::npos) << fitted;
}
