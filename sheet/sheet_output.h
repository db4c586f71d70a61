#pragma once
// Renders a whole sheet before any file is touched, then puts each file in
// place atomically (a temporary file beside it, renamed over it).
#include <string>
#include <vector>

#include "sheet/sheet_calculation.h"

// The PDF through Qt's PDF writer: A4 portrait, one page per gear. Needs a
// QGuiApplication.
std::string RenderSheetPdf(const SheetCalculation& sheet);

// One SVG document per page.
std::vector<std::string> RenderSheetSvgs(const SheetCalculation& sheet);

// Writes `bytes` to a temporary file in the same folder, flushes it to disk
// and renames it over `path`. Raises std::runtime_error with the reason; the
// old file, if any, is then untouched and no temporary file is left.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// Renders everything, then writes the PDF and, with `svg`, the SVG pages.
void WriteSheet(const SheetCalculation& sheet, const std::string& pdfPath, bool svg);
