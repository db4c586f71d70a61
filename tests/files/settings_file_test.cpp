/*
 * Tests the settings file: WriteSettingsFile saves SettingsValues as CRLF-ended lines, whose first
 * eleven form the 60-byte kDefaultFile and whose later lines hold the newer values, and
 * ReadSettingsFile turns bytes back into values. Describe and DescribeLater print every value on
 * one line, so a mismatch shows all of them at once. Read cases cover line ends, number forms,
 * missing lines and overlong lines; save cases check that a file which cannot be created makes the
 * save return false without an error, while a failed write, close or rename gives a file error.
 * Either way the old file stays whole and no temporary remains.
 */
#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "tests/files/default_settings.h"
#include "tests/files/test_folder.h"

namespace {

// The eleven values on one line, so that a mismatch shows all of them.
std::string Describe(const SettingsValues& v) {
  // Booleans show as "on", "off" or "-", and the four choices by their line numbers; the defaults
  // show as "[20.0] on - 1 2 0 1 16777088 0 65535 8388608", as the LF case below reads them.
  return "[" + v.angleText + "] " + (v.gearPairOn ? "on " : "- ") + (v.gearPairOff ? "off " : "- ") +
         std::to_string(LineNumber(v.inputMode)) + " " + std::to_string(LineNumber(v.givenDimension)) + " " +
         std::to_string(LineNumber(v.pitchSystem)) + " " + std::to_string(LineNumber(v.unit)) + " " +
         std::to_string(v.entryBack) + " " + std::to_string(v.entryFore) + " " + std::to_string(v.resultBack) + " " +
         std::to_string(v.resultFore);
}

// Lines 12 to 23 the same way.
std::string DescribeLater(const SettingsValues& v) {
  std::string text;
  // keepAngle shows as "[TRUE]" or "[]" and the tool as Fitted or Classic, so an eleven-line file
  // reads as "[][][] Classic [][][][] [] Right [][]".
  text += std::string(v.keepAngle ? "[TRUE]" : "[]") + "[" + v.shiftText + "][" + v.pairShiftText + "]";
  text += v.toolKind == ToolKind::Fitted ? " Fitted " : " Classic ";
  for (const std::string* line : {&v.headRatio, &v.plates, &v.buttonStock, &v.pins}) text += "[" + *line + "]";
  return text + " [" + v.helixText + "] " + HelixHandName(v.hand) + " [" + v.tableScrew + "][" + v.changeGears + "]";
}

// Declared ahead because ExpectReads takes a vector of it before the struct is defined below.
struct ReadCase;

class SettingsFileTest : public TempFolderTest {
 protected:
  std::string CfgPath() const { return PathOf(kSettingsFileName); }
  // Each case's file reads without an error as `describe` gives its values.
  void ExpectReads(const std::vector<ReadCase>& cases,
                   const std::function<std::string(const SettingsValues&)>& describe);
};

// ---- writing and reading back ----

TEST_F(SettingsFileTest, DefaultsGiveTheSixtyByteFileWithTheLaterLinesAndReadBack) {
  ASSERT_TRUE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
  EXPECT_EQ(ReadBytes(CfgPath()), kDefaultSavedFile);
  // The saved file's first 60 bytes equal the eleven-line file, so the later lines only follow the
  // original eleven and change none of them.
  EXPECT_EQ(ReadBytes(CfgPath()).substr(0, 60), kDefaultFile);
  std::optional<SettingsValues> read = ReadSettingsFile(CfgPath());
  ASSERT_TRUE(read);
  EXPECT_EQ(Describe(*read), Describe(DefaultSettingsValues()));
  EXPECT_EQ(DescribeLater(*read), DescribeLater(DefaultSettingsValues()));
  // Only the settings file remains: the save left no temporary.
  EXPECT_EQ(FolderEntries(), std::set<std::string>{kSettingsFileName});
}

TEST_F(SettingsFileTest, UnusualValuesSurviveTheRoundTrip) {
  SettingsValues values;
  // Leading and trailing blanks, a tab and the byte 0xb0 must come back unchanged.
  values.angleText = "  14.5 \xb0\t";
  values.gearPairOn = false;
  values.gearPairOff = true;
  // An empty choice is written as -1, as the fourth and fifth lines of the expected bytes show.
  values.inputMode = std::nullopt;
  values.givenDimension = std::nullopt;
  values.pitchSystem = PitchSystem::Module;
  values.unit = LengthUnit::Inch;
  // Both ends of the 32-bit range are written in decimal, -2147483648 and 2147483647.
  values.entryBack = INT32_MIN;
  values.entryFore = INT32_MAX;
  values.resultBack = -1;
  values.resultFore = 0;
  values.keepAngle = true;
  values.shiftText = "0.25";
  values.pairShiftText = " -0.1";
  values.toolKind = ToolKind::Fitted;
  values.headRatio = "90";
  values.plates = "24,25,28/30,34";
  values.buttonStock = "9.5";
  // A pins text exactly as long as a field takes is written and read back whole.
  values.pins = std::string(kLongestFieldText, '1');
  values.helixText = " 1e1,5";
  values.hand = HelixHand::Left;
  values.tableScrew = "0.2";
  values.changeGears = "20,30\r\n40";
  ASSERT_TRUE(WriteSettingsFile(CfgPath(), values));
  // Module and Inch are written as 1 and 0, and the file ends after "20,30": the line break inside
  // changeGears cuts off the "40" after it.
  EXPECT_EQ(ReadBytes(CfgPath()),
            "  14.5 \xb0\t\r\nFALSE\r\nTRUE\r\n-1\r\n-1\r\n1\r\n0\r\n-2147483648\r\n2147483647\r\n-1\r\n0\r\n"
            "TRUE\r\n0.25\r\n -0.1\r\nFitted\r\n90\r\n24,25,28/30,34\r\n9.5\r\n" +
                values.pins + "\r\n 1e1,5\r\nLeft\r\n0.2\r\n20,30\r\n");
  values.changeGears = "20,30";  // as a single-line field shows it
  std::optional<SettingsValues> read = ReadSettingsFile(CfgPath());
  ASSERT_TRUE(read);
  EXPECT_EQ(Describe(*read), Describe(values));
  EXPECT_EQ(DescribeLater(*read), DescribeLater(values));
}

TEST_F(SettingsFileTest, ReplacingKeepsThePermissionBits) {
  // The old file is given mode 0640 so that the check below shows the save carried it over to the
  // new file.
  WriteBytes(CfgPath(), "old\r\n");
  chmod(CfgPath().c_str(), 0640);
  ASSERT_TRUE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
  EXPECT_EQ(ReadBytes(CfgPath()), kDefaultSavedFile);
  struct stat info;
  ASSERT_EQ(stat(CfgPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{kSettingsFileName});
}

// ---- reading what others wrote ----

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string values;  // Describe() of the result
};

void SettingsFileTest::ExpectReads(const std::vector<ReadCase>& cases,
                                   const std::function<std::string(const SettingsValues&)>& describe) {
  const std::string path = CfgPath();
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file, so no case depends on what an earlier one wrote.
    WriteBytes(path, c.bytes);
    std::optional<SettingsValues> read;
    // The read must raise no file error before its values are compared.
    EXPECT_EQ(FileErrorOf([&] { read = ReadSettingsFile(path); }), "no error");
    ASSERT_TRUE(read);
    EXPECT_EQ(describe(*read), c.values);
  }
}

// The longest angle a field takes, and the rest of the example file after it.
const std::string kLongestAngle(kLongestFieldText, '7');
// kDefaultFile from just after its first line feed, so a case can put another first line in front
// of the other ten.
const std::string kLinesAfterTheAngle = kDefaultFile.substr(kDefaultFile.find('\n') + 1);

TEST_F(SettingsFileTest, ReadsFilesByTheLineRules) {
  const std::string defaults = Describe(DefaultSettingsValues());
  // The defaults' description with the longest angle in the brackets: everything from the first
  // ']' on is kept.
  const std::string longestAngle = "[" + kLongestAngle + defaults.substr(defaults.find(']'));
  const std::vector<ReadCase> cases = {
      {"empty file", "", "[] - - 0 0 0 0 0 0 0 0"},
      {"line 2 lower case", "20.0\r\ntrue\r\nFALSE\r\n", "[20.0] - - 0 0 0 0 0 0 0 0"},
      {"line 2 with a blank", "20.0\r\nTRUE \r\nTRUE\r\n", "[20.0] - off 0 0 0 0 0 0 0 0"},
      {"both TRUE", "20.0\r\nTRUE\r\nTRUE\r\n", "[20.0] on off 0 0 0 0 0 0 0 0"},
      {"indexes out of range taken as the groups take them", "\r\nFALSE\r\nTRUE\r\n7\r\n-5\r\n",
       "[] - off 1 -1 0 0 0 0 0 0"},
      {"empty line 4 shifts the rest",
       "20.0\r\nTRUE\r\nFALSE\r\n\r\n2\r\n0\r\n1\r\n16777088\r\n0\r\n65535\r\n8388608\r\n",
       "[20.0] on - 1 0 1 1 0 65535 8388608 0"},
      {"LF line ends", "20.0\nTRUE\nFALSE\n1\n2\n0\n1\n16777088\n0\n65535\n8388608\n", defaults},
      {"number forms", "a\r\nFALSE\r\nFALSE\r\n1 word\r\n  1\r\n+1\r\n$FF\r\n$FFFFFFFF\r\n0x10\r\n-$1\r\n\t\x01 9\r\n",
       "[a] - - 1 1 1 1 -1 16 -1 9"},
      {"blanks kept in line 1", "  20.0  \r\n", "[  20.0  ] - - 0 0 0 0 0 0 0 0"},
      {"40-character run", "x\r\nTRUE\r\nFALSE\r\n" + std::string(32, '0') + "99999999\r\n3\r\n",
       "[x] on - 0 3 0 0 0 0 0 0"},
      {"lines beyond eleven ignored", kDefaultFile + "junk\r\n", defaults},
      {"the longest angle a field takes", kLongestAngle + "\r\n" + kLinesAfterTheAngle, longestAngle},
      {"the longest angle, LF", kLongestAngle + "\n", "[" + kLongestAngle + "] - - 0 0 0 0 0 0 0 0"},
      {"the longest angle, no line end", kLongestAngle, "[" + kLongestAngle + "] - - 0 0 0 0 0 0 0 0"},
      {"a number after the longest run of blanks", "x\r\nTRUE\r\nFALSE\r\n" + std::string(63, ' ') + "1\r\n",
       "[x] on - 1 0 0 0 0 0 0 0"},
  };
  // Only the first eleven lines are judged here, so Describe is the whole comparison.
  ExpectReads(cases, Describe);
}

// A bad number, or a line longer than any value of the file (however long:
// found without reading it to its end), makes a bad file.
TEST_F(SettingsFileTest, ABadLineEndsTheReadWithItsMessage) {
  // The length cases sit just past those that still read: one character more than
  // kLongestFieldText in the angle however it ends, 64 blanks before a number against 63, and
  // 4294967296, one past what 32 bits hold.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"decimal point in line 4", "20.0\r\nTRUE\r\nFALSE\r\n1.0\r\n2\r\n"},
      {"beyond 32 bits in line 8", "20.0\r\nTRUE\r\nFALSE\r\n1\r\n2\r\n0\r\n1\r\n4294967296\r\n"},
      {"word in line 11", "20.0\r\nTRUE\r\nFALSE\r\n1\r\n2\r\n0\r\n1\r\n1\r\n0\r\n1\r\nblue\r\n"},
      {"the first line's text as a number", "\r\n20.0\r\nTRUE\r\nFALSE\r\n"},
      {"an angle one character longer than a field takes", kLongestAngle + "7\r\n" + kLinesAfterTheAngle},
      {"the same with LF", kLongestAngle + "7\nTRUE\n"},
      {"the same without a line end", kLongestAngle + "7"},
      {"a CR that ends no line", kLongestAngle + "\r"},
      {"a 1 MB angle", std::string(1'000'000, '2') + "\r\n" + kLinesAfterTheAngle},
      {"a long line 2", "20\r\n" + std::string(65, 'T') + "\r\nFALSE\r\n"},
      {"too many blanks before a number", "20\r\nTRUE\r\nFALSE\r\n" + std::string(64, ' ') + "1\r\n"},
      {"a long rest of line 11",
       kDefaultFile.substr(0, kDefaultFile.size() - 2) + " " + std::string(100, 'x') + "\r\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteBytes(CfgPath(), bytes);
    std::optional<SettingsValues> read;
    // Every bad line gives the same code and message, and no values come back.
    EXPECT_EQ(FileErrorOf([&] { read = ReadSettingsFile(CfgPath()); }), "InvalidNumericInput: Invalid numeric input");
    EXPECT_FALSE(read);
  }
  // The failed read held nothing open: the next save and read work.
  ASSERT_TRUE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
  EXPECT_TRUE(ReadSettingsFile(CfgPath()));
}

// Lines 12 to 23 are read as far as the file has them; an odd value is the
// window's to judge, and a line no value can be gives that line and the
// rest their defaults while the first eleven stand. A helix no field could
// hold reads as none, a hand but "Left" as the right hand.
TEST_F(SettingsFileTest, TheLaterLinesReadAsFarAsTheFileHasThem) {
  const std::string defaults = Describe(DefaultSettingsValues());
  // fourteen adds a choice and two shifts to the default file; nineteen adds a Classic tool, 40,
  // bs and two empty lines after it.
  const std::string fourteen = kDefaultFile + "TRUE\r\n0.5\r\n-0.5\r\n";
  const std::string nineteen = fourteen + "Classic\r\n40\r\nbs\r\n\r\n\r\n";
  // One character past what any field takes.
  const std::string tooLong(kLongestFieldText + 1, '4');
  const std::vector<ReadCase> cases = {
      {"eleven lines, an older file", kDefaultFile, "[][][] Classic [][][][] [] Right [][]"},
      {"fourteen lines", fourteen, "[TRUE][0.5][-0.5] Classic [][][][] [] Right [][]"},
      {"nineteen lines", fourteen + "Fitted\r\n72\r\ncincinnati\r\n8\r\n1.5\r\n",
       "[TRUE][0.5][-0.5] Fitted [72][cincinnati][8][1.5] [] Right [][]"},
      {"a later version's twenty-fourth line", kDefaultSavedFile + "more\r\n",
       "[][][] Classic [40][bs][][] [] Right [][24,24,28,32,40,44,48,56,64,72,86,100]"},
      {"twenty-three lines", nineteen + "20\r\nLeft\r\n0.25\r\n24,40,100\r\n",
       "[TRUE][0.5][-0.5] Classic [40][bs][][] [20] Left [0.25][24,40,100]"},
      {"twenty-one lines", nineteen + "20\r\nLeft\r\n", "[TRUE][0.5][-0.5] Classic [40][bs][][] [20] Left [][]"},
      {"the helix alone", nineteen + " 15,5\r\n", "[TRUE][0.5][-0.5] Classic [40][bs][][] [ 15,5] Right [][]"},
      {"a helix out of range is carried: Calculate refuses it", nineteen + "-7\r\nLeft",
       "[TRUE][0.5][-0.5] Classic [40][bs][][] [-7] Left [][]"},
      {"a helix no field could hold, a hand in lower case", nineteen + "20\xb0\r\nleft\r\n",
       "[TRUE][0.5][-0.5] Classic [40][bs][][] [] Right [][]"},
      {"words, an unknown hand", nineteen + "twenty\r\nAmbi\r\n",
       "[TRUE][0.5][-0.5] Classic [40][bs][][] [] Right [][]"},
      {"a 1 MB line 20", nineteen + std::string(1'000'000, '2') + "\r\nLeft\r\n",
       "[TRUE][0.5][-0.5] Classic [40][bs][][] [] Right [][]"},
      {"LF line ends", fourteen + "Fitted\n90\n", "[TRUE][0.5][-0.5] Fitted [90][][][] [] Right [][]"},
      {"no line end at the end", fourteen + "Fitted", "[TRUE][0.5][-0.5] Fitted [][][][] [] Right [][]"},
      {"tool in lower case", fourteen + "fitted\r\n", "[TRUE][0.5][-0.5] Classic [][][][] [] Right [][]"},
      {"tool with a blank", fourteen + "Fitted \r\n", "[TRUE][0.5][-0.5] Classic [][][][] [] Right [][]"},
      {"tool unknown", fourteen + "Better\r\n40\r\n", "[TRUE][0.5][-0.5] Classic [40][][][] [] Right [][]"},
      {"odd values are carried, not judged", fourteen + "Classic\r\n-3\r\n1,,2\r\nx\r\n\t\r\n",
       "[TRUE][0.5][-0.5] Classic [-3][1,,2][x][\t] [] Right [][]"},
      {"a line 12 longer than any value", kDefaultFile + tooLong + "\r\nTRUE\r\n",
       "[][][] Classic [][][][] [] Right [][]"},
      {"a line 17 longer than any value", fourteen + "Fitted\r\n90\r\n" + tooLong + "\r\n8\r\n1\r\n",
       "[TRUE][0.5][-0.5] Fitted [90][][][] [] Right [][]"},
      {"a 1 MB line 19", fourteen + "Fitted\r\n90\r\nbs\r\n8\r\n" + std::string(1'000'000, '1'),
       "[TRUE][0.5][-0.5] Fitted [90][bs][8][] [] Right [][]"},
  };
  // Every case must also read its first eleven lines as the defaults, checked inside the
  // describer, so only the later lines' text is compared with the case.
  ExpectReads(cases, [&](const SettingsValues& read) {
    EXPECT_EQ(Describe(read), defaults);
    return DescribeLater(read);
  });
}

// What the writer saves, the reader reads: a longer text keeps what a field takes.
TEST_F(SettingsFileTest, ALongAngleTextIsSavedAsAFieldTakesIt) {
  SettingsValues values = DefaultSettingsValues();
  // The angle is longer than a field takes and holds a line feed, so the saved line is cut.
  values.angleText = std::string(100, '1') + "\n2";
  ASSERT_TRUE(WriteSettingsFile(CfgPath(), values));
  std::optional<SettingsValues> read = ReadSettingsFile(CfgPath());
  ASSERT_TRUE(read);
  // The angle reads back as kLongestFieldText ones: what was saved fits a field, and nothing after
  // the line feed survives.
  EXPECT_EQ(read->angleText, std::string(kLongestFieldText, '1'));
}

TEST_F(SettingsFileTest, AFileThatCannotBeOpenedGivesNothingSilently) {
  EXPECT_FALSE(ReadSettingsFile(CfgPath()));  // missing
  EXPECT_FALSE(ReadSettingsFile(PathOf("none/Buttons.cfg")));

  std::filesystem::create_directory(CfgPath());
  // A folder at the file's name gives nothing too, and is removed so the later cases can write the
  // file.
  EXPECT_FALSE(ReadSettingsFile(CfgPath()));  // a folder of that name
  std::filesystem::remove(CfgPath());

  WriteBytes(CfgPath(), kDefaultFile);
  TextFile holder;
  holder.LockExisting(CfgPath());
  // A lock taken by TextFile::LockExisting makes the read give nothing rather than throw; the
  // holder is closed after.
  EXPECT_FALSE(ReadSettingsFile(CfgPath()));  // held by another copy
  holder.Close();

  InjectedFileFaults().open = FileErrorCode::AccessDenied;
  EXPECT_FALSE(ReadSettingsFile(CfgPath()));  // no access
  // The injected open fault lasts for one open only: the next read succeeds without a reset.
  EXPECT_TRUE(ReadSettingsFile(CfgPath()));
}

// ---- saves that cannot create the file ----

TEST_F(SettingsFileTest, SaveSkipsSilentlyWhenTheFileCannotBeCreated) {
  const std::string old = "old settings\r\n";
  struct SkipCase {
    const char* name;
    std::function<void()> arrange;
  };
  TextFile holder;
  // Four ways to make the old file impossible to replace: a read-only mode, an injected refusal,
  // and a file held for writing or for reading.
  const std::vector<SkipCase> cases = {
      {"read-only file", [&] { chmod(CfgPath().c_str(), 0444); }},
      {"no access (injected)", [&] { InjectedFileFaults().open = FileErrorCode::AccessDenied; }},
      {"held by a writer", [&] { holder.LockExisting(CfgPath()); }},
      {"held by a reader", [&] { holder.OpenRead(CfgPath()); }},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode goes back to 0644 before the old bytes are written, so the file left read-only by
    // the first case can be rewritten.
    chmod(CfgPath().c_str(), 0644);
    WriteBytes(CfgPath(), old);
    c.arrange();
    // The save must return false, not throw, when the file cannot be opened for replacing.
    EXPECT_FALSE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
    // The holder is discarded and the faults cleared before checking, so the checks read the file
    // normally.
    holder.Discard();
    InjectedFileFaults() = {};
    EXPECT_EQ(ReadBytes(CfgPath()), old);
    EXPECT_EQ(FolderEntries(), std::set<std::string>{kSettingsFileName});
  }
}

TEST_F(SettingsFileTest, SaveSkipsSilentlyWhereNoFileCanBe) {
  // A missing folder, an empty path and a folder at the name all make the save return false.
  EXPECT_FALSE(WriteSettingsFile(PathOf("none/Buttons.cfg"), DefaultSettingsValues()));
  EXPECT_FALSE(WriteSettingsFile("", DefaultSettingsValues()));
  std::filesystem::create_directory(CfgPath());
  EXPECT_FALSE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
  // The folder at the name must be left empty: nothing was written into it.
  EXPECT_TRUE(std::filesystem::is_empty(CfgPath()));

  // A folder without write access, as the super-user cannot meet it.
  InjectedFileFaults().open = FileErrorCode::AccessDenied;
  EXPECT_FALSE(WriteSettingsFile(PathOf("new.cfg"), DefaultSettingsValues()));
  // The refused save must not create the new file.
  EXPECT_FALSE(std::filesystem::exists(PathOf("new.cfg")));
}

TEST_F(SettingsFileTest, FolderWithoutWriteAccessRefusesForOrdinaryUsers) {
  if (geteuid() == 0) GTEST_SKIP() << "the super-user passes every access check";
  WriteBytes(CfgPath(), "old\r\n");
  // Mode 0555 lets the folder be read but not written, so nothing can be created in it; the mode
  // is restored before the entries are listed.
  chmod(folder_.c_str(), 0555);
  EXPECT_FALSE(WriteSettingsFile(PathOf("other.cfg"), DefaultSettingsValues()));
  chmod(folder_.c_str(), 0755);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{kSettingsFileName});
}

// ---- saves whose write, close or replace fails ----

TEST_F(SettingsFileTest, FailedSaveLeavesTheOldFileAndNoTemporary) {
  // An eleven-line file that differs from the defaults, so a save that got through would show in
  // the bytes.
  const std::string old = "14.5\r\nFALSE\r\nTRUE\r\n0\r\n0\r\n1\r\n0\r\n1\r\n2\r\n3\r\n4\r\n";
  SettingsValues longAngle = DefaultSettingsValues();
  longAngle.angleText = std::string(5000, '2');  // fails in the middle of the lines
  struct FaultCase {
    const char* name;
    SettingsValues values;
    // A pointer to a FileFaults member, so one loop sets the write or the close fault through .*.
    std::optional<FileErrorCode> FileFaults::*fault;
    FileErrorCode code;
    std::string error;
  };
  // With the default values the injected write fault shows only at close, while the long angle
  // makes it fail while the lines are still being written.
  const std::vector<FaultCase> cases = {
      {"write at close", DefaultSettingsValues(), &FileFaults::write, FileErrorCode::DiskFull,
       "DiskFull: I/O error 112"},
      {"write within the lines", longAngle, &FileFaults::write, FileErrorCode::DiskFull, "DiskFull: I/O error 112"},
      {"close", DefaultSettingsValues(), &FileFaults::close, FileErrorCode::DeviceIo, "DeviceIo: I/O error 1117"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(CfgPath(), old);
    // Sets only the member this case names; the reset after the save clears it for the next case.
    InjectedFileFaults().*c.fault = c.code;
    EXPECT_EQ(FileErrorOf([&] { WriteSettingsFile(CfgPath(), c.values); }), c.error);
    InjectedFileFaults() = {};
    EXPECT_EQ(ReadBytes(CfgPath()), old);
    EXPECT_EQ(FolderEntries(), std::set<std::string>{kSettingsFileName});
  }
  // Nothing stays held: the next save goes through.
  EXPECT_TRUE(WriteSettingsFile(CfgPath(), DefaultSettingsValues()));
  EXPECT_EQ(ReadBytes(CfgPath()), kDefaultSavedFile);
}

TEST_F(SettingsFileTest, FailedFirstSaveLeavesNoFile) {
  // With no old file, a failed first save must leave neither a partial file nor a temporary.
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  EXPECT_EQ(FileErrorOf([&] { WriteSettingsFile(CfgPath(), DefaultSettingsValues()); }), "DiskFull: I/O error 112");
  EXPECT_TRUE(FolderEntries().empty());
}

// ---- the lines appended after the eleven ----

std::string DescribeAppended(const SettingsValues& v) {
  // keepAngle shows as "keep" or "raise", followed by both shift texts in brackets.
  return std::string(v.keepAngle ? "keep" : "raise") + " [" + v.shiftText + "] [" + v.pairShiftText + "]";
}

TEST_F(SettingsFileTest, AppendedLinesReadWithTheirDefaultsForWhatIsMissingOrBad) {
  struct Case {
    const char* name;
    std::string appended;  // after the eleven lines of the default file
    std::string values;
  };
  const Case cases[] = {
      {"an eleven-line file", "", "raise [] []"},
      {"all three", "TRUE\r\n0.298\r\n-0.1\r\n", "keep [0.298] [-0.1]"},
      {"LF line ends, no last line end", "TRUE\n 1,5e-1 \n+2", "keep [ 1,5e-1 ] [+2]"},
      {"the choice alone", "TRUE\r\n", "keep [] []"},
      {"FALSE with a shift typed", "FALSE\r\n0.5\r\n", "raise [0.5] []"},
      {"line 12 neither TRUE nor FALSE", "true\r\n0.5\r\n", "raise [0.5] []"},
      {"a shift no field could hold", "TRUE\r\nx=0.3\r\n0.2\t\r\n", "keep [] []"},
      {"lines beyond fourteen", "TRUE\r\n0.3\r\n0.2\r\njunk\r\n", "keep [0.3] [0.2]"},
      {"an overlong line 13 and the line after it", "TRUE\r\n" + std::string(1'000'000, '1') + "\r\n0.2\r\n",
       "keep [] []"},
      {"an overlong line 12", std::string(65, 'T') + "\r\n0.3\r\n", "raise [] []"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(CfgPath(), kDefaultFile + c.appended);
    std::optional<SettingsValues> read;
    EXPECT_EQ(FileErrorOf([&] { read = ReadSettingsFile(CfgPath()); }), "no error");
    ASSERT_TRUE(read);
    EXPECT_EQ(Describe(*read), Describe(DefaultSettingsValues()));  // the eleven lines as before
    EXPECT_EQ(DescribeAppended(*read), c.values);
  }
}

TEST_F(SettingsFileTest, LinesTwelveToFourteenHoldTheChoiceAndTheShiftsAsTyped) {
  struct Case {
    const char* name;
    bool keep;
    std::string shift, pairShift;
    std::string lines;  // 12 to 14
  };
  // A shift is cut at its first line break, so "0.3\r\n9" is saved as "0.3".
  const Case cases[] = {
      {"defaults", false, "", "", "FALSE\r\n\r\n\r\n"},
      {"the choice", true, "", "", "TRUE\r\n\r\n\r\n"},
      {"a shift with the angle raised", false, "0.5", "", "FALSE\r\n0.5\r\n\r\n"},
      {"the second gear's shift alone", false, "", "-0.2", "FALSE\r\n\r\n-0.2\r\n"},
      {"all three, a pasted line break cut", true, "0.3\r\n9", "0.1", "TRUE\r\n0.3\r\n0.1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsValues values = DefaultSettingsValues();
    values.keepAngle = c.keep;
    values.shiftText = c.shift;
    values.pairShiftText = c.pairShift;
    ASSERT_TRUE(WriteSettingsFile(CfgPath(), values));
    // substr(11) drops eleven bytes, the length of "FALSE\r\n\r\n\r\n", so the lines after the
    // fourteenth are those the defaults would give.
    EXPECT_EQ(ReadBytes(CfgPath()), kDefaultFile + c.lines + kDefaultLaterLines.substr(11));
    const std::optional<SettingsValues> read = ReadSettingsFile(CfgPath());
    ASSERT_TRUE(read);
    // shiftText is not compared after the read, because in the pasted line break case less is
    // saved than the case set.
    EXPECT_EQ(read->keepAngle, c.keep);
    EXPECT_EQ(read->pairShiftText, c.pairShift);
  }
}

}  // namespace
