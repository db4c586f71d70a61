// Ctrl+P and "Sheet...": the print preview of the sheet for exactly the
// results the window shows, or a message when there are none.
#include "ui/sheet_preview.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <thread>

#include "calc/number_text.h"
#include "sheet/sheet_options.h"
#include "tests/files/file_size_limit.h"
#include "tests/ui/form_fixture.h"
#include "ui/print_job.h"

namespace {

using namespace group_items;

class SheetFromWindow : public FormTest {
 public:
  // For the cases' changes.
  using FormTest::Calculate;
  using FormTest::Type;

 protected:
  void SetUp() override {
    Start();
    form.show();
    QApplication::setActiveWindow(&form);
  }
  void PressCtrlP() { QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier); }
  // Ctrl+P on a module 1 gear of 30 teeth (a page), or of 12 paired with 40
  // (four pages).
  void PressCtrlPOnGear(bool pair) {
    SetModes(kModule, kMetric, kPitchMode, kBlank, pair);
    Enter(pair ? Fields{{Field::Angle, "20"}, {Field::Teeth, "12"}, {Field::PairTeeth, "40"}, {Field::Pitch, "1"}}
               : Fields{{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
    Calculate();
    PressCtrlP();
  }
  SheetPreview* Preview() { return form.findChild<SheetPreview*>(); }
  bool PreviewShown() { return Preview() != nullptr && Preview()->isVisible(); }
  void ClosePreview() {
    if (Preview()) Preview()->reject();
    // Without a desktop no window becomes active again by itself.
    QApplication::setActiveWindow(&form);
  }
};

struct ShownCase {
  const char* what;
  PitchItem pitch;
  UnitItem unit;
  InputItem input;
  DimensionItem dimension;
  bool pair;
  bool flycut;
  Fields entries;
  const char* title;  // the gear as the preview's title names it
  int pages;          // each gear's page, and its continuation where a block cannot fit
};

// Every mode the sheet may come from; Other mode's pitch is the one worked
// out, the angle the one used.
const ShownCase kShown[] = {
    {"pitch, module",
     kModule,
     kMetric,
     kPitchMode,
     kBlank,
     false,
     false,
     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}},
     "Sheet - Form tool for 30 teeth, module 1, 20\u00B0 pressure angle",
     1},
    {"pitch, pair, raised angle",
     kModule,
     kMetric,
     kPitchMode,
     kBlank,
     true,
     false,
     {{Field::Angle, "20"}, {Field::Teeth, "12"}, {Field::PairTeeth, "40"}, {Field::Pitch, "1"}},
     "Sheet - Form tool for 12 teeth, module 1, 24.095\u00B0 pressure angle, paired with 40 teeth",
     2},
    {"pitch, more decimals than shown",
     kModule,
     kMetric,
     kPitchMode,
     kBlank,
     false,
     false,
     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1.03125"}},
     "Sheet - Form tool for 30 teeth, module 1.031, 20\u00B0 pressure angle",
     1},
    {"other, blank",
     kModule,
     kMetric,
     kOtherMode,
     kBlank,
     false,
     false,
     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::BlankDiameter, "33"}},
     "Sheet - Form tool for 30 teeth, module 1.031, 20\u00B0 pressure angle",
     1},
    {"other, centres, pair, inch, flycut",
     kDPitch,
     kInch,
     kOtherMode,
     kCentres,
     true,
     true,
     {{Field::Angle, "14.5"}, {Field::Teeth, "20"}, {Field::PairTeeth, "35"}, {Field::Centres, "2.8"}},
     "Sheet - Form tool for 20 teeth, diametral pitch 9.821, 18.435\u00B0 pressure angle, paired with 35 teeth",
     2},
    // The window's defaults: once refused as "too large" when the boxes left
    // the main view no room, then a continuation page per gear; a page each.
    {"other, centres, pair, defaults",
     kDPitch,
     kMetric,
     kOtherMode,
     kCentres,
     true,
     false,
     {{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::PairTeeth, "15"}, {Field::Centres, "45"}},
     "Sheet - Form tool for 30 teeth, diametral pitch 12.7, 21.417\u00B0 pressure angle, paired with 15 teeth",
     2},
};

TEST_F(SheetFromWindow, CtrlPShowsThePreviewOfWhatTheWindowShows) {
  for (const ShownCase& c : kShown) {
    SCOPED_TRACE(c.what);
    SetModes(c.pitch, c.unit, c.input, c.dimension, c.pair);
    if (form.flycutBox->Checked() != c.flycut) form.flycutBox->click();
    Enter(c.entries);
    Calculate();
    ASSERT_TRUE(dialogs.errors.empty());
    PressCtrlP();
    ASSERT_TRUE(PreviewShown());
    EXPECT_TRUE(dialogs.warnings.empty()) << dialogs.warnings.front();
    EXPECT_EQ(Preview()->windowTitle().toStdString(), c.title);
    EXPECT_EQ(Preview()->PageCount(), c.pages);
    const SheetCalculation& sheet = Preview()->Job().sheet;
    // The very numbers calculated with, not their three shown decimals.
    const CalculatedResults* results = form.Model.CurrentResults();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(sheet.gears[0].form.pitch, results->pitch);
    EXPECT_EQ(*sheet.entries.angleUsed, results->angleUsed);
    // The page echoes the angle typed, so a raised one is said as raised.
    EXPECT_EQ(ReadNumber(sheet.entries.angle, '.'), results->typedDegrees);
    EXPECT_EQ(sheet.entries.flycut, c.flycut);
    EXPECT_EQ(sheet.entries.pitchOrigin.rfind("Other mode", 0) == 0, c.input == kOtherMode);
    EXPECT_EQ(sheet.Text(Result::Angle), form.angleEntry->Text());
    EXPECT_EQ(sheet.gears[0].texts.Of(Result::ButtonCentres), form.buttonCentresField->Text());
    EXPECT_EQ(sheet.gears[0].texts.Of(Result::CutDepth), form.cutDepthField->Text());
    if (c.pair) {
      EXPECT_EQ(sheet.gears[1].texts.Of(Result::ToolDepth), form.pairToolDepthField->Text());
      EXPECT_EQ(sheet.Text(Result::CentreDistance), form.centresField->Text());
    }
    // Window-modal: the window takes no entry while the preview is open.
    EXPECT_TRUE(Preview()->isModal());
    ClosePreview();
  }
}

// What turns the results shown into results of something else, after a
// Calculate that gave them.
struct StaleCase {
  const char* what;
  std::function<void(SheetFromWindow&, CalculatorWindow&)> change;
};

TEST_F(SheetFromWindow, CtrlPWithoutCurrentResultsSaysWhatToDo) {
  const std::vector<StaleCase> cases = {
      {"nothing calculated yet", nullptr},
      {"teeth typed anew", [](SheetFromWindow& t, CalculatorWindow&) { t.Type(Field::Teeth, "31"); }},
      {"pitch typed anew", [](SheetFromWindow& t, CalculatorWindow&) { t.Type(Field::Pitch, "1.25"); }},
      {"angle typed anew", [](SheetFromWindow& t, CalculatorWindow&) { t.Type(Field::Angle, "14.5"); }},
      {"unit changed", [](SheetFromWindow&, CalculatorWindow& f) { f.unitGroup->ClickItem(kInch); }},
      {"module to DP", [](SheetFromWindow&, CalculatorWindow& f) { f.pitchSystemGroup->ClickItem(kDPitch); }},
      {"flycut ticked", [](SheetFromWindow&, CalculatorWindow& f) { f.flycutBox->click(); }},
      {"pair turned on",
       [](SheetFromWindow& t, CalculatorWindow& f) {
         t.Type(Field::PairTeeth, "40");
         f.pairOnButton->click();
       }},
      {"other mode's blank typed anew",
       [](SheetFromWindow& t, CalculatorWindow& f) {
         f.inputModeGroup->ClickItem(kOtherMode);
         f.givenDimensionGroup->ClickItem(kBlank);
         t.Type(Field::BlankDiameter, "33");
         t.Calculate();
         t.Type(Field::BlankDiameter, "34");
       }},
  };
  for (const StaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetModes(kModule, kMetric, kPitchMode, kBlank, false);
    if (form.flycutBox->Checked()) form.flycutBox->click();
    if (c.change) {
      Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
      Calculate();
      c.change(*this, form);
    }
    dialogs.notices.clear();
    PressCtrlP();
    EXPECT_FALSE(PreviewShown());
    ASSERT_EQ(dialogs.notices.size(), 1u);
    EXPECT_NE(dialogs.notices[0].find("click Calculate"), std::string::npos) << dialogs.notices[0];
    // Never "no results" while the window still shows some.
    bool resultShown = false;
    for (const Edit* field : {form.buttonDiameterField, form.cutterThicknessField, form.cutDepthField})
      resultShown = resultShown || !field->Text().empty();
    EXPECT_EQ(dialogs.notices[0].find("There are no results") == std::string::npos, resultShown) << dialogs.notices[0];
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

// Results the window shows but no sheet can draw: the error box says why in
// the window's words, and no preview opens.
TEST_F(SheetFromWindow, ResultsNoSheetCanDrawAreExplained) {
  struct Case {
    Fields entries;
    const char* says;
  };
  const Case cases[] = {
      {{{Field::Angle, "20"}, {Field::Teeth, "2000000"}, {Field::Pitch, "1"}},
       "Teeth: the sheet draws gears of up to 1000000 teeth"},
      {{{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1000"}}, "too large for an A4 sheet even at 1:10"},
  };
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Enter(c.entries);
    Calculate();
    dialogs.errors.clear();
    PressCtrlP();
    EXPECT_FALSE(PreviewShown());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find(c.says), std::string::npos) << dialogs.errors[0];
    EXPECT_EQ(dialogs.errors[0].find("--"), std::string::npos) << dialogs.errors[0];
  }
}

// A gear no two-button tool can cut: the window leaves the tool's figures
// empty, and the sheet gives its no-tool page.
TEST_F(SheetFromWindow, AGearWithoutAToolGetsItsPage) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "4"}, {Field::Pitch, "1"}});
  Calculate();
  PressCtrlP();
  ASSERT_TRUE(PreviewShown());
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  EXPECT_EQ(Preview()->PageCount(), 1);
  EXPECT_EQ(Preview()->Job().sheet.gears[0].texts.Of(Result::BlankDiameter), form.blankDiameterField->Text());
}

TEST_F(SheetFromWindow, SheetButtonSitsInTheFreeRowWithATooltip) {
  ASSERT_NE(form.sheetButton, nullptr);
  EXPECT_EQ(form.sheetButton->objectName().toStdString(), "Button12");
  EXPECT_TRUE(form.sheetButton->isVisible());
  EXPECT_NE(form.sheetButton->toolTip().indexOf(QStringLiteral("Ctrl+P")), -1);
  // Clear of every other control of the panel, and inside it.
  EXPECT_TRUE(form.panel->rect().contains(form.sheetButton->geometry()));
  for (QWidget* other : form.panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == form.sheetButton) continue;
    EXPECT_FALSE(other->geometry().intersects(form.sheetButton->geometry())) << other->objectName().toStdString();
  }
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
  Calculate();
  form.sheetButton->click();
  EXPECT_TRUE(PreviewShown());
}

TEST_F(SheetFromWindow, SaveWritesThroughTheSheetFileWriter) {
  PressCtrlPOnGear(true);
  ASSERT_TRUE(PreviewShown());
  dialogs.saveAnswers.push_back("gear12");
  Preview()->Save(true);
  for (const char* name : {"gear12.pdf", "gear12-1.svg", "gear12-2.svg"})
    EXPECT_TRUE(std::filesystem::is_regular_file(cwd.path() / name)) << name;
  EXPECT_EQ(ReadWholeFile(cwd.path() / "gear12.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_NE(Preview()->findChild<QLabel*>("SavedNote")->text().indexOf("gear12-2.svg"), -1);
  // A file its owner made read-only is refused and left as it was.
  WriteWholeFile(cwd.path() / "kept.pdf", "old");
  ::chmod((cwd.path() / "kept.pdf").c_str(), 0444);
  dialogs.saveAnswers.push_back("kept.pdf");
  EXPECT_THROW(
      {
        try {
          Preview()->Save(false);
        } catch (const std::runtime_error& error) {
          EXPECT_NE(std::string(error.what()).find("write-protected"), std::string::npos) << error.what();
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(ReadWholeFile(cwd.path() / "kept.pdf"), "old");
  // Cancelled: nothing written.
  Preview()->Save(false);
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / "form-tool.pdf"));
}

TEST_F(SheetFromWindow, SaveNamesThePagesOfAnEarlierLongerSheetAndKeepsThem) {
  PressCtrlPOnGear(true);
  ASSERT_TRUE(PreviewShown());
  const std::size_t pages = static_cast<std::size_t>(Preview()->PageCount());
  const std::string next = "gear12-" + std::to_string(pages + 1) + ".svg";
  const std::string last = "gear12-" + std::to_string(pages + 2) + ".svg";
  for (const std::string& old : {next, last}) WriteWholeFile(cwd.path() / old, "an earlier job's page");
  dialogs.notices.clear();  // the raised angle's
  dialogs.saveAnswers.push_back("gear12");
  Preview()->Save(true);
  ASSERT_EQ(dialogs.notices.size(), 1u);
  EXPECT_NE(dialogs.notices[0].find(next + " and " + last + " stay from an earlier sheet"), std::string::npos)
      << dialogs.notices[0];
  for (const std::string& old : {next, last}) EXPECT_EQ(ReadWholeFile(cwd.path() / old), "an earlier job's page");
  // Saved again with no such pages beside it: nothing to say.
  for (const std::string& old : {next, last}) std::filesystem::remove(cwd.path() / old);
  dialogs.saveAnswers.push_back("gear12");
  dialogs.replaceAnswers.push_back(true);
  Preview()->Save(true);
  EXPECT_EQ(dialogs.notices.size(), 1u) << dialogs.notices.back();
}

// `printer` set up for the sheet and to print to `file`, as Qt's Print to
// File leaves a printer.
void PrintToFile(QPrinter& printer, const SheetJob& job, const std::filesystem::path& file) {
  PrepareSheetPrinter(printer, job);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
}

// Names in `folder` that a replacement left behind.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path());
  return found;
}

// Reads a FIFO empty should a writer still be on it after a while, so a
// print that blocks on it fails the test instead of hanging it.
class FifoWatch {
 public:
  explicit FifoWatch(std::filesystem::path fifo) : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
  ~FifoWatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }
  bool Blocked() const { return blocked_; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (woken_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
    blocked_ = true;
    const int fd = ::open(fifo_.c_str(), O_RDONLY);
    char buffer[4096];
    while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }

  std::filesystem::path fifo_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::atomic<bool> blocked_{false};
  std::thread thread_;
};

// A printer that prints to a file: the file is written by the sheet's
// writer, so what it refuses to replace is refused here too, with its
// message, a FIFO never blocks, and a failed write keeps the old file whole.
TEST_F(SheetFromWindow, PrintToFileGoesThroughTheSheetWriter) {
  PressCtrlPOnGear(false);
  ASSERT_TRUE(PreviewShown());
  const SheetJob& job = Preview()->Job();
  const std::string goodPdf = RenderSheetPdf(job.sheet, job.settings);
  ASSERT_GT(goodPdf.size(), 40000u);
  const std::filesystem::path file = cwd.path() / "Form tool for 30 teeth, module 1, 20\u00B0 pressure angle.pdf";
  struct Case {
    const char* what;
    std::function<void()> make;  // what stands at the name beforehand
    std::string keeps;           // its bytes afterwards
    const char* says;
    rlim_t sizeLimit;  // 0: none
  };
  const Case cases[] = {
      {"over a good PDF under a file size limit", [&] { WriteWholeFile(file, goodPdf); }, goodPdf, "File too large",
       20 * 1024},
      {"a write-protected file",
       [&] {
         WriteWholeFile(file, "old");
         ::chmod(file.c_str(), 0444);
       },
       "old", "is write-protected", 0},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "", "is a FIFO, not a regular file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    c.make();
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, job, file);
    std::string message;
    {
      FifoWatch watch(file);
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
      try {
        PrintSheet(job, printer);
      } catch (const std::runtime_error& error) {
        message = error.what();
      }
      limit.reset();
      EXPECT_FALSE(watch.Blocked()) << "the print waited on the FIFO";
    }
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find(file.filename().string()), std::string::npos) << message;
    if (std::filesystem::is_regular_file(file)) {
      const std::string kept = ReadWholeFile(file);
      EXPECT_TRUE(kept == c.keeps) << "now " << kept.size() << " bytes, " << c.keeps.size() << " before";
    }
    EXPECT_TRUE(Temporaries(cwd.path()).empty());
  }
  // Where nothing stands in the way the file is the sheet, written whole.
  std::filesystem::remove(file);
  QPrinter printer(QPrinter::HighResolution);
  PrintToFile(printer, job, file);
  EXPECT_EQ(PrintSheet(job, printer), std::vector<std::string>{file.string()});
  const std::string printed = ReadWholeFile(file);
  EXPECT_EQ(printed.rfind("%PDF-", 0), 0u);
  EXPECT_NE(printed.find("%%EOF", printed.size() - 16), std::string::npos);
}

// With no printer set up, Print... says where the sheet's file is made
// rather than open a dialog whose only choice would be Qt's own file.
TEST_F(SheetFromWindow, PrintWithoutAPrinterPointsToSavePdf) {
  PressCtrlPOnGear(false);
  ASSERT_TRUE(PreviewShown());
  // A print server that is not there: no printer, whatever this machine has.
  const std::filesystem::path nowhere = cwd.path() / "no-print-server";
  setenv("CUPS_SERVER", nowhere.c_str(), 1);
  cupsSetServer(nullptr);
  bool dialogShown = false;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      dialogShown = true;
      dialog->reject();
    }
  });
  Preview()->Print();
  QApplication::processEvents();
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
  EXPECT_FALSE(dialogShown);
  ASSERT_EQ(dialogs.notices.size(), 1u);
  EXPECT_NE(dialogs.notices[0].find("No printer is set up. Save PDF..."), std::string::npos) << dialogs.notices[0];
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

// What the print dialog set on the printer travels with the job as the print
// system names it. (Two-sided printing is kept only by a real printer's
// engine, so it is not tried here.)
TEST(PrintOptions, TheDialogsChoicesGoWithTheJob) {
  struct Case {
    int copies;
    bool collate;
    QPageSize::PageSizeId paper;
    std::vector<PrintOption> sent;
    std::vector<std::string> notSent;
  };
  const Case cases[] = {
      {1, true, QPageSize::A4, {{"media", "A4"}, {"sides", "one-sided"}}, {"copies", "Collate", "landscape"}},
      {3, true, QPageSize::A3, {{"media", "A3"}, {"copies", "3"}, {"Collate", "True"}}, {"landscape"}},
      {2, false, QPageSize::A4, {{"copies", "2"}}, {"Collate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(c.paper));
    printer.setCopyCount(c.copies);
    printer.setCollateCopies(c.collate);
    const std::vector<PrintOption> options = PrintOptionsOf(printer);
    for (const PrintOption& option : c.sent)
      EXPECT_NE(std::find(options.begin(), options.end(), option), options.end()) << option.first;
    for (const std::string& name : c.notSent)
      EXPECT_TRUE(std::none_of(options.begin(), options.end(), [&](const PrintOption& o) { return o.first == name; }))
          << name;
  }
}

// Save PDF... asks once before replacing any file it will write, as it names
// them: NAME.pdf for a name typed without ".pdf", and the SVG pages NAME-k.svg.
TEST_F(SheetFromWindow, SaveAsksBeforeReplacingAnyFileItWrites) {
  PressCtrlPOnGear(true);
  ASSERT_TRUE(PreviewShown());
  ASSERT_EQ(Preview()->PageCount(), 2);
  const auto at = [&](const std::string& name) { return (cwd.path() / name).string(); };
  struct Case {
    const char* typed;
    bool svg;
    std::vector<std::string> present;  // made beforehand, holding "old"
    std::vector<std::string> asked;    // empty: no question
    bool answer;
  };
  const Case cases[] = {
      {"keep", false, {"keep.pdf"}, {"keep.pdf"}, false},
      // g-4.svg, of an earlier longer sheet, is not written: not asked about.
      {"g", true, {"g-2.svg", "g-4.svg"}, {"g-2.svg"}, false},
      {"g.pdf", true, {"g.pdf", "g-1.svg"}, {"g.pdf", "g-1.svg"}, true},
      {"new", true, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer ? ", Yes" : ", No"));
    for (const auto& entry : std::filesystem::directory_iterator(cwd.path())) std::filesystem::remove(entry.path());
    for (const std::string& name : c.present) WriteWholeFile(at(name), "old");
    dialogs.replaceQuestions.clear();
    dialogs.saveAnswers.push_back(at(c.typed));
    dialogs.replaceAnswers.push_back(c.answer);
    Preview()->Save(c.svg);
    EXPECT_FALSE(dialogs.saveConfirmsReplace.back()) << "the file dialog asks too, of the name typed alone";
    std::vector<std::string> asked;
    for (const std::string& name : c.asked) asked.push_back(at(name));
    if (asked.empty()) {
      EXPECT_TRUE(dialogs.replaceQuestions.empty());
    } else {
      ASSERT_EQ(dialogs.replaceQuestions.size(), 1u);
      EXPECT_EQ(dialogs.replaceQuestions[0], asked);
    }
    dialogs.replaceAnswers.clear();
    const bool written = asked.empty() || c.answer;
    const std::string stem = std::filesystem::path(c.typed).stem().string();
    std::vector<std::string> files = {stem + ".pdf"};
    for (int page = 1; c.svg && page <= 2; ++page) files.push_back(stem + "-" + std::to_string(page) + ".svg");
    for (const std::string& name : files) {
      const bool wasThere = std::find(c.present.begin(), c.present.end(), name) != c.present.end();
      if (written)
        EXPECT_GT(ReadWholeFile(at(name)).size(), 1000u) << name;
      else if (wasThere)
        EXPECT_EQ(ReadWholeFile(at(name)), "old") << name;
      else
        EXPECT_FALSE(std::filesystem::exists(at(name))) << name;
    }
  }
}

// The printer path with Qt's own PDF output as the printer: A4 prints the
// page at full size, other paper is refused before anything is printed.
TEST_F(SheetFromWindow, PrintsOnA4AndRefusesToShrinkOntoOtherPaper) {
  PressCtrlPOnGear(false);
  ASSERT_TRUE(PreviewShown());
  struct PaperCase {
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    const char* says;  // empty: prints
  };
  const PaperCase cases[] = {
      {QPageSize::A4, QPageLayout::Portrait, ""},
      {QPageSize::Letter, QPageLayout::Portrait, "Letter (216 x 279 mm), which would cut off 18 mm at the page's foot"},
      {QPageSize::A4, QPageLayout::Landscape, "A4 landscape"},
      {QPageSize::A5, QPageLayout::Portrait, "right-hand side"},
      // Larger paper holds the page whole at full size.
      {QPageSize::A3, QPageLayout::Portrait, ""},
  };
  for (const PaperCase& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string file = (cwd.path() / "printed.pdf").string();
    std::filesystem::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    PrintToFile(printer, Preview()->Job(), file);
    printer.setPageSize(QPageSize(c.size));
    printer.setPageOrientation(c.orientation);
    if (*c.says == '\0') {
      PrintSheet(Preview()->Job(), printer);
      const std::string pdf = ReadWholeFile(file);
      EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
      EXPECT_NE(pdf.find(c.size == QPageSize::A4 ? "/MediaBox [0 0 595.000000 842.000000]"
                                                 : "/MediaBox [0 0 842.000000 1191.000000]"),
                std::string::npos);
    } else {
      try {
        PrintSheet(Preview()->Job(), printer);
        ADD_FAILURE() << "printed";
      } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("not shrunk"), std::string::npos) << error.what();
      }
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

}  // namespace

namespace {

// The preview's own controls for the dividing head, the plates, the button
// stock and the pins: each change redraws the sheet, a bad value is refused
// with the sheet program's message in the window's words and leaves the
// sheet as it was, and Setup's Close keeps them for the next start.
class PreviewWorkshop : public SheetFromWindow {
 protected:
  QLineEdit* Control(const char* name) { return Preview()->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  // Typed over the field's text and taken with Return, as a user does.
  void TypeAndEnter(const char* name, const char* text) {
    QLineEdit* edit = Control(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // `text` typed into `control` is refused: one error box with the sheet
  // program's message in the window's words, and the field as it was.
  void ExpectRefused(const char* control, const char* text, const char* says) {
    dialogs.errors.clear();
    const std::string kept = Control(control)->text().toStdString();
    TypeAndEnter(control, text);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find(says), std::string::npos) << dialogs.errors[0];
    EXPECT_EQ(dialogs.errors[0].find("--"), std::string::npos) << dialogs.errors[0];
    EXPECT_EQ(Control(control)->text().toStdString(), kept);
  }
  // Setup's Close saves the settings; returns the file, and checks that a
  // window started anew has the same workshop.
  std::string SaveAndStartAgain() {
    ClosePreview();
    form.setupButton->click();
    form.closeSetupButton->click();
    CalculatorWindow again(dialogs);
    again.startButton->click();
    EXPECT_EQ(again.Workshop, form.Workshop);
    return ReadWholeFile(cwd.path() / "Buttons.cfg");
  }
  // The texts of the first page's Indexing box, joined by blanks.
  std::string IndexingBox() {
    const std::string svg = RenderSheet(Preview()->Job().sheet, Preview()->Job().settings, true).svgs.at(0);
    std::string box;
    bool inBox = false;
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
      const std::string line = (*it)[1];
      if (line == "Indexing") inBox = true;
      if (inBox) box += line + " ";
    }
    return box;
  }
};

TEST_F(PreviewWorkshop, HeadAndPlatesRedrawTheIndexingBoxAndAreKept) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "32"}, {Field::Pitch, "1"}});
  Calculate();
  PressCtrlP();
  ASSERT_TRUE(PreviewShown());
  EXPECT_EQ(Control("HeadRatioEdit")->text().toStdString(), "40");
  EXPECT_EQ(Control("PlatesEdit")->text().toStdString(), "bs");
  EXPECT_NE(IndexingBox().find("32 teeth, 40:1 head, bs plates"), std::string::npos) << IndexingBox();

  TypeAndEnter("HeadRatioEdit", "60");
  TypeAndEnter("PlatesEdit", "24,25,28/30,34");
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  const std::string box = IndexingBox();
  EXPECT_NE(box.find("32 teeth, 60:1 head, own plates"), std::string::npos) << box;
  EXPECT_NE(box.find("on the 24-hole circle (plate 1)"), std::string::npos) << box;
  EXPECT_EQ(form.Workshop.headRatio, "60");
  EXPECT_EQ(form.Workshop.plates, "24,25,28/30,34");

  // Refused: the command line's message in the window's words; the sheet and the field as they were.
  struct Bad {
    const char* control;
    const char* text;
    const char* says;
  };
  const Bad bad[] = {{"HeadRatioEdit", "0", "Head ratio: \"0\" is out of range"},
                     {"PlatesEdit", "24,,25", "Plates: a circle of plate 1 is empty"},
                     {"ButtonStockEdit", "big", "Buttons takes the button diameter"},
                     {"PinsEdit", "-1", "Pins takes the pins' diameter"},
                     {"PinsEdit", "30", "Pins"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    ExpectRefused(b.control, b.text, b.says);
    // The sheet shown is still the one of the values taken.
    const PageSettings& shown = Preview()->Job().settings;
    ASSERT_TRUE(shown.indexing);
    EXPECT_EQ(shown.indexing->ratio, 60);
    EXPECT_EQ(shown.indexing->plates.plates, ParsePlateSet("24,25,28/30,34").plates);
    EXPECT_FALSE(shown.buttonDiameter);
    EXPECT_FALSE(shown.pinDiameter);
    EXPECT_EQ(form.Workshop.headRatio, "60");
    EXPECT_TRUE(form.Workshop.pins.empty());
  }
  dialogs.errors.clear();

  // The button stock: the fitted block is the user's buttons.
  TypeAndEnter("ButtonStockEdit", "9.5");
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  ASSERT_TRUE(Preview()->Job().settings.buttonDiameter);
  EXPECT_EQ(*Preview()->Job().settings.buttonDiameter, 9.5L);

  // Setup's Close saves them; the next start shows them in the preview.
  EXPECT_NE(SaveAndStartAgain().find("\r\n60\r\n24,25,28/30,34\r\n9.5\r\n\r\n"), std::string::npos);
}

// A helical gear's workshop values: the table's lead screw and the change
// gears, taken, refused and kept as the others are, and the Helix box of a
// helical sheet made with them: the train with a screw, a line that asks
// for it without one.
TEST_F(PreviewWorkshop, TableScrewAndChangeGearsMakeTheHelixBoxsTrain) {
  SetModes(kModule, kMetric, kPitchMode, kBlank, false);
  Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "2"}});
  Calculate();
  PressCtrlP();
  ASSERT_TRUE(PreviewShown());
  EXPECT_EQ(Control("TableScrewEdit")->text().toStdString(), "");
  EXPECT_EQ(Control("ChangeGearsEdit")->text().toStdString(), "24,24,28,32,40,44,48,56,64,72,86,100");
  EXPECT_FALSE(Preview()->Job().settings.changeGears.tableScrew);

  // A helical gear's sheet under the preview's values, as the window makes it.
  SheetEntries helical;
  helical.teeth = "30";
  helical.pitch = "2";
  helical.helix = "20";
  const auto helixBox = [&](const SheetWorkshop& workshop) {
    const SheetCalculation sheet = CalculateSheet(helical);
    const std::string svg = RenderSheet(sheet, WorkshopSettings(workshop, true), true).svgs.at(0);
    std::smatch group;
    EXPECT_TRUE(std::regex_search(svg, group, std::regex("<g id=\"helix\"([^>]*)>([\\s\\S]*?)</g>")));
    return group.size() > 2 ? std::string(group[1]) + std::string(group[2]) : std::string();
  };
  const std::string asking = helixBox(form.Workshop);
  EXPECT_NE(asking.find("Table screw field"), std::string::npos) << asking;
  EXPECT_EQ(asking.find("data-train"), std::string::npos) << asking;

  TypeAndEnter("TableScrewEdit", "6");
  TypeAndEnter("ChangeGearsEdit", "24,28,32,40,48,64,72,100");
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
  const ChangeGearSetup& taken = Preview()->Job().settings.changeGears;
  ASSERT_TRUE(taken.tableScrew);
  EXPECT_EQ(*taken.tableScrew, 6.0L);
  EXPECT_EQ(taken.gears, (std::vector<int>{24, 28, 32, 40, 48, 64, 72, 100}));
  EXPECT_EQ(taken.headRatio, 40);
  EXPECT_EQ(form.Workshop.tableScrew, "6");
  const std::string train = helixBox(form.Workshop);
  EXPECT_NE(train.find("data-ratio=\"2.296351\""), std::string::npos) << train;
  EXPECT_NE(train.find("data-train=\""), std::string::npos) << train;
  EXPECT_NE(train.find("6.000 mm table screw"), std::string::npos) << train;

  struct Bad {
    const char* control;
    const char* text;
    const char* says;
  };
  const Bad bad[] = {{"TableScrewEdit", "0", "Table screw takes the table's lead screw pitch"},
                     {"TableScrewEdit", "six", "Table screw takes the table's lead screw pitch"},
                     {"ChangeGearsEdit", "24,,28", "Change gears: a gear is empty"},
                     {"ChangeGearsEdit", "24", "Change gears: a train needs at least 2 gears"},
                     {"ChangeGearsEdit", "24,x", "Change gears: \"x\" is not a whole number of teeth"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    ExpectRefused(b.control, b.text, b.says);
    EXPECT_EQ(form.Workshop.tableScrew, "6");
  }
  dialogs.errors.clear();

  // Setup's Close appends them to the settings; the next start shows them.
  const std::string saved = SaveAndStartAgain();
  EXPECT_NE(saved.find("\r\n6\r\n24,28,32,40,48,64,72,100\r\n"), std::string::npos) << saved;
}

}  // namespace
