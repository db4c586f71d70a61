// Prints the README's table of the classic and the fitted two-button tools:
// F_alpha and its ISO 1328-1 class, against the basic rack.
#include <cstdio>
#include <string>

#include "calc/fitted_buttons.h"
#include "calc/profile_class.h"
#include "tests/support/formed_gear.h"

namespace {

// Turns an F_alpha in module units into micrometres (× 1000 × module) and appends its ISO class;
// for example, 0.0123 at module 2 is 24.6 µm. "over 12" stands in when ClassesOf gives no total
// class.
std::string Cell(long double totalModuleUnits, long double module, long double teeth) {
  const long double um = totalModuleUnits * 1000 * module;
  const ProfileClasses classes = ClassesOf(um, 0, 0, module, teeth * module);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f (class %s)", static_cast<double>(um),
                classes.total ? std::to_string(*classes.total).c_str() : "over 12");
  return text;
}

}  // namespace

int main() {
  std::printf(
      "| Angle | Teeth | Module | Classic F\u03b1 \u00b5m | Fitted F\u03b1 \u00b5m | Fitted button diameter, centres, "
      "depth (modules) | Thickness change (modules) |\n|---|---|---|---|---|---|---|\n");
  struct Row {
    long double degrees, teeth;
  };
  const Row rows[] = {{20, 12}, {20, 18}, {20, 30}, {20, 60}, {20, 100}, {14.5L, 30}, {14.5L, 100}};
  for (const Row& row : rows) {
    for (long double module : {1.0L, 2.0L}) {
      // 14.5-degree gears appear at module 1 only, so the five 20-degree gears give ten rows and
      // the two 14.5-degree gears give two.
      if (row.degrees != 20 && module != 1) continue;
      // Each row forms the gear, then derives its involute flank and the active profile against
      // the basic rack; the classic tool and the fitted buttons are both rated on that same
      // profile.
      const CalcState state = FormedGear(row.degrees, row.teeth, ModuleMetric, module);
      const InvoluteFlank flank = InvoluteFlankOf(state);
      const ActiveProfile active = ActiveProfileAgainstRack(flank);
      const ProfileRating classic = RateFormToolProfile(state);
      // The fit starts from the classic button tool, and classicKept marks rows where the fit
      // returned that tool unchanged.
      const FittedButtons fitted = FitButtons(flank, active, ClassicButtonTool(state));
      const ProfileRating rated = RateButtonTool(fitted.tool, flank, active);
      // The angle is printed in degrees by dividing by kPiOver180, so NoUndercut's raised angles
      // show as they were used.
      std::printf("| %.2f | %d | %d | %s | %s | %.4f, %.4f, %.4f%s | %+.4f |\n",
                  static_cast<double>(state.pressureAngleRadians / kPiOver180), static_cast<int>(row.teeth),
                  static_cast<int>(module), Cell(classic.figures.total, module, row.teeth).c_str(),
                  Cell(rated.figures.total, module, row.teeth).c_str(), static_cast<double>(fitted.tool.buttonDiameter),
                  static_cast<double>(fitted.tool.buttonCentres), static_cast<double>(fitted.tool.toolDepth),
                  fitted.classicKept ? " (classic)" : "", static_cast<double>(rated.thicknessChange));
    }
  }
  return 0;
}
