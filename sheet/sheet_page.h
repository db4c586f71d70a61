#pragma once
// One A4 portrait page of the sheet: the window's texts for one gear, the
// form tool in a tooth space of the blank to a stated scale with a scale
// bar, the tool's dimensions, and the check of its flank against the true
// involute. Drawn in millimetres on any Canvas.
#include <cstddef>
#include <optional>
#include <string>

#include "sheet/canvas.h"
#include "sheet/drafting.h"
#include "sheet/sheet_calculation.h"

inline constexpr double kPageWidth = 210;  // mm, A4 portrait
inline constexpr double kPageHeight = 297;

// The scale of the main view: 1:1 when the drawing fits its frame, enlarged
// (the largest of 10:1, 5:1, 2:1 that fits) when the gear is small, its cutter
// thinner than 10 mm; reduced (1:2, then 1:5) when 1:1 does not fit. Sizes in
// mm at 1:1. nullopt when not even 1:5 fits.
std::optional<DrawingScale> ChooseScale(double widthAtFullSize, double heightAtFullSize, double frameWidth,
                                        double frameHeight, double cutterThicknessAtFullSize);

// The page's title, also the PDF's and SVG's title.
std::string PageTitle(const SheetCalculation& sheet, std::size_t gear);

// Draws the page for gear `gear` (0 first, 1 the pair's second). Raises
// std::domain_error when the gear is too large for the page at 1:5.
void DrawSheetPage(Canvas& canvas, const SheetCalculation& sheet, std::size_t gear);

inline constexpr const char* kSheetFontFamily = "DejaVu Sans";
