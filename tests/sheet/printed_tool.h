#pragma once
// The tool a page's printed figures make, rated through the classic tool's
// own layout and rating, none of the fitting code: what a machinist who
// made the tool from the page would get.
#include <cstddef>
#include <map>
#include <string>

#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/profile_rating.h"
#include "calc/tool_placement.h"
#include "sheet/sheet_calculation.h"

// `data`: the data- attributes of the tool's SVG group (button-diameter,
// button-centres, tool-depth, in the sheet's unit). A pair's page is rated
// against the other gear.
inline ProfileRating RatePrintedTool(const SheetCalculation& sheet, std::size_t page,
                                     const std::map<std::string, std::string>& data) {
  CalcState tool = sheet.gears[page].form;
  tool.buttonDiameterModules = ReadNumber(data.at("button-diameter"), '.') / tool.outputPerModule;
  tool.buttonCentresModules = ReadNumber(data.at("button-centres"), '.') / tool.outputPerModule;
  tool.toolDepthModules = ReadNumber(data.at("tool-depth"), '.') / tool.outputPerModule;
  const InvoluteFlank flank = InvoluteFlankOf(tool);
  ActiveProfile active = ActiveProfileAgainstRack(flank);
  if (sheet.gears.size() > 1) active = ActiveProfileInPair(flank, InvoluteFlankOf(sheet.gears[1 - page].form));
  return RateProfile(flank, active, ToolCut(ToolGeometryInModuleUnits(tool), flank));
}
