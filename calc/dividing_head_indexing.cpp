#include "calc/dividing_head_indexing.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// ---- Exact arithmetic ----

using Wide = __int128;

std::int64_t Narrow(Wide value) {
  if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min()) {
    throw std::overflow_error("indexing: a fraction left the 64-bit range");
  }
  return static_cast<std::int64_t>(value);
}

Wide Gcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

Fraction Reduce(Wide num, Wide den) {
  if (den == 0) throw std::invalid_argument("indexing: a fraction with a zero denominator");
  if (den < 0) num = -num, den = -den;
  const Wide divisor = Gcd(num, den);
  if (divisor > 1) num /= divisor, den /= divisor;
  return Fraction{Narrow(num), Narrow(den)};
}

// ---- Checks of a plate set ----

void CheckPlateSet(const PlateSet& set) {
  if (set.plates.empty()) throw std::invalid_argument("no index plate given");
  if (set.plates.size() > kMostPlates) throw std::invalid_argument("more index plates than any head has");
  if (set.twoSided && set.plates.size() != 2) throw std::invalid_argument("a two-sided plate has two faces");
  for (const std::vector<int>& circles : set.plates) {
    if (circles.empty()) throw std::invalid_argument("an index plate without circles");
    if (circles.size() > kMostCirclesPerPlate) throw std::invalid_argument("more circles than any index plate has");
    for (const int holes : circles) {
      if (holes < kFewestHoles || holes > kMostHoles) throw std::invalid_argument("a circle of impossible size");
    }
  }
}

// ---- Plain indexing ----

// Whole turns and the circles that serve for crank turns per division
// `turns`, or nothing when no circle of the set divides them into holes.
std::optional<PlainIndexing> PlainFor(const Fraction& turns, const PlateSet& set) {
  PlainIndexing plain;
  plain.wholeTurns = turns.num / turns.den;
  const std::int64_t rest = turns.num % turns.den;
  if (rest == 0) return plain;
  for (std::size_t plate = 0; plate < set.plates.size(); ++plate) {
    for (const int circle : set.plates[plate]) {
      if (circle % turns.den == 0) plain.circles.push_back({plate, circle, rest * (circle / turns.den)});
    }
  }
  if (plain.circles.empty()) return std::nullopt;
  std::stable_sort(plain.circles.begin(), plain.circles.end(),
                   [](const CircleMove& a, const CircleMove& b) { return a.circle < b.circle; });
  return plain;
}

// ---- Compound indexing ----

// Pairs of circles a compound move may use: crank circle A and back-pin
// circle B of one plate with through holes, or of the two faces of a
// two-sided plate (the crank on the face turned out, the back pin on the other).
std::vector<std::pair<CircleMove, CircleMove>> CompoundPairs(const PlateSet& set) {
  std::vector<std::pair<CircleMove, CircleMove>> pairs;
  const std::size_t plates = set.plates.size();
  for (std::size_t crankPlate = 0; crankPlate < plates; ++crankPlate) {
    for (std::size_t pinPlate = 0; pinPlate < plates; ++pinPlate) {
      if (set.twoSided ? crankPlate == pinPlate : crankPlate != pinPlate) continue;
      for (const int a : set.plates[crankPlate]) {
        for (const int b : set.plates[pinPlate]) {
          if (a != b) pairs.push_back({CircleMove{crankPlate, a, 0}, CircleMove{pinPlate, b, 0}});
        }
      }
    }
  }
  return pairs;
}

// a/A +- b/B = rest/den with 0 < a < A and 0 < b < B: for each a the plate's
// share is fixed, and it must come out as a whole number of holes on B.
std::optional<CompoundIndexing> CompoundFor(const Fraction& turns, const PlateSet& set) {
  const std::int64_t whole = turns.num / turns.den;
  const std::int64_t rest = turns.num % turns.den;
  const std::int64_t den = turns.den;
  std::optional<CompoundIndexing> best;
  auto key = [](const CompoundIndexing& c) {
    return std::make_tuple(c.crank.holes + c.plate.holes, !c.plateWithCrank, c.crank.circle, c.plate.circle,
                           c.crank.plate);
  };
  for (const auto& [circleA, circleB] : CompoundPairs(set)) {
    const Wide A = circleA.circle;
    const Wide B = circleB.circle;
    // a/A +- b/B has a denominator dividing lcm(A, B): most pairs are out at once.
    if ((A / Gcd(A, B) * B) % den != 0) continue;
    for (std::int64_t a = 1; a < circleA.circle; ++a) {
      // The plate's share of a division: (rest*A - a*den) / (den*A) turns.
      const Wide share = Wide{rest} * A - Wide{a} * den;
      if (share == 0) continue;  // a single circle: plain indexing
      const Wide magnitude = share < 0 ? -share : share;
      const Wide scaled = magnitude * B;
      if (scaled % (Wide{den} * A) != 0) continue;
      CompoundIndexing candidate;
      candidate.wholeTurns = whole;
      candidate.crank = circleA;
      candidate.crank.holes = a;
      candidate.plate = circleB;
      candidate.plate.holes = Narrow(scaled / (Wide{den} * A));
      candidate.plateWithCrank = share > 0;
      if (!best || key(candidate) < key(*best)) best = candidate;
    }
  }
  return best;
}

// ---- Differential indexing ----

const std::map<std::pair<std::int64_t, std::int64_t>, std::vector<GearPair>>& GearRatios() {
  static const auto table = [] {
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<GearPair>> ratios;
    const std::vector<int>& gears = StandardChangeGears();
    const std::size_t count = gears.size();
    // One pair first, so a ratio one pair gives is never set as two.
    for (std::size_t d = 0; d < count; ++d) {
      for (std::size_t n = 0; n < count; ++n) {
        if (d == n) continue;
        const Fraction r = Reduce(gears[d], gears[n]);
        ratios.try_emplace({r.num, r.den}, std::vector<GearPair>{{gears[d], gears[n]}});
      }
    }
    for (std::size_t d1 = 0; d1 < count; ++d1) {
      for (std::size_t n1 = 0; n1 < count; ++n1) {
        for (std::size_t d2 = 0; d2 < count; ++d2) {
          for (std::size_t n2 = 0; n2 < count; ++n2) {
            const std::set<std::size_t> used{d1, n1, d2, n2};
            if (used.size() != 4) continue;
            const Fraction r = Reduce(Wide{gears[d1]} * gears[d2], Wide{gears[n1]} * gears[n2]);
            ratios.try_emplace({r.num, r.den}, std::vector<GearPair>{{gears[d1], gears[n1]}, {gears[d2], gears[n2]}});
          }
        }
      }
    }
    return ratios;
  }();
  return table;
}

std::vector<std::int64_t> Divisors(std::int64_t value) {
  std::vector<std::int64_t> divisors;
  for (std::int64_t d = 1; d * d <= value; ++d) {
    if (value % d != 0) continue;
    divisors.push_back(d);
    if (d * d != value) divisors.push_back(value / d);
  }
  return divisors;
}

// The approximate counts that can plain-index: head/A reduced must have a
// denominator that divides a circle, so A is a divisor of a circle times a
// divisor of the head ratio.
std::set<std::int64_t> ApproximateCounts(std::int64_t headRatio, const PlateSet& set) {
  std::set<int> circles;
  for (const std::vector<int>& plate : set.plates) circles.insert(plate.begin(), plate.end());
  const std::vector<std::int64_t> headDivisors = Divisors(headRatio);
  std::set<std::int64_t> counts;
  for (const int circle : circles) {
    for (const std::int64_t d : Divisors(circle)) {
      for (const std::int64_t g : headDivisors) counts.insert(d * g);
    }
  }
  return counts;
}

std::optional<DifferentialIndexing> DifferentialFor(std::int64_t divisions, std::int64_t headRatio,
                                                    const PlateSet& set) {
  std::optional<DifferentialIndexing> best;
  auto key = [divisions](const DifferentialIndexing& d) {
    const std::int64_t off = d.approxDivisions - divisions;
    return std::make_tuple(d.gears.size(), off < 0 ? -off : off, off < 0, d.approxDivisions);
  };
  for (const std::int64_t approx : ApproximateCounts(headRatio, set)) {
    if (approx == divisions) continue;
    // Plate turns per spindle turn that make up the difference: R(A - N)/A.
    const Fraction ratio = Reduce(Wide{headRatio} * (approx - divisions), approx);
    const auto found = GearRatios().find({ratio.num < 0 ? -ratio.num : ratio.num, ratio.den});
    if (found == GearRatios().end()) continue;
    const std::optional<PlainIndexing> crank = PlainFor(Reduce(headRatio, approx), set);
    if (!crank) continue;
    DifferentialIndexing candidate;
    candidate.approxDivisions = approx;
    candidate.wholeTurns = crank->wholeTurns;
    if (!crank->circles.empty()) candidate.crank = crank->circles.front();
    candidate.gears = found->second;
    candidate.gearRatio = ratio;
    if (!best || key(candidate) < key(*best)) best = candidate;
  }
  return best;
}

bool IsOneTurn(const Fraction& turns) { return turns == Fraction{1, 1}; }

void Require(bool oneTurn, const char* method) {
  // Never reached by a right solver; a wrong one must not reach the sheet.
  if (!oneTurn) throw std::logic_error(std::string("indexing: a ") + method + " setting failed its one-turn check");
}

}  // namespace

// ---- Fractions ----

Fraction MakeFraction(std::int64_t num, std::int64_t den) { return Reduce(num, den); }

Fraction operator+(const Fraction& a, const Fraction& b) {
  return Reduce(Wide{a.num} * b.den + Wide{b.num} * a.den, Wide{a.den} * b.den);
}
Fraction operator-(const Fraction& a, const Fraction& b) {
  return Reduce(Wide{a.num} * b.den - Wide{b.num} * a.den, Wide{a.den} * b.den);
}
Fraction operator*(const Fraction& a, const Fraction& b) { return Reduce(Wide{a.num} * b.num, Wide{a.den} * b.den); }
Fraction operator/(const Fraction& a, const Fraction& b) { return Reduce(Wide{a.num} * b.den, Wide{a.den} * b.num); }

// ---- Plate sets ----

PlateSet BrownSharpePlates() {
  return PlateSet{"bs", {{15, 16, 17, 18, 19, 20}, {21, 23, 27, 29, 31, 33}, {37, 39, 41, 43, 47, 49}}, false};
}

PlateSet CincinnatiPlates() {
  return PlateSet{
      "cincinnati", {{24, 25, 28, 30, 34, 37, 38, 39, 41, 42, 43}, {46, 47, 49, 51, 53, 54, 57, 58, 59, 62, 66}}, true};
}

const std::vector<int>& StandardChangeGears() {
  static const std::vector<int> gears{24, 24, 28, 32, 40, 44, 48, 56, 64, 72, 86, 100};
  return gears;
}

// ---- The check ----

Fraction CrankTurns(std::int64_t wholeTurns, const CircleMove& move) {
  return Reduce(wholeTurns, 1) + Reduce(move.holes, move.circle);
}

Fraction CrankTurns(const CompoundIndexing& compound) { return CrankTurns(compound.wholeTurns, compound.crank); }

Fraction CrankTurns(const DifferentialIndexing& differential) {
  if (!differential.crank) return Reduce(differential.wholeTurns, 1);
  return CrankTurns(differential.wholeTurns, *differential.crank);
}

Fraction PlateTurns(const CompoundIndexing& compound) {
  const Fraction move = Reduce(compound.plate.holes, compound.plate.circle);
  return compound.plateWithCrank ? move : Fraction{} - move;
}

Fraction SpindleTurns(std::int64_t divisions, std::int64_t headRatio, const Fraction& crankTurnsOnPlate,
                      const Fraction& plateMove, const Fraction& plateTurnsPerSpindleTurn) {
  // The worm turns by what the crank does against the frame: its turns on the
  // plate plus the plate's own turn. With spindle turn s per division,
  // R s = crank + move + G s, so s = (crank + move) / (R - G).
  const Fraction worm = Reduce(headRatio, 1) - plateTurnsPerSpindleTurn;
  if (worm.num == 0) throw std::invalid_argument("indexing: a plate geared to turn with the worm");
  const Fraction perDivision = (crankTurnsOnPlate + plateMove) / worm;
  // N equal divisions add up to N times one.
  return Reduce(divisions, 1) * perDivision;
}

// ---- The solver ----

IndexingResult SolveIndexing(std::int64_t divisions, std::int64_t headRatio, const PlateSet& plates) {
  if (divisions < 1 || divisions > kMostDivisions) {
    throw std::invalid_argument("indexing: divisions from 1 to " + std::to_string(kMostDivisions));
  }
  if (headRatio < 1 || headRatio > kMostHeadRatio) {
    throw std::invalid_argument("indexing: a head ratio from 1 to " + std::to_string(kMostHeadRatio));
  }
  CheckPlateSet(plates);
  IndexingResult result;
  result.divisions = divisions;
  result.headRatio = headRatio;
  const Fraction turns = Reduce(headRatio, divisions);
  result.plain = PlainFor(turns, plates);
  if (result.plain) {
    if (result.plain->circles.empty()) {
      Require(IsOneTurn(SpindleTurns(divisions, headRatio, Reduce(result.plain->wholeTurns, 1))), "plain");
    }
    for (const CircleMove& move : result.plain->circles) {
      Require(IsOneTurn(SpindleTurns(divisions, headRatio, CrankTurns(result.plain->wholeTurns, move))), "plain");
    }
    return result;
  }
  result.compound = CompoundFor(turns, plates);
  if (result.compound) {
    const CompoundIndexing& c = *result.compound;
    Require(IsOneTurn(SpindleTurns(divisions, headRatio, CrankTurns(c), PlateTurns(c))), "compound");
  }
  result.differential = DifferentialFor(divisions, headRatio, plates);
  if (result.differential) {
    const DifferentialIndexing& d = *result.differential;
    Require(IsOneTurn(SpindleTurns(divisions, headRatio, CrankTurns(d), Fraction{}, d.gearRatio)), "differential");
  }
  return result;
}
