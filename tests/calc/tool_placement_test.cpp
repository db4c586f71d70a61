// Checks the placement of buttons, tool and tooth spaces against relations
// that are computed elsewhere: the flycut infeeds and the rack's pitch.
#include "calc/tool_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"
#include "tests/support/formed_gear.h"

namespace {

struct GearCase {
  long double degrees;
  long double teeth;
  long double module;
};

// 30 teeth is the README's gear; 12 and 17 teeth are raised by the undercut
// guard; the rest spread angle, size and scale.
const GearCase kGears[] = {{20, 30, 1},    {20, 12, 1},   {20, 17, 2.5L}, {14.5L, 40, 1},
                           {25, 60, 0.5L}, {20, 1000, 1}, {30, 8, 3}};

// The flycut infeeds, read as how far a round cutter of the button's size
// goes in past the tool's side face and above its tip, come from a formula
// of their own; where the drawing puts a button must give the same numbers.
TEST(ToolGeometry, ButtonsSitWhereTheFlycutInfeedsPutTheCutter) {
  for (const GearCase& gear : kGears) {
    CalcState state = FormedGear(gear.degrees, gear.teeth, ModuleMetric, gear.module);
    const FormToolGeometry tool = ToolGeometryOf(state);
    FlyCalc(state);
    const long double axialInfeed = ButtonCentresLength(state);
    const long double radialInfeed = FormToolDepthLength(state);
    const long double tolerance = 1e-12L * state.outputPerModule;
    const long double buttonInside = tool.halfThickness - (tool.buttonCentreX - tool.buttonRadius);
    const long double buttonTop = tool.buttonCentreY + tool.buttonRadius;
    EXPECT_NEAR(static_cast<double>(buttonInside), static_cast<double>(axialInfeed), static_cast<double>(tolerance))
        << gear.teeth << " teeth";
    EXPECT_NEAR(static_cast<double>(buttonTop), static_cast<double>(radialInfeed), static_cast<double>(tolerance))
        << gear.teeth << " teeth";
  }
}

// Where the tool crosses the pitch line (the cut depth less the addendum
// above its tip) it must be half a rack pitch wide: the space is as wide as
// a tooth there.
TEST(ToolGeometry, ProfileIsHalfARackPitchWideAtThePitchLine) {
  for (const GearCase& gear : kGears) {
    const CalcState state = FormedGear(gear.degrees, gear.teeth, ModuleMetric, gear.module);
    const FormToolGeometry tool = ToolGeometryOf(state);
    const long double addendum = (BlankDiameterLength(state) - PitchDiameterLength(state)) / 2;
    const long double pitchLine = CutDepthLength(state) - addendum;
    const long double width = 2 * ProfileHalfWidth(tool, pitchLine);
    EXPECT_NEAR(static_cast<double>(width / state.rackPitch), 0.5, 2.5e-4) << gear.teeth << " teeth";
  }
}

TEST(ToolGeometry, ProfileNarrowsFromTheSideFacesToTheTip) {
  const CalcState state = FormedGear(20, 30, ModuleMetric, 1);
  const FormToolGeometry tool = ToolGeometryOf(state);
  EXPECT_EQ(ProfileHalfWidth(tool, 0), tool.tipHalfWidth);
  EXPECT_NEAR(static_cast<double>(ProfileHalfWidth(tool, tool.formDepth * (1 - 1e-15L))), 2.0, 1e-9);
  EXPECT_EQ(ProfileHalfWidth(tool, tool.formDepth + 1), tool.halfThickness);
  long double previous = 0;
  for (int step = 0; step <= 30; ++step) {
    const long double width = ProfileHalfWidth(tool, tool.formDepth * step / 30);
    EXPECT_GT(width, previous) << step;
    previous = width;
  }
}

TEST(BlankGeometry, SpacesLieOnTheBlankAndTheRootCircle) {
  const CalcState state = FormedGear(20, 30, ModuleMetric, 1);
  const BlankGeometry blank = BlankGeometryOf(state);
  EXPECT_EQ(blank.outsideRadius, 16);
  EXPECT_EQ(blank.pitchRadius, 15);
  EXPECT_EQ(blank.rootRadius, 13.75L);
  EXPECT_NEAR(static_cast<double>(blank.angularPitch), 2 * M_PI / 30, 1e-15);
}

// A flank point found for a radius must lie on that circle (the root circle
// meets only the tip's middle, no flank); and the space
// must come out close to half a rack pitch wide along the pitch circle (the
// tool is placed whole, so the curved pitch circle meets the flanks a little
// lower and the space is slightly narrower there than on the pitch line).
TEST(BlankGeometry, SpaceFlanksMeetTheCirclesAtTheRightWidth) {
  for (const GearCase& gear : kGears) {
    if (gear.teeth < 17) continue;
    const CalcState state = FormedGear(gear.degrees, gear.teeth, ModuleMetric, gear.module);
    const FormToolGeometry tool = ToolGeometryOf(state);
    const BlankGeometry blank = BlankGeometryOf(state);
    for (long double radius : {blank.pitchRadius, blank.outsideRadius}) {
      const long double height = SpaceHeightAtRadius(tool, blank, radius);
      const long double along = blank.rootRadius + height;
      const long double across = ProfileHalfWidth(tool, height);
      EXPECT_NEAR(static_cast<double>(std::sqrt(along * along + across * across) / radius), 1.0, 1e-12)
          << gear.teeth << " teeth, radius " << static_cast<double>(radius);
    }
    const long double height = SpaceHeightAtRadius(tool, blank, blank.pitchRadius);
    const long double arc = 2 * atan2l(ProfileHalfWidth(tool, height), blank.rootRadius + height) * blank.pitchRadius;
    const double share = static_cast<double>(arc / state.rackPitch);
    EXPECT_GT(share, 0.48) << gear.teeth << " teeth";
    EXPECT_LT(share, 0.5) << gear.teeth << " teeth";
  }
}

TEST(BlankGeometry, RadiusOutsideTheCutZoneIsRefused) {
  const CalcState state = FormedGear(20, 30, ModuleMetric, 1);
  const FormToolGeometry tool = ToolGeometryOf(state);
  const BlankGeometry blank = BlankGeometryOf(state);
  EXPECT_THROW(SpaceHeightAtRadius(tool, blank, blank.rootRadius - 0.01L), std::invalid_argument);
  EXPECT_THROW(SpaceHeightAtRadius(tool, blank, blank.outsideRadius + 0.01L), std::invalid_argument);
}

// Three teeth need 54.7 degrees; the buttons then cross before the tip.
TEST(ToolGeometry, ButtonsThatLeaveNoTipAreRefused) {
  const CalcState state = FormedGear(20, 3, ModuleMetric, 1);
  EXPECT_THROW(ToolGeometryOf(state), std::domain_error);
}

TEST(ToolGeometry, ButtonThatCannotReachTheSideFaceIsAnInvalidOperation) {
  CalcState state = FormedGear(20, 30, ModuleMetric, 1);
  state.buttonCentresModules = 30;  // centres far beyond one radius outside the side faces
  try {
    ToolGeometryOf(state);
    FAIL() << "expected an invalid operation";
  } catch (const CalcError& error) {
    EXPECT_STREQ(error.what(), kInvalidOperationMessage);
  }
}

// The rule the window and the sheet share: with 3 and 4 teeth the buttons'
// edges cross before the tip, at any angle; from 5 teeth to a million a tool
// exists, though large gears' buttons overlap far above the tool.
TEST(TwoButtonTool, ExistsExactlyWhenTheButtonsStandApart) {
  const struct {
    long double degrees, teeth;
    bool exists;
  } cases[] = {{20, 3, false}, {60, 3, false}, {20, 4, false},    {45, 4, false},     {20, 5, true},
               {20, 6, true},  {20, 30, true}, {14.5L, 40, true}, {20, 1000000, true}};
  for (const auto& c : cases) {
    const CalcState gear = FormedGear(c.degrees, c.teeth, ModuleMetric, 1);
    const TwoButtonTool tool = TwoButtonToolFor(gear);
    EXPECT_EQ(tool.exists, c.exists) << c.teeth << " teeth at " << static_cast<double>(c.degrees);
    EXPECT_EQ(tool.whyNot.empty(), c.exists);
    if (c.exists) {
      EXPECT_NO_THROW(ToolGeometryOf(gear));
    } else {
      EXPECT_NE(tool.whyNot.find("overlap"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

// One rule for buttons and flycutter alike, and the cause it names decides
// the advice: a smaller angle where one would do, more teeth where no angle
// free of undercut gives a tool.
TEST(TwoButtonTool, CauseAndAdviceFollowWhatStandsInTheWay) {
  const struct {
    long double degrees, teeth;
    ToolMaker maker;
    bool exists;
    NoToolCause cause;
    const char* why;
    const char* advice;
  } cases[] = {
      {20, 30, ToolMaker::Flycutter, true, NoToolCause::None, "", ""},
      {20, 3, ToolMaker::Buttons, false, NoToolCause::TooFewTeeth, "buttons overlap", "more teeth: 5 teeth"},
      {20, 3, ToolMaker::Flycutter, false, NoToolCause::TooFewTeeth, "second pass removes the tip", "5 teeth"},
      {45, 4, ToolMaker::Flycutter, false, NoToolCause::TooFewTeeth, "second pass", "5 teeth"},
      {35.26L, 30, ToolMaker::Buttons, false, NoToolCause::AngleTooSteep, "overlap", "up to 34.4 degrees"},
      {35.26L, 200, ToolMaker::Flycutter, false, NoToolCause::AngleTooSteep, "second pass", "smaller pressure angle"},
      {40, 8, ToolMaker::Buttons, false, NoToolCause::AngleTooSteep, "overlap", "smaller pressure angle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.teeth)) + " teeth at " +
                 std::to_string(static_cast<double>(c.degrees)));
    const CalcState gear = FormedGear(c.degrees, c.teeth, ModuleMetric, 1);
    const TwoButtonTool tool = TwoButtonToolFor(gear, c.maker);
    EXPECT_EQ(tool.exists, c.exists);
    EXPECT_EQ(tool.cause, c.cause);
    EXPECT_NE(tool.whyNot.find(c.why), std::string::npos) << tool.whyNot;
    EXPECT_NE(tool.advice.find(c.advice), std::string::npos) << tool.advice;
  }
}

// The advice holds: the angle it names gives a tool, and the tooth count
// it names, at 20 degrees or the angle the guard raises that to, does too.
TEST(TwoButtonTool, TheAdviceGivenGivesATool) {
  const TwoButtonTool steep = TwoButtonToolFor(FormedGear(35.26L, 30, ModuleMetric, 1));
  ASSERT_EQ(steep.cause, NoToolCause::AngleTooSteep);
  const long double named = std::stold(steep.advice.substr(steep.advice.find("up to ") + 6));
  EXPECT_TRUE(TwoButtonToolFor(FormedGear(named, 30, ModuleMetric, 1)).exists) << named;
  EXPECT_FALSE(TwoButtonToolFor(FormedGear(named + 0.11L, 30, ModuleMetric, 1)).exists) << named;
  EXPECT_TRUE(TwoButtonToolFor(FormedGear(20, 5, ModuleMetric, 1)).exists);
  EXPECT_FALSE(TwoButtonToolFor(FormedGear(20, 4, ModuleMetric, 1)).exists);
}

}  // namespace
