#pragma once
// The page's "Fitted buttons": the two-button tool whose buttons are fitted
// to the involute (or the machinist's own buttons with centres and depth
// fitted), with its figures as printed and the rating of the tool those
// printed figures make.
#include <functional>
#include <optional>
#include <string>

#include "calc/fitted_buttons.h"
#include "calc/profile_class.h"
#include "calc/profile_rating.h"
#include "sheet/canvas.h"
#include "sheet/gear_view.h"
#include "sheet/page_layout.h"

struct PageFit {
  std::optional<long double> askedDiameter;          // the sheet's unit: the machinist's buttons
  bool found = false;                                // false: no tool of the asked diameter can be made
  bool classicKept = false;                          // the classic buttons were already the best
  ButtonTool tool;                                   // module units, as printed
  std::string diameterText, centresText, depthText;  // as printed, without padding
  std::string axialInfeedText, radialInfeedText;     // flycut mode: the flycutter's, as printed
  std::optional<ProfileRating> rating;               // of `tool`; empty when it cannot be rated
  ProfileClasses classes;
  std::optional<long double> depthCorrection;  // module units, + deeper

  // The fitted tool's change of the tooth's thickness on the pitch circle,
  // both flanks, module units, + thicker (0 without a rating).
  long double ThicknessChange() const { return rating ? rating->thicknessChange : 0; }
};

// Fits the page's gear against its mate's tip (or the basic rack) and rounds
// the figures to the window's decimals; `classic` is the classic tool's
// rating, which the fitted tool never falls behind.
PageFit FitForPage(const PageData& d, const ProfileRating* classic, std::optional<long double> askedDiameter);

// A block of the page's right-hand column.
struct SheetBlock {
  double height = 0;
  std::function<void(Canvas&, const Box&)> draw;
};

// `fittedFirst`: the block stands above the classic tool's.
SheetBlock FittedToolBlock(const PageData& d, const PageFit& fit, double width, bool fittedFirst);

// Why the page prints no figures of the fitted tool (none found, or its
// flank cannot be rated); empty when it prints them.
std::string NoFittedFigures(const PageData& d, const PageFit& fit);

// The block's heading: "Fitted buttons", or the machinist's own buttons.
std::string FittedBlockHeading(const PageFit& fit);

// The SVG group of a tool's figures: id, the three lengths as printed and
// F_alpha in micrometres as printed.
Tags ToolTags(const std::string& id, const std::string& diameter, const std::string& centres, const std::string& depth,
              const std::string& totalMicrons);

// `block` drawn inside the group `tags`.
SheetBlock Grouped(SheetBlock block, const Tags& tags);
