// Prints the README's profile tables from the library: F_alpha and the
// ISO 1328-1 class of the form tool's flank for a few sizes at 20 degrees,
// and the old largest deviation beside the new figures at 14.5 degrees.
#include <cmath>
#include <cstdio>
#include <string>

#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/involute_profile.h"
#include "calc/pitch_scaling.h"
#include "calc/profile_class.h"
#include "calc/profile_rating.h"
#include "calc/undercut_guard.h"
#include "tests/support/formed_gear.h"

namespace {

// Both tables print every class through this: a class the deviation reaches is shown as its
// number, and an empty optional as "over 12".
std::string ClassText(const std::optional<int>& reached) {
  return reached ? std::to_string(*reached) : std::string("over 12");
}

}  // namespace

int main() {
  // Each module is one column of the first table, and each tooth count below is one row.
  const long double modules[] = {1, 2, 5};
  std::printf("| Teeth | module 1 | module 2 | module 5 |\n|---|---|---|---|\n");
  for (long double teeth : {12.0L, 18.0L, 30.0L, 60.0L, 100.0L}) {
    std::string row = "| " + std::to_string(static_cast<int>(teeth));
    for (long double module : modules) {
      const CalcState state = FormedGear(20, teeth, ModuleMetric, module);
      // FormedGear can hand back a pressure angle other than the 20 degrees asked for. The exact
      // comparison shows any change at all, and testing only the first module's column keeps the
      // note to at most once per row.
      if (module == modules[0] && state.pressureAngleRadians != 20 * kPiOver180) {
        char angle[32];
        std::snprintf(angle, sizeof angle, " (at %.2f deg)",
                      static_cast<double>(state.pressureAngleRadians / kPiOver180));
        row += angle;
      }
      // The rating's figures are in module units. Multiplying by 1000 times the module gives
      // micrometres, so a figure of 0.01 at module 5 reads 50 um.
      const ProfileRating rating = RateFormToolProfile(state);
      const long double micronsPerModule = 1000 * module;
      // ClassesOf takes the three deviations in micrometres, the module and the pitch diameter in
      // mm as teeth times module. For 30 teeth at module 2, that diameter is 60 mm.
      const ProfileClasses classes =
          ClassesOf(rating.figures.total * micronsPerModule, rating.figures.form * micronsPerModule,
                    rating.figures.slope * micronsPerModule, module, teeth * module);
      char cell[64];
      std::snprintf(cell, sizeof cell, " | %.1f (class %s)",
                    static_cast<double>(rating.figures.total * micronsPerModule), ClassText(classes.total).c_str());
      row += cell;
    }
    std::printf("%s |\n", row.c_str());
  }

  // The second part rates one gear at module 1, so the printed figures stay in module units and
  // are set beside the older single largest deviation from CheckFormToolProfile.
  std::printf("\n14.5 degrees, 100 teeth, in module units (times the module in mm for mm):\n\n");
  const CalcState state = FormedGear(14.5L, 100, ModuleMetric, 1);
  const ProfileCheck old = CheckFormToolProfile(state);
  const ProfileRating rating = RateFormToolProfile(state);
  std::printf("old: largest %.4f at radius %.4f, on the pitch circle %.4f\n", static_cast<double>(old.largestDeviation),
              static_cast<double>(old.radiusOfLargest), static_cast<double>(old.pitchDeviation));
  // The start of the active profile is given as a roll. RadiusAtRoll turns it back into a radius
  // on the rated flank.
  std::printf("new: SAP at radius %.4f (roll %.4f), evaluation to roll %.4f of %.4f\n",
              static_cast<double>(RadiusAtRoll(rating.flank, rating.active.startRoll)),
              static_cast<double>(rating.active.startRoll), static_cast<double>(rating.active.evaluationEndRoll),
              static_cast<double>(rating.active.tipRoll));
  std::printf("new: F_alpha %.4f, f_H_alpha %+.4f, f_f_alpha %.4f, at the pitch point %.4f, thickness %+.4f\n",
              static_cast<double>(rating.figures.total), static_cast<double>(rating.figures.slope),
              static_cast<double>(rating.figures.form), static_cast<double>(rating.pitchDeviation),
              static_cast<double>(rating.thicknessChange));
  // The same module-unit figures are scaled to micrometres for each module. The classes are looked
  // up again because ClassesOf also takes the module and the diameter.
  for (long double module : {1.0L, 2.0L, 5.0L}) {
    const long double um = 1000 * module;
    const ProfileClasses classes =
        ClassesOf(rating.figures.total * um, rating.figures.form * um, rating.figures.slope * um, module, 100 * module);
    std::printf(
        "module %.0f: old largest %.1f um; F_alpha %.1f um class %s, f_H_alpha %+.1f um class %s, "
        "f_f_alpha %.1f um class %s, thickness %+.1f um\n",
        static_cast<double>(module), static_cast<double>(old.largestDeviation * um),
        static_cast<double>(rating.figures.total * um), ClassText(classes.total).c_str(),
        static_cast<double>(rating.figures.slope * um), ClassText(classes.slope).c_str(),
        static_cast<double>(rating.figures.form * um), ClassText(classes.form).c_str(),
        static_cast<double>(rating.thicknessChange * um));
  }
  return 0;
}
