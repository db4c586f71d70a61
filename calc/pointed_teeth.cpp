/*
 * Decides from the involute flank whether the teeth come to a point and words the warning. Lengths
 * are converted from module units to output units and formatted through ResultText.
 */
#include "calc/pointed_teeth.h"

#include "calc/checked_math.h"
#include "calc/involute_profile.h"
#include "calc/result_text.h"

namespace {

std::string LengthIn(long double inModuleUnits, long double unitScale, bool metric, const std::string& unit) {
  std::string text = ResultText(ResultField::Length, CheckedMul(inModuleUnits, unitScale), metric);
  // Drops leading blanks; a text of blanks only has no non-blank, so it is erased entirely.
  text.erase(0, text.find_first_not_of(' '));
  return text + " " + unit;
}

}  // namespace

std::optional<PointedTeeth> PointedTeethOf(const CalcState& form) {
  const InvoluteFlank flank = InvoluteFlankOf(form);
  const long double tip = ToothThicknessAt(flank, flank.tipRadius);
  // A tip exactly kLeastTipThickness thick is not pointed.
  if (tip >= kLeastTipThickness) return std::nullopt;
  return PointedTeeth{tip, CheckedMul(2, PointedRadius(flank))};
}

std::string PointedTeethText(const PointedTeeth& teeth, long double unitScale, bool metric, const std::string& unit,
                             const std::string& blankText) {
  const std::string point = LengthIn(teeth.pointDiameter, unitScale, metric, unit);
  // Only a negative thickness means crossed flanks; a thickness of exactly zero takes the second
  // wording.
  if (teeth.tipThickness < 0) {
    return "the flanks cross below the tip circle; the teeth come to a point at a blank diameter of " + point +
           ", and no tooth reaches the Blank Diameter " + blankText;
  }
  return "on the tip circle each tooth is " + LengthIn(teeth.tipThickness, unitScale, metric, unit) +
         " thick, under 0.25 module; the teeth come to a point at a blank diameter of " + point;
}
