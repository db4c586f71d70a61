#pragma once
// The profile of a cut flank as a gear inspection reports it: the deviation
// from the involute against roll length over the active profile, and the
// total, form and slope deviations over its evaluation range. Module units
// throughout, in the frame of calc/involute_profile.h.
#include <functional>
#include <vector>

#include "calc/calc_state.h"
#include "calc/involute_profile.h"

// The part of a flank that meets the mate, by roll length.
struct ActiveProfile {
  long double startRoll = 0;          // the start of the active profile (SAP)
  long double evaluationEndRoll = 0;  // the active profile without its last 8 % toward the tip
  long double pitchRoll = 0;          // the pitch point
  long double tipRoll = 0;            // the tip circle
};

// Against the basic rack with an addendum of 1 module: the SAP lies
// rp sin(alpha) - (1 - x) / sin(alpha) along the line of action (x the shift).
ActiveProfile ActiveProfileAgainstRack(const InvoluteFlank& flank);

// In a pair at the standard centre distance (rp1 + rp2): the mate's tip
// circle fixes the SAP at a sin(alpha) - sqrt(ra2^2 - rb2^2). Both flanks
// must have the same pressure angle.
ActiveProfile ActiveProfileInPair(const InvoluteFlank& flank, const InvoluteFlank& mate);

// A deviation curve: deviation (+ removed, - standing) at a roll length.
using DeviationCurve = std::function<long double(long double roll)>;

struct ProfileFigures {
  long double total = 0;  // F_alpha: largest minus smallest deviation
  long double form = 0;   // f_f_alpha: largest minus smallest distance from the line
  long double slope = 0;  // f_H_alpha: the line's rise from the start to the end, with its sign
  // The least-squares line of deviation against roll length:
  // lineAtStart + lineGradient * (roll - start).
  long double lineAtStart = 0;
  long double lineGradient = 0;
};

// The three figures of `curve` between two roll lengths (start < end). The
// line fits the whole continuous curve, not a set of samples; extremes are
// searched on a fine grid and refined between its neighbours, and the
// integrals are refined where the curve bends, so that more points change
// the figures by far less than 1e-9 module.
ProfileFigures FiguresOf(const DeviationCurve& curve, long double start, long double end);

struct RollDeviation {
  long double roll = 0;
  long double deviation = 0;
};

struct ProfileRating {
  InvoluteFlank flank;
  ActiveProfile active;
  std::vector<RollDeviation> curve;  // evenly over the whole active profile, SAP to tip
  ProfileFigures figures;            // over the evaluation range
  long double pitchDeviation = 0;    // at the pitch point
  // The change of the tooth's thickness on the pitch circle that both
  // flanks together make, + for a thicker tooth: where the cut flank crosses
  // the pitch circle (PitchThicknessChange). For many teeth it is close to
  // -2 * pitchDeviation / cos(alpha); for few the flank bends away from the
  // involute between its normal and the circle.
  long double thicknessChange = 0;
};

// Rates the flank that `cut` leaves over `active`; `curvePoints` (at least
// 2) points make the curve for drawing.
ProfileRating RateProfile(const InvoluteFlank& flank, const ActiveProfile& active, const CutRegion& cut,
                          int curvePoints = 241);

// The form tool's flank of a calculated gear (FormCalc done, not converted
// for flycutting), meshing with the basic rack or, given the mate's tooth
// count, with the mate at the same pressure angle. Raises std::domain_error
// when the buttons leave no tool between them.
ProfileRating RateFormToolProfile(const CalcState& state);
ProfileRating RateFormToolProfile(const CalcState& state, long double mateTeeth, long double mateShift = 0);

// The whole flank from its start radius to the tip as the rating measures
// it (SurfaceDeviationAt), for drawing: `samples` (at least 2) evenly spaced
// radii; the largest deviation is the largest sampled from `ratedFrom` up
// (all of them when none lies there).
ProfileCheck SurfaceProfile(const InvoluteFlank& flank, const CutRegion& cut, long double ratedFrom, int samples = 241);
