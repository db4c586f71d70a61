#pragma once
// Profile shift (addendum modification): the tooth is cut from a part of the
// same involute further from the base circle, so a gear of few teeth keeps
// the standard pressure angle and pitch and meshes with standard gears.
// Basic rack of addendum 1 and dedendum 1.25; module units, angles in
// radians; the shift x in modules, + away from the gear's centre.

// Raised where no working pressure angle gives inv(alpha_w) = the value
// asked for: the shifts sum to too little (or too much) for any mesh.
inline constexpr const char* kNoWorkingAngleMessage = "No working pressure angle meshes these profile shifts";
// Raised where a centre distance is shorter than the pair's base circles allow.
inline constexpr const char* kCentresTooShortMessage = "The centre distance is too short for these gears to mesh";

// The least shift that frees `teeth` of undercut: 1 - (z/2) sin^2(alpha),
// 0 where that is negative.
long double LeastShift(long double teeth, long double pressureAngle);

// Whether a shift undercuts: below the least by more than the window's
// three decimals show, so a shift typed as shown is not warned of.
bool ShiftUndercuts(long double teeth, long double pressureAngle, long double shift);

// The tooth's thickness on the pitch circle, pi/2 + 2x tan(alpha), and the
// space's, pi/2 - 2x tan(alpha).
long double PitchToothThickness(long double shift, long double pressureAngle);
long double PitchSpaceWidth(long double shift, long double pressureAngle);

// The angle in [0, pi/2) whose involute is `involute`. Raises CalcError
// (kNoWorkingAngleMessage) for a value no angle reaches: negative, not a
// number, or beyond the involute of the largest angle below pi/2.
long double InverseInvolute(long double involute);

// Two shifted gears in mesh without backlash.
struct ShiftedMesh {
  long double workingAngle = 0;        // radians: inv = inv(alpha) + 2 tan(alpha) (x1 + x2) / (z1 + z2)
  long double centreDistance = 0;      // a = (z1 + z2)/2 cos(alpha) / cos(alpha_w)
  long double centreModification = 0;  // y = a - (z1 + z2)/2
  long double tipShortening = 0;       // k = x1 + x2 - y: each tip is cut this much lower
};

// The mesh of `teeth1` and `teeth2` whose shifts sum to `shiftSum`.
ShiftedMesh MeshOf(long double teeth1, long double teeth2, long double pressureAngle, long double shiftSum);

// The sum of shifts x1 + x2 that meshes the pair at `centreDistance` (module
// units). Raises CalcError (kCentresTooShortMessage) below a0 cos(alpha).
long double ShiftSumForCentres(long double teeth1, long double teeth2, long double pressureAngle,
                               long double centreDistance);

// The pitch that puts a pair at a given centre distance through its working
// angle: 2a cos(alpha_w) / ((z1 + z2) cos(alpha)), as a count of module
// units over the length (so `count` * module = 2a).
long double CentresCount(long double teethSum, long double pressureAngle, long double workingAngle);

// Blank diameter z + 2 + 2x - 2k, cut depth 2.25 - k, tip radius
// z/2 + 1 + x - k and root radius z/2 - 1.25 + x.
long double ShiftedBlankDiameter(long double teeth, long double shift, long double tipShortening);
long double ShiftedCutDepth(long double tipShortening);
long double ShiftedTipRadius(long double teeth, long double shift, long double tipShortening);
long double ShiftedRootRadius(long double teeth, long double shift);

// The contact ratio of the shifted pair at its working angle, the tips
// shortened by k: (sqrt(ra1^2 - rb1^2) + sqrt(ra2^2 - rb2^2) - a sin(alpha_w))
// / (pi cos(alpha)).
long double ShiftedContactRatio(long double teeth1, long double teeth2, long double shift1, long double shift2,
                                long double pressureAngle, const ShiftedMesh& mesh);
