#pragma once
// What the window shows, as a job for the sheet library: the one place that
// reads the window for the sheet.
#include <optional>

#include "sheet/sheet_output.h"

class CalculatorWindow;

// The sheet of the results the window shows now, from the window model's
// current results: the modes, pitch, angle used, flycut and pair they came
// from, to every digit. Its page settings are the sheet program's defaults.
// nullopt when the window shows no current results. Raises
// std::runtime_error, with the reason, for results the sheet cannot draw.
std::optional<SheetJob> ShownSheetJob(const CalculatorWindow& form);
