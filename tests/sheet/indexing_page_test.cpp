// The Indexing box on each page: the solver's settings for the page's own
// gear, worked examples checked by hand, and the box left out on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "calc/indexing_text.h"
#include "calc/word_wrap.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_output.h"
#include "tests/sheet/rendered_pages.h"
#include "tests/sheet/sheet_entries.h"
#include "tests/sheet/sheet_program.h"

namespace {

// Module 1 in mm: the box depends on the tooth count only.
SheetEntries ModuleOne(std::string teeth, std::string pairTeeth = "") {
  return Entries(teeth, "1", true, true, pairTeeth);
}

// The box's lines: the texts below its title, but for the footer.
std::vector<std::string> IndexingBoxLines(const std::string& svg) {
  std::vector<std::pair<double, std::string>> texts;
  const std::regex element("<text x=\"[-0-9.]+\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    texts.emplace_back(std::stod((*it)[1]), (*it)[2]);
  }
  // The box stands between its title and the footer (which may carry the page number).
  double title = -1, footer = 1e9;
  for (const auto& [y, text] : texts) {
    if (text == "Indexing") title = y;
    if (text.rfind("Print at 100 %", 0) == 0) footer = std::min(footer, y);
  }
  std::vector<std::string> lines;
  if (title < 0) return lines;
  for (const auto& [y, text] : texts) {
    if (y > title && y < footer) lines.push_back(text);
  }
  return lines;
}

// The box's texts joined by blanks.
std::string IndexingBox(const std::string& svg) {
  std::string box;
  for (const std::string& line : IndexingBoxLines(svg)) box += (box.empty() ? "" : " ") + line;
  return box;
}

// The box of gear `gear`, from whichever of its pages holds it.
std::vector<std::string> GearIndexingBoxLines(const RenderedSheet& rendered, std::size_t gear = 0) {
  for (const std::string& svg : GearSvgs(rendered, gear)) {
    if (const std::vector<std::string> lines = IndexingBoxLines(svg); !lines.empty()) return lines;
  }
  return {};
}

std::string GearIndexingBox(const RenderedSheet& rendered, std::size_t gear = 0) {
  std::string box;
  for (const std::string& line : GearIndexingBoxLines(rendered, gear)) box += (box.empty() ? "" : " ") + line;
  return box;
}

// The solver's lines as one text, continuation indents taken out.
std::string SolverText(std::int64_t teeth, std::int64_t head, const PlateSet& plates) {
  std::string text;
  for (std::string line : IndexingLines(SolveIndexing(teeth, head, plates), plates)) {
    if (line.rfind("  ", 0) == 0) line.erase(0, 2);
    text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

PageSettings Head(std::int64_t ratio, PlateSet plates = BrownSharpePlates()) {
  PageSettings settings;
  settings.indexing = DividingHead{ratio, plates};
  return settings;
}

// Plain, compound, differential and none, on the default head and on others;
// every page gives exactly the solver's settings, and the hand-worked ones.
TEST(IndexingPage, TheBoxGivesTheSolversSettings) {
  const struct {
    const char* teeth;
    PageSettings settings;
    std::vector<std::string> worked;  // checked by hand
  } cases[] = {
      {"30", Head(40), {"1 turn and 5 holes on the 15-hole circle (plate 1)", "Sector arms: span 5 spaces on the 15"}},
      {"6", Head(40), {"6 turns and 10 holes on the 15-hole circle"}},
      {"42", Head(40), {"20 holes on the 21-hole circle", "No whole turn"}},
      {"69",
       Head(40),
       {"Compound: 14 holes on the 21-hole circle (plate 2)", "turn the plate by 2 holes on the 23-hole circle",
        "against the crank", "Or differential: back pin out; crank as for 70 divisions"}},
      {"127",
       Head(40),
       {"Differential: back pin out; crank as for 120 divisions: 5 holes on the 15-hole circle",
        "change gears 56 on the spindle driving 24 on the plate, plate turning against the crank (two idlers)"}},
      {"383", Head(40), {"nothing serves exactly"}},
      {"30", Head(120), {"30 teeth, 120:1 head", "4 turns of the crank"}},
      {"30", Head(40, ParsePlateSet("24,25")), {"own plate", "1 turn and 8 holes on the 24-hole circle (plate 1)"}},
      {"1000000", Head(40), {"1000000 teeth, 40:1 head"}},
  };
  for (const auto& c : cases) {
    const SheetCalculation sheet = CalculateSheet(ModuleOne(c.teeth));
    const std::string box = GearIndexingBox(RenderedPages(sheet, c.settings));
    SCOPED_TRACE(std::string(c.teeth) + " teeth on " + std::to_string(c.settings.indexing->ratio) + ":1");
    EXPECT_EQ(box, SolverText(std::stoll(c.teeth), c.settings.indexing->ratio, c.settings.indexing->plates));
    for (const std::string& worked : c.worked) EXPECT_NE(box.find(worked), std::string::npos) << worked << "\n" << box;
  }
}

// A pair's pages each index their own gear; a gear no tool can cut still
// gets its teeth spaced.
TEST(IndexingPage, EachPageIndexesItsOwnGear) {
  const RenderedSheet pair = RenderedPages(CalculateSheet(ModuleOne("12", "40")));
  EXPECT_EQ(GearIndexingBox(pair, 0), SolverText(12, 40, BrownSharpePlates()));
  EXPECT_EQ(GearIndexingBox(pair, 1), SolverText(40, 40, BrownSharpePlates()));
  EXPECT_NE(GearIndexingBox(pair, 1).find("1 turn of the crank"), std::string::npos);
  const std::string noTool = PageSvgs(CalculateSheet(ModuleOne("3"))).front();
  EXPECT_EQ(IndexingBox(noTool), SolverText(3, 40, BrownSharpePlates()));
}

// The page wraps the solver's paragraphs once, in its own font, and never
// parts the words they tie: 6 teeth once printed "or 22" at a line's end and
// "holes on the 33" below it, and 16 teeth would part "plate / 1".
TEST(IndexingPage, TiedWordsShareALine) {
  const std::string tie(kNoBreakSpace);
  for (const char* teeth : {"6", "16", "30", "69", "127", "173"}) {
    const std::int64_t n = std::stoll(teeth);
    const RenderedSheet rendered = RenderedPages(CalculateSheet(ModuleOne(teeth)), Head(40));
    const std::vector<std::string> lines = GearIndexingBoxLines(rendered);
    ASSERT_FALSE(lines.empty()) << teeth;
    for (const std::string& paragraph :
         IndexingParagraphs(SolveIndexing(n, 40, BrownSharpePlates()), BrownSharpePlates())) {
      // Each blank-separated piece holding a tie must stand whole on one line.
      std::size_t start = 0;
      while (start < paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string piece = paragraph.substr(start, end - start);
        start = end + 1;
        if (piece.find(tie) == std::string::npos) continue;
        const std::string shown = WithPlainSpaces(piece);
        bool whole = false;
        for (const std::string& line : lines) whole = whole || line.find(shown) != std::string::npos;
        EXPECT_TRUE(whole) << teeth << ": \"" << shown << "\" split";
      }
    }
    if (n == 6) {
      bool together = false;
      for (const std::string& line : lines) together = together || line.find("22 holes") != std::string::npos;
      EXPECT_TRUE(together) << GearIndexingBox(rendered);
    }
  }
}

TEST(IndexingPage, LeftOutOnRequest) {
  PageSettings none;
  none.indexing.reset();
  for (const char* teeth : {"30", "3"}) {
    const std::vector<std::string> texts = SvgTexts(PageSvgs(CalculateSheet(ModuleOne(teeth)), none).front());
    for (const std::string& text : texts) {
      EXPECT_NE(text, "Indexing") << teeth;
      EXPECT_EQ(text.find("head"), std::string::npos) << teeth << ": " << text;
    }
  }
}

}  // namespace
