/*
 * Tests TextFile's line and integer reading, its CR LF writing and buffering, the locks it holds
 * against other opens, the codes and messages of its open, write and close failures, and the
 * errno-to-code table with its message texts. Each fixture test runs in a fresh temporary folder
 * from TempFolderTest, which also clears the injected faults before and after. Failures are
 * compared as "code name: message" strings built by FileErrorOf. Disk-full cases come either from
 * a FileSizeLimit held around the writes or from a one-shot fault set through InjectedFileFaults.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "tests/files/file_size_limit.h"
#include "tests/files/test_folder.h"

namespace {

// Adds one helper to the temporary-folder fixture, so reading cases can start from exact bytes on
// disk.
class TextFileTest : public TempFolderTest {
 protected:
  // Writes `bytes` to a file and opens it for reading.
  void OpenWith(TextFile& file, const std::string& bytes) {
    // Every case uses the same name, in.txt, so each call writes over the bytes of the case before
    // it.
    WriteBytes(PathOf("in.txt"), bytes);
    file.OpenRead(PathOf("in.txt"));
  }
};

// ---- reading lines ----

struct LineCase {
  const char* name;
  std::string bytes;
  // Reading past the end keeps returning an empty string; "a\r\nb\r\n" lists two extra empty reads
  // to show that a second call at the end also yields "".
  std::vector<std::string> lines;  // what successive ReadLine calls return
};

TEST_F(TextFileTest, ReadLineSplitsAtLineFeedAndKeepsOtherBytes) {
  // With 1023 'a' bytes first, the CR is byte 1024 of the file and the LF is byte 1025.
  const std::string longLine(1023, 'a');  // CR LF straddles the read buffer's edge
  // Only an LF splits lines, and a CR is dropped only when it sits directly before that LF, so
  // "a\rb" and a CR at the end of the file come back as they are.
  const std::vector<LineCase> cases = {
      {"crlf", "a\r\nb\r\n", {"a", "b", "", ""}},
      {"lf only", "a\nb\n", {"a", "b", ""}},
      {"no final line end", "a\r\nb", {"a", "b", ""}},
      {"lone cr stays", "a\rb\r\n", {"a\rb", ""}},
      {"cr before crlf stays", "a\r\r\n", {"a\r", ""}},
      {"cr at end of file stays", "tail\r", {"tail\r", ""}},
      {"blanks kept", "  20.0  \r\n", {"  20.0  ", ""}},
      {"empty lines", "\r\n\n\r\n", {"", "", "", ""}},
      {"empty file", "", {"", ""}},
      {"high bytes unchanged", "\xe9\xff\x80\x01\r\n", {"\xe9\xff\x80\x01", ""}},
      {"buffer edge", longLine + "\r\nnext", {longLine, "next", ""}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile file;
    OpenWith(file, c.bytes);
    // One ReadLine per expected entry; entries beyond the file's lines check the end-of-file
    // result.
    for (const std::string& expected : c.lines) EXPECT_EQ(file.ReadLine(), expected);
  }
}

// ---- reading integers ----

struct IntegerCase {
  const char* name;
  std::string bytes;
  std::optional<std::int32_t> value;  // nullopt: error 106
  std::string nextLine;               // the line read after the integer
};

// The cases show the token rules. Bytes from 0x01 to 0x20 before the number, line ends included,
// are passed over, but 0xa0 is not. A decimal value must fit in 32 signed bits. A hex value may
// fill all 32 bits and wraps, so "$FFFFFFFF" gives -1. At most 32 characters of the run are taken,
// so 32 zeros followed by "12345678" read as 0, and 40 ones fail on overflow.
TEST_F(TextFileTest, ReadIntegerFollowsTheTokenRules) {
  // An empty file or a file of blanks gives 0 rather than an error.
  const std::vector<IntegerCase> cases = {
      {"plain", "1\r\nnext", 1, "next"},
      {"lf only", "5\nnext", 5, "next"},
      {"no line end", "5", 5, ""},
      {"word after blank", "1 word\r\nnext", 1, "next"},
      {"leading blanks", "  1\r\nnext", 1, "next"},
      {"plus sign", "+1", 1, ""},
      {"negative", "-5", -5, ""},
      {"largest", "2147483647", INT32_MAX, ""},
      {"smallest", "-2147483648", INT32_MIN, ""},
      {"dollar hex", "$FF\r\nnext", 255, "next"},
      {"x hex", "xff", 255, ""},
      {"X hex", "Xff", 255, ""},
      {"0x hex", "0xfF", 255, ""},
      {"0X hex", "0XFF", 255, ""},
      {"negated hex", "-$FF", -255, ""},
      {"hex all ones", "$FFFFFFFF", -1, ""},
      {"hex top bit", "$80000000", INT32_MIN, ""},
      {"hex leading zeros", "$0000000000FF", 255, ""},
      {"empty lines passed over", "\r\n\r\n42\r\nnext", 42, "next"},
      {"tabs and control characters skipped", "\t\x01\x1f 7\r\nnext", 7, "next"},
      {"lone cr ends the run", "7\rjunk\nnext", 7, "next"},
      {"end of file first", "", 0, ""},
      {"only blanks", "\r\n \t\r\n", 0, ""},
      {"40-character run, first 32 taken", std::string(32, '0') + "12345678\r\nnext", 0, "next"},
      {"32-character run", std::string(31, '0') + "7", 7, ""},
      {"decimal point", "1.0", std::nullopt, ""},
      {"exponent", "1e3", std::nullopt, ""},
      {"letters", "abc", std::nullopt, ""},
      {"digits then letters", "12a", std::nullopt, ""},
      {"sign alone", "+", std::nullopt, ""},
      {"two signs", "--1", std::nullopt, ""},
      {"prefix alone", "$", std::nullopt, ""},
      {"0x alone", "0x", std::nullopt, ""},
      {"hex digit out of range", "$FG", std::nullopt, ""},
      {"beyond 32 bits decimal", "2147483648", std::nullopt, ""},
      {"below 32 bits decimal", "-2147483649", std::nullopt, ""},
      {"beyond 32 bits hex", "$100000000", std::nullopt, ""},
      {"many digits", std::string(40, '1'), std::nullopt, ""},
      {"high byte is part of the run",
       "\xa0"
       "1",
       std::nullopt, ""},
  };
  // After a successful ReadInteger, the next ReadLine starts on the following line, so whatever
  // was left on the integer's line ("word", "junk" after a lone CR) is never seen.
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile file;
    OpenWith(file, c.bytes);
    if (c.value) {
      EXPECT_EQ(file.ReadInteger(), *c.value);
      EXPECT_EQ(file.ReadLine(), c.nextLine);
    } else {
      // On the error path the rest of the file is not checked.
      EXPECT_EQ(FileErrorOf([&] { file.ReadInteger(); }), "InvalidNumericInput: Invalid numeric input");
    }
  }
}

// ---- writing ----

TEST_F(TextFileTest, WritesLinesWithCrLfAndBytesUnchanged) {
  const std::string path = PathOf("out.txt");
  const std::string longText(3000, 'z');  // spans several buffer loads
  TextFile file;
  file.Create(path);
  file.WriteLine("20.0");
  file.WriteLine();
  // Write adds no line end, so these two bytes and the next WriteLine's text end up on one line.
  file.Write("\xe9\xff");
  file.WriteLine(" \x01");
  file.WriteLine(longText);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadBytes(path), "20.0\r\n\r\n\xe9\xff \x01\r\n" + longText + "\r\n");
}

TEST_F(TextFileTest, CreateEmptiesAnExistingFileAndFlushHandsTextOver) {
  const std::string path = PathOf("out.txt");
  WriteBytes(path, "an older and longer text\r\n");
  TextFile file;
  file.Create(path);
  EXPECT_EQ(ReadBytes(path), "");
  file.WriteLine("new");
  // A plain reader sees nothing until Flush, so the bytes written so far are still held by the
  // TextFile.
  EXPECT_EQ(ReadBytes(path), "");  // still in the buffer
  file.Flush();
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

// ---- sharing ----

TEST_F(TextFileTest, AWriterKeepsOtherOpensOffButNotPlainReaders) {
  const std::string path = PathOf("held.txt");
  TextFile writer;
  writer.Create(path);
  writer.WriteLine("kept");
  writer.Flush();

  TextFile second;
  // Both kinds of open are refused while the writer holds the file, and the refused Create must
  // not empty it first, as the read below checks.
  EXPECT_EQ(FileErrorOf([&] { second.Create(path); }), "SharingViolation: I/O error 32");
  EXPECT_EQ(FileErrorOf([&] { second.OpenRead(path); }), "SharingViolation: I/O error 32");
  EXPECT_FALSE(second.IsOpen());
  // ReadBytes uses an ifstream that takes no lock, so it still gets in past the writer.
  EXPECT_EQ(ReadBytes(path), "kept\r\n");  // the refused create emptied nothing

  writer.Close();
  // Closing the writer releases its hold, so the same object that was refused can now create the
  // file.
  EXPECT_EQ(FileErrorOf([&] { second.Create(path); }), "no error");
}

TEST_F(TextFileTest, ReadersShareAndKeepWritersOff) {
  const std::string path = PathOf("shared.txt");
  WriteBytes(path, "text\r\n");
  TextFile first, second, writer;
  first.OpenRead(path);
  EXPECT_EQ(FileErrorOf([&] { second.OpenRead(path); }), "no error");
  // An open reader keeps a writer out, even though a second reader is let in.
  EXPECT_EQ(FileErrorOf([&] { writer.Create(path); }), "SharingViolation: I/O error 32");
  EXPECT_EQ(ReadBytes(path), "text\r\n");
}

// ---- open failures ----

TEST_F(TextFileTest, OpenFailuresCarryTheirCodeAndMessage) {
  // "plain" is a file and "folder" is a folder, so that the cases can use a file as a folder and a
  // folder as a file.
  WriteBytes(PathOf("plain"), "x");
  std::filesystem::create_directory(PathOf("folder"));
  struct OpenCase {
    const char* name;
    bool forReading;
    std::string path;
    std::string error;
  };
  // A missing name means FileNotFound when reading, but PathNotFound when creating. A folder or a
  // device node is refused as AccessDenied in either direction.
  const std::vector<OpenCase> cases = {
      {"missing file", true, PathOf("none.txt"), "FileNotFound: File not found"},
      {"missing folder on create", false, PathOf("none/out.txt"), "PathNotFound: Invalid filename"},
      {"file used as folder", false, PathOf("plain/out.txt"), "PathNotFound: Invalid filename"},
      {"folder in place of the file", false, PathOf("folder"), "AccessDenied: File access denied"},
      {"folder read as a file", true, PathOf("folder"), "AccessDenied: File access denied"},
      {"empty name on create", false, "", "PathNotFound: Invalid filename"},
      {"empty name on read", true, "", "PathNotFound: Invalid filename"},
      {"device on create", false, "/dev/null", "AccessDenied: File access denied"},
      {"device read as a file", true, "/dev/zero", "AccessDenied: File access denied"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile file;
    EXPECT_EQ(FileErrorOf([&] { c.forReading ? file.OpenRead(c.path) : file.Create(c.path); }), c.error);
    // A failed open leaves the object closed.
    EXPECT_FALSE(file.IsOpen());
  }
}

TEST_F(TextFileTest, InjectedOpenFailureStandsForPermissionDenied) {
  InjectedFileFaults().open = FileErrorCode::AccessDenied;
  TextFile file;
  EXPECT_EQ(FileErrorOf([&] { file.Create(PathOf("out.txt")); }), "AccessDenied: File access denied");
  // The injected fault is raised before anything reaches the disk, so no file is left behind.
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.txt")));
  // The fault is spent by the first open, so a second open with the same object succeeds.
  EXPECT_EQ(FileErrorOf([&] { file.Create(PathOf("out.txt")); }), "no error");  // once only
}

TEST(FileErrorCode, SystemConditionsMapToTheMessageNumbering) {
  struct MapCase {
    int err;
    bool creating;
    FileErrorCode code;
  };
  // ENOENT is the one errno here whose code depends on creating. Several errnos fall on DiskFull,
  // EFBIG among them.
  const std::vector<MapCase> cases = {
      {ENOENT, false, FileErrorCode::FileNotFound},
      {ENOENT, true, FileErrorCode::PathNotFound},
      {ENOTDIR, true, FileErrorCode::PathNotFound},
      {ENAMETOOLONG, true, FileErrorCode::PathNotFound},
      {EMFILE, true, FileErrorCode::TooManyOpenFiles},
      {ENFILE, false, FileErrorCode::TooManyOpenFiles},
      {EACCES, true, FileErrorCode::AccessDenied},
      {EPERM, true, FileErrorCode::AccessDenied},
      {EROFS, true, FileErrorCode::AccessDenied},
      {EISDIR, true, FileErrorCode::AccessDenied},
      {EAGAIN, true, FileErrorCode::SharingViolation},
      {ETXTBSY, true, FileErrorCode::SharingViolation},
      {ENOSPC, true, FileErrorCode::DiskFull},
      {EDQUOT, true, FileErrorCode::DiskFull},
      {EIO, true, FileErrorCode::DeviceIo},
      {EFBIG, true, FileErrorCode::DiskFull},
      {EEXIST, true, FileErrorCode::FileExists},
      {ELOOP, false, FileErrorCode::LinkLoop},
      {EINVAL, true, FileErrorCode::InvalidParameter},
      {EBUSY, true, FileErrorCode::Busy},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(NameOf(FileErrorCodeFromErrno(c.err, c.creating)), NameOf(c.code));
  }
}

// A condition without a code of its own reads as its errno negated, even
// where the errno's number is a code of the table for another condition.
TEST(FileErrorCode, OtherSystemConditionsReadAsTheirErrnoNegated) {
  // For example, errno 106 gives the message "I/O error -106" and never InvalidNumericInput's
  // "Invalid numeric input", in both modes.
  const std::vector<std::pair<int, std::string>> cases = {
      {EINTR, "I/O error -4"},
      {100, "I/O error -100"},
      {101, "I/O error -101"},
      {106, "I/O error -106"},
  };
  for (const auto& [err, message] : cases) {
    SCOPED_TRACE(err);
    for (bool creating : {false, true}) {
      const FileErrorCode code = FileErrorCodeFromErrno(err, creating);
      EXPECT_EQ(NameOf(code), "unnamed");
      EXPECT_EQ(FileErrorMessage(code), message);
      // Building a FileError with the errno as well does not change its text.
      EXPECT_EQ(FileError(code, err).what(), message);
    }
  }
}

// Only the conditions that mean what a message says may show it; every
// other errno, whatever its number, reads as a general I/O error that no
// code of the table can be confused with.
TEST(FileErrorCode, NoOtherSystemConditionBorrowsAMessage) {
  // These errnos are the only ones allowed to produce a message that does not start with "I/O
  // error ".
  const std::vector<int> meant = {ENOENT, ENOTDIR, ENAMETOOLONG, EMFILE, ENFILE, EACCES, EPERM, EROFS, EISDIR};
  // Scans errnos 1 to 255 in both modes.
  for (int err = 1; err < 256; ++err) {
    SCOPED_TRACE(err);
    for (bool creating : {false, true}) {
      const std::string message = FileErrorMessage(FileErrorCodeFromErrno(err, creating));
      // No errno may map to code 0.
      EXPECT_NE(message, "I/O error 0");
      // rfind with position 0 tests whether the message starts with the prefix; a result other
      // than 0 means a table text, which must come from an allowed errno.
      if (message.rfind("I/O error ", 0) != 0) {
        EXPECT_NE(std::find(meant.begin(), meant.end(), err), meant.end()) << message;
      }
    }
  }
}

TEST(FileErrorMessage, TableTextsAndTheGeneralForm) {
  // Codes with a table text show it, other named codes show "I/O error" and their number, and an
  // unnamed code from an errno shows that errno negated.
  const std::vector<std::pair<FileErrorCode, std::string>> cases = {
      {FileErrorCode::FileNotFound, "File not found"},
      {FileErrorCode::PathNotFound, "Invalid filename"},
      {FileErrorCode::TooManyOpenFiles, "Too many open files"},
      {FileErrorCode::AccessDenied, "File access denied"},
      {FileErrorCode::ReadBeyondEnd, "Read beyond end of file"},
      {FileErrorCode::DiskFullOnWrite, "Disk full"},
      {FileErrorCode::InvalidNumericInput, "Invalid numeric input"},
      {FileErrorCode::SharingViolation, "I/O error 32"},
      {FileErrorCode::FileNotOpenForOutput, "I/O error 105"},
      {FileErrorCode::DiskFull, "I/O error 112"},
      {FileErrorCodeFromErrno(ENETDOWN, true), "I/O error -100"},
  };
  for (const auto& [code, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(FileErrorMessage(code), message);
    EXPECT_EQ(FileError(code).what(), message);
  }
}

// ---- write and close failures ----

TEST_F(TextFileTest, FullDiskFailsTheFlushAndStaysUsable) {
  TextFile file;
  file.Create(PathOf("out.txt"));
  // The limit takes hold only after Create, so opening the file is not affected; the ASSERT ends
  // the test where applied() reports the limit could not be set.
  FileSizeLimit limit(0);
  ASSERT_TRUE(limit.applied());
  file.WriteLine("first");
  EXPECT_EQ(FileErrorOf([&] { file.Flush(); }), "DiskFull: I/O error 112");
  EXPECT_TRUE(file.IsOpen());
  file.WriteLine("second");
  EXPECT_EQ(FileErrorOf([&] { file.Flush(); }), "DiskFull: I/O error 112");
  file.WriteLine("third");
  // Close flushes first, and a flush failure leaves the file open. The second Close has nothing
  // left to write, because a failed flush drops its text, as the next tests show.
  EXPECT_EQ(FileErrorOf([&] { file.Close(); }), "DiskFull: I/O error 112");
  EXPECT_TRUE(file.IsOpen());  // a failed flush keeps the file open
  EXPECT_EQ(FileErrorOf([&] { file.Close(); }), "no error");
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(TextFileTest, FileSizeLimitIsADiskFullAndKeepsWhatWasWritten) {
  const std::string path = PathOf("out.txt");
  // 100 bytes, written before any limit is set.
  const std::string first = std::string(98, 'a') + "\r\n";
  TextFile file;
  file.Create(path);
  file.Write(first);
  file.Flush();
  {
    FileSizeLimit limit(150);
    ASSERT_TRUE(limit.applied());
    // The file already holds 100 bytes, so under the 150-byte limit only 50 of these 100 can be
    // stored.
    file.WriteLine(std::string(98, 'b'));  // half of it still fits
    EXPECT_EQ(FileErrorOf([&] { file.Flush(); }), "DiskFull: I/O error 112");
    EXPECT_TRUE(file.IsOpen());
    file.WriteLine("c");  // nothing fits now
    EXPECT_EQ(FileErrorOf([&] { file.Flush(); }), "DiskFull: I/O error 112");
    // A text longer than the buffer fails inside the write itself.
    EXPECT_EQ(FileErrorOf([&] { file.WriteLine(std::string(3000, 'e')); }), "DiskFull: I/O error 112");
  }
  // The limit ends with the block, and the file holds the first 100 bytes plus whatever part of
  // the second line got in.
  const std::string full = ReadBytes(path);
  EXPECT_EQ(full.substr(0, first.size()), first);
  EXPECT_LE(full.size(), 150u);
  // Once the file may grow again it takes text after what it holds.
  file.WriteLine("d");
  file.Close();
  const std::string after = ReadBytes(path);
  // The text from the failed flushes is not sent again, so "d\r\n" follows directly on the bytes
  // already stored.
  EXPECT_EQ(after, full + "d\r\n");
}

TEST_F(TextFileTest, FailedWriteDropsItsTextSoNothingIsWrittenTwice) {
  const std::string path = PathOf("out.txt");
  TextFile file;
  file.Create(path);
  file.WriteLine("lost");
  // The fault is set after WriteLine, so "lost" is still in the buffer when the flush fails.
  InjectedFileFaults().write = FileErrorCode::DiskFull;
  EXPECT_EQ(FileErrorOf([&] { file.Flush(); }), "DiskFull: I/O error 112");
  file.WriteLine("kept");
  // This Close succeeds, which shows the injected write fault hit only one flush.
  file.Close();
  EXPECT_EQ(ReadBytes(path), "kept\r\n");
}

TEST_F(TextFileTest, FailedCloseReportsAndReleasesTheFile) {
  const std::string path = PathOf("out.txt");
  TextFile file;
  file.Create(path);
  file.WriteLine("text");
  InjectedFileFaults().close = FileErrorCode::DeviceIo;
  // The buffered line is written before the injected close failure is reported.
  EXPECT_EQ(FileErrorOf([&] { file.Close(); }), "DeviceIo: I/O error 1117");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadBytes(path), "text\r\n");
  TextFile again;
  // The failed Close still let go of the file's lock, so a new open is not refused.
  EXPECT_EQ(FileErrorOf([&] { again.Create(path); }), "no error");  // the lock went with it
}

}  // namespace
