#include "calc/undercut_guard.h"

#include <cmath>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"

long double SinSq(long double x) {
  const long double sine = CheckedSin(x);
  return CheckedMul(sine, sine);
}

namespace {

// The loop's test for one member, with its arithmetic errors.
bool TeethFree(long double angle, long double teeth) { return teeth > CheckedDiv(2.0L, SinSq(angle)); }

using Wide = __int128;

// Distance between neighbouring extended numbers in the binade of |x|, x
// normal and non-zero.
long double Spacing(long double x) {
  int exponent = 0;
  frexpl(fabsl(x), &exponent);
  return ldexpl(1.0L, exponent - 64);
}

enum class Walk { Reached, Stuck, Zero };

// Moves `angle` along the step sequence to its last member not above
// `limit`, adding the steps taken to `steps`; tests nothing. Inside one
// binade, every sum whose exact value stays in that binade is rounded on the
// same grid, so it adds the same multiple of the spacing (with a tie, the
// same one from any even member on): whole runs are taken in one multiply.
// Stops early when a sum is exactly 0 (the caller's test of it divides by
// zero) or when a sum no longer moves the angle.
Walk AdvanceTo(long double& angle, long double limit, unsigned long long& steps) {
  const Wide twoTo63 = static_cast<Wide>(1) << 63;
  for (;;) {
    const long double next = angle + kGuardStep;
    if (next == angle) return Walk::Stuck;
    if (next > limit) return Walk::Reached;

    const long double spacing = Spacing(angle);
    const long double stepInSpacings = kGuardStep / spacing;  // exact: a power of 2 apart
    if (stepInSpacings >= 0x1p64L) {
      // The step spans the whole binade: no run to take at once.
      angle = next;
      ++steps;
      if (angle == 0) return Walk::Zero;
      continue;
    }
    const Wide units = static_cast<Wide>(angle / spacing);
    const Wide stepCeil = static_cast<Wide>(ceill(stepInSpacings));
    // Largest member (in spacings) whose exact sum with the step stays in the binade.
    const Wide runTop = angle > 0 ? 2 * twoTo63 - stepCeil : -twoTo63 - stepCeil;
    const bool tie = stepInSpacings - floorl(stepInSpacings) == 0.5L;
    if (units <= runTop && !(tie && (units & 1) != 0)) {
      const Wide increment = static_cast<Wide>((next - angle) / spacing);
      Wide bound = runTop;
      const long double limitUnits = floorl(limit / spacing);
      if (limitUnits < ldexpl(1.0L, 100) && static_cast<Wide>(limitUnits) < bound) {
        bound = static_cast<Wide>(limitUnits);
      }
      const Wide jumps = (bound - units) / increment;
      if (jumps >= 2) {
        angle = static_cast<long double>(units + jumps * increment) * spacing;
        steps += static_cast<unsigned long long>(jumps);
        continue;
      }
    }
    angle = next;
    ++steps;
    if (angle == 0) return Walk::Zero;
  }
}

// Half-widths below this count as narrow: a window may then hold no member
// at all, and windows are scanned one by one.
constexpr long double kNarrowHalfWidth = 1e-6L;
// Sine and cosine evaluations allowed before giving up on narrow windows.
constexpr int kEvaluationBudget = 100;

// The test holds inside windows of half-width halfWidth around pi/2 + m*pi
// (sin^2 > 2/teeth). The computed test can differ from the exact one only
// within noiseBand of a window edge; members farther out are decided by
// position alone.
struct FreeWindows {
  long double halfWidth = 0, noiseBand = 0;
  bool narrow = false;
};

FreeWindows FreeWindowsOf(long double teeth) {
  FreeWindows w;
  const long double slopeAtEdge = sqrtl(teeth - 2) / sqrtl(2.0L);  // tan(halfWidth)
  w.halfWidth = atan2l(sqrtl(teeth - 2), sqrtl(2.0L));
  w.noiseBand = ldexpl(1.0L, -58) / slopeAtEdge;
  w.narrow = w.halfWidth < kNarrowHalfWidth;
  return w;
}

// 2 / sin^2 is never below 2, so no member passes. Only a climb from a
// negative angle through an exact 0 ends the loop, by division by zero.
[[noreturn]] void RefuseFewTeeth(long double angle, long double teeth, unsigned long long& steps) {
  if (angle < 0 && AdvanceTo(angle, 0.0L, steps) == Walk::Zero) TeethFree(angle, teeth);
  throw CalcError(std::isnan(teeth) ? kNoFreeAngleMessage : kTooFewTeethMessage);
}

// Moves `angle` to the last member before the next window that can hold the
// answer, less the slack where the test is unsure; returns that window's far
// edge (with the slack).
long double SkipToWindow(long double& angle, long double teeth, const FreeWindows& w, unsigned long long& steps,
                         int& evaluations) {
  // Signed distance from the nearest peak pi/2 + m*pi: sin(angle) is
  // +-cos(offset) and -cos(angle) is +-sin(offset), with the same sign.
  const long double sine = sinl(angle);
  const long double cosine = cosl(angle);
  evaluations += 2;
  const long double offset = atan2l(sine < 0 ? cosine : -cosine, fabsl(sine));
  const long double slack = ldexpl(1.0L, -50) + 8 * Spacing(angle) + w.noiseBand;

  // Distance to the near edge of the next window that can hold the answer.
  long double toNearEdge = 0;
  if (offset <= -w.halfWidth + slack) {
    toNearEdge = -offset - w.halfWidth;
  } else if (offset >= w.halfWidth - slack) {
    toNearEdge = (kPi - offset) - w.halfWidth;
  }
  const long double farEdge = angle + (toNearEdge + 2 * w.halfWidth + slack);

  // Every member up to the near edge less the slack fails the test.
  if (toNearEdge - slack > 0) {
    switch (AdvanceTo(angle, angle + (toNearEdge - slack), steps)) {
      case Walk::Stuck:
        throw CalcError(kNoFreeAngleMessage);
      case Walk::Zero:
        TeethFree(angle, teeth);  // divides by zero
        throw std::logic_error("undercut guard: a zero angle passed the test");
      case Walk::Reached:
        break;
    }
  }
  return farEdge;
}

// Through the window member by member, as the loop does; true on the first
// member that passes. A wide window passes within a few members of its edge.
bool WalkThroughWindow(long double& angle, long double teeth, long double farEdge, unsigned long long& steps,
                       int& evaluations) {
  for (int member = 0; member < 64; ++member) {
    const long double next = angle + kGuardStep;
    if (next == angle) throw CalcError(kNoFreeAngleMessage);
    if (next > farEdge) return false;
    angle = next;
    ++steps;
    ++evaluations;
    if (TeethFree(angle, teeth)) return true;
  }
  return false;
}

}  // namespace

long double NoUndercut(long double presAngle, long double teeth, unsigned long long* iterations) {
  unsigned long long steps = 0;
  long double angle = presAngle;
  auto done = [&]() {
    if (iterations != nullptr) *iterations = steps;
    return angle;
  };

  if (TeethFree(angle, teeth)) return done();
  if (std::isnan(angle)) throw CalcError(kNoFreeAngleMessage);
  if (!(teeth > 2)) RefuseFewTeeth(angle, teeth, steps);

  const FreeWindows windows = FreeWindowsOf(teeth);
  int evaluations = 1;
  for (;;) {
    if (windows.narrow && evaluations > kEvaluationBudget) throw CalcError(kNoFreeAngleMessage);
    if (!windows.narrow && evaluations > 4 * kEvaluationBudget) {
      throw std::logic_error("undercut guard: computed test disagrees with the window bounds");
    }
    const long double farEdge = SkipToWindow(angle, teeth, windows, steps, evaluations);
    if (WalkThroughWindow(angle, teeth, farEdge, steps, evaluations)) return done();
  }
}

void NoUndercut(CalcState& state) { state.pressureAngleRadians = NoUndercut(state.pressureAngleRadians, state.teeth); }

long double NoUndercutStepLoop(long double presAngle, long double teeth, unsigned long long* iterations) {
  unsigned long long steps = 0;
  long double angle = presAngle;
  while (!TeethFree(angle, teeth)) {
    angle = CheckedAdd(angle, kGuardStep);
    ++steps;
  }
  if (iterations != nullptr) *iterations = steps;
  return angle;
}
