// The change-gear search against the issue's job and against a brute force
// over every simple and compound train of the set, written here apart from
// the search.
#include "calc/change_gears.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "tests/calc/expect_digits.h"

namespace {

struct Brute {
  long double error = std::numeric_limits<long double>::infinity();
  std::vector<int> gears;
};

// Every train, each gear of the set used once at most; kept: the nearest
// ratio, then the fewer gears, then the teeth first in ascending order.
Brute BruteForce(long double wanted, const std::vector<int>& set) {
  Brute best;
  const auto keep = [&](long double driven, long double driver, std::initializer_list<int> teeth) {
    const long double error = fabsl(driven / driver - wanted);
    if (error > best.error) return;
    const std::vector<int> gears(teeth);
    if (best.gears.empty() ||
        std::make_tuple(error, gears.size(), gears) < std::make_tuple(best.error, best.gears.size(), best.gears)) {
      best = {error, gears};
    }
  };
  const std::size_t n = set.size();
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a) continue;
      keep(set[b], set[a], {set[a], set[b]});
    }
  }
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) {
      for (std::size_t c = 0; c < n; ++c) {
        for (std::size_t d = 0; d < n; ++d) {
          if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
          keep(static_cast<long double>(set[b] * set[d]), static_cast<long double>(set[a] * set[c]),
               {set[a], set[b], set[c], set[d]});
        }
      }
    }
  }
  return best;
}

TEST(ChangeGears, TheIssuesJob) {
  // 30 teeth, mn 2, helix 20: lead pi 63.8507 / tan 20 = 551.124 mm; a 6 mm
  // screw and a 40:1 head want 551.124 / 240 = 2.29635. The nearest train
  // of the usual set, found apart from this program by trying every train: 24 : 64, 100 : 86,
  // 64 x 86 / 2400 = 2.29333, cutting 550.4 mm, 0.724 mm (0.131 %) short.
  const long double lead = HelicalGearOf({2, 20 * kPiOver180, 30, 20, HelixHand::Right}).lead;
  EXPECT_TRUE(AgreesToDigits(ChangeGearRatio(lead, 40, 6), "2.296"));
  EXPECT_TRUE(AgreesToDigits(ChangeGearRatio(lead, 40, 6), "2.29635060602"));
  const GearTrain train = BestGearTrain(lead, 40, 6, kUsualChangeGears, HelixHand::Right);
  EXPECT_EQ(train.gears, (std::vector<int>{24, 64, 100, 86}));
  EXPECT_TRUE(AgreesToDigits(train.ratio, "2.29333333333"));
  EXPECT_TRUE(AgreesToDigits(train.lead, "550.400000000"));
  EXPECT_TRUE(AgreesToDigits(train.leadError, "-0.724145445"));
  EXPECT_TRUE(AgreesToDigits(train.leadErrorPercent, "-0.131394251"));
  EXPECT_EQ(train.idlers, 0);
  EXPECT_EQ(BestGearTrain(lead, 40, 6, kUsualChangeGears, HelixHand::Left).idlers, 1);
}

TEST(ChangeGears, SearchFindsWhatTheBruteForceFinds) {
  // Ratios across the set's reach and beyond it, some met exactly by a
  // simple or a compound train; sets with two equal gears, one of equal
  // gears alone, and one of primes.
  const long double ratios[] = {2.2963506060214667L,
                                2,
                                0.5L,
                                1,
                                1.047197551196597746L,
                                0.16666666666666666667L,
                                7.538212934814077L,
                                14.9L,
                                0.07L,
                                3.1415926535897932L,
                                0.2221441469079183L,
                                1.3333333333333333333L};
  const std::vector<std::vector<int>> sets = {
      kUsualChangeGears,
      {20, 25, 30, 35, 40, 40, 45, 50, 55, 60, 65, 70, 80},
      {24, 24, 24, 48},
      {17, 29, 31, 43, 61, 97},
  };
  for (const std::vector<int>& set : sets) {
    for (long double wanted : ratios) {
      SCOPED_TRACE("ratio " + std::to_string(static_cast<double>(wanted)) + ", set of " + std::to_string(set.size()));
      const Brute expected = BruteForce(wanted, set);
      const long double lead = wanted * 40 * 6;
      if (expected.error > 0.01L * wanted * (1 + 1e-15L)) {
        EXPECT_THROW(BestGearTrain(lead, 40, 6, set, HelixHand::Right), CalcError);
        continue;
      }
      const GearTrain train = BestGearTrain(lead, 40, 6, set, HelixHand::Right);
      EXPECT_EQ(train.gears, expected.gears);
      EXPECT_NEAR(static_cast<double>(fabsl(train.ratio - wanted)), static_cast<double>(expected.error), 1e-15);
      EXPECT_NEAR(static_cast<double>(train.lead), static_cast<double>(train.ratio * 240), 1e-9);
      EXPECT_NEAR(static_cast<double>(train.leadError), static_cast<double>(train.lead - lead), 1e-9);
    }
  }
}

TEST(ChangeGears, ExactSimpleTrainWinsTheTie) {
  // 2 is 48/24, and also 72 x 32 / (24 x 48) with four different gears:
  // the simple train, having fewer gears, wins.
  const GearTrain train = BestGearTrain(2 * 40 * 6, 40, 6, kUsualChangeGears, HelixHand::Right);
  EXPECT_EQ(train.gears, (std::vector<int>{24, 48}));
  EXPECT_EQ(train.leadError, 0);
  EXPECT_EQ(train.idlers, 1);
}

TEST(ChangeGears, IdlersFollowTheHand) {
  struct Row {
    int pairs;
    HelixHand hand;
    int idlers;
  };
  const Row rows[] = {
      {1, HelixHand::Right, 1}, {1, HelixHand::Left, 2}, {2, HelixHand::Right, 0}, {2, HelixHand::Left, 1}};
  for (const Row& row : rows) {
    EXPECT_EQ(IdlersFor(row.pairs, row.hand), row.idlers) << row.pairs << " pairs, " << HelixHandName(row.hand);
    // Meshes: one per pair in a row, one more per idler; even for right.
    const int meshes = (row.pairs == 1 ? 1 : 2) + row.idlers;
    EXPECT_EQ(meshes % 2 == 0, row.hand == HelixHand::Right);
  }
}

TEST(ChangeGears, Refusals) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Row {
    long double lead, headRatio, screw;
    std::vector<int> gears;
    std::string message;
  };
  const std::vector<Row> rows = {
      {551, 40, 0, kUsualChangeGears, "The table screw pitch must be a positive length"},
      {551, 40, -6, kUsualChangeGears, "The table screw pitch must be a positive length"},
      {551, 40, nan, kUsualChangeGears, "The table screw pitch must be a positive length"},
      {551, 0, 6, kUsualChangeGears, "The dividing head ratio must be a positive number"},
      {0, 40, 6, kUsualChangeGears, "The lead must be a positive length"},
      {std::numeric_limits<long double>::infinity(), 40, 6, kUsualChangeGears, "The lead must be a positive length"},
      {551, 40, 6, {40}, "A train needs at least 2 change gears"},
      {551, 40, 6, {}, "A train needs at least 2 change gears"},
      {551, 40, 6, {24, 0, 48}, "A change gear has from 1 to 1000 teeth"},
      {551, 40, 6, {24, 1001, 48}, "A change gear has from 1 to 1000 teeth"},
      {551, 40, 6, std::vector<int>(61, 24), "A set of change gears has at most 60 gears"},
      // Beyond the set's reach: 100 x 86 / (24 x 24) = 14.93 at most.
      {16 * 240, 40, 6, kUsualChangeGears, "No train of these change gears cuts this lead within 1 per cent"},
      {0.05L * 240, 40, 6, kUsualChangeGears, "No train of these change gears cuts this lead within 1 per cent"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    try {
      BestGearTrain(row.lead, row.headRatio, row.screw, row.gears, HelixHand::Right);
      ADD_FAILURE() << "no refusal";
    } catch (const CalcError& e) {
      EXPECT_EQ(e.what(), row.message);
    }
  }
}

TEST(ChangeGears, ManyEqualGearsStayQuick) {
  // The largest set allowed, all alike: every train is a tie, and the
  // search must still settle on one without trying them all twice over.
  const GearTrain train = BestGearTrain(240, 40, 6, std::vector<int>(kMostChangeGears, 24), HelixHand::Left);
  EXPECT_EQ(train.gears, (std::vector<int>{24, 24}));
  EXPECT_EQ(train.idlers, 2);
}

}  // namespace
