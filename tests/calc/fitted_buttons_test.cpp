#include "calc/fitted_buttons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "tests/support/formed_gear.h"

namespace {

struct Gear {
  long double degrees, teeth;
  std::optional<long double> mateTeeth;
};

struct Rated {
  CalcState state;
  InvoluteFlank flank;
  ActiveProfile active;
};

Rated RatedGear(const Gear& gear) {
  Rated r;
  r.state = FormedGear(gear.degrees, gear.teeth);
  r.flank = InvoluteFlankOf(r.state);
  r.active = ActiveProfileOf(r.flank, gear.mateTeeth);
  return r;
}

// The tool whose buttons pass through the involute at two rolls, with the
// given radius: another way to name every circle the fit can choose.
std::optional<ButtonTool> ToolThrough(const InvoluteFlank& flank, long double roll1, long double roll2,
                                      long double radius) {
  const Vec2 a = InvolutePoint(flank, RadiusAtRoll(flank, roll1));
  const Vec2 b = InvolutePoint(flank, RadiusAtRoll(flank, roll2));
  const Vec2 inward = InvoluteNormal(flank, RadiusAtRoll(flank, (roll1 + roll2) / 2));
  const long double chordX = b.x - a.x, chordY = b.y - a.y;
  const long double halfChord = sqrtl(chordX * chordX + chordY * chordY) / 2;
  if (!(radius > halfChord)) return std::nullopt;
  // Across the chord, on the tooth's side (against the normal into the space).
  long double acrossX = -chordY / (2 * halfChord), acrossY = chordX / (2 * halfChord);
  if (acrossX * inward.x + acrossY * inward.y > 0) acrossX = -acrossX, acrossY = -acrossY;
  const long double rise = sqrtl(radius * radius - halfChord * halfChord);
  const long double centreX = (a.x + b.x) / 2 + rise * acrossX;
  const long double centreY = (a.y + b.y) / 2 + rise * acrossY;
  const long double overhang = centreY - 2;
  if (!(fabsl(overhang) <= radius)) return std::nullopt;
  return ButtonTool{2 * radius, 2 * centreY, centreX - flank.rootRadius + sqrtl(radius * radius - overhang * overhang)};
}

// The flank's one sample at the pitch point, where the fit bounds how far
// the tool's flank lies from the involute along its normal.
FlankSamples PitchPointOnly(const Rated& r) {
  ActiveProfile pitchOnly;
  pitchOnly.startRoll = pitchOnly.evaluationEndRoll = RollLength(r.flank, r.flank.pitchRadius);
  return SampleFlank(r.flank, pitchOnly, 2);
}

// The least sampled F_alpha of every tool on a fine grid of circles through
// two points of the flank, within the same bound on the pitch circle.
long double BruteForceBest(const Rated& r, const FlankSamples& samples, std::optional<long double> radius) {
  const FlankSamples pitch = PitchPointOnly(r);
  const long double span = r.active.evaluationEndRoll - r.active.startRoll;
  const long double low = std::max(0.0L, r.active.startRoll - 0.3L * span);
  const long double high = r.active.evaluationEndRoll + 0.3L * span;
  const int rolls = radius ? 120 : 44;
  const int radii = radius ? 1 : 44;
  const long double middle = std::max(r.active.pitchRoll, 0.5L);
  long double best = HUGE_VALL;
  for (int i = 0; i < rolls; ++i) {
    for (int j = i + 1; j < rolls; ++j) {
      for (int k = 0; k < radii; ++k) {
        const long double rad = radius ? *radius : middle / 4 * powl(16.0L, static_cast<long double>(k) / (radii - 1));
        const std::optional<ButtonTool> tool =
            ToolThrough(r.flank, low + (high - low) * i / (rolls - 1), low + (high - low) * j / (rolls - 1), rad);
        if (!tool) continue;
        const std::optional<long double> total = SampledTotalDeviation(*tool, samples);
        const std::optional<long double> atPitch = ButtonDeviationAt(*tool, pitch, 0);
        if (!total || !atPitch) continue;
        if (fabsl(*atPitch) > kMostPitchDeviation) continue;
        best = std::min(best, *total);
      }
    }
  }
  return best;
}

class FitAgainstBruteForce : public ::testing::TestWithParam<Gear> {};

TEST_P(FitAgainstBruteForce, FindsTheBestCircleOfAFineGrid) {
  const Rated r = RatedGear(GetParam());
  const FlankSamples samples = SampleFlank(r.flank, r.active, 97);
  const FittedButtons fitted = FitButtons(r.flank, r.active, ClassicButtonTool(r.state));
  ASSERT_TRUE(fitted.found);
  const long double brute = BruteForceBest(r, samples, std::nullopt);
  ASSERT_TRUE(std::isfinite(brute));
  const long double fit = *SampledTotalDeviation(fitted.tool, samples);
  // Module 1: 0.05 um is 5e-5 module.
  EXPECT_LE(fit, std::max(brute * 1.02L, brute + 5e-5L)) << "brute force " << static_cast<double>(brute);
  EXPECT_LE(fabsl(*ButtonDeviationAt(fitted.tool, PitchPointOnly(r), 0)), kMostPitchDeviation + 1e-6L);
}

INSTANTIATE_TEST_SUITE_P(Gears, FitAgainstBruteForce,
                         ::testing::Values(Gear{20, 12, {}}, Gear{20, 18, {}}, Gear{20, 30, {}}, Gear{20, 100, {}},
                                           Gear{14.5L, 30, {}}, Gear{14.5L, 100, {}}, Gear{20, 18, 40}));

TEST(FitButtonsOfDiameter, KeepsTheDiameterAndBeatsEveryCircleOfThatSizeOnAFineGrid) {
  struct Case {
    Gear gear;
    long double diameter;
  };
  for (const Case& c : {Case{{20, 30, {}}, 8}, Case{{20, 12, {}}, 4}, Case{{14.5L, 100, {}}, 20}}) {
    const Rated r = RatedGear(c.gear);
    const FlankSamples samples = SampleFlank(r.flank, r.active, 97);
    const FittedButtons fitted = FitButtonsOfDiameter(r.flank, r.active, c.diameter);
    ASSERT_TRUE(fitted.found) << static_cast<double>(c.gear.teeth);
    EXPECT_EQ(fitted.tool.buttonDiameter, c.diameter);
    const long double brute = BruteForceBest(r, samples, c.diameter / 2);
    EXPECT_LE(*SampledTotalDeviation(fitted.tool, samples), std::max(brute * 1.02L, brute + 5e-5L))
        << static_cast<double>(c.gear.teeth);
  }
}

TEST(FitButtonsOfDiameter, SaysWhenNoToolOfThatDiameterCanBeMade) {
  const Rated r = RatedGear({20, 12, {}});
  // Buttons this small cannot meet the involute and still reach the side face.
  for (long double diameter : {0.5L, 2.0L, 0.0L, -3.0L, static_cast<long double>(NAN)}) {
    EXPECT_FALSE(FitButtonsOfDiameter(r.flank, r.active, diameter).found) << static_cast<double>(diameter);
  }
}

// The fast measure the search uses is the sheet's own, worked out directly.
TEST(ButtonDeviationAt, AgreesWithTheSurfaceDeviationOfTheCut) {
  struct Case {
    Gear gear;
    long double depthChange;  // added to the classic tool's depth
  };
  // A shallow tool's side faces reach the flank.
  for (const Case& c : {Case{{20, 12, {}}, 0}, Case{{20, 12, {}}, -0.5L}, Case{{20, 30, {}}, 0},
                        Case{{20, 30, {}}, -1.2L}, Case{{14.5L, 100, {}}, 0}, Case{{20, 18, 40}, 0.3L}}) {
    const Rated r = RatedGear(c.gear);
    ButtonTool tool = ClassicButtonTool(r.state);
    tool.toolDepth += c.depthChange;
    ASSERT_TRUE(CanBeMade(tool));
    ActiveProfile whole = r.active;
    whole.evaluationEndRoll = whole.tipRoll;
    const FlankSamples samples = SampleFlank(r.flank, whole, 41);
    const CutRegion cut = ToolCut(GeometryOfButtonTool(tool), r.flank);
    for (std::size_t i = 0; i < samples.points.size(); ++i) {
      const long double radius = hypotl(samples.points[i].x, samples.points[i].y);
      EXPECT_NEAR(*ButtonDeviationAt(tool, samples, i), SurfaceDeviationAt(r.flank, cut, radius), 1e-9L)
          << static_cast<double>(c.gear.teeth) << " sample " << i;
    }
  }
}

TEST(FitButtons, IsNeverWorseThanTheClassicToolByTheSheetsRating) {
  for (long double degrees : {20.0L, 14.5L, 25.0L}) {
    // Five and seven teeth: the classic buttons' centres lie within the cutter.
    for (long double teeth : {5.0L, 7.0L, 12.0L, 17.0L, 25.0L, 40.0L, 150.0L, 400.0L}) {
      const Rated r = RatedGear({degrees, teeth, {}});
      const FittedButtons fitted = FitButtons(r.flank, r.active, ClassicButtonTool(r.state));
      ASSERT_TRUE(fitted.found);
      const long double classic = RateFormToolProfile(r.state).figures.total;
      EXPECT_LE(RateButtonTool(fitted.tool, r.flank, r.active).figures.total, classic)
          << static_cast<double>(degrees) << " degrees, " << static_cast<double>(teeth) << " teeth";
    }
  }
}

TEST(FitButtons, GivesTheThicknessAndTheDepthThatMakesItNominal) {
  for (const Gear& gear : {Gear{20, 12, {}}, Gear{20, 60, {}}, Gear{14.5L, 30, 50}}) {
    const Rated r = RatedGear(gear);
    const FittedButtons fitted = FitButtons(r.flank, r.active, ClassicButtonTool(r.state));
    const ProfileRating rating = RateButtonTool(fitted.tool, r.flank, r.active);
    EXPECT_NEAR(fitted.ThicknessChange(), rating.thicknessChange, 1e-9L);
    ASSERT_TRUE(fitted.depthCorrection.has_value());
    // Cut that much deeper, the flank passes through the involute's pitch point.
    InvoluteFlank deeper = r.flank;
    deeper.rootRadius -= *fitted.depthCorrection;
    const CutRegion cut = ToolCut(GeometryOfButtonTool(fitted.tool), deeper);
    EXPECT_NEAR(SurfaceDeviationAt(r.flank, cut, r.flank.pitchRadius), 0, 1e-9L);
    // A thinner tooth is cut shallower.
    EXPECT_EQ(*fitted.depthCorrection < 0, fitted.ThicknessChange() < 0);
  }
}

// The classic buttons of five and six teeth have their centres inside the
// cutter; the depth that gives the nominal thickness is still found: cut
// that much deeper, the flank passes through the involute's pitch point.
TEST(DepthCorrectionOf, FindsTheDepthForButtonsCentredInsideTheCutter) {
  for (long double teeth : {5.0L, 6.0L}) {
    const Rated r = RatedGear({20, teeth, {}});
    const ButtonTool classic = ClassicButtonTool(r.state);
    ASSERT_LT(classic.buttonCentres, 4);
    const long double deeper = DepthCorrectionOf(classic, r.flank);
    InvoluteFlank moved = r.flank;
    moved.rootRadius -= deeper;
    const CutRegion cut = ToolCut(GeometryOfButtonTool(classic), moved);
    EXPECT_NEAR(SurfaceDeviationAt(r.flank, cut, r.flank.pitchRadius), 0, 1e-9L) << static_cast<double>(teeth);
    EXPECT_GT(deeper, 0) << static_cast<double>(teeth);  // both cut the tooth too thick
  }
  EXPECT_NEAR(static_cast<double>(
                  DepthCorrectionOf(ClassicButtonTool(RatedGear({20, 5, {}}).state), RatedGear({20, 5, {}}).flank)),
              0.1133, 0.0001);
}

// Two modules either way is as far as the search goes.
TEST(DepthCorrectionOf, SaysWhenNoDepthWithinTwoModulesGivesTheThickness) {
  const Rated r = RatedGear({20, 30, {}});
  // The buttons set 2 modules higher in the tool: their flank would need
  // those 2 modules and the classic tool's own 0.02 more.
  ButtonTool raised = ClassicButtonTool(r.state);
  raised.toolDepth += 2;
  ASSERT_NO_THROW(GeometryOfButtonTool(raised));
  EXPECT_THROW(DepthCorrectionOf(raised, r.flank), std::domain_error);
  raised.toolDepth -= 0.05L;
  EXPECT_NEAR(static_cast<double>(DepthCorrectionOf(raised, r.flank)),
              static_cast<double>(DepthCorrectionOf(ClassicButtonTool(r.state), r.flank) + 1.95L), 1e-9);
}

TEST(BestOnGrid, TakesFiguresOnTheGridNextToTheTool) {
  const Rated r = RatedGear({20, 30, {}});
  const FlankSamples samples = SampleFlank(r.flank, r.active, 97);
  const FittedButtons fitted = FitButtons(r.flank, r.active, ClassicButtonTool(r.state));
  const long double step = 0.001L;
  for (bool keep : {false, true}) {
    const ButtonTool onGrid = BestOnGrid(fitted.tool, step, keep, samples);
    for (long double value : {onGrid.buttonCentres, onGrid.toolDepth}) {
      EXPECT_NEAR(value / step, roundl(value / step), 1e-6L);
    }
    if (keep) {
      EXPECT_EQ(onGrid.buttonDiameter, fitted.tool.buttonDiameter);
    }
    EXPECT_NEAR(onGrid.buttonCentres, fitted.tool.buttonCentres, 2 * step);
    EXPECT_NEAR(onGrid.toolDepth, fitted.tool.toolDepth, 2 * step);
    EXPECT_TRUE(CanBeMade(onGrid));
  }
}

}  // namespace
