#include "calc/tooth_measurement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"

namespace {

// Half the angle the tooth spans at the pitch circle: its thickness over the
// pitch diameter.
long double HalfToothAngle(const InvoluteFlank& flank, long double thicknessChange) {
  return CheckedDiv(CheckedAdd(kPiOver2, thicknessChange), flank.teeth);
}

bool IsOdd(long double teeth) { return fmodl(truncl(teeth), 2.0L) != 0; }

}  // namespace

int SpanTeethFor(long double teeth, long double pressureAngle) {
  // round(q + 0.5) with a count exactly halfway going down, as the usual
  // tables have it (18 teeth at 20 degrees span 2): that is ceil(q). The
  // angle comes from decimal degrees, so q is whole only to within rounding.
  const long double q = CheckedDiv(CheckedMul(teeth, pressureAngle), kPi);
  const long double k = ceill(q - 1e-12L);
  if (!(k >= 2)) return 2;
  if (k > 1e9L) throw std::domain_error("too many teeth to span");
  return static_cast<int>(k);
}

namespace {

// Where a pin placed as `m` says sits: from where it touches the flank
// (`contactRoll` along the base tangent), how deep it reaches (`pinBottom`)
// and the measurement over it.
PinSeat SeatOfPin(const InvoluteFlank& flank, const ToothMeasurement& m, long double contactRoll,
                  long double pinBottom) {
  if (contactRoll <= 0 || m.pinContactRadius < flank.startRadius || pinBottom <= flank.rootRadius) {
    return PinSeat::BelowInvolute;
  }
  if (m.pinContactRadius > flank.tipRadius) return PinSeat::AboveTip;
  if (m.pinContactRadius > m.flankEndRadius) return PinSeat::AbovePoint;
  // The anvils stand square to the line through both pins, as far from the
  // gear's centre as half the measurement; the tips reach the tip radius.
  if (m.overPins / 2 <= flank.tipRadius) return PinSeat::BelowTips;
  return PinSeat::OnFlanks;
}

}  // namespace

ToothMeasurement MeasureTooth(const InvoluteFlank& flank, long double pinDiameter, long double cutChange) {
  if (!(pinDiameter > 0) || !std::isfinite(pinDiameter)) throw std::domain_error("a pin needs a positive diameter");
  ToothMeasurement m;
  // A shifted tooth is the unshifted one 2x tan(alpha) thicker on the pitch
  // circle, on the same involute: the figures follow from that change.
  const long double thicknessChange = flank.shift == 0 ? cutChange : CheckedAdd(cutChange, ShiftThickening(flank));
  const long double z = flank.teeth;
  const long double alpha = flank.pressureAngle;
  const long double cosAlpha = CheckedCos(alpha);
  const long double baseDiameter = CheckedMul(z, cosAlpha);
  const long double rb = flank.baseRadius;

  // Gear tooth vernier: the chord across the tooth at the pitch circle, and
  // its depth below the tip.
  const long double psi = HalfToothAngle(flank, thicknessChange);
  m.chordalThickness = CheckedMul(z, CheckedSin(psi));
  m.chordalAddendum = CheckedSub(flank.tipRadius, CheckedMul(flank.pitchRadius, CheckedCos(psi)));
  m.chordalPerThickness = CheckedCos(psi);

  // Span: the anvils touch two outer flanks on one tangent to the base
  // circle, (k - 1) base pitches and a base tooth thickness apart.
  // Shifted, the anvils touch near the circle x above the pitch circle, at
  // the pressure angle arccos(rb / (r + x)) there.
  m.spanTeeth =
      flank.shift == 0
          ? SpanTeethFor(z, alpha)
          : SpanTeethFor(z, acosl(std::min(1.0L, CheckedDiv(rb, CheckedAdd(flank.pitchRadius, flank.shift)))));
  const long double turns =
      CheckedAdd(CheckedMul(kPi, static_cast<long double>(m.spanTeeth) - 0.5L), CheckedMul(z, Involute(alpha)));
  m.span = CheckedMul(cosAlpha, CheckedAdd(turns, thicknessChange));
  m.spanPerThickness = cosAlpha;
  const long double halfSpan = m.span / 2;
  m.spanContactRadius = CheckedSqrt(CheckedAdd(CheckedMul(rb, rb), CheckedMul(halfSpan, halfSpan)));
  m.spanOnFlank = m.spanContactRadius >= flank.startRadius && m.spanContactRadius <= flank.tipRadius;

  // Over pins: the pin's centre follows the flank's involute moved out by
  // the pin's radius, and sits on the space's centre line where
  // inv(alpha_p) = inv(alpha) + D/db - (pi/2 - change)/z.
  m.pinDiameter = pinDiameter;
  m.flankEndRadius = std::min(flank.tipRadius, PointedRadius(flank, cutChange));  // the flank knows its shift
  const long double centreInvolute = CheckedAdd(CheckedAdd(Involute(alpha), CheckedDiv(pinDiameter, baseDiameter)),
                                                CheckedDiv(CheckedSub(thicknessChange, kPiOver2), z));
  if (!(centreInvolute > 0)) {
    m.pinSeat = PinSeat::BelowInvolute;
    return m;
  }
  const long double alphaP = InvoluteAngle(centreInvolute);
  m.pinCentreRadius = CheckedDiv(rb, CheckedCos(alphaP));
  // Odd counts: the two spaces nearest opposite lie half a pitch short of it.
  const long double slant = IsOdd(z) ? CheckedCos(CheckedDiv(kPiOver2, z)) : 1.0L;
  m.overPins = CheckedAdd(CheckedMul(2.0L, CheckedMul(m.pinCentreRadius, slant)), pinDiameter);
  // d(inv alpha_p) = ds / z moves the centre out by cos(alpha) / (2 sin alpha_p) ds.
  m.overPinsPerThickness = CheckedDiv(CheckedMul(slant, cosAlpha), CheckedSin(alphaP));
  const long double contactRoll = CheckedSub(CheckedMul(rb, tanl(alphaP)), pinDiameter / 2);
  m.pinContactRadius = CheckedSqrt(CheckedAdd(CheckedMul(rb, rb), CheckedMul(contactRoll, contactRoll)));
  const long double pinBottom = CheckedSub(m.pinCentreRadius, pinDiameter / 2);
  m.pinSeat = SeatOfPin(flank, m, contactRoll, pinBottom);
  return m;
}

long double DepthForThickness(long double thicknessError, long double pressureAngle) {
  const long double tanAlpha = CheckedDiv(CheckedSin(pressureAngle), CheckedCos(pressureAngle));
  return CheckedDiv(thicknessError, CheckedMul(2.0L, tanAlpha));
}
