#pragma once
// The sheet's print preview: its pages as they will print, with Print, Save
// PDF and Save SVG. Window-modal, so the window cannot change under it.
#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/sheet_output.h"
#include "ui/control_model.h"
#include "ui/dialogs.h"
#include "ui/shown_sheet.h"

class QLineEdit;

class QPrinter;
class QPrintPreviewWidget;

// The window's title for a job: "Sheet" and the gear (both gears of a pair).
std::string SheetWindowTitle(const SheetJob& job);

// Sets `printer` up for the sheet: A4 portrait, the full page as the
// painter's, the job's title as the document's name.
void PrepareSheetPrinter(QPrinter& printer, const SheetJob& job);

// Prints the job on `printer` as it is set up (Qt's print dialog may have
// changed its paper). The PDF is made whole in memory first, on that paper,
// then written to the file of Print to File by the sheet's file writer
// (returning the file), or sent to the print queue as one job (returning
// nothing). Raises std::runtime_error, printing nothing, for paper smaller
// than A4 portrait, a page that fails to draw, a file the writer refuses or
// cannot write (the old file kept whole) and a job the print system refuses.
std::vector<std::string> PrintSheet(const SheetJob& job, QPrinter& printer);

class SheetPreview : public QDialog {
 public:
  // The sheet again with another workshop; raises std::runtime_error with
  // the message for a value it cannot take. `keep` is told of the workshop
  // once its sheet is shown.
  using JobMaker = std::function<SheetJob(const SheetWorkshop&)>;
  using WorkshopKeeper = std::function<void(const SheetWorkshop&)>;

  // Errors of the buttons go to `sink`'s error box; file names come from `dialogs`.
  SheetPreview(QWidget* parent, UserEventSink& sink, Dialogs& dialogs, JobMaker remake = nullptr,
               WorkshopKeeper keep = nullptr);
  ~SheetPreview() override;

  // Shows `job`'s pages, made with `workshop`, which the workshop's
  // controls show. Raises the error that kept a page from being drawn.
  void ShowJob(SheetJob job, const SheetWorkshop& workshop = {});
  const SheetWorkshop& Workshop() const { return workshop_; }

  // The workshop's controls' texts, as the user typed them, taken: the
  // sheet is made again with them and shown. A value the sheet cannot take
  // raises its message and puts every control back as the sheet shown was made.
  void TakeWorkshop();
  const SheetJob& Job() const { return job_; }
  // The number of pages the preview shows.
  int PageCount() const;

  // Qt's print dialog, then the sheet at full size on the printer chosen.
  void Print();
  // Ask for a file name, then write the PDF (with `svg`, also its SVG pages)
  // through the sheet program's file writer.
  void Save(bool svg);

 private:
  void Paint(QPrinter* printer);
  void ShowWorkshop();
  // The workshop's row: a caption and a field for each value.
  void AddWorkshopRow(class QVBoxLayout* layout);

  UserEventSink& sink_;
  Dialogs& dialogs_;
  QPrinter* printer_;
  QPrintPreviewWidget* view_;
  SheetJob job_;
  std::string paintError_;
  std::string lastFile_;
  JobMaker remake_;
  WorkshopKeeper keep_;
  SheetWorkshop workshop_;
  // The workshop's fields, each with the value it holds.
  std::vector<std::pair<QLineEdit*, std::string SheetWorkshop::*>> workshopEdits_;
};
