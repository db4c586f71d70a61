// formtool-sheet as a user runs it: exit status, messages, and the files it
// writes, replaces or leaves alone.
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sheet/sheet_program.h"

namespace {

namespace fs = std::filesystem;

class SheetProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "formtool-sheet-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Quoted(const std::string& name) const { return "'" + Path(name) + "'"; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  fs::path dir_;
};

TEST_F(SheetProgram, WritesThePdfAndOneSvgPerPage) {
  ASSERT_EQ(RunSheetProgram("--teeth 12 --pair-teeth 40 --module 2 --svg -o " + Quoted("pair.pdf")), 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"pair-1.svg", "pair-2.svg", "pair.pdf"}));
  EXPECT_EQ(Read(Path("pair.pdf")).rfind("%PDF-", 0), 0u);
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("one.pdf")), 0);
  EXPECT_TRUE(fs::exists(Path("one.pdf")));
  EXPECT_FALSE(fs::exists(Path("one-1.svg")));
  EXPECT_EQ(RunSheetProgram("--help"), 0);
}

// Nothing is written, and an older sheet of the same name stays as it was.
TEST_F(SheetProgram, RefusalsWriteNoFile) {
  const struct {
    const char* arguments;
    int status;
    const char* message;
  } cases[] = {
      {"--teeth 30", 2, "--module or --dp is missing"},
      {"--teeth 30 --module 1 --wide", 2, "unknown option"},
      {"--teeth 2 --module 1", 2, "a gear needs at least 3 teeth"},
      {"--teeth 30 --pair-teeth 1 --module 1", 2, "a gear needs at least 3 teeth"},
      {"--teeth abc --module 1", 2, "--teeth \"abc\" is not a number"},
      {"--teeth 30 --module 0", 2, "--module \"0\" is not a number"},
      {"--angle 80 --teeth 3 --module 1", 1, "Invalid floating point operation."},
      {"--teeth 30 --module 1e4931", 1, "Floating point overflow."},
      {"--teeth 30 --module 200", 1, "too large for an A4 sheet"},
      {"--teeth 30 --module 0.001", 1, "too small to draw"},
      {"--teeth 30 --module -1", 2, "--module \"-1\" has no tool to draw"},
      {"--angle -60 --teeth 30 --module 1", 2, "--angle \"-60\" has no tool to draw"},
      {"--angle 90 --teeth 30 --module 1", 2, "has no tool to draw"},
      {"--teeth 1e7 --module 1", 2, "up to 1000000 teeth"},
  };
  for (const auto& c : cases) {
    Write(Path("old.pdf"), "old sheet");
    std::string errors;
    EXPECT_EQ(RunSheetProgram(std::string(c.arguments) + " --svg -o " + Quoted("old.pdf"), &errors), c.status)
        << c.arguments;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.arguments << ": " << errors;
    EXPECT_EQ(Files(), std::vector<std::string>{"old.pdf"}) << c.arguments;
    EXPECT_EQ(Read(Path("old.pdf")), "old sheet") << c.arguments;
  }
}

TEST_F(SheetProgram, ExistingSheetIsReplacedWhole) {
  Write(Path("gear.pdf"), "old sheet");
  Write(Path("gear-1.svg"), "old page");
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 --svg -o " + Quoted("gear.pdf")), 0);
  EXPECT_EQ(Read(Path("gear.pdf")).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(Read(Path("gear-1.svg")).rfind("<?xml", 0), 0u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"gear-1.svg", "gear.pdf"}));
}

// A file that may grow no further: the message, the old sheet whole, no
// temporary file left behind.
TEST_F(SheetProgram, FullDiskLeavesTheOldSheet) {
  Write(Path("gear.pdf"), "old sheet");
  const std::string command = "bash -c 'ulimit -f 8; exec \"$0\" \"$@\"' '" + std::string(FORMTOOL_SHEET_PROGRAM) +
                              "' --teeth 30 --module 1 -o " + Quoted("gear.pdf");
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512];
  std::string output;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
  EXPECT_NE(output.find("cannot write"), std::string::npos) << output;
  EXPECT_EQ(Read(Path("gear.pdf")), "old sheet");
  EXPECT_EQ(Files(), std::vector<std::string>{"gear.pdf"});
}

TEST_F(SheetProgram, OddTargets) {
  // A folder that does not exist, and a folder in place of the file.
  std::string errors;
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("missing/gear.pdf"), &errors), 1);
  EXPECT_NE(errors.find("missing/gear.pdf"), std::string::npos) << errors;
  fs::create_directory(Path("taken.pdf"));
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("taken.pdf"), &errors), 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"taken.pdf"}) << "no temporary file left";
  // A link to a sheet elsewhere: the sheet it names is replaced, the link stays.
  fs::create_directory(Path("sheets"));
  Write(Path("sheets/real.pdf"), "old sheet");
  fs::create_symlink("sheets/real.pdf", Path("link.pdf"));
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("link.pdf")), 0);
  EXPECT_TRUE(fs::is_symlink(Path("link.pdf")));
  EXPECT_EQ(Read(Path("sheets/real.pdf")).rfind("%PDF-", 0), 0u);
  // A FIFO is never opened: replaced without waiting for a reader.
  ASSERT_EQ(mkfifo(Path("pipe.pdf").c_str(), 0644), 0);
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("pipe.pdf")), 0);
  EXPECT_TRUE(fs::is_regular_file(Path("pipe.pdf")));
}

// Qt takes the process locale from the environment; a decimal comma there must
// change no byte of the pages.
TEST_F(SheetProgram, DecimalCommaLocaleChangesNothing) {
  locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german == static_cast<locale_t>(0)) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  freelocale(german);
  const std::string arguments = " --teeth 12 --pair-teeth 40 --module 1.5 --flycut --svg -o ";
  ASSERT_EQ(RunSheetProgram("--teeth 12 --pair-teeth 40 --module 1.5 --flycut --svg -o " + Quoted("c.pdf")), 0);
  const std::string german_run = "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 '" + std::string(FORMTOOL_SHEET_PROGRAM) + "'" +
                                 arguments + Quoted("de.pdf") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(german_run.c_str()), 0);
  for (const char* page : {"-1.svg", "-2.svg"}) {
    const std::string c = Read(Path(std::string("c") + page));
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(Read(Path(std::string("de") + page)), c) << page;
  }
}

}  // namespace
