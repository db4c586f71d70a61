#include "sheet/sheet_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

#include "sheet/pdf_canvas.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_page.h"
#include "sheet/svg_canvas.h"

namespace {

constexpr int kPdfDotsPerInch = 1200;

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string RenderSheetPdf(const SheetCalculation& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(kPdfDotsPerInch);
    writer.setCreator("formtool-sheet");
    writer.setTitle(QString::fromStdString(PageTitle(sheet, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("Qt's PDF writer could not start a page");
    for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
      if (page > 0 && !writer.newPage()) throw std::runtime_error("Qt's PDF writer could not start a page");
      PainterCanvas canvas(painter, kPdfDotsPerInch / 25.4, kSheetFontFamily);
      DrawSheetPage(canvas, sheet, page);
    }
    painter.end();
  }
  if (bytes.isEmpty()) throw std::runtime_error("Qt's PDF writer produced nothing");
  return bytes.toStdString();
}

std::vector<std::string> RenderSheetSvgs(const SheetCalculation& sheet) {
  std::vector<std::string> pages;
  for (std::size_t page = 0; page < sheet.gears.size(); ++page) {
    SvgCanvas canvas(kPageWidth, kPageHeight, std::string(kSheetFontFamily) + ", Liberation Sans, Arial, sans-serif",
                     PageTitle(sheet, page));
    DrawSheetPage(canvas, sheet, page);
    pages.push_back(canvas.Finish());
  }
  return pages;
}

void ReplaceFileAtomically(const std::string& named, const std::string& bytes) {
  // A link to a sheet elsewhere keeps pointing at the sheet, which is replaced.
  std::string path = named;
  struct stat link;
  if (lstat(named.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = realpath(named.c_str(), nullptr)) {
      path = real;
      free(real);
    }
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw std::runtime_error(Reason("cannot create a file beside", path));
  auto fail = [&](const std::string& what) {
    const std::string reason = Reason(what, path);
    close(fd);
    unlink(temporary.c_str());
    throw std::runtime_error(reason);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("cannot write");
    written += static_cast<std::size_t>(n);
  }
  // An ordinary file's permissions, as a plain create would give them.
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(fd, 0666 & ~mask) != 0) fail("cannot set the permissions of");
  if (fsync(fd) != 0) fail("cannot write");
  if (close(fd) != 0) {
    const std::string reason = Reason("cannot write", path);
    unlink(temporary.c_str());
    throw std::runtime_error(reason);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = Reason("cannot replace", path);
    unlink(temporary.c_str());
    throw std::runtime_error(reason);
  }
}

void WriteSheet(const SheetCalculation& sheet, const std::string& pdfPath, bool svg) {
  const std::string pdf = RenderSheetPdf(sheet);
  std::vector<std::string> svgs;
  if (svg) svgs = RenderSheetSvgs(sheet);
  ReplaceFileAtomically(pdfPath, pdf);
  for (std::size_t page = 0; page < svgs.size(); ++page) ReplaceFileAtomically(SvgPagePath(pdfPath, page + 1), svgs[page]);
}
