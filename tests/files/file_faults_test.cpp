// Files under faults: a disk that fills, shared and read-only folders,
// symlinks, FIFOs and devices, read-only files opened by the super-user.
// Each row acts in a child process, so a hang (stopped by an alarm) or a
// signal is an observed outcome and not the end of the suite; rows marked
// for a second user act under another uid than the one that arranged them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/calc_report.h"
#include "files/file_error.h"
#include "files/settings_file.h"
#include "tests/files/default_settings.h"
#include "tests/files/example_calculations.h"
#include "tests/files/file_size_limit.h"
#include "tests/files/test_folder.h"
#include "tests/support/report_examples.h"

namespace {

namespace fs = std::filesystem;

// Rows marked secondUser switch to this uid, which owns none of the folders or files the rows set
// up.
constexpr uid_t kSecondUser = 4242;  // saves in folders and files it does not own
// Owner given to files in the shared folders, so that neither the second user nor the process
// acting owns them.
constexpr uid_t kNobody = 65534;     // owns the other user's files
// Seconds the child runs before SIGALRM ends it, which InChild reports as "hung".
constexpr unsigned kHangSeconds = 5;

// Eleven settings lines that differ from the defaults, so ShowSettings can tell an untouched file
// ("old") from a saved one.
const std::string kOld = "14.5\r\nFALSE\r\nTRUE\r\n0\r\n0\r\n1\r\n0\r\n1\r\n2\r\n3\r\n4\r\n";
const std::string kCalc = CrLfLines(kSingleGearReport);
// The header of a single metric gear on its own; kCalc begins with these same bytes.
const std::string kHeader = CrLfLines({"Single Gear", "", "Dimensions are in mm.", ""});

// Shows CR and LF as \r and \n, so that the text of a row's result stays on one line and compares
// as a plain string.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    if (c == '\r')
      text += "\\r";
    else if (c == '\n')
      text += "\\n";
    else
      text += c;
  }
  return text;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  // O_NONBLOCK keeps the open of a FIFO with no writer from waiting; a path that cannot be opened
  // reads as empty.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return bytes;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return bytes;
}

// What a settings file holds: "absent", "fifo", "link -> target", "old",
// "defaults" (as saved), "23 CR LF lines, line 1 [...]", or its bytes.
std::string ShowSettings(const std::string& path) {
  struct stat info;
  // lstat reports a symlink itself rather than its target, so a link that a save replaced with a
  // regular file would show up.
  if (lstat(path.c_str(), &info) != 0) return "absent";
  if (S_ISLNK(info.st_mode)) return "link -> " + fs::read_symlink(path).string();
  if (S_ISFIFO(info.st_mode)) return "fifo";
  const std::string bytes = ReadAll(path);
  if (bytes == kOld) return "old";
  if (bytes == kDefaultSavedFile) return "defaults";
  std::size_t lines = 0, at = 0;
  // Walks line by line: find_first_of stops at either CR or LF, and anything but a full CR LF
  // there, such as a bare LF or a CR at the end, shows the whole file escaped.
  for (std::size_t end; (end = bytes.find_first_of("\r\n", at)) != std::string::npos; at = end + 2, ++lines) {
    if (bytes.compare(end, 2, "\r\n") != 0) return "[" + Escaped(bytes) + "]";
  }
  // Text after the last CR LF also means the file is not whole lines, e.g. a save cut short by a
  // full disk.
  if (at != bytes.size()) return "[" + Escaped(bytes) + "]";
  return std::to_string(lines) + " CR LF lines, line 1 [" + bytes.substr(0, bytes.find('\r')) + "]";
}

// A report as its blocks: "calc" for a whole single-gear calculation,
// "header" for a header block alone, then whatever is left, escaped.
std::string ShowReport(const std::string& path) {
  std::string bytes = ReadAll(path);
  std::string shown;
  for (;;) {
    const char* block = nullptr;
    // Whole calculations are matched first: kCalc starts with kHeader, so testing the header first
    // would split each calculation into a header and a torn rest.
    if (bytes.starts_with(kCalc)) {
      block = "calc";
      bytes.erase(0, kCalc.size());
    } else if (bytes.starts_with(kHeader)) {
      block = "header";
      bytes.erase(0, kHeader.size());
    } else {
      break;
    }
    shown += shown.empty() ? block : std::string(" ") + block;
  }
  // Whatever no block matches is shown as torn, with only its last 24 bytes, enough to see where a
  // write stopped.
  if (!bytes.empty()) shown += " torn [" + Escaped(bytes.substr(bytes.size() > 24 ? bytes.size() - 24 : 0)) + "]";
  return shown.empty() ? "empty" : shown;
}

std::string Entries(const std::string& folder) {
  // A sorted set, so the listing does not depend on the order the directory returns; an empty
  // folder gives "{}".
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  std::string shown;
  for (const std::string& name : names) shown += (shown.empty() ? "" : " ") + name;
  return "{" + shown + "}";
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    // Only FileError becomes text; any other exception escapes and, in a child, ends it through
    // std::terminate, which InChild reports as a signal.
    return "error " + NameOf(error.code()) + ": " + error.what();
  }
  return "ok";
}

std::string Save(const std::string& path) {
  std::string result = "skipped";
  std::string error = ErrorOf([&] {
    // "skipped" when WriteSettingsFile returns false, "saved" when it returns true, and the error
    // text when it throws.
    if (WriteSettingsFile(path, DefaultSettingsValues())) result = "saved";
  });
  return error == "ok" ? result : error;
}

std::string Load(const std::string& path) {
  std::optional<SettingsValues> values;
  std::string error = ErrorOf([&] { values = ReadSettingsFile(path); });
  if (error != "ok") return error;
  // "not opened" when ReadSettingsFile gives no values; otherwise at most 20 characters of the
  // angle text, so an endless read could not give a huge answer.
  return values ? "read [" + values->angleText.substr(0, 20) + "]" : "not opened";
}

// A report with one whole calculation in it.
void StartReport(CalcReport& report, const std::string& path) {
  // Puts one known whole calculation on disk, so a row's later fault shows what it does to text
  // already there.
  report.Open(path);
  report.WriteHeader({.gearPair = false, .metric = true});
  report.WriteFirstGear(SingleModuleOne());
}

std::string Calculate(CalcReport& report) {
  // One more calculation, header and first gear, with a FileError turned into text instead of
  // ending the row.
  return ErrorOf([&] {
    report.WriteHeader({.gearPair = false, .metric = true});
    report.WriteFirstGear(SingleModuleOne());
  });
}

void MakeFile(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner = geteuid()) {
  // Created as 0600, and the final owner and mode set only after writing, so a 0444 file can still
  // be filled first and the umask does not change the mode asked for.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  // Handing the file to another uid needs the super-user; the default owner, geteuid(), keeps it
  // with the process.
  ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

void MakeLink(const std::string& target, const std::string& path) {
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

void MakeFolder(const std::string& path, mode_t mode) {
  // chmod sets the exact mode, special bits included, e.g. 01777 for a sticky folder, which
  // mkdir's umasked mode would not.
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Runs `act` in a child, as `user` when given; its answer, or how it ended.
std::string InChild(const std::function<std::string()>& act, std::optional<uid_t> user) {
  // The child's answer comes back through the pipe because the child's memory is gone once it
  // ends.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The alarm is set before act runs, so a blocking open or an endless read ends the child
    // within kHangSeconds.
    alarm(kHangSeconds);
    std::string answer;
    if (user &&
        (setgroups(0, nullptr) != 0 || setresgid(*user, *user, *user) != 0 || setresuid(*user, *user, *user) != 0)) {
      answer = "could not become the second user";
    } else {
      answer = act();
    }
    ssize_t ignored = write(pipeEnds[1], answer.data(), answer.size());
    (void)ignored;
    // _exit ends the child without running exit handlers or the test framework's teardown in the
    // copied process.
    _exit(0);
  }
  // The parent closes its write end so read gets end-of-file when the child exits or is killed.
  close(pipeEnds[1]);
  std::string answer;
  char buffer[512];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal is an outcome: SIGALRM means it hung, any other signal is reported
  // by number.
  if (WIFSIGNALED(status)) {
    return WTERMSIG(status) == SIGALRM ? "hung" : "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return answer;
}

// arrange runs in the test process, act in the child; the string act returns is compared with
// expected.
struct FaultCase {
  const char* name;
  bool secondUser;  // acts as kSecondUser: needs the super-user to arrange
  std::function<void(const std::string& folder)> arrange;
  std::function<std::string(const std::string& folder)> act;
  std::string expected;
};

class FileFaultsTest : public TempFolderTest {
 protected:
  // Each row gets its own subfolder named by its index, e.g. "0" for the first row, so leftovers
  // of one row do not affect the next.
  void RunTable(const std::vector<FaultCase>& cases) {
    // The second user must reach into the folder.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    for (const FaultCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string folder = PathOf(std::to_string(&c - cases.data()));
      MakeFolder(folder, 0755);
      if (c.arrange) c.arrange(folder);
      EXPECT_EQ(InChild([&] { return c.act(folder); }, c.secondUser ? std::optional(kSecondUser) : std::nullopt),
                c.expected);
      // Make every leftover removable.
      for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (fs::is_directory(entry.symlink_status())) chmod(entry.path().c_str(), 0755);
      }
    }
  }
};

// ---- the report: a failed write or flush leaves only whole blocks ----

TEST_F(FileFaultsTest, ReportFaults) {
  const std::vector<FaultCase> cases = {
      {"disk fills within the header block, then has room again", false, nullptr,
       [](const std::string& folder) {
         const std::string path = folder + "/report.txt";
         CalcReport report;
         StartReport(report, path);
         std::string failed;
         {
           // One calculation is already in the file, so only 20 more bytes fit, fewer than the
           // 40-byte header; the limit ends with the block, so the next calculation has room.
           FileSizeLimit limit(kCalc.size() + 20);
           failed = Calculate(report);
         }
         std::string next = Calculate(report);
         report.Close();
         return failed + "; then " + next + "; " + ShowReport(path);
       },
       "error DiskFull: I/O error 112; then ok; calc calc"},
      {"disk fills in the gear block after the header block reached it", false, nullptr,
       [](const std::string& folder) {
         const std::string path = folder + "/report.txt";
         CalcReport report;
         StartReport(report, path);
         std::string failed;
         {
           // The header fits but the gear block does not; the header stays and the torn gear part
           // does not.
           FileSizeLimit limit(kCalc.size() + kHeader.size() + 100);
           failed = Calculate(report);
         }
         std::string next = Calculate(report);
         report.Close();
         return failed + "; then " + next + "; " + ShowReport(path);
       },
       "error DiskFull: I/O error 112; then ok; calc header calc"},
      {"only 1 KB per file, from the start", false, nullptr,
       [](const std::string& folder) {
         const std::string path = folder + "/report.txt";
         // With 1 KB per file, two calculations fit; the third and fourth fail in their gear
         // blocks, and only their headers remain.
         FileSizeLimit limit(1024);
         CalcReport report;
         report.Open(path);
         std::string results;
         for (int i = 0; i < 4; ++i) results += Calculate(report) + "; ";
         report.Close();
         return results + ShowReport(path);
       },
       "ok; ok; error DiskFull: I/O error 112; error DiskFull: I/O error 112; calc calc header header"},
      {"flush on closing fails with a header part written", false, nullptr,
       [](const std::string& folder) {
         const std::string path = folder + "/report.txt";
         CalcReport report;
         StartReport(report, path);
         report.WriteHeader({.gearPair = false, .metric = true});
         std::string failed;
         {
           // Only 10 bytes of the pending header fit, so the flush on closing fails.
           FileSizeLimit limit(kCalc.size() + 10);
           failed = ErrorOf([&] { report.Close(); });
         }
         std::string open = report.IsOpen() ? "still open" : "closed";
         std::string closed = ErrorOf([&] { report.Close(); });
         return failed + ", " + open + "; then " + closed + "; " + ShowReport(path);
       },
       "error DiskFull: I/O error 112, still open; then ok; calc"},
      {"report name is a FIFO", false, [](const std::string& folder) { mkfifo((folder + "/r").c_str(), 0666); },
       [](const std::string& folder) {
         CalcReport report;
         const std::string error = ErrorOf([&] { report.Open(folder + "/r"); });
         return error + (report.IsOpen() ? ", open" : ", nothing open");
       },
       "error AccessDenied: File access denied, nothing open"},
      {"report name is a FIFO with a reader", false,
       [](const std::string& folder) { mkfifo((folder + "/r").c_str(), 0666); },
       [](const std::string& folder) {
         // A non-blocking reader lets the report's open of the FIFO for writing go ahead instead
         // of waiting for one.
         int reader = open((folder + "/r").c_str(), O_RDONLY | O_NONBLOCK);
         CalcReport report;
         std::string result = ErrorOf([&] { report.Open(folder + "/r"); });
         close(reader);  // a write now would raise SIGPIPE
         // The refused open left no report open, so this calculation is a no-op and reports "ok".
         result += ", then " + Calculate(report);
         return result;
       },
       "error AccessDenied: File access denied, then ok"},
      {"report name is a device", false, nullptr,
       [](const std::string&) {
         CalcReport report;
         const std::string error = ErrorOf([&] { report.Open("/dev/null"); });
         return error + (report.IsOpen() ? ", open" : ", nothing open");
       },
       "error AccessDenied: File access denied, nothing open"},
      {"report name links to a device", false, [](const std::string& folder) { MakeLink("/dev/zero", folder + "/r"); },
       [](const std::string& folder) {
         CalcReport report;
         return ErrorOf([&] { report.Open(folder + "/r"); });
       },
       "error AccessDenied: File access denied"},
      {"read-only report (0444), even for the super-user", false,
       [](const std::string& folder) { MakeFile(folder + "/r", kCalc, 0444); },
       [](const std::string& folder) {
         CalcReport report;
         const std::string error = ErrorOf([&] { report.Open(folder + "/r"); });
         return error + "; " + ShowReport(folder + "/r");
       },
       "error AccessDenied: File access denied; calc"},
  };
  RunTable(cases);
}

// ---- the settings file: FIFOs, devices, symlinks, odd text ----

TEST_F(FileFaultsTest, SettingsFaults) {
  // A FIFO where the settings file should be; the reads and saves below must neither block nor
  // replace it.
  const auto fifo = [](const std::string& folder) { mkfifo((folder + "/Buttons.cfg").c_str(), 0666); };
  const std::vector<FaultCase> cases = {
      {"FIFO read at start-up", false, fifo, [](const std::string& folder) { return Load(folder + "/Buttons.cfg"); },
       "not opened"},
      {"FIFO saved to", false, fifo,
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg") + " " + Entries(folder);
       },
       "skipped; fifo {Buttons.cfg}"},
      {"link to an endless device read", false,
       [](const std::string& folder) { MakeLink("/dev/zero", folder + "/Buttons.cfg"); },
       [](const std::string& folder) { return Load(folder + "/Buttons.cfg"); }, "not opened"},
      {"link to a device saved to", false,
       [](const std::string& folder) { MakeLink("/dev/null", folder + "/Buttons.cfg"); },
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg");
       },
       "skipped; link -> /dev/null"},
      {"link to a file in another folder", false,
       [](const std::string& folder) {
         // The save goes through the relative link into the other folder and keeps the target's
         // mode: 416 is 0640 written in decimal.
         MakeFolder(folder + "/real", 0755);
         MakeFile(folder + "/real/target.cfg", kOld, 0640);
         MakeLink("real/target.cfg", folder + "/Buttons.cfg");
       },
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         struct stat info;
         stat((folder + "/real/target.cfg").c_str(), &info);
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg") + "; target " +
                ShowSettings(folder + "/real/target.cfg") + " " + Entries(folder + "/real") + " mode " +
                std::to_string(info.st_mode & 0777);
       },
       "saved; link -> real/target.cfg; target defaults {target.cfg} mode 416"},
      {"link through a link, absolute", false,
       [](const std::string& folder) {
         MakeFile(folder + "/target.cfg", kOld, 0644);
         // An absolute link reached through a relative one; the save follows both to target.cfg.
         MakeLink(folder + "/target.cfg", folder + "/middle");
         MakeLink("middle", folder + "/Buttons.cfg");
       },
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg") + "; target " +
                ShowSettings(folder + "/target.cfg");
       },
       "saved; link -> middle; target defaults"},
      {"link to a file not there yet", false,
       [](const std::string& folder) { MakeLink("new.cfg", folder + "/Buttons.cfg"); },
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg") + "; target " + ShowSettings(folder + "/new.cfg");
       },
       "saved; link -> new.cfg; target defaults"},
      {"links in a loop", false,
       [](const std::string& folder) {
         // Each link points at the other, so the name leads to no file; the save is skipped and
         // adds no entry.
         MakeLink("other", folder + "/Buttons.cfg");
         MakeLink("Buttons.cfg", folder + "/other");
       },
       [](const std::string& folder) {
         const std::string saved = Save(folder + "/Buttons.cfg");
         return saved + " " + Entries(folder);
       },
       "skipped {Buttons.cfg other}"},
      {"rename refused: written in place", false,
       [](const std::string& folder) { MakeFile(folder + "/Buttons.cfg", kOld, 0640); },
       [](const std::string& folder) {
         // Makes the rename fail, so the row expects the defaults written into the existing file
         // with its 0640 mode (416) kept and no other entry left.
         InjectedFileFaults().rename = FileErrorCode::AccessDenied;
         const std::string saved = Save(folder + "/Buttons.cfg");
         struct stat info;
         stat((folder + "/Buttons.cfg").c_str(), &info);
         return saved + "; " + ShowSettings(folder + "/Buttons.cfg") + " " + Entries(folder) + " mode " +
                std::to_string(info.st_mode & 0777);
       },
       "saved; defaults {Buttons.cfg} mode 416"},
      {"line breaks in the angle text", false, nullptr,
       [](const std::string& folder) {
         std::string shown;
         for (const char* angle : {"20\r\n5", "\n5", "2\r0", "14.5\n"}) {
           SettingsValues values = DefaultSettingsValues();
           values.angleText = angle;
           WriteSettingsFile(folder + "/Buttons.cfg", values);
           shown += ShowSettings(folder + "/Buttons.cfg") + "; ";
         }
         return shown;
       },
       "23 CR LF lines, line 1 [20]; 23 CR LF lines, line 1 []; 23 CR LF lines, line 1 [2]; "
       "23 CR LF lines, line 1 [14.5]; "},
  };
  RunTable(cases);
}

// ---- the settings file in folders shared with, or owned by, others ----

TEST_F(FileFaultsTest, SettingsInOtherUsersFolders) {
  // chown to kNobody and the switch to kSecondUser both need the super-user.
  if (geteuid() != 0) GTEST_SKIP() << "files of another user and a second uid need the super-user";
  const auto inFolder = [](mode_t folderMode, std::optional<mode_t> fileMode) {
    return [=](const std::string& folder) {
      MakeFolder(folder + "/shared", folderMode);
      // The file, when given, holds the old values and belongs to kNobody.
      if (fileMode) MakeFile(folder + "/shared/Buttons.cfg", kOld, *fileMode, kNobody);
    };
  };
  const auto saveInShared = [](const std::string& folder) {
    const std::string shared = folder + "/shared";
    const std::string saved = Save(shared + "/Buttons.cfg");
    return saved + "; " + ShowSettings(shared + "/Buttons.cfg") + " " + Entries(shared);
  };
  const std::vector<FaultCase> cases = {
      {"sticky shared folder, other user's writable file", true, inFolder(01777, 0666), saveInShared,
       "saved; defaults {Buttons.cfg}"},
      {"sticky shared folder, other user's read-only file", true, inFolder(01777, 0444), saveInShared,
       "skipped; old {Buttons.cfg}"},
      {"read-only folder, writable file", true, inFolder(0555, 0666), saveInShared, "saved; defaults {Buttons.cfg}"},
      {"read-only folder, writable file, disk fills", true, inFolder(0555, 0666),
       [](const std::string& folder) {
         // 20 bytes allowed: the file is left holding "20.0\r\nTRUE\r\nFALSE\r\n1", 4 + 2 + 4 + 2
         // + 5 + 2 + 1 = 20 bytes.
         FileSizeLimit limit(20);
         const std::string saved = Save(folder + "/shared/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/shared/Buttons.cfg");
       },
       "error DiskFull: I/O error 112; [20.0\\r\\nTRUE\\r\\nFALSE\\r\\n1]"},
      {"read-only folder, no file", true, inFolder(0555, std::nullopt), saveInShared, "skipped; absent {}"},
      {"read-only folder, read-only file", true, inFolder(0555, 0444), saveInShared, "skipped; old {Buttons.cfg}"},
      {"read-only file, for the super-user too", false, inFolder(0755, 0444), saveInShared,
       "skipped; old {Buttons.cfg}"},
      {"link into a read-only folder, writable target", true,
       [](const std::string& folder) {
         // The shared folder is open to all; the target's folder is locked only after the file is
         // made in it, since making it needs a writable folder.
         MakeFolder(folder + "/shared", 0777);
         MakeFolder(folder + "/locked", 0755);
         MakeFile(folder + "/locked/target.cfg", kOld, 0666, kNobody);
         chmod((folder + "/locked").c_str(), 0555);
         MakeLink("../locked/target.cfg", folder + "/shared/Buttons.cfg");
       },
       [](const std::string& folder) {
         // The save goes through the link into the locked folder, and that folder still holds only
         // target.cfg afterwards.
         const std::string saved = Save(folder + "/shared/Buttons.cfg");
         return saved + "; " + ShowSettings(folder + "/shared/Buttons.cfg") + "; target " +
                ShowSettings(folder + "/locked/target.cfg") + " " + Entries(folder + "/locked");
       },
       "saved; link -> ../locked/target.cfg; target defaults {target.cfg}"},
  };
  RunTable(cases);
}

}  // namespace
