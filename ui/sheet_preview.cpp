#include "ui/sheet_preview.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>

#include "files/settings_file.h"
#include "sheet/sheet_options.h"
#include "ui/print_job.h"

std::string SheetWindowTitle(const SheetJob& job) {
  std::string title = "Sheet - " + PageTitle(job.sheet, 0);
  if (job.sheet.gears.size() > 1) title += ", paired with " + job.sheet.entries.pairTeeth + " teeth";
  return title;
}

void PrepareSheetPrinter(QPrinter& printer, const SheetJob& job) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // The painter starts at the paper's corner: the page's own 10 mm margins
  // are the margins.
  printer.setFullPage(true);
  printer.setDocName(QString::fromStdString(PageTitle(job.sheet, 0)));
  printer.setCreator(QStringLiteral("formtool"));
}

namespace {

// The sheet as a PDF in memory, on the paper `printer` is set to and under
// its document's name.
std::string PdfAsPrinted(const SheetJob& job, const QPrinter& printer) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    const QPageLayout paper = printer.pageLayout();
    writer.setPageLayout(QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(0, 0, 0, 0)));
    writer.setResolution(printer.resolution());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    PaintSheet(job, writer);
  }
  if (bytes.isEmpty()) throw std::runtime_error("Qt's PDF writer produced nothing");
  return bytes.toStdString();
}

}  // namespace

std::vector<std::string> PrintSheet(const SheetJob& job, QPrinter& printer) {
  // Refused before a page is started, so nothing reaches the printer.
  const std::string refusal = PaperRefusal(printer);
  if (!refusal.empty()) throw std::runtime_error(refusal);
  const std::string file = printer.outputFileName().toStdString();
  if (!file.empty() || printer.outputFormat() == QPrinter::PdfFormat) {
    // Qt's printer would open the file itself and write it in place, a FIFO
    // or a write-protected file too: the file goes through the sheet's writer.
    if (file.empty()) throw std::runtime_error("The print dialog named no file to print to");
    RenderedSheet rendered;
    rendered.pdf = PdfAsPrinted(job, printer);
    return WriteRenderedSheet(rendered, file);
  }
  // Sent by hand, not through Qt's printer, which hands the job over
  // without looking at the answer: a refusal is told.
  const std::string queue = printer.printerName().toStdString();
  if (queue.empty()) throw std::runtime_error("The print dialog chose no printer");
  SendPdfToPrinter(queue, printer.docName().toStdString(), PdfAsPrinted(job, printer), PrintOptionsOf(printer));
  return {};
}

namespace {

const char* const kNoPrinter =
    "No printer is set up. Save PDF... writes the sheet to a file, to be printed at 100 % (actual size) on A4.";

// "Saved: " and the files, as the note under the buttons says it.
QString SavedText(const std::vector<std::string>& written) {
  std::string list;
  for (const std::string& file : written) list += (list.empty() ? "" : ", ") + file;
  return QString::fromStdString("Saved: " + list);
}

QPushButton* AddButton(QHBoxLayout* row, const char* name, const char* caption, const char* tip) {
  auto* button = new QPushButton(QString::fromUtf8(caption));
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromUtf8(tip));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

SheetPreview::SheetPreview(QWidget* parent, UserEventSink& sink, Dialogs& dialogs, JobMaker remake, WorkshopKeeper keep)
    : QDialog(parent),
      sink_(sink),
      dialogs_(dialogs),
      printer_(new QPrinter(QPrinter::HighResolution)),
      remake_(std::move(remake)),
      keep_(std::move(keep)) {
  setObjectName(QStringLiteral("SheetPreview"));
  setWindowModality(Qt::WindowModal);
  resize(720, 900);
  // The preview's own printer only records the pages; no printer is asked.
  printer_->setOutputFormat(QPrinter::PdfFormat);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  QPushButton* print = AddButton(row, "PrintButton", "Print...",
                                 "Print the sheet at 100 % (actual size) on A4, through the print dialog.");
  QPushButton* pdf =
      AddButton(row, "SavePdfButton", "Save PDF...",
                "Save the sheet as a PDF file, an A4 page per gear and a continuation where one is full.");
  QPushButton* svg = AddButton(row, "SaveSvgButton", "Save PDF and SVG...",
                               "Save the PDF and each page as an SVG file beside it (NAME-1.svg, NAME-2.svg).");
  row->addStretch();
  QPushButton* zoomIn = AddButton(row, "ZoomInButton", "+", "Larger.");
  QPushButton* zoomOut = AddButton(row, "ZoomOutButton", "-", "Smaller.");
  QPushButton* whole = AddButton(row, "WholePageButton", "Whole page", "The whole page in the window.");
  QPushButton* close = AddButton(row, "CloseButton", "Close", "Close the preview.");
  AddWorkshopRow(layout);
  auto* note =
      new QLabel(QStringLiteral("Prints at 100 % (actual size) on A4, never shrunk to fit: "
                                "check the scale bar with a rule."));
  note->setObjectName(QStringLiteral("PrintNote"));
  layout->addWidget(note);
  auto* saved = new QLabel;
  saved->setObjectName(QStringLiteral("SavedNote"));
  layout->addWidget(saved);
  view_ = new QPrintPreviewWidget(printer_, this);
  view_->setObjectName(QStringLiteral("SheetPages"));
  layout->addWidget(view_, 1);

  connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { Paint(printer); });
  connect(print, &QPushButton::clicked, this, [this] { sink_.RunFromUser([this] { Print(); }); });
  connect(pdf, &QPushButton::clicked, this, [this] { sink_.RunFromUser([this] { Save(false); }); });
  connect(svg, &QPushButton::clicked, this, [this] { sink_.RunFromUser([this] { Save(true); }); });
  connect(zoomIn, &QPushButton::clicked, view_, [this] { view_->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, view_, [this] { view_->zoomOut(); });
  connect(whole, &QPushButton::clicked, view_, &QPrintPreviewWidget::fitInView);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

SheetPreview::~SheetPreview() {
  // The view keeps a pointer to the printer: it goes first.
  delete view_;
  delete printer_;
}

void SheetPreview::Paint(QPrinter* printer) {
  // Called by Qt: nothing may leave here but the message.
  paintError_.clear();
  try {
    PaintSheet(job_, *printer);
  } catch (const std::exception& error) {
    paintError_ = error.what();
  } catch (...) {
    paintError_ = "Unexpected error";
  }
}

namespace {

// A workshop value's field: its object name, caption, width and tooltip.
struct WorkshopField {
  const char *name, *caption;
  int width;
  const char* tip;
  std::string SheetWorkshop::*value;
};

const WorkshopField kWorkshopFields[] = {
    {"HeadRatioEdit", "Head ratio", 50,
     "The dividing head's worm ratio, a whole number (40 on most heads; 60, 72, 90 and 120 on rotary tables).",
     &SheetWorkshop::headRatio},
    {"PlatesEdit", "Plates", 150,
     "The index plates: bs (15-20 / 21-33 / 37-49 holes), cincinnati, or your own circles, plates parted by / and "
     "circles by commas (24,25,28/30,34).",
     &SheetWorkshop::plates},
    {"ButtonStockEdit", "Buttons", 70,
     "The diameter of the buttons you have, in the sheet's unit: the fitted tool keeps it and fits the centres and "
     "depth. Empty: the diameter is fitted too.",
     &SheetWorkshop::buttonStock},
    {"PinsEdit", "Pins", 70,
     "The diameter of your measuring pins (or balls), in the sheet's unit. Empty: 1.728 modules.",
     &SheetWorkshop::pins},
    {"TableScrewEdit", "Table screw", 60,
     "A helical gear's change gears: the pitch of the table's lead screw, in the sheet's unit (6 mm on many metric "
     "mills, 0.25 inch on many inch mills).",
     &SheetWorkshop::tableScrew},
    {"ChangeGearsEdit", "Change gears", 250,
     "The change gears you have for a helical gear's lead, teeth split by commas; a size twice for two gears. "
     "Empty: the usual set 24,24,28,32,40,44,48,56,64,72,86,100.",
     &SheetWorkshop::changeGears},
};

}  // namespace

void SheetPreview::AddWorkshopRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  for (const WorkshopField& field : kWorkshopFields) {
    auto* label = new QLabel(QString::fromUtf8(field.caption));
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(field.name));
    edit->setMaxLength(kLongestFieldText);  // the settings file keeps no more
    edit->setFixedWidth(field.width);
    edit->setToolTip(QString::fromUtf8(field.tip) + QStringLiteral(" Setup's Close saves it for the next start."));
    label->setBuddy(edit);
    label->setToolTip(edit->toolTip());
    row->addWidget(label);
    row->addWidget(edit);
    // Enter, or leaving the field, takes what was typed.
    connect(edit, &QLineEdit::editingFinished, this, [this] { sink_.RunFromUser([this] { TakeWorkshop(); }); });
    workshopEdits_.push_back({edit, field.value});
  }
  row->addStretch();
}

void SheetPreview::ShowWorkshop() {
  for (const auto& [edit, value] : workshopEdits_) {
    edit->setText(QString::fromStdString(workshop_.*value));
    edit->setCursorPosition(0);  // a list longer than its field shows its start
  }
}

void SheetPreview::TakeWorkshop() {
  SheetWorkshop typed;
  for (const auto& [edit, value] : workshopEdits_) typed.*value = edit->text().trimmed().toStdString();
  if (typed == workshop_ || !remake_) return;
  // On any refusal the sheet shown stays, and so do the values it was made with.
  SheetJob job;
  try {
    job = remake_(typed);
  } catch (...) {
    ShowWorkshop();
    throw;
  }
  SheetJob shown = job_;
  const SheetWorkshop shownWorkshop = workshop_;
  try {
    ShowJob(std::move(job), typed);
  } catch (...) {
    ShowJob(std::move(shown), shownWorkshop);
    throw;
  }
  if (keep_) keep_(typed);
}

void SheetPreview::ShowJob(SheetJob job, const SheetWorkshop& workshop) {
  workshop_ = workshop;
  ShowWorkshop();
  job_ = std::move(job);
  PrepareSheetPrinter(*printer_, job_);
  setWindowTitle(QString::fromStdString(SheetWindowTitle(job_)));
  findChild<QLabel*>(QStringLiteral("SavedNote"))->clear();
  view_->fitInView();
  view_->updatePreview();
  if (!paintError_.empty()) throw std::runtime_error("The sheet cannot be drawn for these results: " + paintError_);
  show();
  raise();
  activateWindow();
}

int SheetPreview::PageCount() const { return view_->pageCount(); }

void SheetPreview::Print() {
  // A dialog with no printer in it would have nothing to print on.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    dialogs_.ShowNotice(kNoPrinter);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  PrepareSheetPrinter(printer, job_);
  QPrintDialog dialog(&printer, this);
  // Files are Save PDF...'s: Qt's own Print to File opens the file it names
  // to test it as soon as Print is clicked, before the program has a say, so
  // a FIFO there would freeze the window and a device be acted on.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setWindowTitle(QStringLiteral("Print the sheet"));
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<std::string> written = PrintSheet(job_, printer);
  if (!written.empty()) findChild<QLabel*>(QStringLiteral("SavedNote"))->setText(SavedText(written));
}

void SheetPreview::Save(bool svg) {
  // The dialog sees only the name typed; the question about replacing is
  // asked below, of every file the save writes.
  std::optional<std::string> name = dialogs_.AskSaveFileName(lastFile_.empty() ? "form-tool.pdf" : lastFile_, false);
  if (!name) return;
  const std::string& path = *name;
  const bool hasPdf = path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toLower() == ".pdf";
  const std::string pdfPath = hasPdf ? path : path + ".pdf";
  const RenderedSheet rendered = RenderSheet(job_.sheet, job_.settings, svg);
  // Asked only of what the writer would replace: anything else (a FIFO, a
  // write-protected file) it refuses with its own message, so no question first.
  namespace fs = std::filesystem;
  constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::vector<std::string> present;
  for (const std::string& file : SheetFileNames(rendered, pdfPath)) {
    std::error_code unknown;
    const fs::file_status found = fs::status(file, unknown);
    if (fs::is_regular_file(found) && (found.permissions() & kWritable) != fs::perms::none) present.push_back(file);
  }
  if (!present.empty() && !dialogs_.AskToReplace(present)) return;
  const std::vector<std::string> written = WriteRenderedSheet(rendered, pdfPath);
  lastFile_ = pdfPath;
  findChild<QLabel*>(QStringLiteral("SavedNote"))->setText(SavedText(written));
  // Pages of an older, longer sheet beside this one would print as a sheet of two jobs.
  const std::string earlier = EarlierPagesNote(EarlierPagesLeft(pdfPath, svg ? written.size() - 1 : 0));
  if (!earlier.empty()) dialogs_.ShowNotice(WithFullStop(earlier));
}
