#include "calc/fitted_buttons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/checked_math.h"

namespace {

constexpr long double kHalfThickness = 2;  // the cutter is 4 modules thick

// The tool in the frame of tool_placement, worked out without raising: the
// fit tries many tools that cannot be made.
struct Layout {
  long double radius = 0, centreX = 0, centreY = 0, depth = 0, tipHalfWidth = 0;
};

std::optional<Layout> LayoutOf(const ButtonTool& tool) {
  Layout l;
  l.radius = tool.buttonDiameter / 2;
  l.centreX = tool.buttonCentres / 2;
  l.depth = tool.toolDepth;
  const long double overhang = l.centreX - kHalfThickness;
  // The button's near edge must reach the side face: its centre lies
  // beyond the face, no further than its radius.
  if (!(l.radius > 0) || !(overhang >= 0) || !(overhang <= l.radius)) return std::nullopt;
  l.centreY = l.depth - sqrtl(l.radius * l.radius - overhang * overhang);
  // It must reach down to the tip line, and leave a tip there.
  if (!(fabsl(l.centreY) < l.radius)) return std::nullopt;
  l.tipHalfWidth = l.centreX - sqrtl(l.radius * l.radius - l.centreY * l.centreY);
  if (!(l.tipHalfWidth > 0) || !(l.tipHalfWidth < kHalfThickness)) return std::nullopt;
  if (!std::isfinite(l.tipHalfWidth) || !std::isfinite(l.depth)) return std::nullopt;
  return l;
}

ButtonTool ToolOfLayout(long double radius, long double centreX, long double centreY) {
  const long double overhang = centreX - kHalfThickness;
  const long double square = radius * radius - overhang * overhang;
  return ButtonTool{2 * radius, 2 * centreX, centreY + (square > 0 ? sqrtl(square) : 0)};
}

// Half the width of the cut at height h above the tool's tip.
long double HalfWidthAt(const Layout& l, long double h) {
  if (h >= l.depth) return kHalfThickness;
  const long double rise = h - l.centreY;
  const long double square = l.radius * l.radius - rise * rise;
  return l.centreX - (square > 0 ? sqrtl(square) : 0);
}

std::optional<long double> DeviationOfLayout(const Layout& l, Vec2 p, Vec2 n, long double toTip, long double root) {
  const long double h = p.x - root;
  const bool removed = h >= 0 && fabsl(p.y) <= HalfWidthAt(l, h);
  const long double direction = removed ? 1 : -1;
  // Where the normal P - s n crosses the flank's edge, the tip line or the
  // side face: the nearest crossing on the side the edge lies.
  long double best = HUGE_VALL;
  // A point on the edge itself may find its crossing a rounding step
  // behind it.
  auto consider = [&](long double s) {
    if (direction * s >= -1e-12L && fabsl(s) < fabsl(best)) best = s;
  };
  const long double dx = p.x - (root + l.centreY);
  const long double dy = p.y - l.centreX;
  const long double b = n.x * dx + n.y * dy;
  const long double disc = b * b - (dx * dx + dy * dy - l.radius * l.radius);
  if (disc >= 0) {
    const long double r = sqrtl(disc);
    for (long double s : {b - r, b + r}) {
      const long double qh = p.x - s * n.x - root;
      const long double qy = p.y - s * n.y;
      if (qh >= 0 && qh < l.depth && qy <= l.centreX) consider(s);
    }
  }
  if (n.y != 0) {
    const long double s = (p.y - kHalfThickness) / n.y;
    if (p.x - s * n.x - root >= l.depth) consider(s);
  }
  if (n.x != 0) {
    const long double s = h / n.x;
    if (fabsl(p.y - s * n.y) <= l.tipHalfWidth) consider(s);
  }
  if (removed) {
    if (!std::isfinite(best)) return std::nullopt;
    return best;
  }
  // Standing material ends at the tip circle.
  return std::max(best, -toTip);
}

// Sampled total deviation of a layout; nullopt where a sample is not met.
std::optional<long double> SpreadOfLayout(const Layout& l, const FlankSamples& f) {
  long double least = HUGE_VALL, most = -HUGE_VALL;
  for (std::size_t i = 0; i < f.points.size(); ++i) {
    const std::optional<long double> d =
        DeviationOfLayout(l, f.points[i], f.normals[i], f.toTip[i], f.flank.rootRadius);
    if (!d) return std::nullopt;
    least = std::min(least, *d);
    most = std::max(most, *d);
  }
  return most - least;
}

constexpr long double kNotMade = HUGE_VALL;

// The sampled F_alpha, and beyond the bound on the pitch circle as much
// again as the flank lies beyond it: more than F_alpha gains there, so the
// search ends on the bound, not past it.
long double Cost(const ButtonTool& tool, const FlankSamples& f) {
  const std::optional<Layout> layout = LayoutOf(tool);
  if (!layout) return kNotMade;
  const std::optional<long double> spread = SpreadOfLayout(*layout, f);
  const std::optional<long double> atPitch =
      DeviationOfLayout(*layout, f.pitchPoint, f.pitchNormal, f.pitchToTip, f.flank.rootRadius);
  if (!spread || !atPitch) return kNotMade;
  return *spread + std::max(0.0L, fabsl(*atPitch) - kMostPitchDeviation);
}

// A circle touching the involute: at roll `roll`, of the given radius, its
// centre `offset` further into the tooth than touching (so the cutter takes
// `offset` off there).
struct Touching {
  long double roll = 0, logRadius = 0, offset = 0;
};

ButtonTool ToolOfTouching(const Touching& c, const InvoluteFlank& flank, std::optional<long double> fixedRadius) {
  const long double radius = fixedRadius ? *fixedRadius : expl(c.logRadius);
  const long double r = RadiusAtRoll(flank, std::max(0.0L, c.roll));
  const Vec2 p = InvolutePoint(flank, r);
  const Vec2 n = InvoluteNormal(flank, r);
  const long double reach = radius + c.offset;
  return ToolOfLayout(radius, p.y - reach * n.y, p.x - reach * n.x - flank.rootRadius);
}

using Point3 = std::array<long double, 3>;

// Nelder-Mead from `start` with the given first steps; `dimensions` of the
// three coordinates move (2 keeps the last fixed... the radius is dropped
// by the caller instead). Deterministic.
template <typename F>
Point3 Refine(const F& cost, const Point3& start, const Point3& steps, int iterations) {
  std::array<Point3, 4> simplex;
  std::array<long double, 4> values;
  simplex[0] = start;
  for (int k = 0; k < 3; ++k) {
    simplex[k + 1] = start;
    simplex[k + 1][k] += steps[k];
  }
  for (int k = 0; k < 4; ++k) values[k] = cost(simplex[k]);
  auto blend = [](const Point3& a, const Point3& b, long double t) {
    Point3 r;
    for (int k = 0; k < 3; ++k) r[k] = a[k] + t * (b[k] - a[k]);
    return r;
  };
  for (int it = 0; it < iterations; ++it) {
    std::array<int, 4> order = {0, 1, 2, 3};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
    const int worst = order[3];
    const long double best = values[order[0]];
    if (std::isfinite(values[worst]) && values[worst] - best <= 1e-10L) break;
    Point3 centroid{0, 0, 0};
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) centroid[j] += simplex[order[k]][j] / 3;
    const Point3 reflected = blend(centroid, simplex[worst], -1);
    const long double fr = cost(reflected);
    if (fr < best) {
      const Point3 expanded = blend(centroid, simplex[worst], -2);
      const long double fe = cost(expanded);
      if (fe < fr) {
        simplex[worst] = expanded;
        values[worst] = fe;
      } else {
        simplex[worst] = reflected;
        values[worst] = fr;
      }
    } else if (fr < values[order[2]]) {
      simplex[worst] = reflected;
      values[worst] = fr;
    } else {
      const Point3 contracted = blend(centroid, simplex[worst], 0.5L);
      const long double fc = cost(contracted);
      if (fc < values[worst]) {
        simplex[worst] = contracted;
        values[worst] = fc;
      } else {
        for (int k = 1; k < 4; ++k) {
          simplex[order[k]] = blend(simplex[order[0]], simplex[order[k]], 0.5L);
          values[order[k]] = cost(simplex[order[k]]);
        }
      }
    }
  }
  int bestIndex = 0;
  for (int k = 1; k < 4; ++k)
    if (values[k] < values[bestIndex]) bestIndex = k;
  return simplex[bestIndex];
}

// Sample counts: the scan's coarse, the refinement's fine.
constexpr int kScanSamples = 32;
constexpr int kFineSamples = 73;

// The grid the search scans: touching rolls around the active profile,
// radii around the involute's own radius of curvature at the pitch point
// (the classic button's; a cutter of 4 modules bounds it too) unless the
// radius is fixed, and offsets when it is: then the offset is what a
// button's position can still adjust.
struct SearchGrid {
  long double rollLow = 0, rollHigh = 0, logLow = 0, logHigh = 0;
  int rolls = 0, radii = 0, offsetCount = 0;
  std::array<long double, 5> offsets = {0, -0.02L, 0.02L, -0.06L, 0.06L};

  long double RollStep() const { return (rollHigh - rollLow) / (rolls - 1); }
  long double LogStep() const { return radii == 1 ? 0 : (logHigh - logLow) / (radii - 1); }
};

SearchGrid GridOf(const ActiveProfile& active, bool radiusFixed) {
  SearchGrid grid;
  const long double span = active.evaluationEndRoll - active.startRoll;
  grid.rollLow = std::max(0.0L, active.startRoll - 0.3L * span);
  grid.rollHigh = active.evaluationEndRoll + 0.3L * span;
  const long double middleRadius = std::max(active.pitchRoll, 0.5L);
  grid.logLow = logl(middleRadius / 4);
  grid.logHigh = logl(middleRadius * 4);
  grid.rolls = radiusFixed ? 81 : 29;
  grid.radii = radiusFixed ? 1 : 29;
  grid.offsetCount = radiusFixed ? 5 : 1;
  return grid;
}

struct Cell {
  long double cost;
  Touching at;
  int i, j, k;
};

// Every cell's cost by the coarse samples, rolls fastest, then radii, then offsets.
std::vector<Cell> ScanGrid(const SearchGrid& g, const InvoluteFlank& flank, std::optional<long double> fixedRadius,
                           const FlankSamples& coarse) {
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(g.rolls * g.radii * g.offsetCount));
  for (int k = 0; k < g.offsetCount; ++k) {
    for (int j = 0; j < g.radii; ++j) {
      for (int i = 0; i < g.rolls; ++i) {
        Touching c;
        c.roll = g.rollLow + (g.rollHigh - g.rollLow) * i / (g.rolls - 1);
        c.logRadius = g.radii == 1 ? 0 : g.logLow + (g.logHigh - g.logLow) * j / (g.radii - 1);
        c.offset = g.offsets[static_cast<std::size_t>(k)];
        cells.push_back(Cell{Cost(ToolOfTouching(c, flank, fixedRadius), coarse), c, i, j, k});
      }
    }
  }
  return cells;
}

// No neighbour of `cell` costs less (of equal ones, the first in the grid counts).
bool IsLocalMinimum(const Cell& cell, const std::vector<Cell>& cells, const SearchGrid& g) {
  for (int dk = -1; dk <= 1; ++dk)
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int i = cell.i + di, j = cell.j + dj, k = cell.k + dk;
        if ((di == 0 && dj == 0 && dk == 0) || i < 0 || j < 0 || k < 0 || i >= g.rolls || j >= g.radii ||
            k >= g.offsetCount)
          continue;
        const Cell& other = cells[static_cast<std::size_t>((k * g.radii + j) * g.rolls + i)];
        if (other.cost < cell.cost || (other.cost == cell.cost && &other < &cell)) return false;
      }
  return true;
}

// The grid's best few local minima, best first.
std::vector<const Cell*> BestMinima(const std::vector<Cell>& cells, const SearchGrid& g) {
  std::vector<const Cell*> minima;
  for (const Cell& cell : cells)
    if (std::isfinite(cell.cost) && IsLocalMinimum(cell, cells, g)) minima.push_back(&cell);
  std::stable_sort(minima.begin(), minima.end(), [](const Cell* a, const Cell* b) { return a->cost < b->cost; });
  constexpr std::size_t kRefined = 3;
  if (minima.size() > kRefined) minima.resize(kRefined);
  return minima;
}

// Each minimum refined with the offset free as well; the best by the fine samples.
std::optional<ButtonTool> BestRefined(const std::vector<const Cell*>& minima, const SearchGrid& g,
                                      const InvoluteFlank& flank, std::optional<long double> fixedRadius,
                                      const FlankSamples& fine) {
  const long double rollStep = g.RollStep();
  const long double logStep = g.LogStep();
  std::optional<ButtonTool> best;
  long double bestCost = kNotMade;
  auto cost = [&](const Point3& x) {
    return Cost(ToolOfTouching(Touching{x[0], x[1], x[2]}, flank, fixedRadius), fine);
  };
  for (const Cell* cell : minima) {
    Point3 x{cell->at.roll, cell->at.logRadius, cell->at.offset};
    // Twice from where the first stopped: a simplex can stall on the
    // boundary of the tools that can be made.
    for (int pass = 0; pass < 2; ++pass) {
      x = Refine(cost, x, Point3{rollStep / (pass + 2), fixedRadius ? 0 : logStep / (pass + 2), 0.01L / (pass + 1)},
                 300);
    }
    const long double value = cost(x);
    if (value < bestCost) {
      bestCost = value;
      best = ToolOfTouching(Touching{x[0], x[1], x[2]}, flank, fixedRadius);
    }
  }
  return best;
}

// The search over circles touching the involute: a grid over the touching
// roll (and the radius, unless fixed), the grid's best local minima
// refined with the offset free as well. The best by the fine samples, or
// nullopt when no tool of the grid can be made.
std::optional<ButtonTool> Search(const InvoluteFlank& flank, const ActiveProfile& active,
                                 std::optional<long double> fixedRadius, const FlankSamples& fine) {
  const SearchGrid grid = GridOf(active, fixedRadius.has_value());
  const std::vector<Cell> cells = ScanGrid(grid, flank, fixedRadius, SampleFlank(flank, active, kScanSamples));
  const std::vector<const Cell*> minima = BestMinima(cells, grid);
  if (minima.empty()) return std::nullopt;
  return BestRefined(minima, grid, flank, fixedRadius, fine);
}

FittedButtons Finished(const ButtonTool& tool, const FlankSamples& fine) {
  FittedButtons fitted;
  fitted.found = true;
  fitted.tool = tool;
  fitted.sampledTotal = SampledTotalDeviation(tool, fine).value_or(kNotMade);
  fitted.thicknessChange = ThicknessChangeOf(tool, fine).value_or(0);
  try {
    fitted.depthCorrection = DepthCorrectionOf(tool, fine.flank);
  } catch (const std::domain_error&) {
    // Left empty: the page says so.
  }
  return fitted;
}

}  // namespace

ButtonTool ClassicButtonTool(const CalcState& formed) {
  return ButtonTool{formed.buttonDiameterModules, formed.buttonCentresModules, formed.toolDepthModules};
}

bool CanBeMade(const ButtonTool& tool) { return LayoutOf(tool).has_value(); }

FormToolGeometry GeometryOfButtonTool(const ButtonTool& tool) {
  CalcState state;
  state.outputPerModule = 1;
  state.buttonDiameterModules = tool.buttonDiameter;
  state.buttonCentresModules = tool.buttonCentres;
  state.toolDepthModules = tool.toolDepth;
  state.cutDepthModules = 2.25L;
  return ToolGeometryOf(state);
}

ProfileRating RateButtonTool(const ButtonTool& tool, const InvoluteFlank& flank, const ActiveProfile& active) {
  return RateProfile(flank, active, ToolCut(GeometryOfButtonTool(tool), flank));
}

FlankSamples SampleFlank(const InvoluteFlank& flank, const ActiveProfile& active, int count) {
  if (count < 2) throw std::invalid_argument("a flank needs at least 2 samples");
  FlankSamples f;
  f.flank = flank;
  f.active = active;
  const long double tipRoll = RollLength(flank, flank.tipRadius);
  for (int i = 0; i < count; ++i) {
    const long double roll = i + 1 == count
                                 ? active.evaluationEndRoll
                                 : active.startRoll + (active.evaluationEndRoll - active.startRoll) * i / (count - 1);
    const long double radius = RadiusAtRoll(flank, roll);
    f.points.push_back(InvolutePoint(flank, radius));
    f.normals.push_back(InvoluteNormal(flank, radius));
    f.toTip.push_back(std::max(0.0L, tipRoll - RollLength(flank, radius)));
  }
  f.pitchPoint = InvolutePoint(flank, flank.pitchRadius);
  f.pitchNormal = InvoluteNormal(flank, flank.pitchRadius);
  f.pitchToTip = std::max(0.0L, tipRoll - RollLength(flank, flank.pitchRadius));
  return f;
}

std::optional<long double> ButtonDeviationAt(const ButtonTool& tool, const FlankSamples& flank, std::size_t i) {
  const std::optional<Layout> layout = LayoutOf(tool);
  if (!layout || i >= flank.points.size()) return std::nullopt;
  return DeviationOfLayout(*layout, flank.points[i], flank.normals[i], flank.toTip[i], flank.flank.rootRadius);
}

std::optional<long double> SampledTotalDeviation(const ButtonTool& tool, const FlankSamples& flank) {
  const std::optional<Layout> layout = LayoutOf(tool);
  if (!layout) return std::nullopt;
  return SpreadOfLayout(*layout, flank);
}

ButtonTool BestOnGrid(const ButtonTool& tool, long double step, bool keepDiameter, const FlankSamples& flank) {
  if (!(step > 0)) return tool;
  ButtonTool best = tool;
  long double bestCost = kNotMade;
  const long double baseD = floorl(tool.buttonDiameter / step);
  const long double baseC = floorl(tool.buttonCentres / step);
  const long double baseT = floorl(tool.toolDepth / step);
  for (int a = keepDiameter ? 0 : -1; a <= (keepDiameter ? 0 : 2); ++a) {
    for (int b = -1; b <= 2; ++b) {
      for (int c = -1; c <= 2; ++c) {
        const ButtonTool candidate{keepDiameter ? tool.buttonDiameter : (baseD + a) * step, (baseC + b) * step,
                                   (baseT + c) * step};
        const long double value = Cost(candidate, flank);
        if (value < bestCost) {
          bestCost = value;
          best = candidate;
        }
      }
    }
  }
  return best;
}

std::optional<long double> ThicknessChangeOf(const ButtonTool& tool, const FlankSamples& flank) {
  if (!LayoutOf(tool)) return std::nullopt;
  try {
    return PitchThicknessChange(flank.flank, ToolCut(GeometryOfButtonTool(tool), flank.flank));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

long double DepthCorrectionOf(const ButtonTool& tool, const InvoluteFlank& flank) {
  // Cut deeper, the tool's steel takes all it took before and more, so the
  // tooth thins steadily with depth: halve between the tool's own depth and
  // two modules toward the nominal tooth, wherever its edge then crosses the
  // pitch circle (the button's circle, a side face or the tip).
  const FormToolGeometry geometry = GeometryOfButtonTool(tool);
  auto change = [&](long double deeper) {
    InvoluteFlank moved = flank;
    moved.rootRadius = CheckedSub(flank.rootRadius, deeper);
    return PitchThicknessChange(flank, ToolCut(geometry, moved));
  };
  constexpr long double kReach = 2;
  const long double here = change(0);
  if (here == 0) return 0;
  long double thick = 0, thin = here > 0 ? kReach : -kReach;
  if ((change(thin) > 0) == (here > 0)) {
    throw std::domain_error("no depth within two modules gives the nominal thickness");
  }
  if (here < 0) std::swap(thick, thin);
  for (int i = 0; i < 200; ++i) {
    const long double middle = thick + (thin - thick) / 2;
    if (middle == thick || middle == thin) break;
    (change(middle) > 0 ? thick : thin) = middle;
  }
  // A side face or a button's top reaching the circle makes the thickness
  // jump: past such a step no depth gives the nominal tooth.
  const long double thickChange = change(thick), thinChange = change(thin);
  const long double nearest = fabsl(thickChange) <= fabsl(thinChange) ? thick : thin;
  if (!(fminl(fabsl(thickChange), fabsl(thinChange)) <= 1e-9L)) {
    throw std::domain_error("no depth gives the nominal thickness: it steps past it");
  }
  return nearest;
}

ActiveProfile ActiveProfileOf(const InvoluteFlank& flank, std::optional<long double> mateTeeth, long double mateShift) {
  if (!mateTeeth) return ActiveProfileAgainstRack(flank);
  CalcState mateState;
  mateState.pressureAngleRadians = flank.pressureAngle;
  mateState.teeth = *mateTeeth;
  mateState.shiftModules = mateShift;
  mateState.tipShorteningModules = flank.tipShortening;
  const InvoluteFlank mate = InvoluteFlankOf(mateState);
  return ActiveProfileInPair(flank, mate);
}

FittedButtons FitButtons(const InvoluteFlank& flank, const ActiveProfile& active, const ButtonTool& classic) {
  const FlankSamples fine = SampleFlank(flank, active, kFineSamples);
  const std::optional<ButtonTool> searched = Search(flank, active, std::nullopt, fine);
  const std::optional<long double> classicTotal = SampledTotalDeviation(classic, fine);
  if (searched) {
    FittedButtons fitted = Finished(*searched, fine);
    if (classicTotal) {
      if (fitted.sampledTotal < *classicTotal) return fitted;
    } else {
      // A classic tool outside what the search makes (its buttons' centres
      // within the cutter, few teeth): compared by the sheet's rating.
      try {
        const ProfileRating rating = RateButtonTool(classic, flank, active);
        if (!(rating.figures.total <= RateButtonTool(fitted.tool, flank, active).figures.total)) return fitted;
        FittedButtons kept = Finished(classic, fine);
        kept.classicKept = true;
        kept.sampledTotal = rating.figures.total;
        kept.thicknessChange = rating.thicknessChange;
        return kept;
      } catch (const std::exception&) {
        return fitted;
      }
    }
  }
  if (!classicTotal) return FittedButtons{};
  FittedButtons kept = Finished(classic, fine);
  kept.classicKept = true;
  return kept;
}

FittedButtons FitButtonsOfDiameter(const InvoluteFlank& flank, const ActiveProfile& active, long double diameter) {
  if (!(diameter > 0) || !std::isfinite(diameter)) return FittedButtons{};
  const FlankSamples fine = SampleFlank(flank, active, kFineSamples);
  const std::optional<ButtonTool> searched = Search(flank, active, diameter / 2, fine);
  if (!searched) return FittedButtons{};
  return Finished(*searched, fine);
}
