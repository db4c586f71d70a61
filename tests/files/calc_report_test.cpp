/*
 * Checks CalcReport, which writes header and gear blocks of calculations to a report file, against
 * the exact bytes of worked examples with CR LF line ends. Each test opens a report in a temporary
 * folder, writes a header, then the first gear block and, for a pair, the second one, closes the
 * report and compares the file with lines from the shared example tables. A header reaches the
 * disk no earlier than the next block or Close. Failures arrive as FileError, which FileErrorOf
 * turns into text ("no error" when nothing is thrown). A failed block or close leaves the report
 * open and usable.
 */
#include "files/calc_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_error.h"
#include "tests/files/example_calculations.h"
#include "tests/files/file_size_limit.h"
#include "tests/files/test_folder.h"
#include "tests/support/report_examples.h"

namespace {

// The single-gear example as one byte string, each table line ended by CR LF, as CalcReport writes
// it.
const std::string kSingleReport = CrLfLines(kSingleGearReport);

// Kept as one string because this is exactly what is on disk once the first gear block of a pair
// is written, with the header written along with it.
const std::string kPairHeaderAndFirst = CrLfLines(kPairHeader) + CrLfLines(kPairFirstGear);

const std::string kPairSecond = CrLfLines(kPairSecondGear);

// Counts CR LF pairs, stepping two bytes past each, so "\r\n\r\n" counts 2 and a last line without
// CR LF is not counted.
std::size_t LineCount(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

// TempFolderTest supplies the per-test folder and PathOf; every report here is named report.txt in
// it.
class CalcReportTest : public TempFolderTest {
 protected:
  std::string ReportPath() const { return PathOf("report.txt"); }
};

TEST_F(CalcReportTest, SingleGearExampleByteForByte) {
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = false, .metric = true});
  report.WriteFirstGear(SingleModuleOne());
  report.Close();
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(ReadBytes(ReportPath()), kSingleReport);
  // Guards the example table itself: if a line were added to or lost from it, the byte comparison
  // above could still pass against a wrong expectation.
  EXPECT_EQ(LineCount(kSingleReport), 23u);
}

TEST_F(CalcReportTest, GearPairExampleByteForByte) {
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = true, .metric = true});
  report.WriteFirstGear(PairFirstGear());
  report.WriteSecondGear(PairSecondGear());
  report.Close();
  EXPECT_EQ(ReadBytes(ReportPath()), kPairHeaderAndFirst + kPairSecond);
  EXPECT_EQ(LineCount(kPairHeaderAndFirst + kPairSecond), 36u);
}

// A helical pair: the helix after the pitch, and under each gear's lengths
// its hand (the mate's the other), formative count, lead and table setting.
TEST_F(CalcReportTest, HelicalPairGivesTheHelixAndEachGearsSetting) {
  FirstGearReport first = PairFirstGear();
  first.helixAngle = "20.000";
  first.results.helical = HelicalTexts{"Right", "36.155", "551.124", "20.000", "one way"};
  SecondGearReport second = PairSecondGear();
  second.results.helical = HelicalTexts{"Left", "48.206", "734.832", "20.000", "the other way"};
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = true, .metric = true});
  report.WriteFirstGear(first);
  report.WriteSecondGear(second);
  report.Close();

  // The expected text is rebuilt from the plain pair tables: two helix lines go straight after the
  // Rack Pitch line, the first gear's five helical lines follow its whole block, and the second
  // gear's follow its Form Tool Depth line.
  std::vector<std::string> lines = kPairHeader;
  for (const std::string& line : kPairFirstGear) {
    lines.push_back(line);
    if (line.starts_with(" Rack Pitch")) {
      lines.insert(lines.end(), {" Helix Angle       = 20.000",
                                 " Pitch, pressure angle and rack pitch in the normal plane: the cutter's."});
    }
  }
  lines.insert(lines.end(), {" Helix Hand        = Right", " Formative Teeth   = 36.155",
                             " Lead              = 551.124", " Table Angle       = 20.000", " Table swung one way."});
  for (const std::string& line : kPairSecondGear) {
    lines.push_back(line);
    if (line.starts_with(" Form Tool Depth")) {
      lines.insert(lines.end(),
                   {" Helix Hand        = Left", " Formative Teeth   = 48.206", " Lead              = 734.832",
                    " Table Angle       = 20.000", " Table swung the other way."});
    }
  }
  EXPECT_EQ(ReadBytes(ReportPath()), CrLfLines(lines));
}

// ---- lines picked by the selections and flags ----

TEST_F(CalcReportTest, FirstLineFollowsTheInputMode) {
  using enum GivenDimension;
  // kNoMode is an empty optional: no input mode selected at all.
  constexpr std::optional<InputMode> kPitch = InputMode::Pitch, kOther = InputMode::Other, kNoMode;
  struct ModeCase {
    std::optional<InputMode> inputMode;
    std::optional<GivenDimension> givenDimension;
    // The text that replaces everything before " Pressure Angle" in the single-gear example,
    // header included, since these cases write no header.
    std::string start;  // the block up to the pressure angle
  };
  const std::vector<ModeCase> cases = {
      {kPitch, std::nullopt, "        Teeth and Pitch.\r\n\r\n"},
      {kOther, Blank, "        Teeth with Blank\r\n\r\n"},
      {kOther, Pcd, "        Teeth with PCD\r\n\r\n"},
      {kOther, Centres, "        Teeth with Centers\r\n\r\n"},
      {kOther, Rack, "        Teeth with Rack\r\n\r\n"},
      {kOther, std::nullopt, "        Teeth with \r\n"},  // no empty second line
      {kNoMode, Centres, "\r\n"},                         // no first line
  };
  // Each case writes only a first gear block, so the file starts with the mode lines; e.g. the
  // Pitch case expects "        Teeth and Pitch.\r\n\r\n" and then the example from its pressure
  // angle on.
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.start);
    FirstGearReport gear = SingleModuleOne();
    gear.inputMode = c.inputMode;
    gear.givenDimension = c.givenDimension;
    CalcReport report;
    report.Open(ReportPath());
    report.WriteFirstGear(gear);
    report.Close();
    // find(" Pressure Angle") cuts off both the example's header and its mode line, leaving the
    // part that does not depend on the mode.
    const std::string expected = c.start + kSingleReport.substr(kSingleReport.find(" Pressure Angle"));
    EXPECT_EQ(ReadBytes(ReportPath()), expected);
  }
}

TEST_F(CalcReportTest, InchesDiametralPitchAndFlycutLabels) {
  FirstGearReport first = PairFirstGear();
  first.isModule = false;
  first.flyCut = true;
  SecondGearReport second = PairSecondGear();
  second.flyCut = true;
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = false, .metric = false});
  report.WriteFirstGear(first);  // neither pair button checked: no closing separator
  report.WriteSecondGear(second);
  report.Close();

  std::string expected = kPairHeaderAndFirst + kPairSecond;
  // Replaces every occurrence of from; the search resumes past the inserted text so a replacement
  // that contains from is not matched again.
  auto swap = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = expected.find(from); at != std::string::npos; at = expected.find(from, at + to.size())) {
      expected.replace(at, from.size(), to);
    }
  };
  // Each swap changes only labels: module becomes D.P in inches and, with flyCut set, the button
  // centres and form tool depth lines become the axial and radial infeed.
  swap("Gear Pair", "Single Gear");
  swap("Dimensions are in mm.", "Dimensions are in inches.");
  swap(" Module            = ", " D.P               = ");
  swap(" Button Centres    = ", " Axial Infeed      = ");
  swap(" Form Tool Depth   = ", " Radial Infeed     = ");
  EXPECT_EQ(ReadBytes(ReportPath()), expected);
}

// ---- the report over a run ----

TEST_F(CalcReportTest, BlocksFollowOneAnotherInCalculationOrder) {
  CalcReport report;
  report.Open(ReportPath());
  // This header gets no gear block, yet it still appears in the file, ahead of the next
  // calculation's header.
  report.WriteHeader({.gearPair = false, .metric = true});  // a calculation that ended early
  report.WriteHeader({.gearPair = false, .metric = true});
  report.WriteFirstGear(SingleModuleOne());
  report.WriteHeader({.gearPair = true, .metric = true});
  report.WriteFirstGear(PairFirstGear());
  report.WriteSecondGear(PairSecondGear());
  report.Close();
  // The header block alone: the example's bytes up to its first mode line, so the expected file
  // holds it twice.
  const std::string header = kSingleReport.substr(0, kSingleReport.find("        Teeth"));
  EXPECT_EQ(ReadBytes(ReportPath()), header + kSingleReport + kPairHeaderAndFirst + kPairSecond);
}

TEST_F(CalcReportTest, EachFinishedGearBlockIsOnDiskWhileTheReportIsOpen) {
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = true, .metric = true});
  // WriteHeader keeps the header back, so the file stays empty until the gear block.
  EXPECT_EQ(ReadBytes(ReportPath()), "");  // the header waits for its gear block
  report.WriteFirstGear(PairFirstGear());
  EXPECT_EQ(ReadBytes(ReportPath()), kPairHeaderAndFirst);
  report.WriteSecondGear(PairSecondGear());
  EXPECT_EQ(ReadBytes(ReportPath()), kPairHeaderAndFirst + kPairSecond);
  EXPECT_TRUE(report.IsOpen());
}

TEST_F(CalcReportTest, OpeningTheSameNameAgainStartsAnew) {
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = false, .metric = true});
  report.WriteFirstGear(SingleModuleOne());
  report.Close();
  // Opening an existing name truncates it: the earlier calculation is gone at once.
  report.Open(ReportPath());
  EXPECT_EQ(ReadBytes(ReportPath()), "");
  report.WriteHeader({.gearPair = true, .metric = false});
  report.Close();
  // Close writes a pending header even though no gear block followed it.
  EXPECT_EQ(ReadBytes(ReportPath()), "Gear Pair\r\n\r\nDimensions are in inches.\r\n\r\n");
}

// With no open report, every write and Close is a no-op that throws nothing and creates no file.
TEST_F(CalcReportTest, BlocksWithoutAnOpenReportDoNothing) {
  CalcReport report;
  EXPECT_EQ(FileErrorOf([&] {
              report.WriteHeader({.gearPair = true, .metric = true});
              report.WriteFirstGear(PairFirstGear());
              report.WriteSecondGear(PairSecondGear());
              report.Close();
            }),
            "no error");
  EXPECT_FALSE(report.IsOpen());
  EXPECT_TRUE(FolderEntries().empty());
}

// ---- failures ----

TEST_F(CalcReportTest, ReportsThatCannotBeCreated) {
  // The file already has other content; the holder's open truncates it, as the final comparison
  // shows.
  WriteBytes(PathOf("held.txt"), "another copy's report\r\n");
  CalcReport holder;
  holder.Open(PathOf("held.txt"));
  // The pending header keeps the holder mid-calculation with the file open while the other opens
  // are tried.
  holder.WriteHeader({.gearPair = false, .metric = true});
  std::filesystem::create_directory(PathOf("folder"));
  struct OpenCase {
    const char* name;
    std::string path;
    std::string error;
  };
  // Error texts read "Code: message"; an empty name fails the same way as a path whose folder is
  // missing.
  const std::vector<OpenCase> cases = {
      {"missing folder", PathOf("none/report.txt"), "PathNotFound: Invalid filename"},
      {"folder in place of the file", PathOf("folder"), "AccessDenied: File access denied"},
      {"held by another writer", PathOf("held.txt"), "SharingViolation: I/O error 32"},
      {"empty name", "", "PathNotFound: Invalid filename"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    CalcReport report;
    // A refused open must leave the new report closed, so later blocks on it are no-ops.
    EXPECT_EQ(FileErrorOf([&] { report.Open(c.path); }), c.error);
    EXPECT_FALSE(report.IsOpen());
  }
  // The refused open left the holder's report alone.
  holder.WriteFirstGear(SingleModuleOne());
  holder.Close();
  EXPECT_EQ(ReadBytes(PathOf("held.txt")), kSingleReport);
}

TEST_F(CalcReportTest, FullDiskFailsEachBlockAndTheReportStaysUsable) {
  CalcReport report;
  report.Open(ReportPath());
  // A file size limit of 0 bytes makes every write to the report fail; ASSERT stops the test if
  // the limit could not be set.
  FileSizeLimit limit(0);
  ASSERT_TRUE(limit.applied());
  for (int calculation = 0; calculation < 2; ++calculation) {
    SCOPED_TRACE(calculation);
    // The header only waits in memory, so it succeeds even with no room; the failure surfaces in
    // the gear block, and the same holds for the second round.
    EXPECT_EQ(FileErrorOf([&] { report.WriteHeader({.gearPair = true, .metric = true}); }), "no error");
    EXPECT_EQ(FileErrorOf([&] { report.WriteFirstGear(PairFirstGear()); }), "DiskFull: I/O error 112");
    EXPECT_EQ(FileErrorOf([&] { report.WriteSecondGear(PairSecondGear()); }), "DiskFull: I/O error 112");
    EXPECT_TRUE(report.IsOpen());
  }
  report.WriteHeader({.gearPair = true, .metric = true});
  // Close must write the pending header, which fails; the report stays open so that Close can be
  // called again.
  EXPECT_EQ(FileErrorOf([&] { report.Close(); }), "DiskFull: I/O error 112");
  EXPECT_TRUE(report.IsOpen());  // closing failed: still open, as the box's state says
  // The second Close succeeds and the file stays empty: the header that failed is not written
  // again.
  EXPECT_EQ(FileErrorOf([&] { report.Close(); }), "no error");
  EXPECT_FALSE(report.IsOpen());
  EXPECT_EQ(ReadBytes(ReportPath()), "");
}

TEST_F(CalcReportTest, AfterAFailedBlockTheNextCalculationWritesCleanly) {
  CalcReport report;
  report.Open(ReportPath());
  report.WriteHeader({.gearPair = false, .metric = true});
  // The injected fault fails the next block only; the calculation after it writes normally.
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  EXPECT_EQ(FileErrorOf([&] { report.WriteFirstGear(SingleModuleOne()); }), "DiskFull: I/O error 112");
  report.WriteHeader({.gearPair = false, .metric = true});
  report.WriteFirstGear(SingleModuleOne());
  report.Close();
  // The file equals one single-gear example exactly: neither the failed header nor the failed gear
  // block left bytes behind.
  EXPECT_EQ(ReadBytes(ReportPath()), kSingleReport);  // no half block, nothing twice
}

}  // namespace
