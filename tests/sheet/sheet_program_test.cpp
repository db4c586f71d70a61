// formtool-sheet as a user runs it: exit status, messages, and the files it
// writes, replaces or leaves alone.
#include "tests/sheet/sheet_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

extern char** environ;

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
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  struct Run {
    int status;
    std::string out;  // standard output
    std::string err;  // standard error
  };
  // Runs the program with `environment` (assignments for env(1), "-u NAME"
  // allowed) and both of its outputs kept apart, outside the test's folder.
  Run RunKeepingOutputs(const std::string& environment, const std::string& arguments) const {
    std::string outputs = (fs::temp_directory_path() / "formtool-sheet-outputs-XXXXXX").string();
    if (mkdtemp(outputs.data()) == nullptr) return {-1, "", "no folder for the outputs"};
    const std::string out = outputs + "/out", err = outputs + "/err";
    const std::string command =
        "env " + environment + " '" + FORMTOOL_SHEET_PROGRAM + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Run run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    std::error_code ignored;
    fs::remove_all(outputs, ignored);
    return run;
  }

  fs::path dir_;
};

TEST_F(SheetProgram, WritesThePdfAndOneSvgPerPage) {
  ASSERT_EQ(RunSheetProgram("--teeth 12 --pair-teeth 40 --module 2 --svg -o " + Quoted("pair.pdf")), 0);
  // A page for each gear.
  EXPECT_EQ(Files(), (std::vector<std::string>{"pair-1.svg", "pair-2.svg", "pair.pdf"}));
  EXPECT_EQ(Read(Path("pair.pdf")).rfind("%PDF-", 0), 0u);
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("one.pdf")), 0);
  EXPECT_TRUE(fs::exists(Path("one.pdf")));
  EXPECT_FALSE(fs::exists(Path("one-1.svg")));
  EXPECT_EQ(RunSheetProgram("--help"), 0);
}

// The dividing head given on the command line is the one the pages index
// for; --no-indexing leaves the box out.
TEST_F(SheetProgram, HeadAndPlatesReachThePage) {
  const struct {
    const char* options;
    const char* found;  // "" for no Indexing box
  } cases[] = {
      {"", "30 teeth, 40:1 head, bs plates: plain indexing, each tooth:"},
      {"--head 120", "30 teeth, 120:1 head, bs plates: plain indexing, each tooth:"},
      {"--plates 24,25", "1 turn and 8 holes on the 24-hole circle (plate 1)"},
      {"--plates cincinnati --head 60", "30 teeth, 60:1 head, Cincinnati plate"},
      {"--no-indexing", ""},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RunSheetProgram(std::string("--teeth 30 --module 1 --svg ") + c.options + " -o " + Quoted("g.pdf")), 0)
        << c.options;
    std::string page;
    for (const std::string& text : SvgTexts(Read(Path("g-1.svg")))) page += text + "\n";
    if (*c.found) {
      EXPECT_NE(page.find("Indexing\n"), std::string::npos) << c.options;
      EXPECT_NE(page.find(c.found), std::string::npos) << c.options << "\n" << page;
    } else {
      EXPECT_EQ(page.find("Indexing\n"), std::string::npos) << c.options;
      EXPECT_EQ(page.find("head"), std::string::npos) << c.options;
    }
  }
}

// --pin reaches the page's Measuring block in the sheet's unit.
TEST_F(SheetProgram, UsersPinsReachThePage) {
  for (const auto& [options, pin] : std::vector<std::pair<std::string, std::string>>{
           {"--module 1 --pin 2", "2.000"}, {"--dp 10 --inch --pin=0.2", "0.2000"}, {"--module 1", "1.728"}}) {
    ASSERT_EQ(RunSheetProgram("--teeth 30 --svg " + options + " -o " + Quoted("g.pdf")), 0) << options;
    EXPECT_NE(Read(Path("g-1.svg")).find("data-pin-diameter=\"" + pin + "\""), std::string::npos) << options;
  }
}

// Nothing is written, and an older sheet of the same name stays as it was.
TEST_F(SheetProgram, RefusalsWriteNoFile) {
  const struct {
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {"--teeth 30", 2, "--module or --dp is missing"},
      {"--teeth 30 --module 1 --wide", 2, "unknown option"},
      {"--teeth 2 --module 1", 2, "a gear needs at least 3 teeth"},
      {"--teeth 30 --pair-teeth 1 --module 1", 2, "a gear needs at least 3 teeth"},
      {"--teeth abc --module 1", 2, "--teeth takes a whole number of teeth in digits, not \"abc\""},
      {"--teeth 30.5 --pair-teeth 15 --module 1", 2, "--teeth takes a whole number of teeth in digits, not \"30.5\""},
      {"--teeth 3.5 --module 1", 2, "--teeth takes a whole number of teeth in digits, not \"3.5\""},
      {"--teeth 30 --pair-teeth 15.0 --module 1", 2, "--pair-teeth takes a whole number of teeth in digits"},
      {"--teeth --module 1", 2, "--teeth needs a value; \"--module\" is an option"},
      {"--teeth 30 --module 0", 2, "--module \"0\" is not a number"},
      {"--angle 80 --teeth 3 --module 1", 1, "Invalid floating point operation."},
      {"--teeth 30 --module 1e4931", 1, "Floating point overflow."},
      {"--teeth 30 --module 200", 1, "too large for an A4 sheet"},
      {"--teeth 30 --module 0.001", 1, "too small to draw"},
      {"--teeth 30 --module -1", 2, "--module \"-1\" has no tool to draw"},
      {"--angle -60 --teeth 30 --module 1", 2, "--angle \"-60\" has no tool to draw"},
      {"--angle 90 --teeth 30 --module 1", 2, "has no tool to draw"},
      {"--teeth 10000000 --module 1", 2, "up to 1000000 teeth"},
      {"--teeth 30 --module 1 --head 0", 2, "--head"},
      {"--teeth 30 --module 1 --plates 24,x", 2, "--plates"},
      {"--teeth 30 --module 1 --no-indexing --plates bs", 2, "--no-indexing"},
      {"--teeth 30 --module 1 --pin abc", 2,
       "--pin takes the pins' diameter in the sheet's unit, a length greater than 0, not \"abc\""},
      {"--teeth 30 --module 1 --pin 0", 2, "--pin takes the pins' diameter"},
      {"--teeth 30 --module 1 --pin=-1.728", 2, "--pin takes the pins' diameter"},
      {"--teeth 30 --module 1 --pin 1e99999", 2, "--pin takes the pins' diameter"},
      {"--teeth 30 --module 1 --pin", 2, "--pin needs a value"},
      {"--teeth 30 --module 1 --pin 1.0", 2,
       "--pin: on the 30-tooth gear, pins of 1.000 mm drop too deep into the tooth spaces: they would touch the "
       "flanks below the involute; pins of about 1.728 mm serve"},
      {"--teeth 30 --module 1 --pin 3.3", 2, "are too big for the tooth spaces"},
      {"--teeth 30 --module 0.1 --inch --pin 1e4931", 2, "pins of 1.0E+4931 inch are too big for the tooth spaces"},
      {"--teeth 30 --module 1 --pin 1e-30", 2, "pins of under 0.001 mm drop too deep"},
      {"--teeth 100 --module 1 --pin 1.3", 2, "sink below the tips: the micrometer would rest on the teeth"},
      {"--teeth 6 --module 1 --pin 30", 2,
       "--pin: on the 6-tooth gear, pins of 30.000 mm are too big for the tooth spaces: they would touch the flanks "
       "only above where the teeth come to a point, at a blank diameter of 7.839 mm; pins of about 1.728 mm serve"},
      {"--teeth 30 --pair-teeth 100 --dp 10 --inch --pin 0.3", 2,
       "on the 100-tooth gear, pins of 0.3000 inch are too big"},
      // The real cause at the edges: a gear too small to draw before its
      // pins, pins far too big however big, tiny angles and buttons.
      {"--teeth 30 --module 0.0002", 1, "too small to draw readably"},
      {"--teeth 30 --dp 1e6", 1, "too small to draw readably"},
      {"--teeth 30 --module 0.0002 --pin 0.001", 1, "too small to draw readably"},
      {"--teeth 30 --module 1 --pin 1e15", 2, "pins of 1000000000000000.000 mm are too big for the tooth spaces"},
      {"--teeth 30 --module 1 --pin 1e12", 2, "pins of 1000000000000.000 mm are too big for the tooth spaces"},
      {"--teeth 30 --module 1 --angle 1e-308", 2,
       "--angle \"1e-308\" is too small: the sheet gives angles to 0.001 degree, where it reads 0"},
      {"--teeth 30 --module 1 --angle 1e-4000", 2, "--angle \"1e-4000\" is too small"},
      {"--teeth 30 --module 1 --angle 1e-4950", 2, "--angle \"1e-4950\" is too small"},
      {"--teeth 30 --module 1 --angle 0.00049", 2, "--angle \"0.00049\" is too small"},
      {"--teeth 30 --module 1 --button 1e-4950", 2,
       "--button \"1e-4950\" is too small: the sheet gives lengths to 0.001 mm, where it reads 0"},
      {"--teeth 30 --module 1 --button 0.00004 --inch", 2, "the sheet gives lengths to 0.0001 inch"},
      // A count beyond every number is too many teeth, not a 0.
      {"--teeth " + std::string(5000, '9') + " --module 1", 2, "--teeth: the sheet draws gears of up to 1000000 teeth"},
      {"--teeth 0001000001 --module 1", 2, "up to 1000000 teeth"},
      // The angle kept: shifts and a housing's centres that are unreadable or no gear can take.
      {"--teeth 12 --module 1 --shift abc", 2,
       "--shift takes the profile shift in modules, a number such as 0.3 or -0.25, not \"abc\""},
      {"--teeth 12 --module 1 --shift 1e999", 2, "--shift takes the profile shift in modules"},
      {"--teeth 12 --module 1 --shift", 2, "--shift needs a value"},
      {"--teeth 12 --module 1 --shift 2.2", 2,
       "--shift \"2.2\" leaves no tooth to cut: the 12-tooth gear takes shifts between -2.158 and 2.158 modules"},
      {"--teeth 12 --module 1 --shift -4.75", 2, "takes shifts between -2.158 and 2.158 modules"},
      {"--teeth 3 --module 1 --shift=-0.25", 2, "the 3-tooth gear takes shifts between -0.250 and 2.158 modules"},
      {"--teeth 12 --pair-teeth 40 --module 1 --pair-shift 9", 2, "--pair-shift \"9\" leaves no tooth to cut"},
      {"--teeth 12 --module 1 --pair-shift 0.2", 2, "--pair-shift is for a pair: give --pair-teeth"},
      {"--teeth 12 --module 1 --centres 30", 2, "--centres is for a pair: give --pair-teeth"},
      {"--teeth 12 --pair-teeth 40 --module 1 --centres 0", 2,
       "--centres takes the pair's centre distance in the sheet's unit, a length greater than 0, not \"0\""},
      {"--teeth 12 --pair-teeth 40 --module 1 --centres x", 2, "--centres takes the pair's centre distance"},
      {"--teeth 12 --pair-teeth 40 --module 1 --centres 24", 2,
       "--centres \"24\": The centre distance is too short for these gears to mesh"},
      {"--teeth 12 --pair-teeth 40 --module 1 --shift -2 --pair-shift -2", 2,
       "--shift and --pair-shift: No working pressure angle meshes these profile shifts"},
  };
  for (const auto& c : cases) {
    Write(Path("old.pdf"), "old sheet");
    std::string errors;
    const std::string shown = c.arguments.substr(0, 80);
    EXPECT_EQ(RunSheetProgram(c.arguments + " --svg -o " + Quoted("old.pdf"), &errors), c.status) << shown;
    EXPECT_NE(errors.find(c.message), std::string::npos) << shown << ": " << errors.substr(0, 300);
    EXPECT_EQ(Files(), std::vector<std::string>{"old.pdf"}) << shown;
    EXPECT_EQ(Read(Path("old.pdf")), "old sheet") << shown;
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
  // A link to no file yet: the file it names is made, the link stays.
  fs::create_symlink("sheets/new.pdf", Path("new-link.pdf"));
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("new-link.pdf")), 0);
  EXPECT_TRUE(fs::is_symlink(Path("new-link.pdf")));
  EXPECT_EQ(Read(Path("sheets/new.pdf")).rfind("%PDF-", 0), 0u);
}

// Only regular files are written: a FIFO, a device node or a folder at the
// name, or at the end of a link, is refused and left exactly as it was,
// and nothing else is written.
TEST_F(SheetProgram, OnlyRegularFilesAreReplaced) {
  // Nodes of the test's own; the device is one that fails every write.
  const auto device = [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; };
  const auto fifo = [](const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; };
  const auto folder = [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; };
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;
    bool throughLink;
    const char* message;
  };
  const Case cases[] = {
      {"FIFO", fifo, false, "is a FIFO, not a regular file"},
      {"device", device, false, "is a character device, not a regular file"},
      {"folder", folder, false, "is a folder, not a regular file"},
      {"link to a device", device, true, "is a character device, not a regular file"},
      {"link to a FIFO", fifo, true, "is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Files()) fs::remove_all(Path(name));
    const std::string node = Path(c.throughLink ? "node" : "gear.pdf");
    if (!c.make(node)) {
      if (errno == EPERM) GTEST_SKIP() << "this system lets no one make device nodes";
      FAIL() << "could not make " << node;
    }
    if (c.throughLink) fs::create_symlink("node", Path("gear.pdf"));
    struct stat before;
    ASSERT_EQ(lstat(node.c_str(), &before), 0);
    const std::vector<std::string> files = Files();
    std::string errors;
    EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 --svg -o " + Quoted("gear.pdf"), &errors), 1);
    const std::string named = Path("gear.pdf") + (c.throughLink ? " (a link to " + node + ") " : " ");
    EXPECT_NE(errors.find(named + c.message), std::string::npos) << errors;
    struct stat after;
    ASSERT_EQ(lstat(node.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(Files(), files) << "nothing written beside it";
  }
}

// A sheet its owner made read-only is refused, for the super-user too; a
// sheet that is replaced keeps its permissions.
TEST_F(SheetProgram, WriteProtectionAndPermissionsAreKept) {
  Write(Path("kept.pdf"), "old sheet");
  ASSERT_EQ(chmod(Path("kept.pdf").c_str(), 0444), 0);
  std::string errors;
  EXPECT_EQ(RunSheetProgram("--teeth 30 --module 1 -o " + Quoted("kept.pdf"), &errors), 1);
  EXPECT_NE(errors.find("kept.pdf is write-protected"), std::string::npos) << errors;
  EXPECT_EQ(Read(Path("kept.pdf")), "old sheet");
  EXPECT_EQ(ModeOf(Path("kept.pdf")), 0444u);

  Write(Path("gear.pdf"), "old sheet");
  Write(Path("gear-1.svg"), "old page");
  ASSERT_EQ(chmod(Path("gear.pdf").c_str(), 0640), 0);
  ASSERT_EQ(chmod(Path("gear-1.svg").c_str(), 0660), 0);
  ASSERT_EQ(RunSheetProgram("--teeth 30 --module 1 --svg -o " + Quoted("gear.pdf")), 0);
  EXPECT_EQ(Read(Path("gear.pdf")).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(ModeOf(Path("gear.pdf")), 0640u);
  EXPECT_EQ(ModeOf(Path("gear-1.svg")), 0660u);
}

// Every page is complete before any file is replaced: one page that cannot
// be written leaves the PDF and every other page as they were.
TEST_F(SheetProgram, AFailedPageLeavesEveryOldFile) {
  struct Case {
    const char* name;
    const char* blocked;  // the page that cannot be written
    std::function<void(const std::string&)> block;
  };
  const Case cases[] = {
      {"first page a folder", "x-1.svg", [](const std::string& path) { fs::create_directory(path); }},
      {"second page a folder", "x-2.svg", [](const std::string& path) { fs::create_directory(path); }},
      {"second page a link to the PDF", "x-2.svg", [](const std::string& path) { fs::create_symlink("x.pdf", path); }},
      {"second page write-protected", "x-2.svg",
       [](const std::string& path) {
         Write(path, "old x-2.svg");
         chmod(path.c_str(), 0444);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : Files()) fs::remove_all(Path(name));
    for (const char* name : {"x.pdf", "x-1.svg", "x-2.svg"}) {
      if (std::string(name) != c.blocked) Write(Path(name), std::string("old ") + name);
    }
    c.block(Path(c.blocked));
    const std::vector<std::string> files = Files();
    std::string errors;
    EXPECT_EQ(RunSheetProgram("--teeth 12 --pair-teeth 40 --module 2 --svg -o " + Quoted("x.pdf"), &errors), 1);
    EXPECT_NE(errors.find(c.blocked), std::string::npos) << errors;
    for (const char* name : {"x.pdf", "x-1.svg", "x-2.svg"}) {
      if (std::string(name) != c.blocked) {
        EXPECT_EQ(Read(Path(name)), std::string("old ") + name) << name;
      }
    }
    EXPECT_EQ(Files(), files) << "no temporary file left";
  }
}

// Starts the program with the test pause at `stage`, sends `interrupt` once it
// has paused there, and gives back its wait status and standard error.
struct Interrupted {
  int status = -1;
  std::string said;
};
Interrupted InterruptAt(const char* stage, int interrupt, const std::vector<std::string>& arguments) {
  std::vector<std::string> environment = {std::string("FORMTOOL_TEST_PAUSE=") + stage};
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  std::vector<char*> envp, argv = {const_cast<char*>(FORMTOOL_SHEET_PROGRAM)};
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = arguments;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // The child starts with the signals as a shell would give them.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(errors[1]);
  Interrupted run;
  bool sent = false;
  const std::string paused = std::string("paused at ") + stage;
  // Bounded: 20 s for the program to pause and then to end.
  for (int waits = 0; waits < 200; ++waits) {
    if (!sent && run.said.find(paused) != std::string::npos) {
      kill(child, interrupt);
      sent = true;
    }
    struct pollfd ready = {errors[0], POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t got = read(errors[0], buffer, sizeof buffer);
    if (got <= 0) break;
    run.said.append(buffer, static_cast<std::size_t>(got));
  }
  close(errors[0]);
  if (!sent) kill(child, SIGKILL);
  waitpid(child, &run.status, 0);
  return run;
}

// An interrupt while the sheet is written: at every stage the old sheet
// stays whole or the new one is whole, never a mix, and no temporary stays.
TEST_F(SheetProgram, AnInterruptLeavesOneWholeSheetAndNoTemporary) {
  const struct {
    const char* stage;
    int signal;
    bool replaced;
  } cases[] = {
      {"first staged", SIGINT, false},
      {"all staged", SIGTERM, false},
      {"first replaced", SIGHUP, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    for (const std::string& name : Files()) fs::remove_all(Path(name));
    Write(Path("g.pdf"), "old sheet");
    Write(Path("g-1.svg"), "old page");
    const Interrupted run =
        InterruptAt(c.stage, c.signal, {"--teeth", "30", "--module", "1", "--svg", "-o", Path("g.pdf")});
    EXPECT_NE(run.said.find(std::string("paused at ") + c.stage), std::string::npos) << run.said;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal) << run.status << " " << run.said;
    EXPECT_EQ(Files(), (std::vector<std::string>{"g-1.svg", "g.pdf"}));
    EXPECT_EQ(Read(Path("g.pdf")).rfind("%PDF-", 0) == 0, c.replaced);
    EXPECT_EQ(Read(Path("g-1.svg")).rfind("<?xml", 0) == 0, c.replaced);
  }
}

// Pages of an earlier, longer sheet are named, never removed: the user must
// not print a sheet whose pages come from two jobs.
TEST_F(SheetProgram, PagesOfAnEarlierLongerSheetAreNamed) {
  for (const char* name : {"g-1.svg", "g-2.svg", "g-3.svg", "g-4.svg"}) Write(Path(name), "old page");
  const Run run = RunKeepingOutputs("", "--teeth 30 --module 1 --svg -o " + Quoted("g.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Path("g.pdf") + "\n" + Path("g-1.svg") + "\n");
  EXPECT_EQ(run.err, "formtool-sheet: " + Path("g-2.svg") + " to " + Path("g-4.svg") +
                         " stay from an earlier sheet; they are not pages of this one, so remove them before printing "
                         "the pages\n");
  for (const char* name : {"g-2.svg", "g-3.svg", "g-4.svg"}) EXPECT_EQ(Read(Path(name)), "old page") << name;
}

// A run that worked says nothing on standard error, even where the session
// names no runtime folder, and lists the files it wrote.
TEST_F(SheetProgram, SuccessListsTheFilesAndIsOtherwiseQuiet) {
  const Run run =
      RunKeepingOutputs("-u XDG_RUNTIME_DIR", "--teeth 12 --pair-teeth 40 --module 2 --svg -o " + Quoted("pair.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Path("pair.pdf") + "\n" + Path("pair-1.svg") + "\n" + Path("pair-2.svg") + "\n");
  // A failure lists nothing.
  const Run failed = RunKeepingOutputs("-u XDG_RUNTIME_DIR", "--teeth 30 --module 1 -o " + Quoted("none/x.pdf"));
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_NE(failed.err.find("none/x.pdf"), std::string::npos) << failed.err;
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
