// Random use of the window, seeded: clicks on every visible control, keys,
// typed and pasted texts, dialogs answered at random, the program closed and
// started again, and between actions the report and "Buttons.cfg" replaced
// by folders, FIFOs, symlinks, read-only and junk files, and the disk made
// to fill. After every action:
// - the report holds only whole CR LF lines, and while it stays open every
//   byte it held before is still there;
// - every version of "Buttons.cfg" the window writes is twenty-three CR LF lines,
//   and no temporary file is left behind;
// - an error box shows one of the program's own messages.
// A run of the default length must have tried every kind of action and of
// file swap.
// A watchdog ends the run, naming the action, when one action takes 10 s.
//
// SOAK_ACTIONS (default 1500) and SOAK_SEED (default 1) set the length and
// the seed; README gives the long run.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <regex>
#include <thread>

#include "calc/calc_error.h"
#include "files/file_error.h"
#include "tests/files/file_size_limit.h"
#include "tests/ui/form_fixture.h"

namespace {

namespace fs = std::filesystem;

// Returns `fallback` when the variable is unset or empty; otherwise `strtoul` reads its leading
// decimal digits, so text with no leading digits gives 0.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

// ---- the watchdog: one action may take 10 s, no more ----

class Watchdog {
 public:
  // `thread_` is declared last, so every other member is already built when the thread starts
  // running `Watch`.
  explicit Watchdog(unsigned long seed) : seed_(seed), thread_([this] { Watch(); }) {}
  // `stop_` is set under the lock and the thread woken at once, so the destructor does not wait
  // out a 200 ms poll before `join`.
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // Restarts the 10 s clock. The test calls it once before an action and again before that
  // action's checks, so each phase gets its own 10 s.
  void Begin(long index, const std::string& action) {
    std::lock_guard lock(mutex_);
    index_ = index;
    action_ = action;
    since_ = std::chrono::steady_clock::now();
    running_ = true;
  }
  // Stops the timing between actions, so time spent outside `Begin`/`End` never triggers the
  // watchdog.
  void End() {
    std::lock_guard lock(mutex_);
    running_ = false;
  }

 private:
  static constexpr std::chrono::seconds kLimit{10};
  // Polls every 200 ms; `wait_for` releases the lock while waiting, so `Begin` and `End` can run
  // meanwhile. A stuck action is therefore reported 10 to about 10.2 s after its `Begin`.
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (running_ && std::chrono::steady_clock::now() - since_ > kLimit) {
        std::fprintf(stderr, "[ soak     ] action %ld (%s) still running after 10 s; SOAK_SEED=%lu\n", index_,
                     action_.c_str(), seed_);
        std::fflush(stderr);
        std::_Exit(1);  // the window thread is stuck; nothing else can end the test
      }
    }
  }
  // Only the seed is printed, because the seed alone sets every random pick of the run.
  unsigned long seed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool running_ = false;
  long index_ = 0;
  std::string action_;
  std::chrono::steady_clock::time_point since_;
  std::thread thread_;
};

// ---- dialogs that answer at random ----

class RandomDialogs : public Dialogs {
 public:
  // Keeps a reference to the test's generator, so dialog answers draw from the same seeded
  // sequence as the actions. The generator must outlive this object.
  RandomDialogs(std::mt19937& random, std::vector<std::string> names) : random_(random), names_(std::move(names)) {}
  // Every error text shown since the last `Check`; `Check` counts, judges and then clears it.
  std::vector<std::string> errors;

  // One call in three cancels; otherwise a random 24-bit colour is chosen.
  bool PickColour(TColor& colour, CustomColours&) override {
    if (random_() % 3 == 0) return false;
    colour = static_cast<TColor>(random_() & 0xFFFFFF);
    return true;
  }
  std::optional<std::string> AskSaveFileName(const std::string& previous, bool) override {
    // Two calls in five pick `names_[0]` or `names_[1]`, so `names_` needs at least two entries.
    if (random_() % 5 < 2) return names_[random_() % 2];  // a plain new report, often
    // With the ten names `SetUp` passes, `pick` is 0..12: 0..9 give a name, 10 cancels, 11 keeps
    // the shown name, and 12 keeps it unless it is empty, when `names_[0]` is used.
    const unsigned pick = random_() % (names_.size() + 3);
    if (pick == names_.size()) return std::nullopt;  // Cancel
    if (pick == names_.size() + 1) return previous;  // OK on the name shown
    if (pick == names_.size() + 2) return previous.empty() ? names_[0] : previous;
    return names_[pick];
  }
  // Replace is answered yes half the time.
  bool AskToReplace(const std::vector<std::string>&) override { return random_() % 2 == 0; }
  // Only errors are recorded; warnings and notices are accepted silently.
  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowWarning(const std::string&) override {}
  void ShowNotice(const std::string&) override {}

 private:
  std::mt19937& random_;
  std::vector<std::string> names_;
};

// The messages the program can show; anything else is a fault. The guard's
// own "more than 2 teeth" never shows: Calculate refuses such counts first.
// Codes 100 and 101 never arise, and a code of the message table never shows
// as "I/O error".
bool IsProgramMessage(const std::string& message) {
  // Built once, on the first call; each known text is stored with its full stop, since shown
  // messages carry one.
  static const std::vector<std::string> known = [] {
    std::vector<std::string> texts;
    for (const char* text :
         {kDivisionByZeroMessage, kInvalidOperationMessage, kOverflowMessage, kTooFewTeethRefusal, kNoFreeAngleMessage})
      texts.push_back(WithFullStop(text));
    for (FileErrorCode code :
         {FileErrorCode::FileNotFound, FileErrorCode::PathNotFound, FileErrorCode::TooManyOpenFiles,
          FileErrorCode::AccessDenied, FileErrorCode::SharingViolation, FileErrorCode::InvalidNumericInput,
          FileErrorCode::DiskFull, FileErrorCode::DeviceIo})
      texts.push_back(WithFullStop(FileErrorMessage(code)));
    return texts;
  }();
  if (std::find(known.begin(), known.end(), message) != known.end()) return true;
  // Any other code may show as "I/O error N." as long as N is not in `tableCodes`.
  static const std::regex otherCode("I/O error ([0-9]+)\\.");
  std::smatch code;
  if (!std::regex_match(message, code, otherCode)) return false;
  static const std::vector<std::string> tableCodes = {"2", "3", "4", "5", "100", "101", "106"};
  // True only for codes outside the table. For example, "I/O error 5." is rejected, while "I/O
  // error 32." is accepted.
  return std::find(tableCodes.begin(), tableCodes.end(), code[1].str()) == tableCodes.end();
}

// Empty, or lines that each end with CR LF and hold no other CR or LF.
bool WholeCrLfLines(const std::string& bytes, std::size_t* lines = nullptr) {
  // Counts CR LF pairs; the count is written only when the scan reaches the end.
  std::size_t count = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // A bare LF, not preceded by a CR, fails at once.
    if (bytes[at] == '\n') return false;
    if (bytes[at] == '\r') {
      // A CR must be followed by an LF; a CR as the last byte also fails.
      if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') return false;
      // Skips the LF so it is not seen as a bare LF.
      ++at;
      ++count;
    }
  }
  if (lines != nullptr) *lines = count;
  // Bytes after the last CR LF fail here. For example, "a\r\nb" passes the loop with one line but
  // does not end in CR LF.
  return bytes.empty() || bytes.ends_with("\r\n");
}

// Escapes line breaks and control bytes so they can appear in one-line failure messages. Control
// bytes show as "\x" plus their decimal value, and bytes of 0x80 and above pass through unchanged.
std::string Printable(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c == '\t')
      shown += "\\t";
    else if (c < 0x20)
      shown += "\\x" + std::to_string(c);
    else
      shown += static_cast<char>(c);
  }
  // Cut to 60 characters plus "...".
  return shown.size() > 60 ? shown.substr(0, 60) + "..." : shown;
}

// ---- the run ----

class WindowSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same seed gives the same sequence of picks from `random_`, both in actions and in dialog
    // answers.
    seed_ = EnvNumber("SOAK_SEED", 1);
    actions_ = static_cast<long>(EnvNumber("SOAK_ACTIONS", 1500));
    random_.seed(static_cast<std::mt19937::result_type>(seed_));
    const fs::path root = cwd.path();
    fs::create_directory(root / "reports");
    fs::create_directory(root / "side");
    // The file that Replace's "link to a file elsewhere" points at; it starts as a sound settings
    // file.
    WriteWholeFile(root / "side" / "target.cfg", CrLfLines(kDefaultSettingsLines));
    // Report names the dialog may answer with: plain files in two folders,
    // and names that are, or become, no plain file.
    const std::vector<std::string> names = {
        (root / "report.txt").string(),
        (root / "reports" / "calc 1.txt").string(),
        (root / "reports" / "new\nline.txt").string(),
        (root / "reports").string(),
        (root / "fifo").string(),
        (root / "device").string(),
        (root / "readonly.txt").string(),
        (root / "missing" / "r.txt").string(),
        (root / std::string(300, 'n')).string(),
        "",
    };
    std::error_code linkError;  // without the link the run simply offers one odd name fewer
    // Failure is ignored, as with the link below.
    mkfifo((root / "fifo").c_str(), 0666);
    fs::create_symlink("/dev/zero", root / "device", linkError);
    WriteWholeFile(root / "readonly.txt", "kept\r\n");
    // Write bits are removed, so any save to this name has to cope with a read-only file.
    chmod((root / "readonly.txt").c_str(), 0444);
    // Only names of plain files that Act may swap for something else: report.txt, calc 1.txt, the
    // name with a line feed and readonly.txt.
    reportNames_ = {names[0], names[1], names[2], names[6]};
    // `dialogs_` borrows `random_`, and the window built next borrows `*dialogs_`; the member
    // order keeps both alive long enough.
    dialogs_ = std::make_unique<RandomDialogs>(random_, names);
    StartProgram();
  }

  void StartProgram() {
    // The old window is destroyed before the new one is built, so the two never exist at once.
    form_.reset();
    form_ = std::make_unique<CalculatorWindow>(*dialogs_);
    form_->show();
    // Cleared so that `Check` treats a report the new window opens as a fresh opening, even under
    // the same name, and resets its byte baseline.
    reportOpenedAs_.clear();
  }

  // Names the action about to run, for the watchdog's message.
  std::string Doing(std::string action) {
    // Does nothing while `watchdog_` is null. Returning `action` lets callers time the action and
    // report it in one expression.
    if (watchdog_ != nullptr) watchdog_->Begin(index_, action);
    return action;
  }

  // `n` must be nonzero; `%` by zero is undefined.
  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

  std::string RandomText() {
    // Well-formed numbers, out-of-range values, locale commas, whitespace, line breaks, words and
    // one byte above 0x7F.
    static const std::vector<std::string> pieces = {"20",
                                                    "14.5",
                                                    "30",
                                                    "1",
                                                    "0",
                                                    "-5",
                                                    "1.5",
                                                    "1,5",
                                                    "2.54",
                                                    "1e4000",
                                                    "-1e-4000",
                                                    "99999999999999999999",
                                                    std::string(300, '9'),
                                                    " ",
                                                    "\t",
                                                    "\r\n",
                                                    "\n",
                                                    "\r",
                                                    "abc",
                                                    "nan",
                                                    "inf",
                                                    ".",
                                                    "e",
                                                    "+",
                                                    "$FF",
                                                    "\xe4"};
    std::string text;
    // One to four pieces. For example, `Pick(4)` = 2 gives three pieces, such as "1e4000" + "\t" +
    // "abc".
    for (unsigned n = 1 + Pick(4); n > 0; --n) text += pieces[Pick(static_cast<unsigned>(pieces.size()))];
    return text;
  }

  std::vector<QWidget*> VisibleControls() const {
    std::vector<QWidget*> controls;
    CalculatorWindow& f = *form_;
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.calculateButton, f.aboutButton, f.closeAboutButton, f.setupButton, f.closeSetupButton, f.entryBackButton,
             f.entryForeButton, f.resultBackButton, f.resultForeButton, f.startButton, f.defaultButton, f.pairOnButton,
             f.pairOffButton, f.outputToFileBox, f.flycutBox})
      if (w->isVisible() && w->isEnabled()) controls.push_back(w);
    // Radio items are added whenever their group is visible, whatever each item's enabled state.
    for (RadioGroup* group : {f.pitchSystemGroup, f.unitGroup, f.inputModeGroup, f.givenDimensionGroup})
      if (group->isVisible())
        for (int i = 0; i < group->ItemCount(); ++i) controls.push_back(group->Item(i));
    return controls;
  }
  std::vector<Edit*> VisibleEdits() const {
    std::vector<Edit*> edits;
    // `findChildren` searches all descendants; read-only edits are included here.
    for (Edit* e : form_->findChildren<Edit*>())
      if (e->isVisible()) edits.push_back(e);
    return edits;
  }

  void SendKey(QWidget* target, int key, const QString& text = QString(),
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The press and release are delivered synchronously through `sendEvent`, so they take effect
    // before `SendKey` returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
  }

  // Replaces `path` (never following a link there) by something else.
  std::string Replace(const fs::path& path, bool settings) {
    std::error_code ignored;
    // `remove_all` deletes a symlink itself rather than its target. Errors are ignored, since the
    // path may not exist.
    fs::remove_all(path, ignored);
    // Report names use only cases 0 to 5; cases 6 to 9 apply only to the settings file.
    switch (Pick(settings ? 10 : 6)) {
      case 0:
        return "removed";
      case 1:
        fs::create_directory(path, ignored);
        return "folder";
      case 2:
        mkfifo(path.c_str(), 0666);
        return "FIFO";
      case 3:
        fs::create_symlink("/dev/zero", path, ignored);
        return "link to a device";
      case 4:
        // The file is written first and then made read-only, so later writes to it by the soak
        // fail too.
        WriteWholeFile(path, settings ? CrLfLines(kDefaultSettingsLines) : "old report\r\n");
        chmod(path.c_str(), 0444);
        return "read-only file";
      case 5:
        // The relative target names a file that is never created.
        fs::create_symlink(settings ? "missing-settings" : "missing-report", path, ignored);
        return "dangling link";
      case 6:
        // An absolute link, so the window's writes through it land in side/target.cfg, which
        // `Check` also watches.
        fs::create_symlink((cwd.path() / "side" / "target.cfg").c_str(), path, ignored);
        return "link to a file elsewhere";
      case 7:
        // The first line ends in CR LF and the second in a bare LF.
        WriteWholeFile(path, RandomText() + "\r\n" + RandomText() + "\n");
        return "junk file";
      case 8:
        // The link points at its own name, so any attempt to resolve it loops.
        fs::create_symlink(path.filename().c_str(), path, ignored);
        return "link to itself";
      default:
        // Eleven CR LF lines, against the 23 that `Check` expects from the window's own writes.
        WriteWholeFile(path, "20\r\nFALSE\r\nTRUE\r\n0\r\n1\r\n1\r\n0\r\n1\r\n2\r\n3\r\n4\r\n");
        return "other settings";
    }
  }

  // One random action; returns what it was.
  std::string Act() {
    CalculatorWindow& f = *form_;
    // The bands below give, out of 100: Calculate 12, sound entries 10, Output To File 6, click
    // 22, text 10, key 10, settings swap 8, report swap 6, disk 6, setup 8, close 2.
    const unsigned kind = Pick(100);
    if (kind < 12) {
      const std::string action = Doing("Calculate");
      f.calculateButton->click();
      return action;
    }
    if (kind < 22) {
      // What a user who knows the program types: sound numbers in every
      // entry field, then Calculate; this is what fills reports.
      if (!f.calculateButton->isVisible()) return "no calculator yet";
      const std::string action = Doing("sound entries, Calculate");
      for (Edit* edit : VisibleEdits()) {
        if (edit->isReadOnly()) continue;
        const bool teeth = edit == f.teethEntry || edit == f.pairTeethEntry;
        const bool angle = edit == f.angleEntry;
        const bool helix = edit == f.helixAngleEntry;  // spur (0) or helical to 45 degrees
        // Teeth 12..61, angle 14..29, helix 0..45, any other field 2..91.
        const unsigned value = teeth ? 12 + Pick(50) : angle ? 14 + Pick(16) : helix ? Pick(46) : 2 + Pick(90);
        edit->setFocus();
        // Everything is selected so the typed digits replace the old text.
        edit->selectAll();
        for (char c : std::to_string(value)) SendKey(edit, Qt::Key_unknown, QString(QChar::fromLatin1(c)));
      }
      f.calculateButton->click();
      return action;
    }
    if (kind < 28) {
      if (!f.outputToFileBox->isVisible()) return "no report box yet";
      const std::string action =
          Doing(f.outputToFileBox->Checked() ? "uncheck Output To File" : "check Output To File");
      f.outputToFileBox->click();
      return action;
    }
    if (kind < 50) {
      const std::vector<QWidget*> controls = VisibleControls();
      if (controls.empty()) return "nothing to click";
      // The cast relies on every listed control and radio item being a `QAbstractButton`.
      auto* control = static_cast<QAbstractButton*>(controls[Pick(static_cast<unsigned>(controls.size()))]);
      const std::string action =
          Doing("click " + control->objectName().toStdString() + " \"" + control->text().toStdString() + "\"");
      control->click();
      return action;
    }
    if (kind < 60) {
      const std::vector<Edit*> edits = VisibleEdits();
      if (edits.empty()) return "no field";
      Edit* edit = edits[Pick(static_cast<unsigned>(edits.size()))];
      const std::string text = RandomText();
      edit->setFocus();
      // Half the time the text replaces the field's contents; otherwise it is inserted at the
      // cursor.
      if (Pick(2) == 0) edit->selectAll();
      if (Pick(2) == 0) {
        const std::string action = Doing("paste [" + Printable(text) + "] into " + edit->objectName().toStdString());
        // `fromLatin1` maps each byte to one character, including the byte above 0x7F.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text.c_str()));
        edit->paste();
        return action;
      }
      const std::string action = Doing("type [" + Printable(text) + "] into " + edit->objectName().toStdString());
      for (char c : text) {
        // CR and LF arrive as Return, and a tab as Tab, each still carrying its character as text.
        const int key = c == '\r' || c == '\n' ? Qt::Key_Return : c == '\t' ? Qt::Key_Tab : Qt::Key_unknown;
        SendKey(edit, key, QString(QChar::fromLatin1(c)));
      }
      return action;
    }
    if (kind < 70) {
      const std::vector<QWidget*> controls = VisibleControls();
      if (controls.empty()) return "no control";
      QWidget* control = controls[Pick(static_cast<unsigned>(controls.size()))];
      static const int keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Backtab,
                                 Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right};
      const int key = keys[Pick(8)];
      const std::string action =
          Doing("key " + QKeySequence(key).toString().toStdString() + " on " + control->objectName().toStdString());
      control->setFocus();
      // Only Space carries text; the other keys are navigation keys.
      SendKey(control, key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
      return action;
    }
    if (kind < 78) {
      const fs::path settings = fs::current_path() / kSettingsFileName;
      // The swap runs before `Doing`, so it is not timed; the test's next `Begin` times the steps
      // after it.
      const std::string swap = Replace(settings, true);
      ++settingsSwaps_[swap];
      // The "Buttons.cfg becomes" prefix makes the test loop rebase and skip the checks for this
      // action.
      return Doing("Buttons.cfg becomes " + swap);
    }
    if (kind < 84) {
      if (f.ReportOpen) {
        // The open report stays where it is; it may only lose its write bits.
        chmod(form_->ReportName.c_str(), 0444);
        return "open report made read-only";
      }
      const std::string name = reportNames_[Pick(static_cast<unsigned>(reportNames_.size()))];
      const std::string swap = Replace(name, false);
      ++reportSwaps_[swap];
      // The "report name" prefix likewise makes the loop rebase and skip checks.
      return "report name " + Printable(fs::path(name).filename().string()) + " becomes " + swap;
    }
    if (kind < 90) {
      // Each hit flips the state: one action sets a limit and the next one of this kind lifts it.
      if (limit_) {
        limit_.reset();
        return "disk has room again";
      }
      std::size_t size = 0;
      std::error_code error;
      // The limit starts from the open report's size. For example, an 800-byte report with `room`
      // 300 gives `FileSizeLimit(1100)`.
      if (f.ReportOpen && fs::is_regular_file(f.ReportName, error)) {
        const std::uintmax_t bytes = fs::file_size(f.ReportName, error);
        if (!error) size = bytes;
      }
      const std::size_t room = Pick(1500);
      limit_ = std::make_unique<FileSizeLimit>(size + room);
      return "disk full after " + std::to_string(room) + " more bytes";
    }
    if (kind < 98) {
      // Whichever of Setup and its Close is visible, Setup checked first.
      Button* button = f.setupButton->isVisible()        ? f.setupButton
                       : f.closeSetupButton->isVisible() ? f.closeSetupButton
                                                         : nullptr;
      if (button == nullptr) return "no setup yet";
      const std::string action = Doing(button == f.setupButton ? "Setup" : "setup Close");
      // Closes with a line break still in the angle field are only counted for the summary.
      if (button == f.closeSetupButton && f.angleEntry->Text().find_first_of("\r\n") != std::string::npos)
        ++closesWithLineBreak_;
      button->click();
      return action;
    }
    // `Doing`'s result is dropped; the strings below both begin with "window", the kind the tally
    // expects.
    Doing("close the window");
    // The window may refuse to close; only an accepted close starts a new program.
    if (f.close()) {
      StartProgram();
      return "window closed, program started again";
    }
    return "window close refused";
  }

  // The checks after each action; a description of each fault found.
  std::vector<std::string> Check() {
    std::vector<std::string> faults;
    CalculatorWindow& f = *form_;
    errorBoxes_ += static_cast<long>(dialogs_->errors.size());
    // Messages equal to "I/O error 112." are counted as disk-full boxes in the summary.
    for (const std::string& message : dialogs_->errors) diskFullBoxes_ += message == "I/O error 112.";
    for (const std::string& message : dialogs_->errors)
      if (!IsProgramMessage(message)) faults.push_back("error box \"" + message + "\"");
    dialogs_->errors.clear();

    // The report while it is open.
    std::error_code typeError;
    if (f.ReportOpen && !fs::is_regular_file(f.ReportName, typeError)) {
      faults.push_back("report open on " + Printable(f.ReportName) + ", no regular file");
    } else if (f.ReportOpen) {
      const std::string bytes = ReadWholeFile(f.ReportName);
      // A new report name resets the baseline and counts as one opening.
      if (reportOpenedAs_ != f.ReportName) {
        reportOpenedAs_ = f.ReportName;
        reportSeen_.clear();
        ++reportOpenings_;
      }
      if (!WholeCrLfLines(bytes))
        faults.push_back("report ends in [" + Printable(bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0)) + "]");
      // If the file shrank, the compared span is shorter than `reportSeen_` and the compare is
      // nonzero. For example, 10 bytes seen and 8 now is a fault.
      if (bytes.compare(0, reportSeen_.size(), reportSeen_) != 0) faults.push_back("report lost earlier bytes");
      reportSeen_ = bytes;
    } else {
      reportOpenedAs_.clear();
    }

    // The settings file the window may just have written, in every folder
    // it can save to; the open report is no settings file.
    for (const fs::path& folder : {cwd.path(), cwd.path() / "reports", cwd.path() / "side"}) {
      std::error_code error;
      // With the `error_code` overload, an unreadable folder yields no entries instead of
      // throwing.
      for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
          faults.push_back("temporary left: " + entry.path().string());
      // Symlinks are resolved, so a link into side/ is checked at its target; a loop or other
      // error skips the folder.
      const fs::path target = fs::weakly_canonical(folder / kSettingsFileName, error);
      if (error || !fs::is_regular_file(target, error)) continue;
      // Skipped when the settings name resolves to the open report.
      if (f.ReportOpen && fs::equivalent(target, f.ReportName, error)) continue;
      error.clear();
      const std::string bytes = ReadWholeFile(target);
      std::string& seen = settingsSeen_[target.string()];
      std::size_t lines = 0;
      // Only content that differs from the last seen version counts as a write. A file absent from
      // the map is compared with an empty string.
      if (bytes != seen) {
        ++settingsWrites_;
        // Every write the window makes must be exactly 23 whole CR LF lines.
        if (!(WholeCrLfLines(bytes, &lines) && lines == 23))
          faults.push_back(target.string() + " written as [" + Printable(bytes) + "]");
      }
      seen = bytes;
    }
    return faults;
  }

  // Files the soak itself changed are the new baseline.
  void Rebase() {
    for (const fs::path& folder : {cwd.path(), cwd.path() / "reports", cwd.path() / "side"}) {
      std::error_code error;
      const fs::path target = fs::weakly_canonical(folder / kSettingsFileName, error);
      if (!error && fs::is_regular_file(target, error)) settingsSeen_[target.string()] = ReadWholeFile(target);
    }
  }

  // `random_` lives longer than `dialogs_`, which lives longer than `form_`, because members are
  // destroyed in reverse order.
  TempCwd cwd;
  unsigned long seed_ = 1;
  long actions_ = 0;
  std::mt19937 random_;
  std::unique_ptr<RandomDialogs> dialogs_;
  std::unique_ptr<CalculatorWindow> form_;
  std::unique_ptr<FileSizeLimit> limit_;
  // Points at the test body's local watchdog and is null before the body sets it.
  Watchdog* watchdog_ = nullptr;
  long index_ = 0;
  long errorBoxes_ = 0, diskFullBoxes_ = 0, reportOpenings_ = 0, settingsWrites_ = 0, closesWithLineBreak_ = 0;
  std::vector<std::string> reportNames_;
  std::string reportOpenedAs_;
  std::string reportSeen_;
  // Keyed by the canonical path, so two names reaching one file share one entry.
  std::map<std::string, std::string> settingsSeen_;
  // Keys are the strings `Replace` returns.
  std::map<std::string, int> settingsSwaps_, reportSwaps_;  // by what the file became
};

TEST_F(WindowSoak, RandomUseKeepsFilesWholeAndNeverHangs) {
  Watchdog watchdog(seed_);
  watchdog_ = &watchdog;
  // Records the settings files as they stand, so only the window's later writes count.
  Rebase();
  int faults = 0;
  std::map<std::string, int> kinds;
  for (long i = 0; i < actions_; ++i) {
    index_ = i;
    std::string action = Act();
    // The checks get a fresh 10 s, which includes `processEvents`.
    watchdog.Begin(i, "checks after: " + action);
    // Queued events run before the checks, so their effects are inspected too.
    QApplication::processEvents();
    // Tallied by first word: "click calculateButton ..." counts as "click", "setup Close" as
    // "setup" and "Setup" as "Setup".
    ++kinds[action.substr(0, action.find(' '))];
    const bool fileChange = action.starts_with("Buttons.cfg becomes") || action.starts_with("report name");
    // The soak changed files itself here, so nothing the window did can be judged.
    if (fileChange) {
      Rebase();
      watchdog.End();
      continue;
    }
    for (const std::string& fault : Check()) {
      // All faults are counted, but only the first 20 are reported in detail.
      if (++faults <= 20)
        ADD_FAILURE() << "action " << i << " (" << action << "): " << fault << "; SOAK_SEED=" << seed_;
    }
    watchdog.End();
  }
  // The size limit is lifted before printing the summary.
  limit_.reset();
  std::printf(
      "[ soak     ] seed %lu: %ld actions, %d faults; %ld error boxes (%ld disk full), %ld reports opened, %ld "
      "settings "
      "files written, %ld setup closes with a line break in the angle entry\n[ soak     ] actions:",
      seed_, actions_, faults, errorBoxes_, diskFullBoxes_, reportOpenings_, settingsWrites_, closesWithLineBreak_);
  for (const auto& [kind, count] : kinds) std::printf(" %s %d", kind.c_str(), count);
  std::printf("\n");
  EXPECT_EQ(faults, 0);

  // A run of the default length must have done what it is meant to try:
  // every kind of action, every kind of file swap, and the events the
  // checks above look at.
  if (actions_ < 1500) return;
  // Each name is a first word from the tally; "window" covers both closing outcomes and "disk"
  // covers both disk actions.
  for (const char* kind : {"Calculate", "sound", "click", "paste", "type", "key", "Buttons.cfg", "report", "disk",
                           "Setup", "setup", "window"})
    EXPECT_GT(kinds[kind], 0) << "no action \"" << kind << "...\" ran";
  // The Output To File action tallies under "check" or "uncheck".
  EXPECT_GT(kinds["check"] + kinds["uncheck"], 0) << "Output To File never clicked";
  for (const char* swap : {"removed", "folder", "FIFO", "link to a device", "read-only file", "dangling link",
                           "link to a file elsewhere", "junk file", "link to itself", "other settings"})
    EXPECT_GT(settingsSwaps_[swap], 0) << "Buttons.cfg never became " << swap;
  // Report names take only cases 0 to 5 of `Replace`.
  for (const char* swap : {"removed", "folder", "FIFO", "link to a device", "read-only file", "dangling link"})
    EXPECT_GT(reportSwaps_[swap], 0) << "a report name never became " << swap;
  EXPECT_GT(errorBoxes_, 0);
  EXPECT_GT(reportOpenings_, 0);
  EXPECT_GT(settingsWrites_, 0);
}

}  // namespace
