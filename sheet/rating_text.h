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

// The reference diameter ISO 1328-1 sizes its tolerances by, in mm, for a
// module of `moduleMm`: a helical gear's own, z mn / cos(beta), not that of
// the spur gear its cutter is made for.
long double ReferenceDiameterMm(const CalcState& form, long double moduleMm);

// The micrometres as LengthAndMicrons prints them, without a sign.
std::string MicronsText(const PageData& d, long double inModuleUnits);

// Below this a deviation prints as 0.0 µm: the page says how small it is instead.
inline constexpr long double kLeastMicrons = 0.05L;

// "class N", "beyond class 12", or nothing for a gear the standard leaves out.
std::string ClassText(const ProfileClasses& classes, const std::optional<int>& reached);

// "Fα total", "ffα form", "fHα slope".
std::string FigureName(ProfileFigure figure);

// The class all three figures allow and the figures that set it, said of
// `tool` ("This tool", or "The fitted buttons" with `plural`).
std::string ClassSentence(const std::string& tool, bool plural, const CoarsestProfileClass& coarsest);
