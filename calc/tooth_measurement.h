#pragma once
// What a machinist measures on a cut tooth: the chordal thickness and
// addendum (gear tooth vernier), the span over k teeth (disc micrometer) and
// the measurement over two pins (micrometer over pins or balls). Module
// units, the angle in radians. The nominal tooth is the flank's true tooth:
// half the circular pitch thick on the pitch circle, and 2x tan(alpha) more
// with a profile shift x; a thickness change (+ thicker, module units, on the
// pitch circle) gives the same figures for the tooth a tool actually cuts.
#include "calc/involute_profile.h"

// The pin size used when the user has none of his own, in module units
// (1.728/DP in inches): with it the pin touches the flanks a little above
// the pitch circle for the usual angles and tooth counts, on the truest
// part of the flank, and stands clear of the tips.
inline constexpr long double kUsualPinDiameter = 1.728L;

// How a pin sits in the tooth space.
enum class PinSeat {
  OnFlanks,       // touches both flanks on the involute and stands above the tips
  BelowInvolute,  // so small it drops below where the involute begins (or to the root)
  AboveTip,       // so big it would touch the flanks only above the tip circle
  AbovePoint,     // so big it would touch the flanks only above where pointed teeth end
  BelowTips,      // the measurement is no more than the tip diameter: the anvils would rest on the teeth
};

struct ToothMeasurement {
  long double chordalThickness = 0;  // the straight chord across the tooth at the pitch circle
  long double chordalAddendum = 0;   // from the tip to that chord, where the vernier's depth is set
  int spanTeeth = 0;                 // k
  long double span = 0;              // over k teeth, the base tangent length
  long double spanContactRadius = 0;
  bool spanOnFlank = false;  // the anvils touch the involute between its start and the tip
  long double pinDiameter = 0;
  long double overPins = 0;  // even counts across opposite spaces, odd across the nearest ones
  long double pinCentreRadius = 0;
  long double pinContactRadius = 0;  // where the pin touches the flanks
  long double flankEndRadius = 0;    // where the flanks end: the tip circle, or lower the teeth's point
  PinSeat pinSeat = PinSeat::OnFlanks;
  // How much each reading grows per unit the tooth is thicker on the pitch
  // circle: a reading's error over this is the tooth's thickness error.
  long double chordalPerThickness = 0, spanPerThickness = 0, overPinsPerThickness = 0;
};

// The usual k: round(z alpha / 180 deg + 0.5), at least 2.
int SpanTeethFor(long double teeth, long double pressureAngle);

// All figures for `flank` (InvoluteFlankOf the gear), a pin of `pinDiameter`
// and a tooth `thicknessChange` thicker than the nominal one. Raises
// CalcError on an arithmetic error, std::domain_error for a pin that is not
// a positive length.
ToothMeasurement MeasureTooth(const InvoluteFlank& flank, long double pinDiameter, long double thicknessChange = 0);

// The thickness error a depth of cut makes: the tooth thins by
// 2 tan(alpha) per unit cut deeper, so a tooth `thicknessError` too thick
// needs this much more depth.
long double DepthForThickness(long double thicknessError, long double pressureAngle);
