#pragma once
// A two-button form tool whose buttons are fitted to the involute: the
// button diameter, centres and tool depth whose flank has the least total
// profile deviation F_alpha over the evaluation range, the tool made as the
// classic one (centre line on the space's centre line, tip on the root
// circle, 4 modules thick, the depth measured from the tip to where a
// button meets a side face). Module units throughout.
#include <optional>
#include <vector>

#include "calc/calc_state.h"
#include "calc/involute_profile.h"
#include "calc/profile_rating.h"
#include "calc/tool_placement.h"

// How far from the involute on the pitch circle the fit lets a flank lie,
// in modules: the tooth's thickness changes by no more than the classic
// tool changes a 12-tooth gear's. Unbounded, the least F_alpha comes from
// far fatter buttons set much shallower: another tool, no longer cut with
// its tip on the root circle.
inline constexpr long double kMostPitchDeviation = 0.025L;

// Which of the two tools the machinist makes: the classic one, or the one
// fitted to the involute.
enum class ToolKind { Classic, Fitted };

// The three figures that make a two-button tool of the cutter thickness.
struct ButtonTool {
  long double buttonDiameter = 0;
  long double buttonCentres = 0;
  long double toolDepth = 0;
};

// The classic tool of a calculated gear (FormCalc done, not flycut).
ButtonTool ClassicButtonTool(const CalcState& formed);

// Whether the tool can be made: each button meets its side face and reaches
// the tip line, and the buttons leave a tip between them, narrower than the
// cutter is thick.
bool CanBeMade(const ButtonTool& tool);

// The tool laid out as tool_placement lays out the classic one. Raises as
// ToolGeometryOf does for a tool that cannot be made.
FormToolGeometry GeometryOfButtonTool(const ButtonTool& tool);

// The sheet's rating of the flank the tool cuts: the same one the classic
// tool gets.
ProfileRating RateButtonTool(const ButtonTool& tool, const InvoluteFlank& flank, const ActiveProfile& active);

// The flank's rated range sampled once, so that many tools can be measured
// against it quickly: the involute's points and normals at `count` rolls
// evenly from the SAP to the end of the evaluation range.
struct FlankSamples {
  InvoluteFlank flank;
  ActiveProfile active;
  std::vector<Vec2> points, normals;
  std::vector<long double> toTip;  // along the normal to the tip circle
  // The same on the pitch circle.
  Vec2 pitchPoint, pitchNormal;
  long double pitchToTip = 0;
};
FlankSamples SampleFlank(const InvoluteFlank& flank, const ActiveProfile& active, int count);

// Deviation of the tool's cut at sample `i`, as SurfaceDeviationAt measures
// it (+ removed), worked out directly from the tool's circle and faces.
// nullopt where the normal never leaves the cut (no real tool).
std::optional<long double> ButtonDeviationAt(const ButtonTool& tool, const FlankSamples& flank, std::size_t i);

// Largest minus smallest deviation over the samples; nullopt for a tool
// that cannot be made or a sample it cannot be measured at.
std::optional<long double> SampledTotalDeviation(const ButtonTool& tool, const FlankSamples& flank);

struct FittedButtons {
  bool found = false;  // false: no tool (of the asked diameter) can be made
  ButtonTool tool;
  long double sampledTotal = 0;  // F_alpha over the fit's samples
  bool classicKept = false;      // the classic tool was already at least as good
  // The change of the tooth's thickness on the pitch circle the tool makes
  // at its own depth, both flanks together, + thicker.
  long double thicknessChange = 0;
  // How much deeper (+) or shallower (-) than the tool's own depth setting
  // to cut for the nominal tooth thickness on the pitch circle; empty when
  // no depth within two modules gives it.
  std::optional<long double> depthCorrection;

  long double ThicknessChange() const { return thicknessChange; }
};

// The best tool by a global search: a scan over the button's radius and
// where it touches the involute, then a refinement of the best few.
// `classic` itself, with classicKept, when nothing beats it.
FittedButtons FitButtons(const InvoluteFlank& flank, const ActiveProfile& active, const ButtonTool& classic);

// The best tool with buttons of the given diameter; found is false when no
// tool of that diameter can be made.
FittedButtons FitButtonsOfDiameter(const InvoluteFlank& flank, const ActiveProfile& active, long double diameter);

// Of the tools whose figures are whole multiples of `step` next to `tool`'s
// (the diameter kept when `keepDiameter`), the one with the least sampled
// F_alpha, so that the figures as printed are the best printed tool.
// `tool` itself when none of them can be made.
ButtonTool BestOnGrid(const ButtonTool& tool, long double step, bool keepDiameter, const FlankSamples& flank);

// The change of the tooth's thickness on the pitch circle the tool makes,
// both flanks together, + thicker; worked out as RateProfile does.
std::optional<long double> ThicknessChangeOf(const ButtonTool& tool, const FlankSamples& flank);

// How much deeper to cut so that the tool leaves the nominal thickness on
// the pitch circle (negative: shallower). Raises std::domain_error when no
// depth within two modules gives it.
long double DepthCorrectionOf(const ButtonTool& tool, const InvoluteFlank& flank);

// The active profile the sheet rates a gear over: against the basic rack or
// the tip of the mate (shifted by `mateShift`, its tip shortened as the flank's).
ActiveProfile ActiveProfileOf(const InvoluteFlank& flank, std::optional<long double> mateTeeth,
                              long double mateShift = 0);
