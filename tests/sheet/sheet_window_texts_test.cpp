// The same entries through the window and through formtool-sheet: every
// number on the sheet is the text the window shows.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/sheet/sheet_program.h"
#include "tests/ui/form_fixture.h"

namespace {

struct Row {
  const char* what;
  bool module;
  bool metric;
  bool flycut;
  std::string angle, teeth, pairTeeth, pitch;
};

class SheetAgainstWindow : public FormTest {
 protected:
  void SetUp() override { Start(); }
  Edit* Field(int n) { return form.findChild<Edit*>(QString::fromStdString("Edit" + std::to_string(n))); }
  std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
  }

  // Field texts of the window after "Calculate", by the sheet's captions;
  // gear 0 or 1.
  std::map<std::string, std::string> WindowTexts(const Row& row, int gear) {
    form.pitchSystemGroup->ClickItem(row.module ? 1 : 0);
    form.unitGroup->ClickItem(row.metric ? 1 : 0);
    form.inputModeGroup->ClickItem(0);
    (row.pairTeeth.empty() ? form.pairOffButton : form.pairOnButton)->click();
    if (form.Model.Modes().flycut != row.flycut) form.flycutBox->click();
    Field(1)->SetText(row.angle);
    Field(2)->SetText(row.teeth);
    Field(3)->SetText(row.pitch);
    Field(18)->SetText(row.pairTeeth);
    form.calculateButton->click();
    EXPECT_TRUE(dialogs.errors.empty()) << row.what;
    const std::string unit = row.metric ? " in mm" : " in \"";
    const int first = gear == 0 ? 0 : 1;
    const int lengths[2][7] = {{10, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17}};
    const char* names[7] = {"Blank Diameter",   "PCD",
                            "Button Diameter",  row.flycut ? "Axial Infeed" : "Button Centres",
                            "Cutter Thickness", row.flycut ? "Radial Infeed" : "Form Tool Depth",
                            "Cut Depth"};
    std::map<std::string, std::string> texts = {{"Pres. Angle", Field(1)->Text()},
                                                {row.module ? "Module" : "DP", Field(3)->Text()},
                                                {"Rack Pitch" + unit, Field(20)->Text()}};
    for (int i = 0; i < 7; ++i) texts[names[i] + unit] = Field(lengths[first][i])->Text();
    if (!row.pairTeeth.empty()) texts["Centers" + unit] = Field(19)->Text();
    for (auto& [caption, text] : texts) text = Trimmed(text);
    return texts;
  }
};

TEST_F(SheetAgainstWindow, EveryResultTextIsTheWindows) {
  const Row rows[] = {
      {"module 1, metric", true, true, false, "20", "30", "", "1"},
      {"DP 10, inch", false, false, false, "20", "30", "", "10"},
      {"half-way rounding", true, true, false, "20", "30", "", "0.25"},
      {"pitch to three decimals", false, false, false, "20", "40", "", "12.3456"},
      {"DP in millimetres", false, true, false, "14.5", "17", "", "8"},
      {"module in inches", true, false, false, "25", "60", "", "2.5"},
      {"pair raised to 24.095", true, true, false, "20", "12", "40", "2"},
      {"flycut pair in inches", false, false, true, "20", "30", "15", "10"},
  };
  for (const Row& row : rows) {
    const std::string arguments =
        "--angle " + row.angle + " --teeth " + row.teeth +
        (row.pairTeeth.empty() ? "" : " --pair-teeth " + row.pairTeeth) + (row.module ? " --module " : " --dp ") +
        row.pitch + (row.metric ? " --metric" : " --inch") + (row.flycut ? " --flycut" : "") + " -o sheet.pdf --svg";
    ASSERT_EQ(RunSheetProgram(arguments), 0) << row.what;
    // Each gear's own page, in order; a continuation's title says so.
    std::vector<std::string> gearPages;
    for (int page = 1; std::filesystem::exists(cwd.path() / ("sheet-" + std::to_string(page) + ".svg")); ++page) {
      const std::string svg = ReadWholeFile(cwd.path() / ("sheet-" + std::to_string(page) + ".svg"));
      if (svg.find(", continued</title>") == std::string::npos) gearPages.push_back(svg);
    }
    const int gears = row.pairTeeth.empty() ? 1 : 2;
    ASSERT_EQ(gearPages.size(), static_cast<std::size_t>(gears)) << row.what;
    for (int gear = 0; gear < gears; ++gear) {
      const std::map<std::string, std::string> window = WindowTexts(row, gear);
      const std::vector<std::string> sheet = SvgTexts(gearPages[static_cast<std::size_t>(gear)]);
      // The results table: each caption is followed by its text.
      for (const auto& [caption, text] : window) {
        bool found = false;
        for (std::size_t i = 0; i + 1 < sheet.size(); ++i) {
          if (sheet[i] != caption) continue;
          found = true;
          EXPECT_EQ(sheet[i + 1], text) << row.what << ", gear " << gear + 1 << ": " << caption;
        }
        EXPECT_TRUE(found) << row.what << ", gear " << gear + 1 << ": no \"" << caption << "\" on the sheet";
      }
    }
  }
}

}  // namespace
