#pragma once
// A helical gear cut on a universal mill with a form cutter made for the
// tooth space in the normal plane. Lengths are in the unit of the normal
// module given (mm for a module, inches for 1/DP); the cutter's pitch is the
// normal pitch.
#include <string>

#include "calc/profile_shift.h"

enum class HelixHand { Right, Left };

inline constexpr const char* kHelixAngleRefusal = "The helix angle must lie between 0 and 90 degrees";
// Beyond this formative count a helix is too steep for any cutter on a mill,
// and the tool's figures lose their digits.
inline constexpr long double kMostFormativeTeeth = 1000000;
inline constexpr const char* kTooSteepHelixMessage =
    "The helix is too steep: the cutter would be formed for more than 1000000 teeth";

// Raises CalcError (kHelixAngleRefusal) unless 0 < helixDegrees < 90.
void CheckHelix(long double helixDegrees);

// A pair's mate: the same helix, the other hand.
HelixHand OtherHand(HelixHand hand);

// The spur tooth count whose space the cutter cuts in the normal plane,
// z / cos^3(beta); z itself, untouched, for a spur gear (0).
long double FormativeTeeth(long double teeth, long double helixRadians);

// z / cos(beta): the normal modules across the pitch circle; z itself for 0.
long double PitchCircleCount(long double teeth, long double helixRadians);

// The mesh of a shifted pair of the same helix (opposite hands), worked in
// the transverse plane and given in normal modules: the working angle is
// the transverse one. Shifts are in normal modules. Exactly MeshOf for 0.
ShiftedMesh HelicalMeshOf(long double teeth1, long double teeth2, long double normalPressureAngle,
                          long double helixRadians, long double shiftSum);

// The sum of shifts (normal modules) that meshes such a pair at
// `centreDistance` normal modules. Exactly ShiftSumForCentres for 0.
long double HelicalShiftSumForCentres(long double teeth1, long double teeth2, long double normalPressureAngle,
                                      long double helixRadians, long double centreDistance);

// The transverse pressure angle atan(tan(alpha_n) / cos(beta)); alpha_n for 0.
long double TransverseAngle(long double normalPressureAngle, long double helixRadians);

struct HelicalGearInput {
  long double normalModule = 0;                // the cutter's module; 1/DP in inches for a diametral pitch
  long double normalPressureAngleRadians = 0;  // the cutter's angle
  long double teeth = 0;
  long double helixDegrees = 0;  // at the pitch circle, as typed: 0 < beta < 90
  HelixHand hand = HelixHand::Right;
};

struct HelicalGear {
  long double pitchDiameter = 0;  // z mn / cos(beta)
  long double blankDiameter = 0;  // pitch diameter + 2 mn
  long double cutDepth = 0;       // 2.25 mn
  // The spur tooth count whose tooth space the cutter is made for,
  // z / cos^3(beta), not rounded.
  long double virtualTeeth = 0;
  long double transversePressureAngle = 0;  // radians, atan(tan(alpha_n) / cos(beta))
  long double baseHelixAngle = 0;           // radians, sin(beta_b) = sin(beta) cos(alpha_n)
  long double lead = 0;                     // pi d / tan(beta): the length the blank takes for one turn
  long double tableAngle = 0;               // degrees the table is swung, beta
  // Disc micrometer in the normal plane: over spanTeeth teeth,
  // W = mn cos(alpha_n) [pi (k - 0.5) + z inv(alpha_t)].
  int spanTeeth = 0;
  long double span = 0;
  long double spanContactDiameter = 0;  // where the anvils touch the flanks
  bool spanOnFlank = false;             // that diameter lies on the involute, below the tip
  // The anvils touch the flanks this far apart along the axis, so the face
  // must be at least this wide: W sin(beta_b).
  long double leastFaceWidth = 0;
};

// pi d / tan(beta): the length along the axis of one turn of the helix at
// the pitch circle, in the unit of `pitchDiameter`. beta in radians, 0 < beta < 90 degrees.
long double HelixLead(long double pitchDiameter, long double helixRadians);

// Every figure of one gear. Raises CalcError for a helix angle outside
// 0 < beta < 90 degrees (a spur gear never comes here), fewer than 3 teeth,
// a module that is not a positive length, a pressure angle outside
// 0 to 90 degrees, or an arithmetic error.
HelicalGear HelicalGearOf(const HelicalGearInput& input);

// The centre distance of a pair of the same helix angle (opposite hands):
// (z1 + z2) mn / (2 cos(beta)).
long double HelicalCentreDistance(long double normalModule, long double teeth1, long double teeth2,
                                  long double helixDegrees);

// The k whose anvils touch nearest the pitch cylinder, rounded as the spur
// gears' usual k (SpanTeethFor), at least 2.
int HelicalSpanTeethFor(long double teeth, long double normalPressureAngleRadians, long double helixDegrees);

// Which way the table is swung for the hand, as a machinist facing the
// column sets it: the sheet prints it after the angle.
std::string TableSwingText(HelixHand hand);

// "Right" or "Left".
const char* HelixHandName(HelixHand hand);
