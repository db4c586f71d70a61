#pragma once
// What the window shows, as a job for the sheet library: the one place that
// reads the window for the sheet.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/sheet_output.h"
#include "ui/window_model.h"

class CalculatorWindow;

// The usual change gears as the preview's field shows them: "24,24,28,...".
std::string UsualChangeGearsText();

// The sheet's workshop as the preview's controls hold it, as typed: the
// dividing head's worm ratio, the index plates, the button stock, the pins,
// and for a helical gear the table's lead screw pitch and the change gears
// (the sheet program's --head, --plates, --button, --pin, --table-screw and
// --change-gears). Empty: the sheet program's own choice, as without the
// option; without a table screw a helical gear's sheet asks for it.
struct SheetWorkshop {
  std::string headRatio = "40", plates = "bs", buttonStock, pins, tableScrew;
  std::string changeGears = UsualChangeGearsText();
  bool operator==(const SheetWorkshop&) const = default;
};

// A workshop value the sheet cannot take, with the sheet program's message.
class WorkshopRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The page settings of `workshop` for a sheet in mm (`metric`) or inches,
// the fitted tool first with `fittedFirst`. Raises WorkshopRefused with
// the sheet program's message for a bad value, in the window's words.
PageSettings WorkshopSettings(const SheetWorkshop& workshop, bool metric, bool fittedFirst = false);

// `workshop` with each value the settings cannot take (WorkshopSettings
// refuses it) back at its default.
SheetWorkshop UsableWorkshop(const SheetWorkshop& workshop, bool metric);

// The sheet of the results the window shows now, from the window model's
// current results: the modes, pitch, angle used, flycut and pair they came
// from, to every digit, with the window's workshop and the tool it shows
// first. nullopt when the window shows no current results. Raises
// std::runtime_error, with the reason, for results the sheet cannot draw,
// and WorkshopRefused for a workshop value it cannot take (pins that do not
// fit these gears among them).
std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form);
// The same with the workshop `workshop` in place of the window's.
std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form, const SheetWorkshop& workshop);

// The fitted tool of each gear of `results` (a Calculate that has given the
// angle used and the pitch), as the sheet of those results prints it under
// the window's button stock. Raises std::runtime_error as ShownSheetJob does.
std::vector<PrintedFit> FittedToolsOf(const CalculatorWindow& form, const CalculatedResults& results);
