#pragma once
// How far the flank a two-button form tool cuts lies from the true involute.
//
// Gear frame, in module units: origin at the gear's centre, the tooth space's
// centre line along +x, the checked flank on the +y side of it. The true
// space is symmetric about the centre line and half a circular pitch wide on
// the pitch circle; the tool stands on the same centre line with its tip on
// the root circle.
#include <functional>
#include <vector>

#include "calc/calc_state.h"
#include "calc/tool_placement.h"

struct Vec2 {
  long double x = 0;
  long double y = 0;
};

// inv(x) = tan x - x.
long double Involute(long double x);

// The angle in (0, pi/2) whose involute is `value` (> 0), by halving.
long double InvoluteAngle(long double value);

struct InvoluteFlank {
  long double teeth = 0;
  long double pressureAngle = 0;  // radians, the angle used
  long double baseRadius = 0;
  long double pitchRadius = 0;
  long double tipRadius = 0;
  long double rootRadius = 0;
  long double startRadius = 0;    // the larger of base and root radius: where the checked flank begins
  long double tipShortening = 0;  // a shifted pair's k: the tip stands k below r + 1 + x
  long double shift = 0;          // profile shift in modules: the space is 2x tan(alpha) narrower on the pitch circle
};

// From pressureAngleRadians, teeth and the profile shift (tip and root move
// out by the shift, the tip back in by the tip shortening). Raises CalcError for a tooth count or angle that
// leaves no flank (teeth of 0, a cosine of 0).
InvoluteFlank InvoluteFlankOf(const CalcState& state);

// Half the angle the true space spans at `radius` (at least the base radius):
// (pi/2 - 2x tan(alpha))/N - inv(alpha) + inv(arccos(rb/r)).
long double HalfSpaceAngle(const InvoluteFlank& flank, long double radius);

// The flank's point at `radius`, and its unit normal there pointing out of
// the tooth into the space (at the base circle: along the circle).
Vec2 InvolutePoint(const InvoluteFlank& flank, long double radius);
Vec2 InvoluteNormal(const InvoluteFlank& flank, long double radius);

// The true tooth's thickness along the circle of `radius` (at least the
// base radius), negative where its flanks have crossed below that circle.
long double ToothThicknessAt(const InvoluteFlank& flank, long double radius);

// The radius at which the true tooth's flanks meet: its point; of a tooth
// `thicknessChange` thicker on the pitch circle (module units, both flanks).
long double PointedRadius(const InvoluteFlank& flank, long double thicknessChange = 0);

// Whether a point of the gear frame lies in what the cutter removes.
using CutRegion = std::function<bool(Vec2)>;

// The region the form tool removes; `tool` in module units (a state whose
// outputPerModule is 1): the tool's steel, within the side faces and outside the
// buttons, and all it sweeps on its way in. Where a button's centre lies
// inside the side face (few teeth), the button's top stands above the form
// depth: up to that top the steel ends at the button's circle, not at the
// side face.
CutRegion ToolCut(const FormToolGeometry& tool, const InvoluteFlank& flank);

// What the profile shift adds to the tooth's thickness on the pitch circle,
// 2x tan(alpha); exactly 0 unshifted.
long double ShiftThickening(const InvoluteFlank& flank);

// The change of the tooth's thickness on the pitch circle that `cut` makes,
// both flanks together, + for a thicker tooth (module units), against the
// true (shifted) tooth: from where the cut's edge first crosses the pitch
// circle going out from the space's centre line. -pi/2 when the cut takes the whole tooth there, +pi/2 when it does
// not reach the pitch circle.
long double PitchThicknessChange(const InvoluteFlank& flank, const CutRegion& cut);

// Roll length of the flank at `radius`: sqrt(r^2 - rb^2), the distance along
// the line of action from the base circle (0 at or below it). RadiusAtRoll is
// its inverse.
long double RollLength(const InvoluteFlank& flank, long double radius);
long double RadiusAtRoll(const InvoluteFlank& flank, long double roll);

// Distance from the involute point at `radius` to the edge of `cut`, along
// the involute's normal: positive where the cutter removes more than the
// involute (its edge lies inside the tooth), negative where it leaves
// material standing. The edge is the one the cutter would leave in a blank
// without end, so it can lie beyond the tip circle; where the normal of a
// standing point never meets it (the cutter thinner than the space, near
// the tip of few teeth) the material ends at the tip circle. Raises
// std::domain_error when the normal from a removed point never leaves the
// cut within twice the tip radius (no real tool does that).
long double DeviationAt(const InvoluteFlank& flank, const CutRegion& cut, long double radius);

// The same to the surface of the cut gear, as an inspection measures it:
// standing material ends at the cutter's edge or at the tip circle,
// whichever the normal meets first. The two differ only within the
// deviation's size of the tip and where the edge lies beyond the blank.
long double SurfaceDeviationAt(const InvoluteFlank& flank, const CutRegion& cut, long double radius);

struct ProfileSample {
  long double radius = 0;
  long double deviation = 0;
};

struct ProfileCheck {
  InvoluteFlank flank;
  std::vector<ProfileSample> samples;  // from the start radius to the tip radius, evenly spaced
  long double largestDeviation = 0;    // the largest in size, with its sign
  long double radiusOfLargest = 0;
  long double pitchDeviation = 0;  // on the pitch circle
};

// Samples the flank at `samples` radii (at least 2) and refines the largest
// deviation between its neighbours.
ProfileCheck CheckProfile(const InvoluteFlank& flank, const CutRegion& cut, int samples = 241);

// The check of the form tool a calculated gear gives (FormCalc done, not
// converted for flycutting). Raises std::domain_error when the buttons leave
// no tool between them.
ProfileCheck CheckFormToolProfile(const CalcState& state, int samples = 241);
