/*
 * Tests the undercut guard, which raises a pressure angle by kGuardStep until the tooth count
 * exceeds 2 / sin^2 of the angle, as the capped copy of the loop below does. NoUndercutStepLoop is
 * checked against a table of step counts and results, and NoUndercut must match it bit for bit and
 * count the same steps. Both must raise the same CalcError messages on inputs where the loop could
 * never end or its checked arithmetic fails. A seeded random sweep then compares the fast guard
 * with a capped copy of the loop near the edges of the angle windows that pass.
 */
#include "calc/undercut_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "tests/calc/expect_digits.h"
#include "tests/support/error_text.h"

namespace {

// Compares the ten bytes an x87 80-bit long double keeps its value in, so padding after them is
// ignored. Unlike ==, this tells -0 from +0 and requires the results to be the same bits.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Holds a start angle in degrees, the tooth count, the exact number of steps expected, the result
// to the digits given, and the result as WriteNumber prints it with 6 and 3.
struct GuardCase {
  long double degrees, teeth;
  unsigned long long iterations;
  const char* resultDegrees;
  const char* field;
};

// At 20 degrees the limit is 2 / sin^2 = 17.097, so 30 and 18 teeth pass with no step, while 17
// teeth must climb 6828 steps. The 24.094 start lies just below the 12-tooth result, so it needs
// only 97 steps. It lands on its own grid of steps and agrees with the 20-degree result only to
// the printed field.
const GuardCase kTable[] = {
    {20, 30, 0, "20", "20.000"},
    {20, 18, 0, "20", "20.000"},
    {20, 17, 6828, "20.059585538888", "20.060"},
    {20, 15, 162344, "21.416718618224", "21.417"},
    {20, 12, 469235, "24.094847735810", "24.095"},
    {20, 3, 3980408, "54.735611551568", "54.736"},
    {14.5L, 30, 53081, "14.963219096326", "14.963"},
    {24.094L, 12, 97, "24.094846484662", "24.095"},
};

TEST(UndercutGuard, StepLoopMatchesTheTable) {
  for (const GuardCase& c : kTable) {
    const long double start = c.degrees * kPiOver180;
    unsigned long long iterations = 0;
    const long double angle = NoUndercutStepLoop(start, c.teeth, &iterations);
    EXPECT_EQ(iterations, c.iterations) << static_cast<double>(c.teeth);
    EXPECT_TRUE(AgreesToDigits(angle / kPiOver180, c.resultDegrees));
    EXPECT_EQ(WriteNumber(angle / kPiOver180, 6, 3), c.field);
    // A start that already passes must come back as the very same value, not as one recomputed
    // from it.
    if (c.iterations == 0) {
      EXPECT_TRUE(SameBits(angle, start));
    }
  }
}

TEST(UndercutGuard, FastGuardIsBitIdenticalOnTheTable) {
  for (const GuardCase& c : kTable) {
    const long double start = c.degrees * kPiOver180;
    unsigned long long steps = 0;
    const long double angle = NoUndercut(start, c.teeth, &steps);
    EXPECT_EQ(steps, c.iterations);
    // Besides matching the step count, the fast guard's angle must equal the step loop's to the
    // last bit.
    EXPECT_TRUE(SameBits(angle, NoUndercutStepLoop(start, c.teeth))) << static_cast<double>(c.teeth);
  }
}

TEST(UndercutGuard, LimitAtTwentyDegrees) {
  // This is the tooth count a 20-degree angle needs to exceed, and the first table rows rest on
  // it.
  const long double limit = 2 / SinSq(20 * kPiOver180);
  EXPECT_TRUE(AgreesToDigits(limit, "17.0972643408"));
  // SinSq must be the plain product of sinl with itself, the form the capped loop below also uses.
  EXPECT_EQ(SinSq(0.25L), sinl(0.25L) * sinl(0.25L));
}

// The state overload must leave every field except the pressure angle as it was, and set that
// angle to what the plain overload returns.
TEST(UndercutGuard, StateVersionRaisesPresAngleOnly) {
  CalcState state;
  state.pressureAngleRadians = 20 * kPiOver180;
  state.teeth = 15;
  state.buttonDiameterModules = 7;
  NoUndercut(state);
  EXPECT_TRUE(SameBits(state.pressureAngleRadians, NoUndercut(20 * kPiOver180, 15)));
  EXPECT_EQ(state.teeth, 15.0L);
  EXPECT_EQ(state.buttonDiameterModules, 7.0L);
}

// The message texts these return are compared with the library's message constants.
std::string FastError(long double angle, long double teeth) {
  return CalcErrorText([&] { NoUndercut(angle, teeth); });
}

std::string LoopError(long double angle, long double teeth) {
  return CalcErrorText([&] { NoUndercutStepLoop(angle, teeth); });
}

// With 2 teeth or fewer no angle can pass, since sin^2 <= 1 makes 2 / sin^2 at least 2. NaN fails
// every comparison, and near 1e13 or -1e20 adding a step no longer changes the angle. Only the
// fast guard is run here, because the step loop would never end.
TEST(UndercutGuard, RefusesLoopsWithoutEnd) {
  const long double twenty = 20 * kPiOver180;
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Case {
    const char* name;
    long double angle, teeth;
    const char* message;
  };
  const Case cases[] = {
      {"2 teeth", twenty, 2, kTooFewTeethMessage},
      {"1 tooth", twenty, 1, kTooFewTeethMessage},
      {"0 teeth", twenty, 0, kTooFewTeethMessage},
      {"-5 teeth", twenty, -5, kTooFewTeethMessage},
      {"1.9999 teeth", twenty, 1.9999L, kTooFewTeethMessage},
      {"2 teeth from a negative angle", -1, 2, kTooFewTeethMessage},
      {"2 teeth, step too small to move", -1e20L, 2, kTooFewTeethMessage},
      {"NaN teeth", twenty, nan, kNoFreeAngleMessage},
      {"NaN angle", nan, 30, kNoFreeAngleMessage},
      {"angle where the step no longer adds", 1e13L, 3, kNoFreeAngleMessage},
      {"huge negative angle", -1e20L, 2.5L, kNoFreeAngleMessage},  // sin^2 is 0.416 there
  };
  for (const Case& c : cases) EXPECT_EQ(FastError(c.angle, c.teeth), c.message) << c.name;
  // A member that already passes is returned even where the step no longer moves.
  EXPECT_EQ(NoUndercut(1e13L + kPiOver2, 30), 1e13L + kPiOver2);
}

// Each case must raise the same message from both versions. Climbing from one or two steps below 0
// reaches exactly 0 and divides by zero there. That error must win even with 2 or NaN teeth, which
// would otherwise be refused as loops without end.
TEST(UndercutGuard, RaisesTheLoopsArithmeticErrors) {
  const long double inf = std::numeric_limits<long double>::infinity();
  struct Case {
    const char* name;
    long double angle, teeth;
    const char* message;
  };
  const Case cases[] = {
      {"angle 0", 0, 30, kDivisionByZeroMessage},
      {"angle -0", -0.0L, 30, kDivisionByZeroMessage},
      {"sine squared underflows to 0", 1e-3000L, 30, kDivisionByZeroMessage},
      {"2 / subnormal sine squared overflows", 1e-2470L, 30, kOverflowMessage},
      {"infinite angle", inf, 30, kInvalidOperationMessage},
      {"climb hits 0 exactly", -kGuardStep, 30, kDivisionByZeroMessage},
      {"climb hits 0 after two steps", -2 * kGuardStep, 30, kDivisionByZeroMessage},
      {"climb hits 0, 2 teeth", -2 * kGuardStep, 2, kDivisionByZeroMessage},
      {"climb hits 0, NaN teeth", -kGuardStep, std::numeric_limits<long double>::quiet_NaN(), kDivisionByZeroMessage},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastError(c.angle, c.teeth), c.message) << c.name;
    EXPECT_EQ(LoopError(c.angle, c.teeth), c.message) << c.name;
  }
  // Teeth beyond any 2 / sin^2 pass at once, even on tiny angles.
  EXPECT_EQ(NoUndercut(1e-300L, inf), 1e-300L);
  EXPECT_EQ(NoUndercut(1e-300L, 1e4000L), 1e-300L);
}

// The step loop with an iteration cap, for the random comparison.
struct Outcome {
  bool ended = false;
  long double angle = 0;
  unsigned long long steps = 0;
  std::string error;
};

// Runs the same loop as the guard's definition with checked arithmetic. The cap is tested before
// each step, so steps never exceed it, and hitting the cap returns with ended still false. A
// CalcError is caught and kept as text, with ended set to true.
Outcome CappedLoop(long double angle, long double teeth, unsigned long long cap) {
  Outcome outcome;
  try {
    while (!(teeth > CheckedDiv(2, SinSq(angle)))) {
      if (outcome.steps == cap) return outcome;
      angle = CheckedAdd(angle, kGuardStep);
      ++outcome.steps;
    }
    outcome.angle = angle;
  } catch (const CalcError& error) {
    outcome.error = error.what();
  }
  outcome.ended = true;
  return outcome;
}

// The step count is reset on an error, so an error outcome carries no count, whatever the call
// left behind.
Outcome Fast(long double angle, long double teeth) {
  Outcome outcome;
  outcome.ended = true;
  try {
    outcome.angle = NoUndercut(angle, teeth, &outcome.steps);
  } catch (const CalcError& error) {
    outcome.error = error.what();
    outcome.steps = 0;
  }
  return outcome;
}

// Seeded, so every run draws the same starts and any failure can be repeated.
class RandomStarts {
 public:
  explicit RandomStarts(unsigned long long seed) : engine_(seed) {}
  long double Uniform(long double low, long double high) {
    // The top 53 bits of the 64-bit output, times 2^-53, give a value in [0, 1) that scales into
    // [low, high).
    return low + (high - low) * static_cast<long double>(engine_() >> 11) * 0x1p-53L;
  }
  long long Integer(long long low, long long high) {
    // Both ends of the range are included, for example Integer(0, 6) picks any of the seven fixed
    // tooth counts.
    return low + static_cast<long long>(engine_() % static_cast<unsigned long long>(high - low + 1));
  }
  long double LogUniform(long double low, long double high) { return expl(Uniform(logl(low), logl(high))); }
  // Mixes whole counts spread on a log scale from 3 to 100000, fractional counts just above 2,
  // fixed counts around the 17-tooth limit, and small whole counts.
  long double Teeth() {
    switch (Integer(0, 3)) {
      case 0:
        return truncl(LogUniform(3, 100000));
      case 1:
        return Uniform(2.0001L, 50);
      case 2: {
        const long double fixed[] = {2.0001L, 2.5L, 3.7L, 3, 12, 15, 17};
        return fixed[Integer(0, 6)];
      }
      default:
        return truncl(Uniform(3, 40));
    }
  }

 private:
  std::mt19937_64 engine_;
};

// frexpl writes x as m times 2^e with m in [0.5, 1). With a 64-bit significand the gap between
// neighbouring values is then 2^(e-64). For x = 1, e is 1 and the gap is 2^-63.
long double Spacing(long double x) {
  int exponent = 0;
  frexpl(fabsl(x), &exponent);
  return ldexpl(1.0L, exponent - 64);
}

// Half-width of the windows around pi/2 + m*pi where the test holds.
long double HalfWidth(long double teeth) { return atan2l(sqrtl(teeth - 2), sqrtl(2.0L)); }

TEST(UndercutGuard, FastGuardMatchesTheStepLoopOnRandomStarts) {
  constexpr unsigned long long kCap = 250000;
  RandomStarts random(0x5EED2024);
  int compared = 0, zeroHits = 0, total = 0;
  std::map<std::string, int> unfinished;
  // When the capped loop did not finish, there is nothing to compare. The fast guard, if it
  // succeeds, must then report more steps than the cap.
  auto check = [&](long double start, long double teeth, const char* kind) {
    ++total;
    const Outcome loop = CappedLoop(start, teeth, kCap);
    const Outcome fast = Fast(start, teeth);
    char where[160];
    std::snprintf(where, sizeof where, "%s: start %.21Lg, teeth %.21Lg", kind, start, teeth);
    if (!loop.ended) {
      ++unfinished[kind];
      // The loop goes on past the cap: the fast guard must not claim less.
      if (fast.error.empty()) {
        EXPECT_GT(fast.steps, kCap) << where;
      }
      return;
    }
    ++compared;
    // Counted so the test can require at least two such endings below, proving the climbs through
    // zero really hit 0.
    if (loop.error == kDivisionByZeroMessage) ++zeroHits;
    EXPECT_EQ(fast.error, loop.error) << where;
    // The angle is compared even on errors, where both outcomes leave it at its default of 0.
    EXPECT_TRUE(SameBits(fast.angle, loop.angle)) << where;
    if (loop.error.empty()) {
      EXPECT_EQ(fast.steps, loop.steps) << where;
    }
  };
  const long double s = kGuardStep;

  for (int i = 0; i < 400; ++i) {  // towards the first window's near edge
    const long double teeth = random.Teeth();
    const long double edge = kPiOver2 - HalfWidth(teeth);
    // Starts range from 150000 steps below the window's edge to 1000 steps inside it, plus a
    // fraction of a step so they fall between the grid points.
    check(edge - random.Integer(-1000, 150000) * s + random.Uniform(-s, s), teeth, "first edge");
  }
  for (int i = 0; i < 300; ++i) {  // windows beyond 90 degrees
    const long double teeth = random.Teeth();
    const long double peak = kPiOver2 + random.Integer(1, 3) * kPi;
    check(peak - HalfWidth(teeth) - random.Integer(-1000, 150000) * s + random.Uniform(-s, s), teeth, "later edge");
  }
  for (int i = 0; i < 250; ++i) {  // from just past a window through the trough to the next
    // With so many teeth the windows are wide and the troughs between them short, so a start up to
    // 20000 steps past a window can climb into the next one.
    const long double teeth = truncl(random.LogUniform(20000, 100000));
    const long double peak = kPiOver2 + random.Integer(-3, 3) * kPi;
    check(peak + HalfWidth(teeth) + random.Uniform(0, 20000 * s), teeth, "past a window");
  }
  for (int i = 0; i < 250; ++i) {  // negative angles climbing through 0
    const long double teeth = truncl(random.LogUniform(8000, 100000));
    check(-random.Uniform(0, 0.012L), teeth, "through zero");
  }
  for (int i = 0; i < 300; ++i) {  // a whole number of steps below 0, rounded once
    const long double teeth = truncl(random.LogUniform(20000, 100000));
    check(-random.Integer(1, 3000) * s, teeth, "steps below zero");
  }
  for (int j = 0; j < 17; ++j) {  // power-of-two multiples of the step, some land on 0 exactly
    for (int nudge = -2; nudge <= 2; ++nudge) {
      // These starts are exact multiples of the step. Each is nudged by up to two units of its
      // spacing, so some climbs hit 0 exactly and others just miss it.
      const long double start = -ldexpl(s, j);
      check(start + nudge * Spacing(start), 100000, "power-of-two steps below zero");
    }
  }
  for (int i = 0; i < 250; ++i) {  // tiny positive angles, many binades on the way
    const long double teeth = truncl(random.LogUniform(8000, 100000));
    check(random.LogUniform(1e-30L, 1e-7L), teeth, "tiny");
  }
  for (int i = 0; i < 300; ++i) {  // around 90 degrees with few teeth
    const long double teeth = random.Uniform(2.0001L, 2.2L);
    check(kPiOver2 + random.Uniform(-0.05L, 0.05L), teeth, "near 90");
  }
  for (int i = 0; i < 400; ++i) {  // large angles, few teeth
    const long double teeth = truncl(random.Uniform(3, 11));
    const long double base = random.LogUniform(1e3L, 1e6L);
    const long double width = HalfWidth(teeth);
    // This is the first window whose near edge lies at or above base, so each start begins up to
    // 150000 steps below that edge.
    const long double peak = kPiOver2 + ceill((base - kPiOver2 + width) / kPi) * kPi;
    check(peak - width - random.Integer(-1000, 150000) * s, teeth, "large");
  }
  for (int i = 0; i < 200; ++i) {  // a near edge just above a binade boundary
    const long double boundary = random.Integer(0, 1) == 0 ? 0.5L : 1.0L;
    // The teeth sit just below 2 / sin^2 of 0.5 or 1.0, so the passing angle lies just above the
    // boundary, where the spacing between values doubles.
    const long double teeth = 2 / (sinl(boundary) * sinl(boundary)) - random.Uniform(0, 1e-5L);
    check(boundary - random.Integer(0, 100000) * s, teeth, "binade boundary");
  }
  for (int i = 0; i < 100; ++i) {  // windows only a few steps wide
    // Teeth barely above 2 make the half-width, atan of sqrt((teeth - 2) / 2), tiny.
    const long double teeth = 2 + random.LogUniform(3e-13L, 3e-11L);
    const long double peak = kPiOver2 + random.Integer(0, 2) * kPi;
    check(peak - HalfWidth(teeth) - random.Integer(0, 100000) * s, teeth, "narrow");
  }

  EXPECT_GE(zeroHits, 2);
  std::string unfinishedKinds;
  for (const auto& [kind, count] : unfinished) unfinishedKinds += " " + kind + ": " + std::to_string(count);
  // More than nine in ten starts must finish within the cap. The kinds that did not are listed for
  // the failure message and the printout.
  EXPECT_GT(compared, total * 9 / 10) << "did not end within the cap:" << unfinishedKinds;
  std::printf("compared %d of %d, %d ending in a division by zero; unfinished:%s\n", compared, total, zeroHits,
              unfinishedKinds.c_str());
}

}  // namespace
