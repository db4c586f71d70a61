#pragma once
// Teeth that come to a point: the true tooth thinner than a quarter module
// on the tip circle, or its flanks crossing below it. The sheet and the
// window warn of them in the same words.
#include <optional>
#include <string>

#include "calc/calc_state.h"

// Below this thickness on the tip circle, in module units, the teeth count as pointed.
inline constexpr long double kLeastTipThickness = 0.25L;

struct PointedTeeth {
  long double tipThickness = 0;   // module units; negative where the flanks cross below the tip circle
  long double pointDiameter = 0;  // module units: the blank diameter at which the teeth come to a point
};

// Empty where the teeth keep kLeastTipThickness on the tip circle.
std::optional<PointedTeeth> PointedTeethOf(const CalcState& form);

// What the machinist must know, after "Pointed teeth: ", without a full
// stop: lengths as the window writes them (module units times `unitScale`),
// each followed by `unit`; `blankText` is the Blank Diameter as shown.
std::string PointedTeethText(const PointedTeeth& teeth, long double unitScale, bool metric, const std::string& unit,
                             const std::string& blankText);
