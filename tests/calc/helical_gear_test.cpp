// A helical gear's figures against values worked by hand from the textbook
// formulas, the issue's own rounded figures, and the span's k against where
// the anvils touch.
#include "calc/helical_gear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/tooth_measurement.h"
#include "tests/calc/expect_digits.h"

namespace {

HelicalGearInput InputOf(long double teeth, long double module, long double degrees, long double helix,
                         HelixHand hand = HelixHand::Right) {
  HelicalGearInput in;
  in.teeth = teeth;
  in.normalModule = module;
  in.normalPressureAngleRadians = degrees * kPiOver180;
  in.helixDegrees = helix;
  in.hand = hand;
  return in;
}

struct HandRow {
  long double teeth, module, degrees, helix;
  const char *pitchDiameter, *blank, *virtualTeeth, *lead;
  int spanTeeth;
  const char *span, *faceWidth;
};

// d = z mn / cos b, zv = z / cos^3 b, L = pi d / tan b,
// W = mn cos an [pi (k - 0.5) + z inv at], face W sin bb; the last an inch
// job of normal DP 8 (mn = 1/8 in).
const HandRow kHandRows[] = {
    {30, 2, 20, 20, "63.850666349", "67.850666349", "36.154620342", "551.124145445", 4, "21.668139614", "6.964005834"},
    {20, 2, 20, 30, "46.188021535", "50.188021535", "30.792014357", "251.327412287", 4, "21.507392490", "10.105169008"},
    {12, 1, 20, 45, "16.970562748", "18.970562748", "33.941125497", "53.314595258", 4, "10.776389179", "7.160512146"},
    {100, 1, 14.5L, 10, "101.542661189", "103.542661189", "104.699744795", "1809.171104355", 9, "26.414355157",
     "4.440704086"},
    {24, 0.125L, 14.5L, 15, "3.105828541", "3.355828541", "26.630535982", "36.414545757", 3, "0.968297930",
     "0.242631300"},
    {7, 3, 25, 60, "42.000000000", "48.000000000", "56.000000000", "76.179573298", 6, "50.444866216", "39.593447433"},
};

TEST(HelicalGear, AgreesWithFiguresWorkedByHand) {
  for (const HandRow& row : kHandRows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.teeth)) + " teeth, helix " +
                 std::to_string(static_cast<double>(row.helix)));
    const HelicalGear g = HelicalGearOf(InputOf(row.teeth, row.module, row.degrees, row.helix));
    EXPECT_TRUE(AgreesToDigits(g.pitchDiameter, row.pitchDiameter));
    EXPECT_TRUE(AgreesToDigits(g.blankDiameter, row.blank));
    EXPECT_TRUE(AgreesToDigits(g.cutDepth / row.module, "2.25000000"));
    EXPECT_TRUE(AgreesToDigits(g.virtualTeeth, row.virtualTeeth));
    EXPECT_TRUE(AgreesToDigits(g.lead, row.lead));
    EXPECT_EQ(g.spanTeeth, row.spanTeeth);
    EXPECT_TRUE(AgreesToDigits(g.span, row.span));
    EXPECT_TRUE(AgreesToDigits(g.leastFaceWidth, row.faceWidth));
    EXPECT_TRUE(g.spanOnFlank);
    EXPECT_EQ(g.tableAngle, row.helix);
  }
}

TEST(HelicalGear, GivesTheIssuesWorkedJob) {
  // 30 teeth, normal module 2, 20 degrees, helix 20 degrees right.
  const HelicalGear g = HelicalGearOf(InputOf(30, 2, 20, 20));
  EXPECT_TRUE(AgreesToDigits(g.pitchDiameter, "63.851"));
  EXPECT_TRUE(AgreesToDigits(g.blankDiameter, "67.851"));
  EXPECT_TRUE(AgreesToDigits(g.virtualTeeth, "36.15"));
  EXPECT_TRUE(AgreesToDigits(g.lead, "551.1"));
  EXPECT_TRUE(AgreesToDigits(g.cutDepth, "4.5"));
  // tan(at) = tan 20 / cos 20, sin(bb) = sin 20 cos 20.
  EXPECT_TRUE(AgreesToDigits(g.transversePressureAngle / kPiOver180, "21.1728321852"));
  EXPECT_TRUE(AgreesToDigits(g.baseHelixAngle / kPiOver180, "18.7472372510"));
}

TEST(HelicalGear, CentreDistanceOfAPair) {
  struct Row {
    long double module, teeth1, teeth2, helix;
    const char* centres;
  };
  const Row rows[] = {
      {2, 20, 40, 30, "69.282"},
      {2, 20, 40, 30, "69.2820323028"},
      {1.5L, 13, 29, 45, "44.5477272148"},  // 42 x 1.5 / (2 cos 45)
      {0.125L, 24, 24, 15, "3.105828541"},  // a pair of equals: one pitch diameter apart
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.centres);
    EXPECT_TRUE(AgreesToDigits(HelicalCentreDistance(row.module, row.teeth1, row.teeth2, row.helix), row.centres));
  }
}

// Where the anvils touch over k teeth: half the span, square to the base
// helix, rolls W cos(bb) / 2 round the base circle from the tangent line.
long double ContactDiameterOver(int k, long double teeth, long double module, long double degrees, long double helix) {
  const long double an = degrees * kPiOver180, b = helix * kPiOver180;
  const long double at = atanl(tanl(an) / cosl(b));
  const long double bb = asinl(sinl(b) * cosl(an));
  const long double w = module * cosl(an) * (kPi * (k - 0.5L) + teeth * (tanl(at) - at));
  const long double rb = teeth * module / cosl(b) / 2 * cosl(at);
  const long double roll = w * cosl(bb) / 2;
  return 2 * sqrtl(rb * rb + roll * roll);
}

TEST(HelicalGear, SpanTouchesNearestThePitchCylinder) {
  // The k chosen puts the anvils nearer the pitch diameter than one tooth
  // fewer or more would: on the transverse geometry, not on zv (which
  // asks 5 teeth for the first gear here).
  struct Row {
    long double teeth, module, degrees, helix;
  };
  const Row rows[] = {{30, 2, 20, 20},     {20, 2, 20, 30},     {40, 2, 20, 30}, {12, 1, 20, 45},
                      {100, 1, 14.5L, 10}, {57, 1.25L, 20, 35}, {25, 1, 25, 25}, {80, 1, 20, 40}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.teeth)) + " teeth, helix " +
                 std::to_string(static_cast<double>(row.helix)));
    const HelicalGear g = HelicalGearOf(InputOf(row.teeth, row.module, row.degrees, row.helix));
    const int k = g.spanTeeth;
    const long double miss =
        fabsl(ContactDiameterOver(k, row.teeth, row.module, row.degrees, row.helix) - g.pitchDiameter);
    EXPECT_TRUE(AgreesToDigits(g.spanContactDiameter, std::to_string(static_cast<double>(ContactDiameterOver(
                                                          k, row.teeth, row.module, row.degrees, row.helix)))));
    EXPECT_LE(miss, fabsl(ContactDiameterOver(k + 1, row.teeth, row.module, row.degrees, row.helix) - g.pitchDiameter));
    if (k > 2) {
      EXPECT_LE(miss,
                fabsl(ContactDiameterOver(k - 1, row.teeth, row.module, row.degrees, row.helix) - g.pitchDiameter));
    }
  }
  EXPECT_EQ(HelicalGearOf(InputOf(30, 2, 20, 20)).spanTeeth, 4);
}

TEST(HelicalGear, SpanTeethTendToTheSpurGearsAsTheHelixVanishes) {
  for (long double teeth : {12.0L, 18.0L, 30.0L, 31.0L, 100.0L}) {
    for (long double degrees : {14.5L, 20.0L, 25.0L}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(teeth)) + " teeth at " +
                   std::to_string(static_cast<double>(degrees)));
      EXPECT_EQ(HelicalSpanTeethFor(teeth, degrees * kPiOver180, 1e-6L), SpanTeethFor(teeth, degrees * kPiOver180));
    }
  }
}

TEST(HelicalGear, RefusesWhatIsNoHelicalGear) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  struct Row {
    HelicalGearInput input;
    const char* message;
  };
  const Row rows[] = {
      {InputOf(30, 2, 20, 0), "The helix angle must lie between 0 and 90 degrees"},
      {InputOf(30, 2, 20, 90), "The helix angle must lie between 0 and 90 degrees"},
      {InputOf(30, 2, 20, 135), "The helix angle must lie between 0 and 90 degrees"},
      {InputOf(30, 2, 20, -20), "The helix angle must lie between 0 and 90 degrees"},
      {InputOf(30, 2, 20, nan), "The helix angle must lie between 0 and 90 degrees"},
      {InputOf(2, 2, 20, 20), kTooFewTeethRefusal},
      {InputOf(nan, 2, 20, 20), kTooFewTeethRefusal},
      {InputOf(inf, 2, 20, 20), kOverflowMessage},
      {InputOf(30, 0, 20, 20), "The normal module must be a positive length"},
      {InputOf(30, -2, 20, 20), "The normal module must be a positive length"},
      {InputOf(30, inf, 20, 20), "The normal module must be a positive length"},
      {InputOf(30, 2, 0, 20), "The pressure angle must lie between 0 and 90 degrees"},
      {InputOf(30, 2, 90, 20), "The pressure angle must lie between 0 and 90 degrees"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      HelicalGearOf(row.input);
      ADD_FAILURE() << "no refusal";
    } catch (const CalcError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
  EXPECT_THROW(HelicalCentreDistance(2, 20, 40, 0), CalcError);
  EXPECT_THROW(HelicalCentreDistance(2, 20, 40, 90), CalcError);
  EXPECT_THROW(HelicalCentreDistance(0, 20, 40, 30), CalcError);
  EXPECT_THROW(HelicalCentreDistance(2, 2, 40, 30), CalcError);
}

TEST(HelicalGear, SteepHelixIsFiniteOrRefused) {
  // A tenth short of 90 degrees: a big blank and a short lead, every
  // figure finite. A hair short: the span would need billions of teeth.
  const HelicalGear g = HelicalGearOf(InputOf(30, 2, 20, 89.9L));
  EXPECT_TRUE(std::isfinite(g.pitchDiameter) && std::isfinite(g.lead) && std::isfinite(g.span));
  EXPECT_TRUE(AgreesToDigits(g.pitchDiameter, "34377.5"));  // 60 / cos 89.9
  try {
    HelicalGearOf(InputOf(30, 2, 20, 89.999999L));
    ADD_FAILURE() << "no refusal";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Too many teeth or too steep a helix to measure over a span");
  }
}

}  // namespace
