#pragma once
// The blank and the tool on the page: the gear's frame drawn to a scale,
// the flank curves, and the main view of the tool in a tooth space.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/involute_profile.h"
#include "calc/tool_placement.h"
#include "sheet/canvas.h"
#include "sheet/drafting.h"
#include "sheet/page_layout.h"
#include "sheet/sheet_calculation.h"

// What every part of one page draws from.
struct PageData {
  const SheetCalculation& sheet;
  const SheetGear& gear;
  std::size_t index;
  bool metric;
  double mmPerUnit;  // paper mm per output length unit at 1:1
  std::string unit;  // "mm" or "inch"
};

// Gear frame (module units): X along the space's centre line from the
// gear's centre, Y across it. On the page the centre line points up and +Y
// to the right; `unit` is paper mm per module unit.
struct GearView {
  Point centre;  // the gear's centre on the page
  double unit;
  Point At(long double X, long double Y) const {
    return Point{centre.x + static_cast<double>(Y) * unit, centre.y - static_cast<double>(X) * unit};
  }
  Point At(Vec2 v) const { return At(v.x, v.y); }
  // A point of the tool frame (x across, y up from the tip) for the space
  // turned by `turn` radians, the tool's tip on the root circle.
  Point InSpace(long double root, long double turn, long double x, long double y) const {
    const long double X = root + y;
    return At(X * cosl(turn) - x * sinl(turn), X * sinl(turn) + x * cosl(turn));
  }
};

// A point of the cut flank: the involute's point at `radius` moved along its
// normal by the deviation, drawn `factor` times its size.
Point CutFlankPoint(const GearView& view, const InvoluteFlank& flank, long double radius, long double deviation,
                    long double factor);

// The checked flank as two polylines: the involute and the flank the tool
// cuts, its deviation drawn `factor` times its size.
struct FlankCurves {
  std::vector<Point> involute;
  std::vector<Point> cut;
};
FlankCurves FlankPolylines(const GearView& view, const InvoluteFlank& flank, const ProfileCheck& check,
                           long double factor);

// The main view laid out in `frame`: the blank round three tooth spaces
// with the tool standing in the middle one, the buttons, the flank curves
// and the tool's dimensions, the blank drawn on to the frame's sides; the
// dimensions' labels in their places; those that found no room in the frame,
// each in one line (the page lists them elsewhere); and the scale. Raises
// std::domain_error when the view fits the frame at no scale. A check
// without samples draws no flank curves.
struct MainViewLayout {
  ViewLayout view;
  std::vector<std::string> unplaced;
  DrawingScale scale;
};
MainViewLayout LayOutMainView(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                              const ProfileCheck& check);
// The scale the main view would take in `frame`; none when it fits at no scale.
std::optional<DrawingScale> MainViewScaleIn(const PageData& d, const Frame& frame, const FormToolGeometry& tool,
                                            const ProfileCheck& check);

// Raises std::domain_error when the sheet's gears are too small to draw
// readably even at the largest scale (modules below 0.04 mm, diametral
// pitches above 635): the first check of a sheet, as every other figure,
// the usual pins' size too, is lost in rounding there.
void CheckDrawableSize(const SheetCalculation& sheet);

// One line style of the main view and what it draws, as a sentence.
struct LegendEntry {
  Pen pen;
  std::string text;
};
std::vector<LegendEntry> MainViewLegend(const PageData& d, const ProfileCheck& check);
