#pragma once
// What the window shows, as a job for the sheet library: the one place that
// reads the window for the sheet.
#include <optional>

#include "sheet/sheet_output.h"

class TForm1;

// The sheet of the results the window shows now, computed from the modes,
// entries and calculation they came from, its page settings the sheet
// program's defaults. nullopt when the window shows no results, or results
// that what it shows now no longer gives (an entry or mode changed since
// Calculate): the sheet never shows a number the window does not. Raises
// std::runtime_error, with the reason, for results the sheet cannot draw.
std::optional<SheetJob> ShownSheetJob(const TForm1& form);
