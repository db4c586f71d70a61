// Replacing a file: what may be replaced, what the new file keeps of the old
// one, and what a failure leaves behind.
#include "files/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/text_file.h"
#include "tests/files/file_size_limit.h"
#include "tests/files/test_folder.h"

namespace {

// The writer used unless a case passes its own: it writes the three bytes "new", which is why a
// successful replacement shows as "file new".
const ContentWriter kWriteNew = [](TextFile& file) { file.Write("new"); };

// Adds helpers that turn a replacement's outcome, and what stands at a path, into short strings,
// so each case is checked with one EXPECT_EQ.
class FileReplacementTest : public TempFolderTest {
 protected:
  // A character device of this folder's own; writing to it would fail as to
  // a full disk, and nothing here opens it.
  bool MakeDevice(const std::string& name) { return mknod(PathOf(name).c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }

  // "replaced" or the refusal, as one word.
  static std::string Replace(const std::string& path, const ContentWriter& write = kWriteNew) {
    // Runs the steps in the order they are used: construct on the path, write the temporary, then
    // commit. A refusal or error at any step ends it there and is returned in place of "replaced".
    try {
      FileReplacement replacement(path);
      replacement.WriteTemporary(write);
      replacement.Commit();
    } catch (const FileRefused& refused) {
      // Indexed by the refusal's reason as an int, so these five names must stay in the order of
      // FileRefused's reasons.
      static const char* const kNames[] = {"not regular", "write-protected", "cannot open", "no temporary",
                                           "rename refused"};
      return kNames[static_cast<int>(refused.why())];
    } catch (const FileError& error) {
      // Any other FileError is returned as "error " and its code's name, for example "error
      // DiskFull".
      return "error " + NameOf(error.code());
    }
    return "replaced";
  }

  // What stands at a name: its type and, for a file, its bytes.
  static std::string Show(const std::string& path) {
    struct stat info;
    // lstat rather than stat, so a symbolic link shows as "link" and not as what it names; a name
    // with nothing at it shows as "absent".
    if (lstat(path.c_str(), &info) != 0) return "absent";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISCHR(info.st_mode)) return "device";
    if (S_ISDIR(info.st_mode)) return "folder";
    // What none of the checks above matched is shown as a file with its bytes, for example "file
    // old".
    return "file " + ReadBytes(path);
  }

  static mode_t ModeOf(const std::string& path) {
    struct stat info;
    // Only the permission, set-id and sticky bits are kept, so the result compares directly with
    // the value given to chmod; a failed stat gives 0.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
};

TEST_F(FileReplacementTest, WhatMayBeReplaced) {
  struct Case {
    const char* name;
    std::function<bool()> arrange;  // false: the system cannot make it here
    std::string result;
    std::string afterward;  // what stands at "target" afterwards
  };
  // Two targets that may be replaced and four that are refused; each refused one must still stand
  // afterwards as it was.
  const std::vector<Case> cases = {
      {"no file yet", [] { return true; }, "replaced", "file new"},
      {"a writable file",
       [&] {
         WriteBytes(PathOf("target"), "old");
         return true;
       },
       "replaced", "file new"},
      {"a FIFO", [&] { return mkfifo(PathOf("target").c_str(), 0666) == 0; }, "not regular", "fifo"},
      {"a device node", [&] { return MakeDevice("target"); }, "not regular", "device"},
      {"a folder", [&] { return mkdir(PathOf("target").c_str(), 0755) == 0; }, "not regular", "folder"},
      {"a read-only file, for the super-user too",
       [&] {
         WriteBytes(PathOf("target"), "old");
         // The refusal must come from the mode bits, since a super-user running the test could
         // still open a 0444 file for writing.
         return chmod(PathOf("target").c_str(), 0444) == 0;
       },
       "write-protected", "file old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all clears whatever the previous case left, a folder included, so each arrange starts
    // with nothing at "target".
    std::filesystem::remove_all(PathOf("target"));
    // A failed arrange is reported with errno and the case skipped, rather than checking a state
    // that was never made.
    if (!c.arrange()) {
      ADD_FAILURE() << "could not arrange: " << std::strerror(errno);
      continue;
    }
    EXPECT_EQ(Replace(PathOf("target")), c.result);
    EXPECT_EQ(Show(PathOf("target")), c.afterward);
    // Exactly one entry must remain, whether the replacement was made or refused: no temporary is
    // left beside the target.
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"target"}) << "no temporary left";
  }
}

// The target of a link is what is replaced, or refused; the link stays.
TEST_F(FileReplacementTest, LinksAreFollowedToWhatTheyName) {
  std::filesystem::create_directory(PathOf("real"));
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string result;
    std::string target;  // what stands at real/target afterwards
  };
  const std::vector<Case> cases = {
      {"to a file", [&] { WriteBytes(PathOf("real/target"), "old"); }, "replaced", "file new"},
      {"to no file yet", [] {}, "replaced", "file new"},
      {"to a FIFO", [&] { mkfifo(PathOf("real/target").c_str(), 0666); }, "not regular", "fifo"},
      {"to a device node", [&] { ASSERT_TRUE(MakeDevice("real/target")); }, "not regular", "device"},
      {"to a read-only file",
       [&] {
         WriteBytes(PathOf("real/target"), "old");
         chmod(PathOf("real/target").c_str(), 0444);
       },
       "write-protected", "file old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // std::filesystem::remove returns false for a missing name, so these clear the previous case
    // whether or not it made each entry.
    std::filesystem::remove(PathOf("real/target"));
    std::filesystem::remove(PathOf("link"));
    std::filesystem::remove(PathOf("middle"));
    c.arrange();
    // Through a relative link to an absolute one.
    std::filesystem::create_symlink(PathOf("real/target"), PathOf("middle"));
    // The relative "middle" resolves against the link's own folder, so the chain runs from link to
    // middle to real/target.
    std::filesystem::create_symlink("middle", PathOf("link"));
    EXPECT_EQ(Replace(PathOf("link")), c.result);
    EXPECT_EQ(Show(PathOf("real/target")), c.target);
    // The link must still be a link, so the new file was put at the resolved target and not over
    // the link.
    EXPECT_EQ(Show(PathOf("link")), "link");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"link", "middle", "real"}));
  }
  std::filesystem::remove(PathOf("middle"));
  // Pointing middle back at link makes a two-link loop; following it fails, and that is reported
  // as the "cannot open" refusal.
  std::filesystem::create_symlink("link", PathOf("middle"));
  EXPECT_EQ(Replace(PathOf("link")), "cannot open");  // a loop
}

TEST_F(FileReplacementTest, TheNewFileKeepsTheOldOnesModeAndOwner) {
  const std::string path = PathOf("target");
  // 0200 is write-only for the owner: such a file is still replaced, and the new one must carry
  // that mode as well.
  for (mode_t mode : {0600, 0640, 0666, 0200}) {
    SCOPED_TRACE(mode);
    WriteBytes(path, "old");
    chmod(path.c_str(), mode);
    ASSERT_EQ(Replace(path), "replaced");
    EXPECT_EQ(ModeOf(path), mode);
  }
  std::filesystem::remove(path);
  // With umask 022 and no old file, the new file gets 0644 (0666 with 022 masked off); the saved
  // umask is restored after the check.
  const mode_t mask = umask(022);
  EXPECT_EQ(Replace(path), "replaced");
  EXPECT_EQ(ModeOf(path), 0644u) << "a new file as a plain create makes it";
  umask(mask);
  if (geteuid() != 0) GTEST_SKIP() << "only the super-user can make another user's file";
  // Owner 4242 and group 4343 need not exist as users; the replacement must carry both numbers
  // over to the new file.
  ASSERT_EQ(chown(path.c_str(), 4242, 4343), 0);
  ASSERT_EQ(Replace(path), "replaced");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4242u);
  EXPECT_EQ(info.st_gid, 4343u);
}

// A failure before the rename leaves the old file whole and no temporary.
TEST_F(FileReplacementTest, FailuresLeaveTheOldFile) {
  const std::string path = PathOf("target");
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ContentWriter write;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"the write fails", [] { InjectedFileFaults().write = FileErrorCode::DiskFull; }, kWriteNew, "error DiskFull"},
      {"the close fails", [] { InjectedFileFaults().close = FileErrorCode::DeviceIo; }, kWriteNew, "error DeviceIo"},
      {"the writer gives up", [] {}, [](TextFile&) { throw FileError(FileErrorCode::InvalidParameter); },
       "error InvalidParameter"},
      {"the rename is refused", [] { InjectedFileFaults().rename = FileErrorCode::AccessDenied; }, kWriteNew,
       "rename refused"},
      {"the old file cannot be opened", [] { InjectedFileFaults().open = FileErrorCode::AccessDenied; }, kWriteNew,
       "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, "old");
    // Each arrange sets one injected fault; they are all cleared before the checks so the checks
    // themselves read the file normally.
    c.arrange();
    EXPECT_EQ(Replace(path, c.write), c.result);
    InjectedFileFaults() = {};
    EXPECT_EQ(Show(path), "file old");
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"target"});
  }
  // A path whose folder is missing leaves nowhere for the temporary, so the replacement is refused
  // as "no temporary".
  EXPECT_EQ(Replace(PathOf("missing/target")), "no temporary");
  // The disk fills for real.
  FileSizeLimit limit(2);
  // With the process's file size limit at 2 bytes, writing the three bytes of "new" fails for real
  // and must be reported as DiskFull.
  EXPECT_EQ(Replace(path), "error DiskFull");
  EXPECT_EQ(Show(path), "file old");
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"target"});
}

// Several files staged at once: none is replaced until every one is
// written, and those not put in place leave nothing behind.
TEST_F(FileReplacementTest, StagedFilesAreAllOrNothingUntilTheRenames) {
  WriteBytes(PathOf("a"), "old a");
  WriteBytes(PathOf("b"), "old b");
  {
    // Both replacements are opened before either writes; neither is committed, so both are
    // destroyed at the end of the block.
    FileReplacement a(PathOf("a"));
    FileReplacement b(PathOf("b"));
    a.WriteTemporary(kWriteNew);
    // Three entries: a, b and the temporary written for a.
    EXPECT_EQ(FolderEntries().size(), 3u);  // a's temporary
    InjectedFileFaults().write = FileErrorCode::DiskFull;
    EXPECT_THROW(b.WriteTemporary(kWriteNew), FileError);
  }
  // Leaving the block without a Commit removed a's temporary as well as b's and left both old
  // files as they were.
  EXPECT_EQ(ReadBytes(PathOf("a")), "old a");
  EXPECT_EQ(ReadBytes(PathOf("b")), "old b");
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"a", "b"}));
}

// While one replacement holds a file, another copy cannot start on it.
TEST_F(FileReplacementTest, AHeldFileIsRefused) {
  WriteBytes(PathOf("target"), "old");
  FileReplacement first(PathOf("target"));
  // first is never written or committed, yet holding it is enough for a second replacement on the
  // same path to be refused when it opens.
  EXPECT_EQ(Replace(PathOf("target")), "cannot open");
}

TEST_F(FileReplacementTest, WritingInPlaceKeepsTheFileItself) {
  const std::string path = PathOf("target");
  WriteBytes(path, "old contents");
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  FileReplacement replacement(path);
  ASSERT_TRUE(replacement.HasOldFile());
  replacement.WriteInPlace(kWriteNew);
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  // The same inode number shows that the existing file was rewritten, not swapped for a new one.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes(path), "new");
  FileReplacement fresh(PathOf("fresh"));
  EXPECT_FALSE(fresh.HasOldFile());
  // With no old file there is nothing to write into, so WriteInPlace throws FileError.
  EXPECT_THROW(fresh.WriteInPlace(kWriteNew), FileError);
}

}  // namespace
