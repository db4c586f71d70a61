#pragma once
// The change gears between the table's lead screw and the dividing head that
// turn the blank once while the table feeds one lead.
#include <vector>

#include "calc/helical_gear.h"

// The usual dividing-head set; the two 24s are two gears.
inline const std::vector<int> kUsualChangeGears = {24, 24, 28, 32, 40, 44, 48, 56, 64, 72, 86, 100};
// The dividing head's worm ratio when the user gives none: 40 turns of the
// crank for one of the spindle.
inline constexpr long double kUsualHeadRatio = 40;
// A train whose lead is further off than this fraction is refused.
inline constexpr long double kMostLeadError = 0.01L;
// Sets the search refuses as no head's: more gears, or more teeth on one.
inline constexpr int kMostChangeGears = 60;
inline constexpr int kMostChangeGearTeeth = 1000;

struct GearTrain {
  // driver, driven (a simple train), or driver, driven, driver, driven (a
  // compound one): the first driver on the table screw, the last driven on
  // the head.
  std::vector<int> gears;
  long double ratio = 0;             // product of the driven over product of the drivers
  long double lead = 0;              // the lead this train cuts
  long double leadError = 0;         // lead cut minus the lead wanted
  long double leadErrorPercent = 0;  // of the lead wanted
  int idlers = 0;                    // idlers the hand needs (any size; not taken from the set)
};

// driven / driver = lead / (head ratio x table screw pitch). Raises
// CalcError for a screw pitch or head ratio that is not a positive number.
long double ChangeGearRatio(long double lead, long double headRatio, long double tableScrewPitch);

// The head's own direction, taken as a small fixed rule: the blank turns for
// a right-hand helix when the screw's gear and the head's gear turn the same
// way (an even count of meshes), for a left-hand one when they turn
// opposite ways. Each mesh, idlers included, reverses the turn. A simple
// train gets at least one idler, since its two gears stand too far apart to
// mesh. So a simple train takes 1 idler for right, 2 for left; a compound
// train none for right, 1 for left.
int IdlersFor(int pairs, HelixHand hand);

// The train from `gears` (each used at most once) whose ratio lies nearest
// the one the lead needs. Ties go to a simple train over a compound one, then
// to the train whose teeth, read driver, driven, driver, driven, come first
// in ascending order. Raises CalcError for a pitch, ratio or lead that is not
// positive, a set of fewer than 2 gears or one of no head (see the limits
// above), and when no train cuts the lead within kMostLeadError.
GearTrain BestGearTrain(long double lead, long double headRatio, long double tableScrewPitch,
                        const std::vector<int>& gears, HelixHand hand);
