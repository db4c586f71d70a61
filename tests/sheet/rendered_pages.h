#pragma once
// A sheet's SVG pages as the program makes them: through RenderSheet, each
// page drawn once onto the PDF and its SVG page together.
#include <QGuiApplication>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/sheet_output.h"

// The PDF writer and the fonts need one application object for the whole run.
inline void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "sheet_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// The SVG pages and what each is: a gear's own page or its continuation.
inline RenderedSheet RenderedPages(const SheetCalculation& sheet, const PageSettings& settings = {}) {
  EnsureGuiApplication();
  return RenderSheet(sheet, settings, true);
}

inline std::vector<std::string> PageSvgs(const SheetCalculation& sheet, const PageSettings& settings = {}) {
  return RenderedPages(sheet, settings).svgs;
}

// Gear `gear`'s own page, the one that draws its tool, wherever it stands.
inline const std::string& GearPageSvg(const RenderedSheet& rendered, std::size_t gear) {
  for (std::size_t page = 0; page < rendered.pages.size(); ++page) {
    if (rendered.pages[page] == SheetPage{gear, false}) return rendered.svgs.at(page);
  }
  throw std::out_of_range("no page for gear " + std::to_string(gear));
}

// Everything printed for gear `gear`: its page and its continuation, if any.
inline std::vector<std::string> GearSvgs(const RenderedSheet& rendered, std::size_t gear) {
  std::vector<std::string> svgs;
  for (std::size_t page = 0; page < rendered.pages.size(); ++page) {
    if (rendered.pages[page].gear == gear) svgs.push_back(rendered.svgs.at(page));
  }
  return svgs;
}

// The corners of every polygon filled with `fill`, read without std::regex,
// whose recursion a blank's thousands of corners would overflow.
inline std::vector<std::vector<Point>> FilledPolygons(const std::string& svg, const std::string& fill) {
  std::vector<std::vector<Point>> polygons;
  const std::string start = "<polygon points=\"", tail = "\" fill=\"" + fill + "\"";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t from = at + start.size();
    const std::size_t end = svg.find('"', from);
    if (end == std::string::npos || svg.compare(end, tail.size(), tail) != 0) continue;
    std::vector<Point> corners;
    for (std::size_t p = from; p < end;) {
      char* next = nullptr;
      const double x = std::strtod(svg.c_str() + p, &next);
      const double y = std::strtod(next + 1, &next);
      corners.push_back(Point{x, y});
      p = static_cast<std::size_t>(next - svg.c_str()) + 1;
    }
    polygons.push_back(corners);
  }
  return polygons;
}
