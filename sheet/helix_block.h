#pragma once
// The Helix box of a helical gear's page: the cutter's normal pitch and the
// gear's own figures, the lead, how to swing the table and the change gears
// between the table's lead screw and the dividing head.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/change_gears.h"
#include "sheet/canvas.h"
#include "sheet/drafting.h"
#include "sheet/gear_view.h"
#include "sheet/sheet_page.h"

// The change gears of a helical gear's page: the train, or why there is none.
struct HelixTrain {
  std::optional<long double> ratio;  // driven / driver the lead asks; none without a table screw
  std::optional<GearTrain> train;
  std::string missing;  // why no train is given; empty when one is
};

// The train for page `d`'s helical gear.
HelixTrain HelixTrainOf(const PageData& d, const ChangeGearSetup& setup);

// The box's paragraphs, its title first, in their fonts; `toolDrawn`: the
// page gives the tool's figures and drawing.
std::vector<std::pair<std::string, Font>> HelixParagraphs(const PageData& d, const HelixTrain& train,
                                                          const ChangeGearSetup& setup, bool toolDrawn);

// <g id="helix">: the figures as printed, without units; angles and the
// formative count to 3 decimals, lengths as the page gives them (the lead
// error signed, + longer), the ratio to 6 decimals and the train's teeth
// driver, driven, driver, driven split by commas. No ratio, train or lead
// error where there is no train.
Tags HelixTags(const PageData& d, const HelixTrain& train);

// The span over the gear's k teeth in the normal plane, in the sheet's
// unit: the helical gear's W, a profile shift x adding 2 x mn sin(alpha_n).
long double HelicalSpanOf(const SheetGear& gear);

// "right" or "left".
std::string HandWord(HelixHand hand);
