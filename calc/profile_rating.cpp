#include "calc/profile_rating.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/checked_math.h"
#include "calc/golden_section.h"
#include "calc/profile_shift.h"

namespace {

ActiveProfile ActiveProfileFrom(const InvoluteFlank& flank, long double startRoll) {
  ActiveProfile active;
  // The mate's tip cannot reach below the base circle of a gear free of
  // undercut; a start a rounding step below zero is the base circle itself.
  active.startRoll = startRoll > 0 ? startRoll : 0;
  active.tipRoll = RollLength(flank, flank.tipRadius);
  active.evaluationEndRoll =
      CheckedAdd(active.startRoll, CheckedMul(0.92L, CheckedSub(active.tipRoll, active.startRoll)));
  active.pitchRoll = RollLength(flank, flank.pitchRadius);
  return active;
}

// Grid of the extreme searches and first panels of the integrals.
constexpr int kGridIntervals = 256;
// At most this many of the grid's local peaks are refined.
constexpr std::size_t kRefinedCandidates = 6;

// The largest of sign * f between a and b, to a width far below any printed digit.
long double LargestBetween(const DeviationCurve& f, long double sign, long double a, long double b) {
  const long double width = 1e-13L * (fabsl(a) + fabsl(b) + 1);
  return GoldenSectionPeak([&](long double x) { return sign * f(x); }, a, b, width, 120).value;
}

// Largest of sign * f over the grid's range: the grid's best local peaks
// refined between their neighbours.
long double Extreme(const DeviationCurve& f, long double sign, const std::vector<long double>& rolls,
                    const std::vector<long double>& values) {
  const std::size_t last = values.size() - 1;
  std::vector<std::size_t> peaks;
  for (std::size_t i = 0; i <= last; ++i) {
    const long double here = sign * values[i];
    if ((i == 0 || here >= sign * values[i - 1]) && (i == last || here >= sign * values[i + 1])) peaks.push_back(i);
  }
  std::sort(peaks.begin(), peaks.end(),
            [&](std::size_t a, std::size_t b) { return sign * values[a] > sign * values[b]; });
  if (peaks.size() > kRefinedCandidates) peaks.resize(kRefinedCandidates);
  // Between two grid points the curve rises little more than the grid's
  // largest step: a peak lower than that below the best cannot win.
  long double largestStep = 0;
  for (std::size_t i = 0; i < last; ++i) largestStep = std::max(largestStep, fabsl(values[i + 1] - values[i]));
  long double best = sign * values[peaks.front()];
  const long double hopeless = best - 2 * largestStep;
  for (std::size_t i : peaks) {
    if (sign * values[i] < hopeless) break;
    const long double low = rolls[i == 0 ? 0 : i - 1];
    const long double high = rolls[i == last ? last : i + 1];
    best = std::max(best, LargestBetween(f, sign, low, high));
  }
  return sign * best;
}

// The two moments the line needs, the integrals of d and of u * d with u
// the distance from the start.
struct Moments {
  long double ofDeviation = 0;
  long double ofLever = 0;
};

struct Panel {
  long double a, b;  // roll lengths
  long double fa, fm, fb;
};

// Adaptive Simpson on one panel: halves where the curve bends (at the
// corners of the cutter's edge) until both moments settle within `tolerance`.
Moments SimpsonMoments(const DeviationCurve& f, long double start, const Panel& p, long double width,
                       long double tolerance, int depth) {
  auto simpson = [&](long double a, long double b, long double fa, long double fm, long double fb) {
    const long double m = (a + b) / 2;
    const long double h = (b - a) / 6;
    return Moments{h * (fa + 4 * fm + fb), h * ((a - start) * fa + 4 * (m - start) * fm + (b - start) * fb)};
  };
  const long double m = (p.a + p.b) / 2;
  const long double leftMiddle = f((p.a + m) / 2);
  const long double rightMiddle = f((m + p.b) / 2);
  const Moments whole = simpson(p.a, p.b, p.fa, p.fm, p.fb);
  const Moments left = simpson(p.a, m, p.fa, leftMiddle, p.fm);
  const Moments right = simpson(m, p.b, p.fm, rightMiddle, p.fb);
  const long double errorOfDeviation = left.ofDeviation + right.ofDeviation - whole.ofDeviation;
  const long double errorOfLever = left.ofLever + right.ofLever - whole.ofLever;
  if (depth <= 0 || (fabsl(errorOfDeviation) <= 15 * tolerance && fabsl(errorOfLever) <= 15 * tolerance * width)) {
    return Moments{left.ofDeviation + right.ofDeviation + errorOfDeviation / 15,
                   left.ofLever + right.ofLever + errorOfLever / 15};
  }
  const Moments a = SimpsonMoments(f, start, Panel{p.a, m, p.fa, leftMiddle, p.fm}, width, tolerance / 2, depth - 1);
  const Moments b = SimpsonMoments(f, start, Panel{m, p.b, p.fm, rightMiddle, p.fb}, width, tolerance / 2, depth - 1);
  return Moments{a.ofDeviation + b.ofDeviation, a.ofLever + b.ofLever};
}

}  // namespace

ActiveProfile ActiveProfileAgainstRack(const InvoluteFlank& flank) {
  const long double sine = CheckedSin(flank.pressureAngle);
  // The rack's addendum line stands 1 - x above the shifted gear's pitch circle.
  const long double addendum = flank.shift == 0 ? 1.0L : CheckedSub(1.0L, flank.shift);
  return ActiveProfileFrom(flank, CheckedSub(CheckedMul(flank.pitchRadius, sine), CheckedDiv(addendum, sine)));
}

ActiveProfile ActiveProfileInPair(const InvoluteFlank& flank, const InvoluteFlank& mate) {
  const long double mateTipRoll = RollLength(mate, mate.tipRadius);
  if (flank.shift != 0 || mate.shift != 0) {
    // Shifted gears mesh at the working angle, their base circles further apart.
    const long double working =
        MeshOf(flank.teeth, mate.teeth, flank.pressureAngle, CheckedAdd(flank.shift, mate.shift)).workingAngle;
    const long double bases = CheckedAdd(flank.baseRadius, mate.baseRadius);
    const long double lineOfAction = CheckedMul(bases, CheckedDiv(CheckedSin(working), CheckedCos(working)));
    return ActiveProfileFrom(flank, CheckedSub(lineOfAction, mateTipRoll));
  }
  const long double centreDistance = CheckedAdd(flank.pitchRadius, mate.pitchRadius);
  return ActiveProfileFrom(flank, CheckedSub(CheckedMul(centreDistance, CheckedSin(flank.pressureAngle)), mateTipRoll));
}

ProfileFigures FiguresOf(const DeviationCurve& curve, long double start, long double end) {
  if (!(start < end)) throw std::invalid_argument("a profile needs a range of positive length");
  const long double width = end - start;
  std::vector<long double> rolls(kGridIntervals + 1);
  std::vector<long double> values(kGridIntervals + 1);
  for (int i = 0; i <= kGridIntervals; ++i) {
    rolls[i] = i == kGridIntervals ? end : start + width * i / kGridIntervals;
    values[i] = curve(rolls[i]);
  }

  ProfileFigures figures;
  figures.total = Extreme(curve, 1, rolls, values) - Extreme(curve, -1, rolls, values);

  // Least squares over the continuous curve: with u = roll - start on
  // [0, W], the line p + g u has g = 12 (I1 - I0 W / 2) / W^3 and
  // p = I0 / W - g W / 2, I0 and I1 the integrals of d and u d.
  Moments moments;
  const long double tolerance = 1e-13L * width / (kGridIntervals / 2);
  for (int i = 0; i + 2 <= kGridIntervals; i += 2) {
    const Moments panel = SimpsonMoments(
        curve, start, Panel{rolls[i], rolls[i + 2], values[i], values[i + 1], values[i + 2]}, width, tolerance, 40);
    moments.ofDeviation += panel.ofDeviation;
    moments.ofLever += panel.ofLever;
  }
  figures.lineGradient = CheckedDiv(CheckedMul(12.0L, CheckedSub(moments.ofLever, moments.ofDeviation * width / 2)),
                                    width * width * width);
  figures.lineAtStart = CheckedSub(CheckedDiv(moments.ofDeviation, width), figures.lineGradient * width / 2);
  figures.slope = CheckedMul(figures.lineGradient, width);

  const DeviationCurve residual = [&](long double roll) {
    return curve(roll) - (figures.lineAtStart + figures.lineGradient * (roll - start));
  };
  std::vector<long double> residuals(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    residuals[i] = values[i] - (figures.lineAtStart + figures.lineGradient * (rolls[i] - start));
  }
  figures.form = Extreme(residual, 1, rolls, residuals) - Extreme(residual, -1, rolls, residuals);
  return figures;
}

ProfileRating RateProfile(const InvoluteFlank& flank, const ActiveProfile& active, const CutRegion& cut,
                          int curvePoints) {
  if (curvePoints < 2) throw std::invalid_argument("a profile curve needs at least 2 points");
  ProfileRating rating;
  rating.flank = flank;
  rating.active = active;
  const DeviationCurve deviation = [&](long double roll) {
    return SurfaceDeviationAt(flank, cut, RadiusAtRoll(flank, roll));
  };
  const long double span = active.tipRoll - active.startRoll;
  for (int i = 0; i < curvePoints; ++i) {
    const long double roll = i + 1 == curvePoints ? active.tipRoll : active.startRoll + span * i / (curvePoints - 1);
    rating.curve.push_back({roll, deviation(roll)});
  }
  rating.figures = FiguresOf(deviation, active.startRoll, active.evaluationEndRoll);
  rating.pitchDeviation = SurfaceDeviationAt(flank, cut, flank.pitchRadius);
  rating.thicknessChange = PitchThicknessChange(flank, cut);
  return rating;
}

namespace {

ProfileRating RateFormTool(const CalcState& state, const InvoluteFlank& flank, const ActiveProfile& active) {
  return RateProfile(flank, active, ToolCut(ToolGeometryInModuleUnits(state), flank));
}

}  // namespace

ProfileRating RateFormToolProfile(const CalcState& state) {
  const InvoluteFlank flank = InvoluteFlankOf(state);
  return RateFormTool(state, flank, ActiveProfileAgainstRack(flank));
}

ProfileRating RateFormToolProfile(const CalcState& state, long double mateTeeth, long double mateShift) {
  const InvoluteFlank flank = InvoluteFlankOf(state);
  CalcState mateState = state;
  mateState.teeth = mateTeeth;
  mateState.shiftModules = mateShift;
  return RateFormTool(state, flank, ActiveProfileInPair(flank, InvoluteFlankOf(mateState)));
}

ProfileCheck SurfaceProfile(const InvoluteFlank& flank, const CutRegion& cut, long double ratedFrom, int samples) {
  if (samples < 2) throw std::invalid_argument("a profile needs at least 2 samples");
  ProfileCheck check;
  check.flank = flank;
  const long double span = flank.tipRadius - flank.startRadius;
  for (int i = 0; i < samples; ++i) {
    const long double radius = i + 1 == samples ? flank.tipRadius : flank.startRadius + span * i / (samples - 1);
    check.samples.push_back({radius, SurfaceDeviationAt(flank, cut, radius)});
  }
  const bool anyRated = check.samples.back().radius >= ratedFrom;
  bool found = false;
  for (const ProfileSample& sample : check.samples) {
    if (anyRated && sample.radius < ratedFrom) continue;
    if (!found || fabsl(sample.deviation) > fabsl(check.largestDeviation)) {
      check.largestDeviation = sample.deviation;
      check.radiusOfLargest = sample.radius;
    }
    found = true;
  }
  check.pitchDeviation = SurfaceDeviationAt(flank, cut, flank.pitchRadius);
  return check;
}
