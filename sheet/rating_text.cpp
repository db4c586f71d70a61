#include "sheet/rating_text.h"

#include <cmath>

#include "calc/number_text.h"
#include "sheet/drafting.h"

std::string LengthAndMicrons(const PageData& d, long double inModuleUnits, bool withSign) {
  const long double length = inModuleUnits * d.gear.form.UnitScale;
  const long double micrometres = length * (d.metric ? 1000.0L : 25400.0L);
  std::string um = Trimmed(WriteNumber(micrometres, 0, 1));
  std::string text = SignedLength(length, d.metric);
  for (std::string* number : {&um, &text}) {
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
  return inModuleUnits * d.gear.form.UnitScale * (d.metric ? 1000.0L : 25400.0L);
}

std::string MicronsText(const PageData& d, long double inModuleUnits) {
  return Trimmed(WriteNumber(fabsl(Microns(d, inModuleUnits)), 0, 1));
}

std::string ClassText(const ProfileClasses& classes, const std::optional<int>& reached) {
  if (!classes.covered) return "";
  return reached ? "class " + std::to_string(*reached) : "beyond class 12";
}
