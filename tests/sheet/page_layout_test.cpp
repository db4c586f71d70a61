// Pages that read cleanly at every size: from the drawing's own geometry,
// no text crosses another text, a drawn line or the page margin, and every
// dimension of the tool is on its page.
#include "sheet/page_layout.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "sheet/drafting.h"
#include "sheet/pdf_canvas.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_page.h"

namespace {

struct Job {
  const char* teeth;
  const char* pitch;
  bool module = true;
  bool metric = true;
  const char* pairTeeth = "";
  bool flycut = false;
  const char* angle = "20";
  // The dividing head: "" for no Indexing box.
  const char* plates = "bs";
  std::int64_t head = 40;
  // A helical gear: the helix and the table screw ("" none).
  const char* helix = "";
  const char* tableScrew = "";
};

std::string Describe(const Job& job, std::size_t page) {
  return std::string("--teeth ") + job.teeth + (*job.pairTeeth ? std::string(" --pair-teeth ") + job.pairTeeth : "") +
         (job.module ? " --module " : " --dp ") + job.pitch + (job.metric ? "" : " --inch") +
         (job.flycut ? " --flycut" : "") + " --angle " + job.angle +
         (*job.plates ? std::string(" --plates ") + job.plates + " --head " + std::to_string(job.head)
                      : std::string(" --no-indexing")) +
         (*job.helix ? std::string(" --helix ") + job.helix + " --table-screw " + job.tableScrew : "") + ", page " +
         std::to_string(page + 1);
}

SheetCalculation Calculate(const Job& job) {
  SheetEntries e;
  e.teeth = job.teeth;
  e.pitch = job.pitch;
  e.isModule = job.module;
  e.metric = job.metric;
  e.pairTeeth = job.pairTeeth;
  e.flycut = job.flycut;
  e.angle = job.angle;
  e.helix = job.helix;
  return CalculateSheet(e);
}

PageSettings SettingsOf(const Job& job) {
  PageSettings settings;
  if (*job.plates) {
    settings.indexing = DividingHead{job.head, ParsePlateSet(job.plates)};
  } else {
    settings.indexing.reset();
  }
  if (*job.tableScrew) settings.changeGears.tableScrew = std::stold(job.tableScrew);
  return settings;
}

// Small and large gears, fine and coarse pitches, both units, flycut,
// pairs, and the tooth counts at the ends of the range.
const Job kJobs[] = {
    {"30", "1"},
    {"30", "0.1"},
    {"40", "0.25"},
    {"18", "0.5"},
    {"30", "2"},
    {"6", "2"},
    {"6", "5"},
    {"127", "8", false, false},
    {"500", "1"},
    {"500", "0.5", true, true, "", true},
    // Without the Indexing box: with it, the 99999-tooth gear's long box
    // leaves the main view too little room for module 10 even at 1:10.
    {"12", "2.54", false, false, "99999", false, "20", ""},
    {"30", "16", false, false, "", true},
    {"30", "48", false, false},
    {"12", "2", true, true, "40"},
    {"6", "1", true, true, "6", true},
    {"1000000", "1"},
    {"1000000", "8", false, false, "", true},
    {"100", "10", false, false},
    {"30", "12"},
    {"17", "6"},
    {"60", "25"},
    {"20", "40", true, true, "", true},
    {"30", "60"},
    {"7", "2", false, false},
    {"250", "3", true, false},
    {"3", "1"},
    {"4", "1", true, true, "30"},
    {"5", "1"},
    // The profile rating and its chart: coarse and fine, pairs, gears the
    // standard leaves out (reference diameter 3 mm, DP 100, a million teeth).
    {"100", "1", true, true, "", false, "14.5"},
    {"40", "100", false, false},
    {"12", "10", false, false, "40", false, "14.5"},
    {"8", "3", true, true, "", false, "30"},
    // Long Indexing boxes: compound and differential both, nothing serving,
    // other heads and plates, on tool and no-tool pages.
    {"69", "1"},
    {"69", "2", true, true, "127", false, "20", "cincinnati"},
    {"383", "0.5", true, true, "", false, "20", "bs", 40},
    {"30", "1", true, true, "", false, "20", "bs", 120},
    {"997", "1", true, true, "", false, "20", "bs", 1000},
    {"60", "1", true, true, "", false, "20", "15,16,17,18,19,20,21,23,24,25,27,28,29,30/31,33,37,39,41,43,47,49", 90},
    {"3", "1", true, true, "", false, "20", "cincinnati", 72},
    {"4", "1", true, true, "69", false, "20", "bs", 40},
    {"30", "1", true, true, "", false, "20", ""},
    {"3", "2", true, true, "", false, "20", ""},
    // Helical gears: the Helix box, steep and shallow, a pair, inches, the
    // table screw not given.
    {"8", "1", true, true, "", false, "20", "bs", 40, "45", "6"},
    {"200", "0.5", true, true, "", false, "20", "bs", 40, "10", "6"},
    {"20", "2", true, true, "40", false, "20", "bs", 40, "30", "6"},
    {"30", "10", false, false, "", false, "20", "bs", 40, "15", "0.25"},
    {"30", "2", true, true, "", true, "20", "bs", 40, "20", ""},
    {"3", "1", true, true, "", false, "20", "bs", 40, "60", "6"},
};

// Each view's labels as its layout placed them: inside the view's box,
// clear of every other label and of every line the page draws (the view's
// own and the leaders), each leader clear of the other labels, and each
// line of a label drawn inside the box the layout gave it.
void CheckViewLabels(const std::string& page, const std::vector<PartBox>& parts, const RecordingCanvas& canvas) {
  std::vector<std::pair<std::string, LabelBox>> labels;
  for (const PartBox& part : parts) {
    for (const LabelBox& label : part.labels) {
      const std::string name = page + ", " + part.name + " label \"" + label.lines.front() + "\"";
      EXPECT_TRUE(part.box.Contains(label.box)) << name << " leaves its view";
      labels.emplace_back(name, label);
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const auto& [name, label] = labels[i];
    const Box& bounds = label.box;
    for (std::size_t j = 0; j < labels.size(); ++j) {
      if (j == i) continue;
      EXPECT_FALSE(j > i && bounds.Overlaps(labels[j].second.box)) << name << " crosses " << labels[j].first;
      if (label.leader) {
        EXPECT_FALSE(SegmentCrossesBox(*label.leader, labels[j].second.box))
            << name << ": its leader crosses " << labels[j].first;
      }
    }
    for (const Segment& s : canvas.Segments()) {
      EXPECT_FALSE(SegmentCrossesBox(s, bounds))
          << name << ": a line from " << s.a.x << "," << s.a.y << " to " << s.b.x << "," << s.b.y << " crosses it";
    }
    for (const std::string& line : label.lines) {
      EXPECT_TRUE(std::any_of(canvas.Texts().begin(), canvas.Texts().end(),
                              [&](const RecordingCanvas::PlacedText& text) {
                                return text.text == line && bounds.Grown(0.01).Contains(text.box);
                              }))
          << name << ": \"" << line << "\" is not drawn where the layout put it";
    }
  }
}

// Every page of the table: each text within the margin, clear of every
// other text and of every drawn line, and inside the box its part was given
// before anything was drawn; the parts' boxes apart; every dimension of the
// tool on it.
TEST(PageLayout, NoTextCrossesTextLinesOrTheMargin) {
  const Box printable{kMargin, kMargin, kPageWidth - kMargin, kPageHeight - kMargin};
  std::set<std::string> scales;
  for (const Job& job : kJobs) {
    const SheetCalculation sheet = Calculate(job);
    const SheetPages pages(sheet, SettingsOf(job));
    for (std::size_t page = 0; page < pages.Count(); ++page) {
      const std::string name = Describe(job, page);
      RecordingCanvas canvas;
      pages.Draw(canvas, page);
      const auto& texts = canvas.Texts();
      const std::vector<PartBox> parts = pages.Layout(page);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(printable.Contains(parts[i].box)) << name << ": the " << parts[i].name << " leaves the margin";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          EXPECT_FALSE(parts[i].box.Overlaps(parts[j].box)) << name << ": " << parts[i].name << ", " << parts[j].name;
        }
      }
      CheckViewLabels(name, parts, canvas);
      std::string all;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        all += texts[i].text + "\n";
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                [&](const PartBox& part) { return part.box.Grown(0.01).Contains(texts[i].box); }))
            << name << ": \"" << texts[i].text << "\" stands outside every part";
        EXPECT_TRUE(printable.Contains(texts[i].box)) << name << ": \"" << texts[i].text << "\" leaves the margin";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(texts[i].box.Overlaps(texts[j].box))
              << name << ": \"" << texts[i].text << "\" crosses \"" << texts[j].text << "\"";
        }
        for (const Segment& s : canvas.Segments()) {
          EXPECT_FALSE(SegmentCrossesBox(s, texts[i].box))
              << name << ": a line from " << s.a.x << "," << s.a.y << " to " << s.b.x << "," << s.b.y << " crosses \""
              << texts[i].text << "\"";
        }
      }
      std::smatch scale;
      if (std::regex_search(all, scale, std::regex("Scale ([0-9]+:[0-9]+)"))) scales.insert(scale[1]);
      if (all.find("No two-button form tool") != std::string::npos || pages.List()[page].continuation) continue;
      const std::vector<std::string> dimensions =
          job.flycut ? std::vector<std::string>{"Cutter Thickness ", "Axial Infeed ", "Button Diameter ", "Cut Depth ",
                                                "Radial Infeed "}
                     : std::vector<std::string>{"Cutter Thickness ", "Button Centres ", "Button Diameter ",
                                                "Cut Depth ", "Form Tool Depth "};
      for (const std::string& dimension : dimensions) {
        EXPECT_NE(all.find(dimension), std::string::npos) << name << ": no " << dimension;
      }
    }
  }
  // The table reaches every scale the rule can choose.
  for (double ratio : kDrawingScales) EXPECT_EQ(scales.count(DrawingScale{ratio}.Text()), 1u) << ratio;
}

// A page that text measured by the font's own metrics would make crowded is
// also caught: the page's measure is the PDF font's measure.
TEST(PageLayout, TextWidthsAreThePdfFontsWidthsAndLettersStayLetters) {
  int argc = 1;
  char name[] = "sheet_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const double dotsPerMm = 1200 / 25.4;
  for (const Font& font : {SmallFont(), BoldFont(), TitleFont(), LabelFont()}) {
    for (const std::string text :
         {"Form Tool Depth 3.011", "true involute flank", "Axial Infeed 0.0451",
          "F\u03B1 total 0.0072 mm (7.2 \u00B5m), \u00D72000", "Form tool for 30 teeth, 20\u00B0"}) {
      const QFont qfont = SheetFont(font, dotsPerMm, kSheetFontFamily);
      const double width = QFontMetricsF(qfont).horizontalAdvance(QString::fromStdString(text)) / dotsPerMm;
      // The PDF sets sizes in whole device dots: half a dot in the font size.
      EXPECT_NEAR(width, TextWidth(text, font), TextWidth(text, font) * 0.5 / (font.size * dotsPerMm) + 1e-3) << text;
    }
    // "fl" and "fi" copied from the PDF must read as typed: one glyph per letter.
    const QString letters = "flank fluff field";
    QTextLayout layout(letters, SheetFont(font, dotsPerMm, kSheetFontFamily));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
    EXPECT_EQ(glyphs, letters.size());
  }
}

}  // namespace
