// Setup's ToolKind: with "Fitted", Calculate gives the fitted tool's figures
// as the sheet prints them, the tooltips say so, the report names the tool,
// the sheet puts it first, and the choice is kept in the settings file.
#include <QTest>
#include <algorithm>
#include <regex>

#include "sheet/sheet_options.h"
#include "tests/ui/form_fixture.h"
#include "ui/shown_sheet.h"

namespace {

using namespace group_items;

// A tool's figures as a page's SVG group carries them.
struct PrintedTool {
  std::string diameter, centres, depth, fAlpha, axial, radial;
};

PrintedTool ToolOnPage(const std::string& svg, const std::string& id) {
  const std::regex group("<g id=\"" + id +
                         "\" data-button-diameter=\"([^\"]*)\" data-button-centres=\"([^\"]*)\" "
                         "data-tool-depth=\"([^\"]*)\" data-f-alpha-um=\"([^\"]*)\""
                         "(?: data-axial-infeed=\"([^\"]*)\" data-radial-infeed=\"([^\"]*)\")?");
  std::smatch found;
  if (!std::regex_search(svg, found, group)) return {};
  return {found[1], found[2], found[3], found[4], found[5], found[6]};
}

// The first page of the sheet program's sheet for `arguments`.
std::string SheetProgramPage(const std::vector<std::string>& arguments) {
  const SheetOptions options = ParseSheetOptions(arguments);
  return RenderSheet(CalculateSheet(options.entries), PageSettings{}, true).svgs.at(0);
}

std::string Trim(std::string text) { return text.erase(0, text.find_first_not_of(' ')); }

class ToolKindTest : public FormTest {
 protected:
  void SetUp() override {
    Start();
    form.show();
    QApplication::setActiveWindow(&form);
  }
  // Typed as a user types: the field's text selected, then the keys.
  void Type(Edit* edit, const std::string& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  // Setup, the tool's item, Close.
  void ChooseTool(int item) {
    form.setupButton->click();
    form.toolKindGroup->ClickItem(item);
    form.closeSetupButton->click();
  }
  void CalculateGear(const std::string& teeth, const std::string& pitch) {
    Type(form.angleEntry, "20");
    Type(form.teethEntry, teeth);
    Type(form.pitchEntry, pitch);
    Calculate();
  }
};

struct GearCase {
  const char* teeth;
  const char* pitch;
  bool dp;  // 8 DP in inches, else module 1 in mm
  bool flycut;
};

// Every figure compared with the page's own, never with digits written here.
TEST_F(ToolKindTest, FittedShowsTheSheetsFittedFiguresAndClassicTodays) {
  const GearCase cases[] = {{"12", "1", false, false},  {"18", "1", false, false}, {"30", "1", false, false},
                            {"100", "1", false, false}, {"30", "8", true, false},  {"30", "1", false, true}};
  for (const GearCase& c : cases) {
    SCOPED_TRACE(std::string(c.teeth) + (c.dp ? " DP " : " module ") + c.pitch + (c.flycut ? " flycut" : ""));
    SetModes(c.dp ? kDPitch : kModule, c.dp ? kInch : kMetric, kPitchMode, kBlank, false);
    if (form.flycutBox->Checked() != c.flycut) form.flycutBox->click();
    std::vector<std::string> arguments = {"--teeth", c.teeth, c.dp ? "--dp" : "--module", c.pitch};
    if (c.dp) arguments.push_back("--inch");
    if (c.flycut) arguments.push_back("--flycut");
    const std::string page = SheetProgramPage(arguments);
    const PrintedTool classic = ToolOnPage(page, "classic-tool");
    const PrintedTool fitted = ToolOnPage(page, "fitted-tool");
    ASSERT_FALSE(fitted.diameter.empty());

    ChooseTool(kClassicTool);
    CalculateGear(c.teeth, c.pitch);
    ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
    EXPECT_EQ(Trim(form.buttonDiameterField->Text()), classic.diameter);
    if (!c.flycut) {
      EXPECT_EQ(Trim(form.buttonCentresField->Text()), classic.centres);
      EXPECT_EQ(Trim(form.toolDepthField->Text()), classic.depth);
    }
    EXPECT_EQ(form.buttonDiameterField->toolTip().indexOf(QStringLiteral("Fitted")), -1);
    const std::string classicCutDepth = form.cutDepthField->Text();

    ChooseTool(kFittedTool);
    CalculateGear(c.teeth, c.pitch);
    ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
    EXPECT_EQ(Trim(form.buttonDiameterField->Text()), fitted.diameter);
    EXPECT_EQ(Trim(form.buttonCentresField->Text()), c.flycut ? fitted.axial : fitted.centres);
    EXPECT_EQ(Trim(form.toolDepthField->Text()), c.flycut ? fitted.radial : fitted.depth);
    // Padded as the window pads a figure; the blank's figures are the same.
    EXPECT_EQ(form.buttonDiameterField->Text().size(), form.cutDepthField->Text().size());
    EXPECT_EQ(form.cutDepthField->Text(), classicCutDepth);
    // The tooltip names the tool and gives both tools' F-alpha.
    for (Edit* field : {form.buttonDiameterField, form.buttonCentresField, form.toolDepthField}) {
      std::string tip = field->toolTip().toStdString();
      std::replace(tip.begin(), tip.end(), '\n', ' ');  // wrapped at blanks
      EXPECT_NE(tip.find("Fitted tool"), std::string::npos) << tip;
      EXPECT_NE(tip.find("F-alpha " + fitted.fAlpha + " \xC2\xB5m"), std::string::npos) << tip;
      EXPECT_NE(tip.find("the classic tool's " + classic.fAlpha + " \xC2\xB5m"), std::string::npos) << tip;
    }
    EXPECT_EQ(form.cutDepthField->toolTip().indexOf(QStringLiteral("Fitted")), -1);
    EXPECT_TRUE(dialogs.warnings.empty()) << dialogs.warnings.front();
  }
}

// A pair: each gear's fitted tool is fitted against its mate, as each page has it.
TEST_F(ToolKindTest, EachGearOfAPairShowsItsOwnPagesFittedTool) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, true);
  const SheetOptions options = ParseSheetOptions({"--teeth", "12", "--pair-teeth", "40", "--module", "1"});
  const RenderedSheet rendered = RenderSheet(CalculateSheet(options.entries), PageSettings{}, true);
  ChooseTool(kFittedTool);
  Type(form.pairTeethEntry, "40");
  CalculateGear("12", "1");
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  const PrintedTool first = ToolOnPage(rendered.svgs.at(0), "fitted-tool");
  const PrintedTool second = ToolOnPage(rendered.svgs.back(), "fitted-tool");
  EXPECT_EQ(Trim(form.buttonDiameterField->Text()), first.diameter);
  EXPECT_EQ(Trim(form.toolDepthField->Text()), first.depth);
  EXPECT_EQ(Trim(form.pairButtonDiameterField->Text()), second.diameter);
  EXPECT_EQ(Trim(form.pairButtonCentresField->Text()), second.centres);
}

// Changing the tool empties the tool's figures until the next Calculate:
// they would be the other tool's.
TEST_F(ToolKindTest, AnotherToolEmptiesTheToolsFiguresOnly) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  CalculateGear("30", "1");
  const std::string blank = form.blankDiameterField->Text();
  ChooseTool(kFittedTool);
  EXPECT_TRUE(form.buttonDiameterField->Text().empty());
  EXPECT_TRUE(form.buttonCentresField->Text().empty());
  EXPECT_TRUE(form.toolDepthField->Text().empty());
  EXPECT_EQ(form.blankDiameterField->Text(), blank);
  EXPECT_EQ(form.Model.CurrentResults(), nullptr);
}

TEST_F(ToolKindTest, TheChoiceSurvivesSetupCloseAndANewStart) {
  EXPECT_EQ(form.toolKindGroup->ItemIndex(), kClassicTool);
  ChooseTool(kFittedTool);
  const std::string saved = ReadWholeFile(cwd.path() / "Buttons.cfg");
  EXPECT_NE(saved.find("\r\nFitted\r\n"), std::string::npos);
  {
    CalculatorWindow again(dialogs);
    again.startButton->click();
    EXPECT_EQ(again.toolKindGroup->ItemIndex(), kFittedTool);
    EXPECT_EQ(again.Model.Tool(), ToolKind::Fitted);
  }
  // Line 15 unknown, or a file of eleven lines: the classic tool.
  std::vector<std::string> lines = WithLaterLines(kDefaultSettingsLines);
  for (const std::string& line15 : {std::string("fitted"), std::string("Best"), std::string()}) {
    lines[14] = line15;
    WriteWholeFile(cwd.path() / "Buttons.cfg", CrLfLines(line15.empty() ? kDefaultSettingsLines : lines));
    CalculatorWindow again(dialogs);
    again.startButton->click();
    EXPECT_EQ(again.Model.Tool(), ToolKind::Classic) << line15;
    EXPECT_EQ(again.toolKindGroup->ItemIndex(), kClassicTool) << line15;
  }
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
}

// The report: the same lines, the fitted figures in place of the classic
// ones, and one more naming the tool.
TEST_F(ToolKindTest, TheReportNamesTheFittedTool) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  const std::string report = (cwd.path() / "report.txt").string();
  dialogs.saveAnswers.push_back(report);
  form.outputToFileBox->click();
  CalculateGear("30", "1");
  ChooseTool(kFittedTool);
  CalculateGear("30", "1");
  form.outputToFileBox->click();  // closes the report
  const std::string bytes = ReadWholeFile(report);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  const std::vector<std::string>& classic = kSingleGearReport;
  ASSERT_EQ(lines.size(), 2 * classic.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + classic.size()), classic);
  const std::string page = SheetProgramPage({"--teeth", "30", "--module", "1"});
  const PrintedTool fitted = ToolOnPage(page, "fitted-tool");
  const PrintedTool classic30 = ToolOnPage(page, "classic-tool");
  // A result line as the report writes it: the field's padded text after the caption.
  const auto value = [](const std::string& caption, const std::string& text) {
    return " " + caption + std::string(18 - caption.size(), ' ') + "= " +
           std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
  };
  std::vector<std::string> expected;
  for (const std::string& line : classic) {
    if (line.rfind(" Button Diameter", 0) == 0) {
      expected.push_back(value("Button Diameter", fitted.diameter));
    } else if (line.rfind(" Button Centres", 0) == 0) {
      expected.push_back(value("Button Centres", fitted.centres));
    } else if (line.rfind(" Form Tool Depth", 0) == 0) {
      expected.push_back(value("Form Tool Depth", fitted.depth));
      expected.push_back(
          " Fitted tool: buttons, centres and depth fitted to the involute, as the sheet prints them. "
          "F-alpha " +
          fitted.fAlpha + " um; the classic tool's " + classic30.fAlpha + " um.");
    } else {
      expected.push_back(line);
    }
  }
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(classic.size()), lines.end()),
            expected);
}

// The sheet from the window puts the tool the window gives first.
TEST_F(ToolKindTest, TheSheetPutsTheFittedToolFirst) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  for (const int item : {kClassicTool, kFittedTool}) {
    ChooseTool(item);
    CalculateGear("30", "1");
    // The job Ctrl+P's preview shows, without drawing the preview.
    const std::optional<SheetJob> shownJob = ShownSheetJob(form);
    ASSERT_TRUE(shownJob);
    const SheetJob& job = *shownJob;
    EXPECT_EQ(job.settings.fittedFirst, item == kFittedTool);
    const std::string svg = RenderSheet(job.sheet, job.settings, true).svgs.at(0);
    const std::size_t classicAt = svg.find("id=\"classic-tool\""), fittedAt = svg.find("id=\"fitted-tool\"");
    ASSERT_NE(classicAt, std::string::npos);
    ASSERT_NE(fittedAt, std::string::npos);
    EXPECT_EQ(fittedAt < classicAt, item == kFittedTool);
    if (item == kFittedTool) {
      EXPECT_EQ(ToolOnPage(svg, "fitted-tool").diameter, Trim(form.buttonDiameterField->Text()));
    }
    // Above the classic tool, the fitted block says where that one is.
    EXPECT_EQ(svg.find("the classic one in Profile check") != std::string::npos, item == kFittedTool);
  }
}

}  // namespace
