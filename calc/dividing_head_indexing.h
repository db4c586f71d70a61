#pragma once
// Spacing a gear's teeth on a dividing head: the crank's whole turns and the
// holes on an index plate circle; where no single circle serves, two circles
// of one plate (compound) or change gears that turn the plate (differential).
// Integer fractions throughout: one rounded step leaves one fat tooth at the
// end of the blank. No Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A fraction in lowest terms with a positive denominator.
struct Fraction {
  std::int64_t num = 0;
  std::int64_t den = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Reduces num/den. Raises std::invalid_argument for a zero denominator and
// std::overflow_error where a result leaves the 64-bit range.
Fraction MakeFraction(std::int64_t num, std::int64_t den);
Fraction operator+(const Fraction& a, const Fraction& b);
Fraction operator-(const Fraction& a, const Fraction& b);
Fraction operator*(const Fraction& a, const Fraction& b);
Fraction operator/(const Fraction& a, const Fraction& b);

// ---- Index plates ----

struct PlateSet {
  std::string name;  // "bs", "cincinnati", or "own" for the user's circles
  // Hole counts of each circle, plate by plate; for a two-sided plate, face by face.
  std::vector<std::vector<int>> plates;
  // The plates are the two faces of one plate with blind holes: the crank pin
  // reaches only the face turned out and the back pin only the face turned in,
  // so a compound move takes its two circles from different faces.
  bool twoSided = false;
};

PlateSet BrownSharpePlates();  // "bs": three plates, 15 to 49 holes
PlateSet CincinnatiPlates();   // "cincinnati": one plate, two faces, 24 to 66 holes

// Limits of what a plate set may hold; beyond them the list is a typing slip.
inline constexpr int kFewestHoles = 2;
inline constexpr int kMostHoles = 1000;
inline constexpr std::size_t kMostCirclesPerPlate = 64;
inline constexpr std::size_t kMostPlates = 16;
inline constexpr std::int64_t kMostHeadRatio = 1000;
inline constexpr std::int64_t kMostDivisions = 1000000;

// ---- Solutions ----

// A move of `holes` holes on the circle of `circle` holes on plates[plate].
struct CircleMove {
  std::size_t plate = 0;
  int circle = 0;
  std::int64_t holes = 0;
};

struct PlainIndexing {
  std::int64_t wholeTurns = 0;
  // Every circle on which the remaining fraction is a whole number of holes,
  // smallest circle first; empty when whole turns alone space the teeth.
  std::vector<CircleMove> circles;
};

// Whole turns, then the crank `crank.holes` on circle A with the plate held by
// its back pin; then, the crank pin kept in, the plate `plate.holes` on
// circle B with or against the crank.
struct CompoundIndexing {
  std::int64_t wholeTurns = 0;
  CircleMove crank;
  CircleMove plate;
  bool plateWithCrank = true;
};

struct GearPair {
  int driver = 0;
  int driven = 0;
};

// The crank indexed as for `approxDivisions` while change gears from the
// spindle turn the plate `gearRatio` turns per spindle turn (positive: the
// same way as the crank).
struct DifferentialIndexing {
  std::int64_t approxDivisions = 0;
  std::int64_t wholeTurns = 0;
  std::optional<CircleMove> crank;  // empty when whole turns alone index approxDivisions
  std::vector<GearPair> gears;      // one or two pairs, spindle side first
  Fraction gearRatio;
};

// The change gears of the standard set: each count once, 24 twice.
const std::vector<int>& StandardChangeGears();

struct IndexingResult {
  std::int64_t divisions = 0;
  std::int64_t headRatio = 0;
  std::optional<PlainIndexing> plain;
  // Only where no single circle serves: the compound move with the fewest
  // holes and the differential setting, either, both or neither.
  std::optional<CompoundIndexing> compound;
  std::optional<DifferentialIndexing> differential;
};

// Every solution returned has been checked by SpindleTurns to turn the
// spindle exactly once over the divisions. Raises std::invalid_argument for
// divisions outside 1 to 1000000, a head ratio outside 1 to 1000 or a plate
// set beyond the limits above.
IndexingResult SolveIndexing(std::int64_t divisions, std::int64_t headRatio, const PlateSet& plates);

// ---- The check ----

// Crank turns relative to the plate for one division.
Fraction CrankTurns(std::int64_t wholeTurns, const CircleMove& move);
Fraction CrankTurns(const CompoundIndexing& compound);
Fraction CrankTurns(const DifferentialIndexing& differential);
// The compound move's turn of the plate itself: positive with the crank.
Fraction PlateTurns(const CompoundIndexing& compound);

// The spindle's turns summed over `divisions` equal divisions. Each division
// the worm turns by the crank's turns on the plate, plus the plate's own
// indexed move, plus what change gears turn the plate as the spindle turns
// (`plateTurnsPerSpindleTurn`, 0 for a plate held by its back pin). One
// exact turn is the only right answer.
Fraction SpindleTurns(std::int64_t divisions, std::int64_t headRatio, const Fraction& crankTurnsOnPlate,
                      const Fraction& plateMove = Fraction{}, const Fraction& plateTurnsPerSpindleTurn = Fraction{});
