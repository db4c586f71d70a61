// The report under load: thousands of calculations into one open report, and
// a disk that fills while the report is open.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "files/text_file.h"
#include "tests/files/file_size_limit.h"
#include "tests/ui/form_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define REPORT_STRESS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REPORT_STRESS_UNDER_ASAN 1
#endif
#endif

namespace {

// Process memory as the kernel sees it, e.g. "VmRSS: 51234 kB".
std::string StatusLine(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return line;
  return std::string(key) + " unknown";
}

class ReportStressTest : public FormTest {
 protected:
  std::filesystem::path report = cwd.path() / "stress.txt";

  void SetUp() override {
    Start();
    form.pitchSystemGroup->ClickItem(1);  // Module
    form.unitGroup->ClickItem(1);         // Metric
    form.inputModeGroup->ClickItem(0);    // Pitch
    form.pairOnButton->click();           // pair
    ASSERT_FALSE(form.Model.Modes().flycut);
  }
  void OpenReport() {
    dialogs.saveAnswers.push_back(report.string());
    form.outputToFileBox->click();
    ASSERT_TRUE(form.ReportOpen);
  }
  // The example pair, or with `early` one that ends after its header block
  // because the pitch is empty; with `marked` the result fields are marked
  // once the entries are in (entering empties the results shown).
  void Calculate(bool early = false, bool marked = false) {
    form.angleEntry->SetText("20");
    form.teethEntry->SetText("30");
    form.pairTeethEntry->SetText("40");
    form.pitchEntry->SetText(early ? "" : "1.5");
    if (marked) MarkResults();
    form.calculateButton->click();
  }
  // Marks the result fields, so what a calculation computed shows.
  void MarkResults() {
    for (Edit* field :
         {form.buttonDiameterField, form.buttonCentresField, form.cutterThicknessField, form.toolDepthField,
          form.cutDepthField, form.pairBlankDiameterField, form.pairPcdField, form.pairButtonDiameterField,
          form.pairButtonCentresField, form.pairCutterThicknessField, form.pairToolDepthField, form.pairCutDepthField})
      field->SetText("mark");
  }
};

// Calculation i of the stress run ends early when it is among the first k of
// its run of 20, k growing with i: runs of up to 19 header blocks wait in
// the write buffer, so the gear blocks after them start at every offset of
// the buffer and cross its end.
bool EndsEarly(int i) { return i % 20 < (i / 20) % 20; }

TEST_F(ReportStressTest, TenThousandCalculationsKeepEveryBlockIntactAndMemoryFlat) {
  constexpr int kCalculations = 10000;
  constexpr int kWarmUp = 1000;
  OpenReport();

  for (int i = 0; i < kWarmUp; ++i) Calculate(EndsEarly(i));
  const std::size_t heapAfterWarmUp = mallinfo2().uordblks;
  const std::string rssAfterWarmUp = StatusLine("VmRSS:");
  for (int i = kWarmUp; i < kCalculations; ++i) Calculate(EndsEarly(i));
  const std::size_t heapAtEnd = mallinfo2().uordblks;
  const std::string rssAtEnd = StatusLine("VmRSS:");
  std::printf("[ memory   ] heap in use after %d calculations: %zu bytes, after %d: %zu bytes\n", kWarmUp,
              heapAfterWarmUp, kCalculations, heapAtEnd);
  std::printf("[ memory   ] %s after %d calculations, %s after %d; %s\n", rssAfterWarmUp.c_str(), kWarmUp,
              rssAtEnd.c_str(), kCalculations, StatusLine("VmHWM:").c_str());
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();

  form.outputToFileBox->click();  // closes the report
  ASSERT_FALSE(form.ReportOpen);

  // Split at CR LF; every line must end with it.
  const std::string bytes = ReadWholeFile(report);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "last line without CR LF at byte " << start;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }

  // Walk the calculations in order, block by block.
  std::size_t at = 0;
  int badBlocks = 0;
  auto expectBlock = [&](const std::vector<std::string>& block, const char* kind, int calculation) {
    const bool fits = at + block.size() <= lines.size();
    const bool same = fits && std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(at));
    if (!same && ++badBlocks <= 5) {
      ADD_FAILURE() << kind << " block of calculation " << calculation << " differs at line " << at + 1 << ": \""
                    << (at < lines.size() ? lines[at] : std::string("<end of file>")) << "\"";
    }
    at += block.size();
  };
  for (int i = 0; i < kCalculations; ++i) {
    expectBlock(kPairHeader, "header", i);
    if (EndsEarly(i)) continue;
    expectBlock(kPairFirstGear, "first-gear", i);
    expectBlock(kPairSecondGear, "second-gear", i);
  }
  EXPECT_EQ(badBlocks, 0);
  EXPECT_EQ(at, lines.size()) << "lines after the last calculation";

#ifndef REPORT_STRESS_UNDER_ASAN
  // 9,000 more calculations leave the heap where the warm-up left it.
  constexpr std::size_t kMargin = 64 * 1024;
  EXPECT_LE(heapAtEnd, heapAfterWarmUp + kMargin) << "heap grew by " << heapAtEnd - heapAfterWarmUp << " bytes";
#endif
}

// ---- A disk that fills while the report is open

TEST_F(ReportStressTest, FullDiskShowsTheBoxAndLosesNoEarlierBlock) {
  const std::string header = CrLfLines(kPairHeader);
  const std::string firstGear = CrLfLines(kPairFirstGear);
  const std::string secondGear = CrLfLines(kPairSecondGear);
  const std::string calculation = header + firstGear + secondGear;

  struct Row {
    const char* what;
    std::size_t room;      // bytes the file may still grow by
    bool firstGearOnDisk;  // the failing calculation's first-gear block made it
  };
  const Row rows[] = {
      {"no room at all", 0, false},
      {"room for part of the header", 20, false},
      {"room for the header and part of the first gear", header.size() + 100, false},
      {"room up to the first gear's last byte but one", header.size() + firstGear.size() - 1, false},
      {"room for the first gear and part of the second", header.size() + firstGear.size() + 30, true},
      {"room up to the second gear's last byte but one", calculation.size() - 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    dialogs.errors.clear();
    OpenReport();  // a new, empty report each time
    Calculate();
    Calculate(true);  // leaves a header block in the buffer ...
    Calculate();      // ... that reaches the disk with this one
    const std::string before = ReadWholeFile(report);
    ASSERT_EQ(before, calculation + header + calculation);
    ASSERT_TRUE(dialogs.errors.empty());

    {
      FileSizeLimit limit(before.size() + row.room);
      ASSERT_TRUE(limit.applied());
      Calculate(false, true);
      ASSERT_EQ(dialogs.errors.size(), 1u);
      EXPECT_EQ(dialogs.errors[0], "I/O error 112.");
      EXPECT_TRUE(form.ReportOpen);
      EXPECT_EQ(form.buttonDiameterField->Text(), "15.391");  // the first gear was computed before its block failed
      EXPECT_EQ(form.pairBlankDiameterField->Text() != "mark", row.firstGearOnDisk) << "second gear computed";

      // Cut back to the last whole block on disk: a header block that got
      // there stays, a part of a gear block does not.
      std::string kept = row.room >= header.size() ? header : "";
      if (row.firstGearOnDisk) kept += firstGear;
      const std::string failed = ReadWholeFile(report);
      EXPECT_EQ(failed, before + kept);

      // Still full: the next calculation fails the same way; at most its
      // header block finds room.
      const std::size_t left = before.size() + row.room - failed.size();
      Calculate(false, true);
      ASSERT_EQ(dialogs.errors.size(), 2u);
      EXPECT_EQ(dialogs.errors[1], "I/O error 112.");
      EXPECT_EQ(ReadWholeFile(report), failed + (left >= header.size() ? header : ""));
    }

    // Room again: the next calculation is appended whole.
    const std::string failed = ReadWholeFile(report);
    Calculate();
    EXPECT_EQ(dialogs.errors.size(), 2u);
    EXPECT_EQ(ReadWholeFile(report), failed + calculation);
    form.outputToFileBox->click();
    ASSERT_FALSE(form.ReportOpen);
  }
}

}  // namespace
