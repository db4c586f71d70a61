#pragma once
// Contact ratio of a pair of spur gears: how many pairs of teeth share the
// load on average along the path of contact.
#include "calc/profile_shift.h"

// (sqrt(ra1^2 - rb1^2) + sqrt(ra2^2 - rb2^2) - a sin(alpha)) / (pi cos(alpha))
// in module units: tip radii N/2 + 1, base radii N/2 cos(alpha), centre
// distance `teethSum` / 2. Raises CalcError on an arithmetic error.
long double ContactRatio(long double teeth1, long double teeth2, long double teethSum, long double pressureAngle);

// The transverse contact ratio of a pair of helical gears of the same helix
// (opposite hands), shifts x in normal modules, `mesh` as HelicalMeshOf
// gives it: the spur formula in the transverse plane, in normal modules
// tip radii z/(2 cos(beta)) + 1 + x - k, base radii z/(2 cos(beta))
// cos(alpha_t), over the transverse base pitch pi cos(alpha_t) / cos(beta).
// The overlap along the face comes on top. Raises CalcError on an
// arithmetic error.
long double HelicalContactRatio(long double teeth1, long double teeth2, long double shift1, long double shift2,
                                long double normalPressureAngle, long double helixRadians, const ShiftedMesh& mesh);

// The plain words a machinist needs beside the figure.
enum class ContactVerdict { Smooth, Rough, LosesContact };
ContactVerdict VerdictOf(long double contactRatio);  // below 1.2 rough, below 1 loses contact
