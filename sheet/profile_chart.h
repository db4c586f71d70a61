#pragma once
// The profile chart as a gear inspection prints it: the flank's deviation
// from the involute, magnified, against roll length from the SAP to the tip.
#include <optional>
#include <string>

#include "calc/profile_rating.h"
#include "sheet/gear_view.h"
#include "sheet/page_layout.h"

// The tolerance band drawn over the evaluation range: the total profile
// tolerance of the class the flank reaches.
struct ChartBand {
  int accuracyClass = 0;
  long double microns = 0;
};

// The chart laid out in `block`: its title above the frame, the marks of the
// SAP, the end of the evaluation range, the pitch point and the tip, the
// least-squares line, the band (if any), and its scales below. In the SVG
// the curve is <polyline id="profile-deviation"> whose data- attributes
// read it back in the sheet's unit: roll length = roll-at-origin +
// (roll-origin - y) / roll-scale, deviation = deviation-at-origin +
// (x - deviation-origin) / deviation-scale.
//
// With `fitted`, that tool's curve too, as <polyline id="fitted-deviation">
// read back the same way; the caption calls that tool `fittedName`.
ViewLayout LayOutProfileChart(const PageData& d, const Box& block, const ProfileRating& rating,
                              const std::optional<ChartBand>& band, const ProfileRating* fitted = nullptr,
                              const std::string& fittedName = "the fitted buttons");
