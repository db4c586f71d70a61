#pragma once
// Renders a whole sheet before any file is touched, writes every file of it
// to a temporary beside the file it replaces, and only when all are complete
// renames them into place.
#include <QPagedPaintDevice>
#include <string>
#include <vector>

#include "sheet/sheet_calculation.h"
#include "sheet/sheet_page.h"

// What a sheet is made from: the calculation and what the pages show beyond it.
struct SheetJob {
  SheetCalculation sheet;
  PageSettings settings;
};

// Raises std::invalid_argument, saying why, for settings the sheet's gears
// cannot take: pins that do not sit on their flanks.
void CheckSheetSettings(const SheetCalculation& sheet, const PageSettings& settings);

// Why `device` cannot take the sheet, or empty when it can: the pages are A4
// portrait at full size, and are never shrunk onto smaller paper, which would
// make the scale bar and every drawn length false. Larger paper takes them
// at full size from its top-left corner.
std::string PaperRefusal(const QPagedPaintDevice& device);

// Paints every page of the job (SheetPages) onto `device` (the PDF writer, a
// printer, the print preview) at full size, from the paper's top-left corner
// whatever margins the device keeps, and returns the pages painted. With
// `svgPages`, each page is drawn at the same time onto an SVG document,
// appended there. Raises std::runtime_error with PaperRefusal's message for
// paper smaller than A4 portrait, before anything is painted. Needs a
// QGuiApplication.
std::vector<SheetPage> PaintSheet(const SheetJob& job, QPagedPaintDevice& device,
                                  std::vector<std::string>* svgPages = nullptr);

// The PDF through Qt's PDF writer: A4 portrait, a page per gear and a
// continuation where a gear's page is short of room. Needs a QGuiApplication.
std::string RenderSheetPdf(const SheetCalculation& sheet, const PageSettings& settings = {});

// The PDF and, with `svg`, the same pages as SVG documents, each page drawn
// once onto both. Needs a QGuiApplication.
struct RenderedSheet {
  std::string pdf;
  std::vector<std::string> svgs;
  std::vector<SheetPage> pages;  // what each page is
};
RenderedSheet RenderSheet(const SheetCalculation& sheet, const PageSettings& settings, bool svg);

// Renders everything, then writes the PDF and, with `svg`, the SVG pages, and
// returns their names as given. Only regular files are replaced, never one
// made read-only; a link is followed to the file it names. Raises
// std::runtime_error with a message for the user; every old file is then
// as it was and no temporary file is left.
std::vector<std::string> WriteSheet(const SheetCalculation& sheet, const std::string& pdfPath, bool svg,
                                    const PageSettings& settings = {});

// The files WriteRenderedSheet writes for `rendered`: the PDF, then its SVG
// pages, if any.
std::vector<std::string> SheetFileNames(const RenderedSheet& rendered, const std::string& pdfPath);

// WriteSheet for pages already rendered (the PDF may be on other paper than
// A4, as a printer to a file is set): the PDF and, when `rendered` has them,
// the SVG pages, by the same writer with the same messages.
std::vector<std::string> WriteRenderedSheet(const RenderedSheet& rendered, const std::string& pdfPath);
