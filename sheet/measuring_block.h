#pragma once
// The page's Measuring block: what to read on the cut teeth with a gear
// tooth vernier, a disc micrometer over teeth and a micrometer over pins,
// for the nominal tooth and as a tool cuts it, and how far to cut deeper
// when a reading is over.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheet/gear_view.h"
#include "sheet/page_layout.h"
#include "sheet/sheet_calculation.h"

// The pins a page uses when the user names none: 1.728 module (1.728/DP)
// in the sheet's unit, rounded to the decimals the sheet gives lengths, so
// that the figure over them is for the pin as printed.
long double UsualPinSize(const SheetCalculation& sheet, std::size_t gear);

// Raises std::invalid_argument, saying why and what size would serve, when
// pins of `pin` (the sheet's unit) do not sit on the flanks of every gear
// of the sheet and stand above its tips.
void CheckPinFits(const SheetCalculation& sheet, long double pin);

// A tooth as one tool cuts it: the column's heading, the name of its data-
// attributes (data-span-<key>), how the tool cuts it in words ("as the
// classic tool cuts it"), the block that gives its thickness change, and the
// tooth's thickness change on the pitch circle (module units, + thicker).
struct CutTooth {
  std::string heading, key, how, block;
  long double thicknessChange = 0;
};

struct MeasuringBlock {
  double height = 0;
  std::function<void(Canvas&, const Box&)> draw;
};

// The block for the page's gear, `width` wide; `pin` in the sheet's unit
// (none: the usual size), a column for each tool in `cutTeeth`. In the SVG
// it is <g id="measuring"> whose data- attributes hold the nominal tooth's
// figures as printed, and each tool's as data-<figure>-<key>.
MeasuringBlock MeasuringBlockOf(const PageData& d, const std::optional<long double>& pin,
                                const std::vector<CutTooth>& cutTeeth, double width);
