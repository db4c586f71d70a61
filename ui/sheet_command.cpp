// Ctrl+P and "Sheet...": the sheet of the results the window shows, in its
// print preview.
#include "ui/calculator_window.h"
#include "ui/sheet_preview.h"
#include "ui/shown_sheet.h"

void CalculatorWindow::ShowSheet() {
  Trace("ShowSheet");
  std::optional<SheetJob> job = ShownSheetJob(*this);
  if (!job) {
    const char* what = Model.ShowsSomeResults()
                           ? "Not every result of the last Calculate is shown (a change emptied some, or an "
                             "error stopped it), so a sheet would not match the window: click Calculate"
                           : "There are no results to print. Fill in the entries, click Calculate";
    dialogs_.ShowNotice(std::string(what) +
                        ", then press Ctrl+P (or Sheet...) again: the sheet shows the results of the last Calculate "
                        "while the window still shows them.");
    return;
  }
  if (sheetPreview_ == nullptr) sheetPreview_ = new SheetPreview(this, *this, dialogs_);
  sheetPreview_->ShowJob(std::move(*job));
}
