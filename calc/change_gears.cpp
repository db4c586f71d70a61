#include "calc/change_gears.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "calc/calc_error.h"
#include "calc/checked_math.h"

namespace {

void CheckPositive(long double value, const char* message) {
  if (!(value > 0) || !std::isfinite(value)) throw CalcError(message);
}

// One meshing pair, driver to driven, by the gears' teeth: gears of equal
// teeth are interchangeable, so each pair of sizes is tried once.
struct GearPair {
  std::int64_t driver = 0, driven = 0;
};

// The gears of the set by size, each with how many the set holds.
using GearCounts = std::map<int, int>;

// Whether the set holds every gear of the train, counting repeats.
bool SetHolds(const GearCounts& counts, std::array<int, 4> train, int count) {
  for (int i = 0; i < count; ++i) {
    if (std::count(train.begin(), train.begin() + count, train[i]) > counts.at(train[i])) return false;
  }
  return true;
}

struct Candidate {
  long double ratio = 0;
  long double error = std::numeric_limits<long double>::infinity();  // |ratio - wanted|
  std::array<int, 4> gears{};
  int count = 0;
};

// The order that picks the train: nearest ratio, then fewer gears, then the
// teeth in ascending order.
bool Better(const Candidate& a, const Candidate& b) {
  if (a.error != b.error) return a.error < b.error;
  if (a.count != b.count) return a.count < b.count;
  return std::lexicographical_compare(a.gears.begin(), a.gears.begin() + a.count, b.gears.begin(),
                                      b.gears.begin() + b.count);
}

// Integer products of at most two gears of kMostChangeGearTeeth are exact
// in long double, and one division rounds them: equal fractions make equal
// ratios.
long double RatioOf(std::int64_t driven, std::int64_t driver) {
  return static_cast<long double>(driven) / static_cast<long double>(driver);
}

GearCounts CountsOf(const std::vector<int>& gears) {
  if (gears.size() < 2) throw CalcError("A train needs at least 2 change gears");
  if (gears.size() > static_cast<std::size_t>(kMostChangeGears)) {
    throw CalcError("A set of change gears has at most " + std::to_string(kMostChangeGears) + " gears");
  }
  GearCounts counts;
  for (int teeth : gears) {
    if (teeth < 1 || teeth > kMostChangeGearTeeth) {
      throw CalcError("A change gear has from 1 to " + std::to_string(kMostChangeGearTeeth) + " teeth");
    }
    ++counts[teeth];
  }
  return counts;
}

std::vector<GearPair> PairsOf(const GearCounts& counts) {
  std::vector<GearPair> pairs;
  for (const auto& [driver, driverCount] : counts) {
    for (const auto& [driven, drivenCount] : counts) {
      if (driver != driven || driverCount >= 2) pairs.push_back({driver, driven});
    }
  }
  return pairs;
}

}  // namespace

long double ChangeGearRatio(long double lead, long double headRatio, long double tableScrewPitch) {
  CheckPositive(tableScrewPitch, "The table screw pitch must be a positive length");
  CheckPositive(headRatio, "The dividing head ratio must be a positive number");
  CheckPositive(lead, "The lead must be a positive length");
  return CheckedDiv(lead, CheckedMul(headRatio, tableScrewPitch));
}

int IdlersFor(int pairs, HelixHand hand) {
  const bool right = hand == HelixHand::Right;
  if (pairs == 1) return right ? 1 : 2;
  return right ? 0 : 1;
}

GearTrain BestGearTrain(long double lead, long double headRatio, long double tableScrewPitch,
                        const std::vector<int>& gears, HelixHand hand) {
  const long double wanted = ChangeGearRatio(lead, headRatio, tableScrewPitch);
  const GearCounts counts = CountsOf(gears);
  std::vector<GearPair> pairs = PairsOf(counts);

  Candidate best;
  const auto consider = [&](long double ratio, std::array<int, 4> teeth, int count) {
    Candidate c{ratio, fabsl(ratio - wanted), teeth, count};
    if (Better(c, best)) best = c;
  };
  for (const GearPair& p : pairs) {
    consider(RatioOf(p.driven, p.driver), {int(p.driver), int(p.driven), 0, 0}, 2);
  }

  // Compound trains: for each first pair, the second pairs nearest the ratio
  // still wanted, found in the pairs sorted by ratio. Moving away from there
  // the train's ratio only moves further off, so each side stops at the first
  // train worse than the best (those needing a gear the set lacks are
  // skipped).
  std::sort(pairs.begin(), pairs.end(),
            [](const GearPair& a, const GearPair& b) { return a.driven * b.driver < b.driven * a.driver; });
  for (const GearPair& first : pairs) {
    const long double rest = wanted * RatioOf(first.driver, first.driven);
    const auto at = std::lower_bound(pairs.begin(), pairs.end(), rest, [](const GearPair& p, long double value) {
      return RatioOf(p.driven, p.driver) < value;
    });
    const auto tryTrain = [&](const GearPair& second, bool goingUp) {
      const long double ratio = RatioOf(first.driven * second.driven, first.driver * second.driver);
      if ((goingUp ? ratio > wanted : ratio < wanted) && fabsl(ratio - wanted) > best.error) return false;
      const std::array<int, 4> train = {int(first.driver), int(first.driven), int(second.driver), int(second.driven)};
      if (SetHolds(counts, train, 4)) consider(ratio, train, 4);
      return true;
    };
    for (auto it = at; it != pairs.end() && tryTrain(*it, true); ++it) {
    }
    for (auto it = at; it != pairs.begin() && tryTrain(*(it - 1), false); --it) {
    }
  }

  static_assert(kMostLeadError == 0.01L, "the refusal below says 1 per cent");
  if (!(best.error <= CheckedMul(kMostLeadError, wanted))) {
    throw CalcError("No train of these change gears cuts this lead within 1 per cent");
  }
  GearTrain train;
  train.gears.assign(best.gears.begin(), best.gears.begin() + best.count);
  train.ratio = best.ratio;
  train.lead = CheckedMul(CheckedMul(best.ratio, headRatio), tableScrewPitch);
  train.leadError = CheckedSub(train.lead, lead);
  train.leadErrorPercent = CheckedMul(100.0L, CheckedDiv(train.leadError, lead));
  train.idlers = IdlersFor(best.count / 2, hand);
  return train;
}
