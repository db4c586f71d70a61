/*
 * Writes a flank's lengths in the sheet's unit beside micrometres, and names the classes and
 * figures. Module units are scaled by `outputPerModule` to the sheet's unit, and inch sheets are
 * turned to millimetres before micrometres.
 */
#include "sheet/rating_text.h"

#include <cmath>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/helical_gear.h"
#include "calc/number_text.h"
#include "sheet/drafting.h"

std::string LengthAndMicrons(const PageData& d, long double inModuleUnits, bool withSign) {
  const long double length = inModuleUnits * d.gear.form.outputPerModule;
  const long double micrometres = Microns(d, inModuleUnits);
  // Magnitudes under `kLeastMicrons` print as a phrase instead of a number.
  if (fabsl(micrometres) < kLeastMicrons) return "below 0.05 \u00B5m";
  std::string um = Trimmed(WriteNumber(micrometres, 0, 1));
  std::string text = SignedLength(length, d.metric);
  for (std::string* number : {&um, &text}) {
    // A number with no nonzero digit loses its sign. Without `withSign`, a leading "+" is dropped
    // and "-" is kept, so "+1.2" becomes "1.2". With `withSign`, an unsigned number gains "+".
    const bool zero = number->find_first_of("123456789") == std::string::npos;
    if ((zero || !withSign) && ((*number)[0] == '+' || (*number)[0] == '-')) {
      if (zero || (*number)[0] == '+') number->erase(0, 1);
    } else if (withSign && (*number)[0] != '-' && (*number)[0] != '+') {
      *number = "+" + *number;
    }
  }
  return text + " " + d.unit + " (" + um + " \u00B5m)";
}

long double Microns(const PageData& d, long double inModuleUnits) {
  return inModuleUnits * d.gear.form.outputPerModule * (d.metric ? 1 : kMmPerInch) * 1000;
}

std::string MicronsText(const PageData& d, long double inModuleUnits) {
  return Trimmed(WriteNumber(fabsl(Microns(d, inModuleUnits)), 0, 1));
}

std::string ClassText(const ProfileClasses& classes, const std::optional<int>& reached) {
  if (!classes.covered) return "";
  // An empty `reached` means the flank is coarser than class 12.
  return reached ? "class " + std::to_string(*reached) : "beyond class 12";
}

std::string FigureName(ProfileFigure figure) {
  switch (figure) {
    case ProfileFigure::Total:
      return "F\u03B1 total";
    case ProfileFigure::Form:
      return "ff\u03B1 form";
    case ProfileFigure::Slope:
      return "fH\u03B1 slope";
  }
  return "";
}

std::string ClassSentence(const std::string& tool, bool plural, const CoarsestProfileClass& coarsest) {
  std::string by;
  for (std::size_t i = 0; i < coarsest.setBy.size(); ++i) {
    by += (i == 0 ? "" : i + 1 == coarsest.setBy.size() ? " and " : ", ") + FigureName(coarsest.setBy[i]);
  }
  if (!coarsest.accuracyClass) {
    return tool + " alone " + (plural ? "leave" : "leaves") +
           " the gear coarser than ISO 1328-1 class 12 (profile), through " + by + ".";
  }
  return tool + " alone " + (plural ? "limit" : "limits") + " the gear to ISO 1328-1 class " +
         std::to_string(*coarsest.accuracyClass) + " (profile), set by " + by + ".";
}

long double ReferenceDiameterMm(const CalcState& form, long double moduleMm) {
  // The tooth count is truncated to a whole number before the pitch circle count is taken.
  return CheckedMul(PitchCircleCount(truncl(GearTeethOf(form)), form.helixRadians), moduleMm);
}
