/*
 * Checks the pitch conversions. PitchKindOf maps a pitch system and a length unit to one of four
 * kinds, and PitchCalc derives the pitch from whichever dimension was given. ScaleCalc then turns
 * that pitch into a rack pitch and an output-per-module scale, both in one shared CalcState.
 * Failures surface as CalcError with a division-by-zero or overflow message, and a failing
 * ScaleCalc leaves its earlier outputs untouched.
 */
#include "calc/pitch_scaling.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "tests/calc/expect_digits.h"
#include "tests/support/error_text.h"

namespace {

// The raw table holds 0, 2, 1, 3, so its two middle entries are swapped against their index.
TEST(PitchKindLookUp, MiddleEntriesAreCrossed) {
  EXPECT_EQ(PitchKindOf(PitchSystem::DiametralPitch, LengthUnit::Inch), DpInch);
  EXPECT_EQ(PitchKindOf(PitchSystem::Module, LengthUnit::Inch), ModuleInch);
  EXPECT_EQ(PitchKindOf(PitchSystem::DiametralPitch, LengthUnit::Metric), DpMetric);
  EXPECT_EQ(PitchKindOf(PitchSystem::Module, LengthUnit::Metric), ModuleMetric);
  const unsigned char expectedTable[4] = {0, 2, 1, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PitchKindTable[i], expectedTable[i]);
}

struct ScaleCase {
  PitchKind kind;
  long double pitch;
  const char* rackPitch;
  const char* unitScale;
};

// Worked values: DP 10 in inches gives pi / 10 and 1/10, and DP 10 in millimetres gives 25.4 / (10
// / pi) and 2.54. Module 2 in inches gives 2 pi / 25.4 and 2 / 25.4, and module 2 in millimetres
// gives 2 pi and 2.
TEST(ScaleCalc, GivesRackPitchAndUnitScale) {
  const ScaleCase cases[] = {
      {DpInch, 10, "0.314159265358979323", "0.1"},
      {DpMetric, 10, "7.979645340118074", "2.54"},
      {ModuleInch, 2, "0.247369500282660884", "0.0787401574803149606"},
      {ModuleMetric, 2, "6.283185307179586477", "2"},
  };
  for (const ScaleCase& c : cases) {
    CalcState state;
    state.pitch = c.pitch;
    ScaleCalc(c.kind, state);
    EXPECT_TRUE(AgreesToDigits(state.rackPitch, c.rackPitch)) << int(c.kind);
    EXPECT_TRUE(AgreesToDigits(state.outputPerModule, c.unitScale)) << int(c.kind);
  }
  CalcState state;
  state.pitch = 10;
  ScaleCalc(DpInch, state);
  EXPECT_EQ(state.outputPerModule, 0.1L);  // 1/10 rounds to the extended value nearest 0.1
  state.pitch = 2;
  ScaleCalc(ModuleMetric, state);
  EXPECT_EQ(state.outputPerModule, 2.0L);
  // Doubling is exact in binary, so this holds bit for bit.
  EXPECT_EQ(state.rackPitch, 2 * kPi);
}

// The state is reused, so the second ScaleCalc replaces the first one's rack pitch. Each result
// must match its expression exactly, not just to some digits.
TEST(ScaleCalc, EvaluatesInTheWrittenOrder) {
  // 25.4 / (pitch / pi) is not 25.4 * pi / pitch in extended arithmetic.
  CalcState state;
  state.pitch = 7;
  ScaleCalc(DpMetric, state);
  const long double quotient = state.pitch / kPi;
  EXPECT_EQ(state.rackPitch, kMmPerInch / quotient);
  ScaleCalc(ModuleInch, state);
  const long double product = kPi * state.pitch;
  EXPECT_EQ(state.rackPitch, product / kMmPerInch);
}

struct PitchCase {
  GivenDimension mode;
  PitchKind kind;
  long double teeth, blank, given, teethSum, rack;
  const char* pitch;
};

// Worked values: a blank of 32 with 30 teeth is module 32 / (30 + 2) = 1, or DP 32 / 3.2 = 10. A
// pitch diameter of 60 with 30 teeth is module 2, and centres of 90 with teethSum 45 give module
// 2. A rack pitch of 6.283185 over pi is just short of 2.
TEST(PitchCalc, DerivesThePitchFromTheGivenDimension) {
  const PitchCase cases[] = {
      {GivenDimension::Blank, ModuleMetric, 30, 32, 0, 0, 0, "1"},
      {GivenDimension::Blank, DpInch, 30, 3.2L, 0, 0, 0, "10"},
      {GivenDimension::Blank, DpMetric, 30, 81.28L, 0, 0, 0, "10"},
      {GivenDimension::Blank, ModuleInch, 30, 1.25984251968503937L, 0, 0, 0, "1"},
      {GivenDimension::Pcd, ModuleMetric, 30, 0, 60, 0, 0, "2"},
      {GivenDimension::Pcd, DpInch, 30, 0, 3, 0, 0, "10"},
      {GivenDimension::Centres, ModuleMetric, 0, 0, 90, 45, 0, "2"},
      {GivenDimension::Centres, ModuleInch, 0, 0, 90 / 25.4L, 45, 0, "2"},
      {GivenDimension::Rack, ModuleMetric, 0, 0, 0, 0, 6.283185L, "1.99999990222170079"},
      {GivenDimension::Rack, DpInch, 0, 0, 0, 0, 0.314159265358979323846L, "10"},
      {GivenDimension::Rack, DpMetric, 0, 0, 0, 0, 7.97964534011807L, "10"},
      {GivenDimension::Rack, ModuleInch, 0, 0, 0, 0, 0.247369500282660884L, "2"},
  };
  for (const PitchCase& c : cases) {
    CalcState state;
    state.teeth = c.teeth;
    state.givenBlankDiameter = c.blank;
    state.givenDiameter = c.given;
    state.teethSum = c.teethSum;
    state.rackPitch = c.rack;
    PitchCalc(c.mode, c.kind, state);
    EXPECT_TRUE(AgreesToDigits(state.pitch, c.pitch)) << int(c.mode) << "/" << int(c.kind);
  }
}

// 32 / 32 and 90 / 45 divide exactly, so no rounding slack is allowed.
TEST(PitchCalc, ExactWhereTheDivisionIsExact) {
  CalcState state;
  state.teeth = 30;
  state.givenBlankDiameter = 32;
  PitchCalc(GivenDimension::Blank, ModuleMetric, state);
  EXPECT_EQ(state.pitch, 1.0L);
  state.givenDiameter = 90;
  state.teethSum = 45;
  PitchCalc(GivenDimension::Centres, ModuleMetric, state);
  EXPECT_EQ(state.pitch, 2.0L);
}

// PitchCalc turns the entered rack pitch into a module of about 1.9999999. ScaleCalc recomputes
// the rack pitch from it, and to six decimals it shows the entered figure again.
TEST(PitchCalc, RackModeShowsTheEnteredRackPitchBack) {
  CalcState state;
  state.rackPitch = 6.283185L;
  PitchCalc(GivenDimension::Rack, ModuleMetric, state);
  ScaleCalc(ModuleMetric, state);
  EXPECT_EQ(WriteNumber(state.rackPitch, 8, 6), "6.283185");
  EXPECT_EQ(WriteNumber(state.pitch, 6, 3), " 2.000");
}

TEST(PitchAndScale, StopOnArithmeticErrors) {
  struct Case {
    const char* name;
    GivenDimension mode;
    PitchKind kind;
    long double teeth, blank, given, teethSum;
    const char* pitchError;  // from PitchCalc
    const char* scaleError;  // from ScaleCalc after it, when PitchCalc passed
  };
  // Teeth of -2 make teeth + 2 zero, and a teethSum of 0 does the same for centres. Module modes
  // divide by it in PitchCalc, while DP modes get a pitch of 0 and fail later in ScaleCalc. In the
  // same way, 5e4931 and a subnormal DP pitch near 1e-4935 pass PitchCalc and overflow only once
  // ScaleCalc combines them with pi.
  const Case cases[] = {
      {"module, blank, teeth -2", GivenDimension::Blank, ModuleMetric, -2, 32, 0, 0, kDivisionByZeroMessage, ""},
      {"module inch, blank, teeth -2", GivenDimension::Blank, ModuleInch, -2, 32, 0, 0, kDivisionByZeroMessage, ""},
      {"module, centers, sum 0", GivenDimension::Centres, ModuleMetric, 0, 0, 90, 0, kDivisionByZeroMessage, ""},
      {"module inch, centers, sum 0", GivenDimension::Centres, ModuleInch, 0, 0, 90, 0, kDivisionByZeroMessage, ""},
      {"dp, blank, teeth -2", GivenDimension::Blank, DpInch, -2, 3.2L, 0, 0, "", kDivisionByZeroMessage},
      {"dp metric, blank, teeth -2", GivenDimension::Blank, DpMetric, -2, 81.28L, 0, 0, "", kDivisionByZeroMessage},
      {"dp, centers, sum 0", GivenDimension::Centres, DpInch, 0, 0, 4.5L, 0, "", kDivisionByZeroMessage},
      {"dp metric, centers, sum 0", GivenDimension::Centres, DpMetric, 0, 0, 4.5L, 0, "", kDivisionByZeroMessage},
      {"dp, huge teeth over tiny blank", GivenDimension::Blank, DpInch, 1e4000L, 1e-4000L, 0, 0, kOverflowMessage, ""},
      {"module inch, huge blank", GivenDimension::Blank, ModuleInch, 30, 1e4932L, 0, 0, kOverflowMessage, ""},
      {"module, huge pitch", GivenDimension::Pcd, ModuleMetric, 1, 0, 5e4931L, 0, "", kOverflowMessage},
      {"dp, subnormal pitch", GivenDimension::Pcd, DpInch, 1e-4000L, 0, 1e935L, 0, "", kOverflowMessage},
  };
  for (const Case& c : cases) {
    CalcState state;
    state.teeth = c.teeth;
    state.givenBlankDiameter = c.blank;
    state.givenDiameter = c.given;
    state.teethSum = c.teethSum;
    // CalcErrorText gives the thrown CalcError message, and the empty string when the call passes.
    const std::string pitchError = CalcErrorText([&] { PitchCalc(c.mode, c.kind, state); });
    EXPECT_EQ(pitchError, c.pitchError) << c.name;
    // After a refusal no pitch was derived, so ScaleCalc is not tried.
    if (!pitchError.empty()) continue;
    EXPECT_EQ(CalcErrorText([&] { ScaleCalc(c.kind, state); }), c.scaleError) << c.name;
  }
}

TEST(ScaleCalc, StoresNothingWhenTheRackPitchFails) {
  CalcState state;
  state.rackPitch = 5;
  state.outputPerModule = 6;
  // DpMetric with pitch 0: 0 / pi passes, 25.4 / 0 stops.
  CalcState copy = state;
  // This runs on a copy, so state keeps its 5 and 6 for the overflow check below.
  EXPECT_EQ(CalcErrorText([&] { ScaleCalc(DpMetric, copy); }), kDivisionByZeroMessage);
  state.pitch = 1e4932L;
  try {
    // pi times 1e4932 overflows, and the checks after the catch show the prior 5 and 6 survive
    // rather than a partial result.
    ScaleCalc(ModuleInch, state);
    FAIL() << "expected overflow";
  } catch (const CalcError& error) {
    EXPECT_STREQ(error.what(), kOverflowMessage);
  }
  EXPECT_EQ(state.rackPitch, 5.0L);
  EXPECT_EQ(state.outputPerModule, 6.0L);
}

}  // namespace
