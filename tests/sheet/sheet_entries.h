#pragma once
// The window's Pitch-mode entries of one sheet, as a test writes them.
#include <string>

#include "sheet/sheet_calculation.h"

inline SheetEntries Entries(std::string teeth, std::string pitch, bool module = true, bool metric = true,
                            std::string pairTeeth = "", std::string angle = "20") {
  SheetEntries e;
  e.angle = angle;
  e.teeth = teeth;
  e.pitch = pitch;
  e.isModule = module;
  e.metric = metric;
  e.pairTeeth = pairTeeth;
  return e;
}
