// Ctrl+P and "Sheet...": the sheet of the results the window shows, in its
// print preview.
#include <stdexcept>

#include "ui/calculator_window.h"
#include "ui/sheet_preview.h"
#include "ui/shown_sheet.h"

void CalculatorWindow::ShowSheet() {
  Trace("ShowSheet");
  // The workshop as the preview last took it; where a value no longer
  // suits these results (another unit, pins these teeth cannot hold) the
  // sheet opens without it and says why, so it can be changed there.
  std::optional<SheetJob> job;
  SheetWorkshop used = Workshop;
  std::string refusal;
  const bool metric = Model.Modes().unit == LengthUnit::Metric;
  SheetWorkshop withoutPins = UsableWorkshop(Workshop, metric);
  withoutPins.pins.clear();
  for (const SheetWorkshop& candidate : {Workshop, UsableWorkshop(Workshop, metric), withoutPins, SheetWorkshop{}}) {
    try {
      job = ShownSheetJob(*this, candidate);
      used = candidate;
      break;
    } catch (const WorkshopRefused& error) {
      if (refusal.empty()) refusal = error.what();
    }
  }
  if (!job && !refusal.empty()) throw std::runtime_error(refusal);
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
  if (sheetPreview_ == nullptr) {
    // The preview's workshop controls make the sheet again from the same
    // results, and the window keeps what they hold.
    const auto remake = [this](const SheetWorkshop& workshop) {
      std::optional<SheetJob> again = ShownSheetJob(*this, workshop);
      if (!again) throw std::runtime_error("The window no longer shows the results of this sheet");
      return std::move(*again);
    };
    sheetPreview_ =
        new SheetPreview(this, *this, dialogs_, remake, [this](const SheetWorkshop& workshop) { Workshop = workshop; });
  }
  sheetPreview_->ShowJob(std::move(*job), used);
  if (!(used == Workshop))
    dialogs_.ShowNotice(WithFullStop(refusal) + " The sheet is shown without it: change it in the preview.");
}
