/*
 * Renders a gear sheet to PDF through Qt and writes it, with optional SVG pages, in place of
 * earlier files. PaintSheet first checks the device's paper with PaperRefusal, then builds
 * SheetPages and draws each page through a transform that puts the A4 page at full size from the
 * paper's corner. With SVG asked for, BothCanvases sends every drawing call to the printer's
 * canvas and to that page's SvgCanvas, so each page is laid out once. RenderSheet points a
 * QPdfWriter at an in-memory buffer. WriteRenderedSheet stages every file as a FileReplacement
 * temporary before committing any rename, and turns refusals and file errors into runtime_error
 * messages built from RefusalMessage, ReasonOf and Shown.
 */
#include "sheet/sheet_output.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "calc/extended_constants.h"
#include "files/file_replacement.h"
#include "files/interrupted_write.h"
#include "sheet/drafting.h"
#include "sheet/measuring_block.h"
#include "sheet/pdf_canvas.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_page.h"
#include "sheet/svg_canvas.h"

namespace {

// Set as the PDF writer's resolution; PaintSheet divides the logical DPI by 25.4, so 1200 gives
// about 47.24 dots per millimetre.
constexpr int kPdfDotsPerInch = 1200;

// What stands where a sheet should go, for a refusal's message.
std::string KindOf(mode_t type) {
  switch (type) {
    case S_IFDIR:
      return "a folder";
    case S_IFIFO:
      return "a FIFO";
    case S_IFCHR:
      return "a character device";
    case S_IFBLK:
      return "a block device";
    case S_IFSOCK:
      return "a socket";
    default:
      return "something else";
  }
}

// A sharing violation gets its own words; otherwise the system's errno text when there is one,
// else the error's own message.
std::string ReasonOf(const FileError& error) {
  if (error.code() == FileErrorCode::SharingViolation) return "another program is writing it";
  if (error.systemError() != 0) return std::strerror(error.systemError());
  return error.what();
}

// The file as the user named it and, for a link, the file it names.
std::string Shown(const std::string& named, const std::string& target) {
  // An empty target, or one equal to the name, leaves the name alone; "sheet.pdf" with target
  // "jobs/sheet.pdf" gives "sheet.pdf (a link to jobs/sheet.pdf)".
  return target.empty() || target == named ? named : named + " (a link to " + target + ")";
}

std::string RefusalMessage(const FileRefused& refused, const std::string& named) {
  const std::string shown = Shown(named, refused.target());
  switch (refused.why()) {
    case Refusal::NotRegular:
      return shown + " is " + KindOf(refused.found()) + ", not a regular file; it is left as it is";
    case Refusal::WriteProtected:
      return shown + " is write-protected";
    case Refusal::CannotOpen:
      return "cannot write " + shown + ": " + ReasonOf(refused);
    case Refusal::NoTemporary:
      return "cannot create a file beside " + shown + ": " + ReasonOf(refused);
    case Refusal::RenameRefused:
      return "cannot replace " + shown + ": " + ReasonOf(refused);
  }
  // Reached only for a Refusal value that none of the cases above returns for.
  return "cannot write " + shown;
}

// One file of the sheet on its way to its place.
struct StagedFile {
  std::string named;
  // Points into the RenderedSheet's strings, which must outlive the staging.
  const std::string* bytes;
  // Null until the staging loop constructs it; each later step dereferences it.
  std::unique_ptr<FileReplacement> replacement;
};

}  // namespace

namespace {

// Every drawing call goes to both canvases, so a page is laid out, and its
// profile rated, once for the PDF and its SVG page together.
class BothCanvases : public Canvas {
 public:
  // Holds references only: both canvases must outlive it.
  BothCanvases(Canvas& first, Canvas& second) : first_(first), second_(second) {}
  void Line(Point from, Point to, const Pen& pen) override {
    first_.Line(from, to, pen);
    second_.Line(from, to, pen);
  }
  void Polygon(const std::vector<Point>& corners, const Pen& pen) override {
    first_.Polygon(corners, pen);
    second_.Polygon(corners, pen);
  }
  void Polyline(const std::vector<Point>& points, const Pen& pen, const Tags& tags) override {
    first_.Polyline(points, pen, tags);
    second_.Polyline(points, pen, tags);
  }
  void Circle(Point centre, double radius, const Pen& pen) override {
    first_.Circle(centre, radius, pen);
    second_.Circle(centre, radius, pen);
  }
  void Rectangle(Point topLeft, double width, double height, const Pen& pen) override {
    first_.Rectangle(topLeft, width, height, pen);
    second_.Rectangle(topLeft, width, height, pen);
  }
  void Text(Point at, std::string_view text, TextAnchor anchor, const Font& font) override {
    first_.Text(at, text, anchor, font);
    second_.Text(at, text, anchor, font);
  }
  void BeginClip(Point topLeft, double width, double height) override {
    first_.BeginClip(topLeft, width, height);
    second_.BeginClip(topLeft, width, height);
  }
  void EndClip() override {
    first_.EndClip();
    second_.EndClip();
  }
  void BeginGroup(const Tags& tags) override {
    first_.BeginGroup(tags);
    second_.BeginGroup(tags);
  }
  void EndGroup() override {
    first_.EndGroup();
    second_.EndGroup();
  }

 private:
  Canvas& first_;
  Canvas& second_;
};

SvgCanvas SvgPage(const SheetPages& pages, std::size_t page) {
  return SvgCanvas(kPageWidth, kPageHeight, std::string(kSheetFontFamily) + ", Liberation Sans, Arial, sans-serif",
                   pages.Title(page));
}

}  // namespace

std::string PaperRefusal(const QPagedPaintDevice& device) {
  const QPageLayout layout = device.pageLayout();
  const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
  // How many millimetres of the page the paper lacks in each direction, with 1 mm of slack.
  // Letter, 215.9 x 279.4 mm, against the 210 x 297 mm page gives shorter 17.6 and narrower -5.9,
  // so only "18 mm at the page's foot" is reported.
  const double shorter = kPageHeight - paper.height();
  const double narrower = kPageWidth - paper.width();
  // Paper at least as large takes the page whole, at full size from its corner.
  if (shorter <= 1 && narrower <= 1) return {};
  const std::string keep =
      " The sheet is not shrunk to fit, which would make the scale bar and every drawn length false. Choose A4 "
      "paper (and load A4), or save the PDF and print it at 100 % on A4.";
  // Paper within 1 mm of the page with width and height swapped is A4 turned to landscape, which
  // gets its own message.
  if (std::abs(paper.width() - kPageHeight) <= 1 && std::abs(paper.height() - kPageWidth) <= 1)
    return "The sheet is an A4 portrait page; the paper is set to A4 landscape, which would cut off the page's "
           "lower third." +
           keep;
  const std::string name =
      layout.pageSize().id() == QPageSize::Letter ? "Letter" : layout.pageSize().name().toStdString();
  std::string cut;
  if (shorter > 1) cut = NumberText(shorter, 0) + " mm at the page's foot (the footer and the Indexing box)";
  if (narrower > 1) cut += (cut.empty() ? "" : " and ") + NumberText(narrower, 0) + " mm at its right-hand side";
  return "The sheet is an A4 page (210 x 297 mm) drawn at full size; the paper is set to " + name + " (" +
         NumberText(paper.width(), 0) + " x " + NumberText(paper.height(), 0) + " mm), which would cut off " + cut +
         "." + keep;
}

// The refusal is raised before painter.begin, so a refused device gets no page at all.
std::vector<SheetPage> PaintSheet(const SheetJob& job, QPagedPaintDevice& device, std::vector<std::string>* svgPages) {
  const std::string refusal = PaperRefusal(device);
  if (!refusal.empty()) throw std::runtime_error(refusal);
  const double dotsPerMmX = device.logicalDpiX() / 25.4;
  const double dotsPerMmY = device.logicalDpiY() / 25.4;
  if (!(dotsPerMmX > 0 && dotsPerMmY > 0)) throw std::runtime_error("the printer gives no resolution");
  // A printer's painter starts at its margins unless it is set to the full
  // page: the page is moved back to the paper's corner either way.
  const QPointF margin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
  // PainterCanvas scales by dotsPerMmX, so the y axis is stretched by the ratio of the two
  // resolutions for non-square dots, and the offset moves the margin's corner back to the paper's.
  // A 5 mm margin at 1200 dpi shifts by about -236 dots.
  const QTransform toPaper(1, 0, 0, dotsPerMmY / dotsPerMmX, -margin.x() * dotsPerMmX, -margin.y() * dotsPerMmY);
  // Every page is known before the first is drawn: each names the total.
  const SheetPages pages(job.sheet, job.settings);
  QPainter painter;
  // begin opens the first page; newPage is called only for the pages after it.
  if (!painter.begin(&device)) throw std::runtime_error("Qt could not start the sheet's first page");
  for (std::size_t page = 0; page < pages.Count(); ++page) {
    if (page > 0 && !device.newPage()) throw std::runtime_error("Qt could not start a page of the sheet");
    painter.setTransform(toPaper);
    PainterCanvas paperPage(painter, dotsPerMmX, kSheetFontFamily);
    // Each SVG document is appended in page order, so entry i is the page SvgPagePath numbers i +
    // 1.
    if (svgPages != nullptr) {
      SvgCanvas svgPage = SvgPage(pages, page);
      BothCanvases both(paperPage, svgPage);
      pages.Draw(both, page);
      svgPages->push_back(svgPage.Finish());
    } else {
      pages.Draw(paperPage, page);
    }
  }
  if (!painter.end()) throw std::runtime_error("Qt could not finish the sheet");
  return pages.List();
}

RenderedSheet RenderSheet(const SheetCalculation& sheet, const PageSettings& settings, bool svg) {
  RenderedSheet rendered;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // Zero margins on A4 portrait: PaperRefusal accepts it and PaintSheet's margin offset is zero.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(kPdfDotsPerInch);
    writer.setCreator("formtool-sheet");
    writer.setTitle(QString::fromStdString(PageTitle(sheet, 0)));
    rendered.pages = PaintSheet(SheetJob{sheet, settings}, writer, svg ? &rendered.svgs : nullptr);
  }
  if (bytes.isEmpty()) throw std::runtime_error("Qt's PDF writer produced nothing");
  rendered.pdf = bytes.toStdString();
  return rendered;
}

std::string RenderSheetPdf(const SheetCalculation& sheet, const PageSettings& settings) {
  // Renders without SVG pages and keeps only the PDF.
  return RenderSheet(sheet, settings, false).pdf;
}

std::vector<std::string> WriteSheet(const SheetCalculation& sheet, const std::string& pdfPath, bool svg,
                                    const PageSettings& settings) {
  // Every page is rendered before any file is touched, so a rendering failure leaves all files as
  // they were.
  return WriteRenderedSheet(RenderSheet(sheet, settings, svg), pdfPath);
}

std::vector<std::string> SheetFileNames(const RenderedSheet& rendered, const std::string& pdfPath) {
  std::vector<std::string> names{pdfPath};
  // The same names, in the same order, that WriteRenderedSheet stages and returns.
  for (std::size_t page = 0; page < rendered.svgs.size(); ++page) names.push_back(SvgPagePath(pdfPath, page + 1));
  return names;
}

std::vector<std::string> WriteRenderedSheet(const RenderedSheet& rendered, const std::string& pdfPath) {
  const std::string& pdf = rendered.pdf;
  const std::vector<std::string>& svgs = rendered.svgs;
  std::vector<StagedFile> files;
  // The PDF is staged, and later committed, first; the SVG pages follow numbered from 1.
  files.push_back({pdfPath, &pdf, nullptr});
  for (std::size_t page = 0; page < svgs.size(); ++page) {
    files.push_back({SvgPagePath(pdfPath, page + 1), &svgs[page], nullptr});
  }
  // Every file is checked and written beside its place before any is
  // replaced; the replacements remove their temporaries if one fails, and
  // so does an interrupt.
  const InterruptCleanup interruptCleanup;
  for (StagedFile& file : files) {
    // Two names of one sheet that lead to the same file (a page linked to
    // the PDF) would overwrite each other.
    std::error_code unresolved;
    // Resolves links and dot segments so two spellings of one file compare equal; if resolving
    // fails, this file is not compared at all.
    const std::filesystem::path place = std::filesystem::weakly_canonical(file.named, unresolved);
    for (const StagedFile& earlier : files) {
      // Stops at the current file, so each name is compared only with those staged before it; a
      // page linked to the PDF is refused before its own temporary is made.
      if (&earlier == &file || unresolved) break;
      std::error_code ignored;
      if (std::filesystem::weakly_canonical(earlier.named, ignored) == place) {
        throw std::runtime_error(file.named + " names the same file as " + earlier.named);
      }
    }
    try {
      // The constructor judges the target; a refusal becomes the user's message.
      file.replacement = std::make_unique<FileReplacement>(file.named);
    } catch (const FileRefused& refused) {
      throw std::runtime_error(RefusalMessage(refused, file.named));
    }
    try {
      // FileRefused is caught before FileError: it is passed to ReasonOf as a FileError, so the
      // general handler would otherwise take it.
      file.replacement->WriteTemporary([&](TextFile& out) { out.Write(*file.bytes); });
    } catch (const FileRefused& refused) {
      throw std::runtime_error(RefusalMessage(refused, file.named));
    } catch (const FileError& error) {
      throw std::runtime_error("cannot write " + Shown(file.named, file.replacement->Target()) + ": " +
                               ReasonOf(error));
    }
    if (&file == &files.front()) PauseForTests("first staged");
  }
  PauseForTests("all staged");
  // An interrupt waits until every file is in place: never a sheet of two jobs.
  const SignalsDeferred renamesWhole;
  // Filled in commit order, so a later refusal can list what is already new.
  std::vector<std::string> written;
  for (StagedFile& file : files) {
    try {
      file.replacement->Commit();
    } catch (const FileRefused& refused) {
      // A rename refused after others went through: say which are new.
      std::string message = RefusalMessage(refused, file.named);
      // Two files in and the third refused gives "cannot replace sheet-2.svg: ...; already
      // replaced: sheet.pdf, sheet-1.svg".
      for (const std::string& done : written)
        message += (&done == &written.front() ? "; already replaced: " : ", ") + done;
      throw std::runtime_error(message);
    }
    written.push_back(file.named);
    if (written.size() == 1) PauseForTests("first replaced");
  }
  // The names as the user gave them, not the link targets.
  return written;
}

void CheckSheetSettings(const SheetCalculation& sheet, const PageSettings& settings) {
  // Only a pin diameter is checked; without one there is nothing to refuse.
  if (settings.pinDiameter) CheckPinFits(sheet, *settings.pinDiameter);
}
