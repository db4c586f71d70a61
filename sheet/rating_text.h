#pragma once
// How the page writes a flank's figures: lengths in the sheet's unit beside
// micrometres, and the class each reaches.
#include <optional>
#include <string>

#include "calc/profile_class.h"
#include "sheet/gear_view.h"

// A length in the sheet's unit and in micrometres, "+" shown when
// `withSign`; a value that rounds to nothing has no sign.
std::string LengthAndMicrons(const PageData& d, long double inModuleUnits, bool withSign);

long double Microns(const PageData& d, long double inModuleUnits);

// The micrometres as LengthAndMicrons prints them, without a sign.
std::string MicronsText(const PageData& d, long double inModuleUnits);

// "class N", "beyond class 12", or nothing for a gear the standard leaves out.
std::string ClassText(const ProfileClasses& classes, const std::optional<int>& reached);
