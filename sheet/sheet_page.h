#pragma once
// One A4 portrait page of the sheet: the window's texts for one gear, the
// form tool in a tooth space of the blank to a stated scale with a scale
// bar, the tool's dimensions, and the check of its flank against the true
// involute. Drawn in millimetres on any Canvas.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/dividing_head_indexing.h"
#include "sheet/canvas.h"
#include "sheet/drafting.h"
#include "sheet/sheet_calculation.h"

// The drawing scales the main view may take, largest first.
inline constexpr double kDrawingScales[] = {50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};

// The scale of the main view: the largest of kDrawingScales at which the
// whole view (sizes in mm at 1:1) fits the room the frame leaves for it;
// nullopt when not even the smallest does.
std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight);

// The dividing head a page's Indexing box is worked out for.
struct DividingHead {
  std::int64_t ratio = 40;
  PlateSet plates = BrownSharpePlates();
};

// What the pages show beyond the gear's own calculation.
struct PageSettings {
  std::optional<DividingHead> indexing = DividingHead{};  // empty: no Indexing box
  // The machinist's own button diameter in the sheet's unit: the fitted
  // tool keeps it. Empty: the diameter is fitted too.
  std::optional<long double> buttonDiameter;
  std::optional<long double> pinDiameter;  // in the sheet's unit; empty: 1.728 module
};

// The page's title, also the PDF's and SVG's title.
std::string PageTitle(const SheetCalculation& sheet, std::size_t gear);

// Draws the page for gear `gear` (0 first, 1 the pair's second): the tool,
// or, where no two-button tool can cut the gear, the blank and why; and how
// to index the gear's teeth. Raises std::domain_error when the tool fits the
// page at no drawing scale.
void DrawSheetPage(Canvas& canvas, const SheetCalculation& sheet, std::size_t gear, const PageSettings& settings = {});

inline constexpr const char* kSheetFontFamily = "DejaVu Sans";
