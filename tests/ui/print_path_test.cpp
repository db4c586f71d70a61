// The sheet through the real print path: Qt's printer, a print service of the
// test's own (cupsd with its own folders and socket) and the cups-pdf
// driver, which makes the PDF a printer would be sent. Checked from that PDF:
// the page is A4, the scale bar is as long as its label says at the stated
// scale, and the text is the gear's.
#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/ui/form_fixture.h"
#include "ui/sheet_preview.h"
#include "ui/shown_sheet.h"

namespace {

using namespace group_items;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A command's exit status, or -1 when it could not run; `timeout` bounds it.
int RunBounded(const std::string& command) {
  const int status = std::system(("timeout -k 5 60 " + command).c_str());
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Why the test cannot run here, or empty.
std::string MissingForPrinting() {
  if (geteuid() != 0) return "needs root: the print service runs the cups-pdf driver as root";
  const char* needed[][2] = {{"/usr/sbin/cupsd", "cups"},
                             {"/usr/sbin/lpadmin", "cups-client"},
                             {"/usr/lib/cups/backend/cups-pdf", "printer-driver-cups-pdf"},
                             {"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "printer-driver-cups-pdf"},
                             {"/usr/bin/pdftoppm", "poppler-utils"},
                             {"/usr/bin/pdftotext", "poppler-utils"},
                             {"/usr/bin/pdfinfo", "poppler-utils"}};
  for (const auto& [file, package] : needed)
    if (!fs::exists(file)) return std::string(file) + " is missing (Debian package " + package + ")";
  return {};
}

// A print service started for the test and stopped by it: cupsd on a socket
// in a folder of its own, with one cups-pdf queue writing into that folder.
// cups-pdf reads its settings only from /etc/cups; the queue's file there is
// named after this process and removed with the service.
class PrintService {
 public:
  PrintService() {
    std::string pattern = (fs::temp_directory_path() / "formtool-print-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    queue_ = "formtool" + std::to_string(getpid());
    for (const char* sub : {"conf/ppd", "spool/tmp", "log", "cache", "state", "out"})
      fs::create_directories(dir_ / sub);
    // The filters run as lp and must reach the spool.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "spool/tmp", fs::perms::all | fs::perms::sticky_bit);
    const std::string d = dir_.string();
    WriteText(dir_ / "conf/cups-files.conf",
              "ServerRoot " + d + "/conf\nRequestRoot " + d + "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d +
                  "/cache\nStateDir " + d + "/state\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
                  "/log/error_log\nPageLog " + d + "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n");
    WriteText(dir_ / "conf/cupsd.conf", "Listen " + Socket() +
                                            "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                            "BrowseLocalProtocols none\nDefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    RemoveSettingsOfEndedRuns();
    driverSettings_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
    WriteText(driverSettings_, "Out " + d + "/out\nAnonDirName " + d + "/out\nLog " + d + "/log\nLogType 3\n");

    const std::string config = d + "/conf/cupsd.conf", files = d + "/conf/cups-files.conf";
    const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", config.c_str(), "-s", files.c_str(), nullptr};
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
      pid_ = 0;
      throw std::runtime_error("cupsd could not be started");
    }
    if (pid_ == 0) {
      // Should the test be killed (CTest's timeout), the service goes with it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      execv(argv[0], const_cast<char**>(argv));
      _exit(127);
    }
    WaitForSocket();
    setenv("CUPS_SERVER", Socket().c_str(), 1);
    // The print library keeps the server it first found: this one is read anew.
    cupsSetServer(nullptr);
    // cups-pdf turns the page into PostScript and back to PDF; with the
    // default converter its letters come back as unnamed glyphs that no PDF
    // reader can read as text. The page as printed is the same either way.
    if (RunBounded("/usr/sbin/lpadmin -p " + queue_ + " -E -v cups-pdf:/" + queue_ +
                   " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o pdftops-renderer-default=pdftocairo") != 0)
      throw std::runtime_error("lpadmin could not add the cups-pdf queue\n" + Log());
  }
  ~PrintService() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
      int status = 0;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    unsetenv("CUPS_SERVER");
    std::error_code ignored;
    if (!driverSettings_.empty()) fs::remove(driverSettings_, ignored);
    fs::remove_all(dir_, ignored);
  }
  PrintService(const PrintService&) = delete;
  PrintService& operator=(const PrintService&) = delete;

  const std::string& Queue() const { return queue_; }
  std::string Socket() const { return (dir_ / "cups.sock").string(); }
  fs::path Dir() const { return dir_; }
  std::string Log() const { return ReadText(dir_ / "log/error_log"); }

  // The finished PDF of the one job, waiting at most `limit`; empty if none.
  fs::path WaitForPdf(std::chrono::seconds limit) const {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
      for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "out")) {
        const std::string bytes = ReadText(entry.path());
        // Ghostscript writes the file in place: complete once it ends.
        if (bytes.size() > 1000 && bytes.find("%%EOF", bytes.size() - 64) != std::string::npos) return entry.path();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {};
  }

 private:
  // A run killed before it could clean up leaves its queue's settings behind.
  static void RemoveSettingsOfEndedRuns() {
    const std::regex ours(R"(cups-pdf-formtool(\d+)\.conf)");
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator("/etc/cups", ignored)) {
      std::smatch match;
      const std::string name = entry.path().filename().string();
      if (std::regex_match(name, match, ours) && kill(std::stoi(match[1]), 0) != 0 && errno == ESRCH)
        fs::remove(entry.path(), ignored);
    }
  }

  void WaitForSocket() {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(15);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = Socket();
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::copy(path.begin(), path.end(), address.sun_path);
    while (Clock::now() < end) {
      const int s = socket(AF_UNIX, SOCK_STREAM, 0);
      const bool up = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(s);
      if (up) return;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        throw std::runtime_error("cupsd ended at start\n" + Log());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error("cupsd did not answer within 15 s\n" + Log());
  }

  fs::path dir_;
  std::string queue_;
  std::string driverSettings_;
  pid_t pid_ = 0;
};

struct BarOnPage {
  double left = 0, right = 0, middle = 0;  // mm on the paper: outer ends of the bar's drawn parts
  double stroke = 0;
  std::string label;  // the length it stands for, at its right-hand end ("10 mm")
};

// Where the job's scale bar stands, from its own SVG page.
BarOnPage ScaleBarOf(const SheetJob& job) {
  const std::string svg = RenderSheet(job.sheet, job.settings, true).svgs.front();
  const std::regex part(
      R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="1.5" fill="#[0-9a-f]{6}" stroke="#[0-9a-f]{6}" stroke-width="([0-9.]+)"/>)re");
  BarOnPage bar;
  bool first = true;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), part); it != std::sregex_iterator(); ++it) {
    const double x = std::stod((*it)[1]), y = std::stod((*it)[2]), width = std::stod((*it)[3]);
    if (first) bar.left = x;
    first = false;
    bar.right = x + width;
    bar.middle = y + 0.75;
    bar.stroke = std::stod((*it)[4]);
  }
  std::ostringstream end;
  end << "<text x=\"" << bar.right << "\"";
  const std::size_t at = svg.find(end.str());
  if (at != std::string::npos) {
    const std::size_t from = svg.find('>', at) + 1;
    bar.label = svg.substr(from, svg.find('<', from) - from);
  }
  return bar;
}

constexpr double kDotsPerMm = 600 / 25.4;

// The part of the page around the bar, as a 600 dpi raster from `x`, `y` mm.
struct Crop {
  int x, y, width, height;  // dots
};

Crop AroundBar(const BarOnPage& bar) {
  const auto dots = [](double mm) { return static_cast<int>(mm * kDotsPerMm); };
  return {dots(bar.left - 4), dots(bar.middle - 3), dots(bar.right - bar.left + 8), dots(6)};
}

// The printed bar's length in mm between its outer ends, over the rows
// through its middle; `leftEdge` gets where it starts on the paper.
double MeasuredBar(const QImage& image, const Crop& crop, const BarOnPage& bar, double& leftEdge) {
  double sum = 0, leftSum = 0;
  int rows = 0;
  for (int dy = -5; dy <= 5; ++dy) {
    const int y = static_cast<int>(bar.middle * kDotsPerMm) - crop.y + dy;
    if (y < 0 || y >= image.height()) continue;
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    sum += (last + 1 - first) / kDotsPerMm;
    leftSum += (crop.x + first) / kDotsPerMm;
    ++rows;
  }
  if (rows == 0) return 0;
  leftEdge = leftSum / rows;
  return sum / rows;
}

// Skips the test, or fails it where it must run, when printing cannot be tried here.
#define SKIP_WITHOUT_PRINTING()                                                        \
  do {                                                                                 \
    const std::string missing = MissingForPrinting();                                  \
    if (!missing.empty()) {                                                            \
      if (qEnvironmentVariableIsSet("FORMTOOL_REQUIRE_PRINT_TEST")) FAIL() << missing; \
      GTEST_SKIP() << "The print path test does not run: " << missing;                 \
    }                                                                                  \
  } while (false)

class PrintPath : public FormTest {
 protected:
  // The sheet of a module 1 gear of 30 teeth, as the window shows it.
  SheetJob ShownJob() {
    Start();
    SetModes(kModule, kMetric, kPitchMode, kBlank, false);
    Enter({{Field::Angle, "20"}, {Field::Teeth, "30"}, {Field::Pitch, "1"}});
    Calculate();
    std::optional<SheetJob> job = ShownSheetJob(form);
    if (!job) throw std::runtime_error("no sheet for the results shown");
    return *job;
  }
};

TEST_F(PrintPath, SheetPrintedThroughCupsMeasuresTrue) {
  SKIP_WITHOUT_PRINTING();
  const std::optional<SheetJob> job = ShownJob();

  PrintService service;
  {
    QPrinter printer(QPrinter::HighResolution);
    PrepareSheetPrinter(printer, *job);
    printer.setPrinterName(QString::fromStdString(service.Queue()));
    ASSERT_TRUE(printer.isValid());
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    PrintSheet(*job, printer);
  }
  const fs::path pdf = service.WaitForPdf(std::chrono::seconds(90));
  ASSERT_FALSE(pdf.empty()) << "no PDF from the cups-pdf queue within 90 s\n" << service.Log();

  const fs::path text = service.Dir() / "page.txt";
  ASSERT_EQ(RunBounded("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null"), 0);
  const std::string words = ReadText(text);
  EXPECT_NE(words.find(PageTitle(job->sheet, 0)), std::string::npos) << words;
  for (const std::string* result :
       {&job->sheet.gears[0].texts.Of(Result::ButtonDiameter), &job->sheet.gears[0].texts.Of(Result::ToolDepth)})
    EXPECT_NE(words.find(Trimmed(*result)), std::string::npos) << *result;
  // The label and the scale the bar's length must follow, as printed.
  const BarOnPage bar = ScaleBarOf(*job);
  std::smatch label, scale;
  ASSERT_TRUE(std::regex_match(bar.label, label, std::regex(R"((\d+) mm)"))) << bar.label;
  EXPECT_NE(words.find(bar.label), std::string::npos) << bar.label;
  ASSERT_TRUE(std::regex_search(words, scale, std::regex(R"(Scale (\d+):(\d+) \(printed at 100 %, A4\))")));

  const fs::path info = service.Dir() / "info.txt";
  ASSERT_EQ(RunBounded("pdfinfo '" + pdf.string() + "' > '" + info.string() + "' 2>/dev/null"), 0);
  std::smatch size;
  const std::string infoText = ReadText(info);
  ASSERT_TRUE(std::regex_search(infoText, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) << infoText;
  EXPECT_NEAR(std::stod(size[1]), 595.28, 1) << "A4 wide";
  EXPECT_NEAR(std::stod(size[2]), 841.89, 1) << "A4 high";

  const double barMm = std::stod(label[1]) * std::stod(scale[1]) / std::stod(scale[2]);
  ASSERT_NEAR(bar.right - bar.left, barMm, 1e-9) << "the job's own bar";
  const Crop crop = AroundBar(bar);
  const fs::path raster = service.Dir() / "bar";
  ASSERT_EQ(RunBounded("pdftoppm -r 600 -gray -png -f 1 -l 1 -singlefile -x " + std::to_string(crop.x) + " -y " +
                       std::to_string(crop.y) + " -W " + std::to_string(crop.width) + " -H " +
                       std::to_string(crop.height) + " '" + pdf.string() + "' '" + raster.string() + "' 2>/dev/null"),
            0);
  const QImage image(QString::fromStdString(raster.string() + ".png"));
  ASSERT_FALSE(image.isNull());
  double leftEdge = 0;
  const double printed = MeasuredBar(image, crop, bar, leftEdge) - bar.stroke;
  EXPECT_NEAR(printed, barMm, 0.1) << label[0] << " at " << scale[0];
  // Where the page puts it: not moved by the printer's margins.
  EXPECT_NEAR(leftEdge, bar.left - bar.stroke / 2, 0.3);
}

// Print... through Qt's print dialog onto a queue that takes no jobs: the
// dialog offers the printers and no file of its own, and the refusal reaches
// the user; nothing prints.
TEST_F(PrintPath, AJobThePrintSystemRefusesIsReported) {
  SKIP_WITHOUT_PRINTING();
  const SheetJob job = ShownJob();
  PrintService service;
  ASSERT_EQ(RunBounded("/usr/sbin/lpadmin -d " + service.Queue()), 0) << service.Log();
  ASSERT_EQ(RunBounded("/usr/sbin/cupsreject " + service.Queue()), 0) << service.Log();
  SheetPreview preview(&form, form, dialogs);
  preview.ShowJob(job);
  QStringList offered;
  bool dialogShown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialogShown = true;
    for (const QComboBox* box : dialog->findChildren<QComboBox*>())
      for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (buttons != nullptr && buttons->button(QDialogButtonBox::Ok) != nullptr)
      buttons->button(QDialogButtonBox::Ok)->click();
    else
      dialog->reject();
  });
  std::string message;
  try {
    preview.Print();
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  ASSERT_TRUE(dialogShown);
  EXPECT_TRUE(offered.contains(QString::fromStdString(service.Queue()))) << offered.join(", ").toStdString();
  EXPECT_FALSE(offered.join("|").contains("File")) << offered.join(", ").toStdString();
  EXPECT_NE(message.find("The print system refused the sheet for the printer " + service.Queue()), std::string::npos)
      << message;
  EXPECT_NE(message.find("not accepting jobs"), std::string::npos) << message;
  // No job of any state is left on the queue, and no page came out.
  const fs::path jobs = service.Dir() / "jobs.txt";
  ASSERT_EQ(RunBounded("lpstat -W all -o " + service.Queue() + " > '" + jobs.string() + "'"), 0);
  EXPECT_EQ(ReadText(jobs), "");
  EXPECT_TRUE(fs::is_empty(service.Dir() / "out"));
}

}  // namespace
