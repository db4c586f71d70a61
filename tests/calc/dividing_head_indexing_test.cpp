#include "calc/dividing_head_indexing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/indexing_text.h"
#include "calc/word_wrap.h"

namespace {

using Int = std::int64_t;

// The plate sets the cases name, written as --plates takes them.
PlateSet Plates(const std::string& name) {
  static const std::map<std::string, PlateSet> sets = {
      {"bs", BrownSharpePlates()},
      {"cincinnati", CincinnatiPlates()},
      {"20", PlateSet{"own", {{20}}, false}},
      {"2", PlateSet{"own", {{2}}, false}},
      {"100", PlateSet{"own", {{100}}, false}},
      {"20,25/30", PlateSet{"own", {{20, 25}, {30}}, false}},
      {"24,25,28/30,34", PlateSet{"own", {{24, 25, 28}, {30, 34}}, false}},
  };
  return sets.at(name);
}

// ---- Worked examples ----

struct PlainCase {
  Int divisions;
  Int head;
  const char* plates;
  Int wholeTurns;
  std::vector<std::pair<int, Int>> circles;  // (circle, holes), smallest first
  std::size_t firstPlate;                    // plate of the smallest circle, 0-based
};

TEST(PlainIndexing, WorkedExamples) {
  const PlainCase cases[] = {
      // 40/30 = 1 1/3: a third of a turn is 5 of 15 holes, 6 of 18, ...
      {30, 40, "bs", 1, {{15, 5}, {18, 6}, {21, 7}, {27, 9}, {33, 11}, {39, 13}}, 0},
      // 40/6 = 6 2/3.
      {6, 40, "bs", 6, {{15, 10}, {18, 12}, {21, 14}, {27, 18}, {33, 22}, {39, 26}}, 0},
      // 40/42 = 20/21: only the 21-hole circle, less than a turn.
      {42, 40, "bs", 0, {{21, 20}}, 1},
      // 40/40 and 40/8: whole turns only.
      {40, 40, "bs", 1, {}, 0},
      {8, 40, "bs", 5, {}, 0},
      // 40/80 = 1/2: every even circle; on the two-sided plate 24 is on side 1.
      {80, 40, "bs", 0, {{16, 8}, {18, 9}, {20, 10}}, 0},
      // 40/92 = 10/23: 46 is on side 2 of the Cincinnati plate.
      {92, 40, "cincinnati", 0, {{46, 20}}, 1},
      // 90/36 = 2 1/2 on a 90:1 rotary table.
      {36, 90, "bs", 2, {{16, 8}, {18, 9}, {20, 10}}, 0},
      // 60/7 = 8 4/7 on a 60:1 table: the 21-hole and 49-hole circles.
      {7, 60, "bs", 8, {{21, 12}, {49, 28}}, 1},
      // Own plates: 40/24 = 1 2/3 on a 30-hole circle of plate 2.
      {24, 40, "20,25/30", 1, {{30, 20}}, 1},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.divisions) + " on " + std::to_string(c.head) + ":1, " + c.plates);
    const IndexingResult result = SolveIndexing(c.divisions, c.head, Plates(c.plates));
    ASSERT_TRUE(result.plain.has_value());
    EXPECT_FALSE(result.compound.has_value());
    EXPECT_FALSE(result.differential.has_value());
    EXPECT_EQ(result.plain->wholeTurns, c.wholeTurns);
    std::vector<std::pair<int, Int>> circles;
    for (const CircleMove& move : result.plain->circles) circles.push_back({move.circle, move.holes});
    EXPECT_EQ(circles, c.circles);
    if (!c.circles.empty()) {
      EXPECT_EQ(result.plain->circles.front().plate, c.firstPlate);
    }
  }
}

TEST(CompoundIndexing, SixtyNineTeethOnBrownSharpe) {
  // 40/69 needs 23 and 3 in the circles: plate 2 alone has a 23 beside 21,
  // 27 and 33. With the crank on 23 the least is 21/23 - 7/21 (28 holes);
  // with the plate on 23 it is 14/21 - 2/23 = 2/3 - 2/23 = 40/69 (16 holes).
  const IndexingResult result = SolveIndexing(69, 40, BrownSharpePlates());
  ASSERT_FALSE(result.plain.has_value());
  ASSERT_TRUE(result.compound.has_value());
  const CompoundIndexing& c = *result.compound;
  EXPECT_EQ(c.wholeTurns, 0);
  EXPECT_EQ(c.crank.plate, 1u);
  EXPECT_EQ(c.crank.circle, 21);
  EXPECT_EQ(c.crank.holes, 14);
  EXPECT_EQ(c.plate.plate, 1u);
  EXPECT_EQ(c.plate.circle, 23);
  EXPECT_EQ(c.plate.holes, 2);
  EXPECT_FALSE(c.plateWithCrank);
}

TEST(CompoundIndexing, TwoSidedPlateTakesOneCircleFromEachFace) {
  // 40/63 = 40/(7*9) on the Cincinnati plate: 28 (7) is on the outer face,
  // 54 (9*6) on the inner one; 10/28 + 15/54 = 5/14 + 5/18 = 80/126.
  const PlateSet plates = CincinnatiPlates();
  const IndexingResult result = SolveIndexing(63, 40, plates);
  ASSERT_TRUE(result.compound.has_value());
  EXPECT_NE(result.compound->crank.plate, result.compound->plate.plate);
  // The same circles as one through-holed plate may pair on one face.
  const PlateSet throughHoled{"own", plates.plates, false};
  for (Int n = 3; n <= 400; ++n) {
    const IndexingResult twoSided = SolveIndexing(n, 40, plates);
    if (twoSided.compound) {
      EXPECT_NE(twoSided.compound->crank.plate, twoSided.compound->plate.plate) << n;
    }
  }
  EXPECT_TRUE(SolveIndexing(63, 40, throughHoled).compound.has_value());
}

TEST(DifferentialIndexing, HundredTwentySevenTeethOnBrownSharpe) {
  // A = 120: 40/120 = 1/3, 5 holes on the 15. Gears 40(120 - 127)/120 = -7/3,
  // 56 driving 24, the plate against the crank. No count from 121 to 133 nor
  // 134 plain-indexes with a one-pair ratio (124: -30/31, 128: 5/16 needs two
  // pairs, 130: 12/13, 132: 50/33; the rest have no circle).
  const IndexingResult result = SolveIndexing(127, 40, BrownSharpePlates());
  ASSERT_FALSE(result.plain.has_value());
  EXPECT_FALSE(result.compound.has_value());  // 127 is prime: no circle pair has it
  ASSERT_TRUE(result.differential.has_value());
  const DifferentialIndexing& d = *result.differential;
  EXPECT_EQ(d.approxDivisions, 120);
  EXPECT_EQ(d.wholeTurns, 0);
  ASSERT_TRUE(d.crank.has_value());
  EXPECT_EQ(d.crank->circle, 15);
  EXPECT_EQ(d.crank->holes, 5);
  ASSERT_EQ(d.gears.size(), 1u);
  EXPECT_EQ(d.gears[0].driver, 56);
  EXPECT_EQ(d.gears[0].driven, 24);
  EXPECT_EQ(d.gearRatio, MakeFraction(-7, 3));
}

TEST(DifferentialIndexing, SixtyOneTeethOnCincinnati) {
  // A = 60: 40/60 = 2/3, 16 holes on the 24; 40(60 - 61)/60 = -2/3 = 32:48.
  const IndexingResult result = SolveIndexing(61, 40, CincinnatiPlates());
  ASSERT_TRUE(result.differential.has_value());
  const DifferentialIndexing& d = *result.differential;
  EXPECT_EQ(d.approxDivisions, 60);
  ASSERT_TRUE(d.crank.has_value());
  EXPECT_EQ(d.crank->circle, 24);
  EXPECT_EQ(d.crank->holes, 16);
  ASSERT_EQ(d.gears.size(), 1u);
  EXPECT_EQ(d.gears[0].driver, 32);
  EXPECT_EQ(d.gears[0].driven, 48);
  EXPECT_EQ(d.gearRatio, MakeFraction(-2, 3));
}

TEST(DifferentialIndexing, EqualTwentyFoursGiveOneToOne) {
  // 41 on a plate of one 20-hole circle: A = 40 is one whole turn, and
  // 40(40 - 41)/40 = -1 is the pair of 24s.
  const IndexingResult result = SolveIndexing(41, 40, Plates("20"));
  ASSERT_TRUE(result.differential.has_value());
  const DifferentialIndexing& d = *result.differential;
  EXPECT_EQ(d.approxDivisions, 40);
  EXPECT_EQ(d.wholeTurns, 1);
  EXPECT_FALSE(d.crank.has_value());
  ASSERT_EQ(d.gears.size(), 1u);
  EXPECT_EQ(d.gears[0].driver, 24);
  EXPECT_EQ(d.gears[0].driven, 24);
}

TEST(Indexing, NothingServesWithOneSmallCircle) {
  // A lone 2-hole circle with a 1:1 head: plain needs N | 2, compound a
  // second circle, differential A = 1 or 2 and a gear ratio (A - N)/A. For
  // N = 997 that is -996 or -995/2, beyond the set's largest, 100*86/(24*24).
  // For N = 3, A = 2 gives -1/2, 24 driving 48.
  const IndexingResult result = SolveIndexing(997, 1, Plates("2"));
  EXPECT_FALSE(result.plain.has_value());
  EXPECT_FALSE(result.compound.has_value());
  EXPECT_FALSE(result.differential.has_value());
  const IndexingResult three = SolveIndexing(3, 1, Plates("2"));
  ASSERT_TRUE(three.differential.has_value());
  EXPECT_EQ(three.differential->approxDivisions, 2);
  EXPECT_EQ(three.differential->gearRatio, MakeFraction(-1, 2));
}

// ---- The one-turn check ----

TEST(SpindleTurns, AddsUpToOneTurnOnlyForARightSetting) {
  // 30 teeth on 40:1: 1 turn and 5 of 15 holes is right; 6 of 15 is 30 * 7/5 / 40 turns.
  EXPECT_EQ(SpindleTurns(30, 40, CrankTurns(1, CircleMove{0, 15, 5})), MakeFraction(1, 1));
  EXPECT_EQ(SpindleTurns(30, 40, CrankTurns(1, CircleMove{0, 15, 6})), MakeFraction(21, 20));
  // 69: 14/21 then the plate 2/23 against the crank, not with it.
  CompoundIndexing c{0, CircleMove{1, 21, 14}, CircleMove{1, 23, 2}, false};
  EXPECT_EQ(SpindleTurns(69, 40, CrankTurns(c), PlateTurns(c)), MakeFraction(1, 1));
  c.plateWithCrank = true;
  EXPECT_NE(SpindleTurns(69, 40, CrankTurns(c), PlateTurns(c)), MakeFraction(1, 1));
  // 127: crank for 120 with the plate geared -7/3, not +7/3.
  DifferentialIndexing d{120, 0, CircleMove{0, 15, 5}, {{56, 24}}, MakeFraction(-7, 3)};
  EXPECT_EQ(SpindleTurns(127, 40, CrankTurns(d), Fraction{}, d.gearRatio), MakeFraction(1, 1));
  EXPECT_NE(SpindleTurns(127, 40, CrankTurns(d), Fraction{}, MakeFraction(7, 3)), MakeFraction(1, 1));
}

// ---- Every solution, checked apart from the solver ----

// The standard gears as a multiset, to check a train uses each at most as often as the set has it.
bool GearsFromStandardSet(const std::vector<GearPair>& pairs) {
  std::multiset<int> left{24, 24, 28, 32, 40, 44, 48, 56, 64, 72, 86, 100};
  for (const GearPair& pair : pairs) {
    for (const int gear : {pair.driver, pair.driven}) {
      const auto found = left.find(gear);
      if (found == left.end()) return false;
      left.erase(found);
    }
  }
  return true;
}

bool OnPlate(const PlateSet& plates, const CircleMove& move) {
  if (move.plate >= plates.plates.size()) return false;
  const std::vector<int>& circles = plates.plates[move.plate];
  return std::find(circles.begin(), circles.end(), move.circle) != circles.end() && move.holes > 0 &&
         move.holes < move.circle;
}

// Each relation below is "N divisions of the spindle make one turn", multiplied
// out in integers: R spindle turns of the worm are N times the crank's turn.
void ExpectOneTurnEach(const IndexingResult& result, const PlateSet& plates) {
  const Int n = result.divisions;
  const Int r = result.headRatio;
  if (result.plain) {
    const Int w = result.plain->wholeTurns;
    if (result.plain->circles.empty()) {
      EXPECT_EQ(n * w, r);
    }
    for (const CircleMove& m : result.plain->circles) {
      EXPECT_TRUE(OnPlate(plates, m)) << m.circle;
      EXPECT_EQ(n * (w * m.circle + m.holes), r * m.circle) << m.circle;
    }
  }
  if (result.compound) {
    const CompoundIndexing& c = *result.compound;
    EXPECT_TRUE(OnPlate(plates, c.crank));
    EXPECT_TRUE(OnPlate(plates, c.plate));
    EXPECT_NE(c.crank.circle, c.plate.circle);
    if (plates.twoSided) {
      EXPECT_NE(c.crank.plate, c.plate.plate);
    } else {
      EXPECT_EQ(c.crank.plate, c.plate.plate);
    }
    const Int a = c.crank.circle;
    const Int b = c.plate.circle;
    const Int sign = c.plateWithCrank ? 1 : -1;
    EXPECT_EQ(n * (c.wholeTurns * a * b + c.crank.holes * b + sign * c.plate.holes * a), r * a * b);
  }
  if (result.differential) {
    const DifferentialIndexing& d = *result.differential;
    EXPECT_TRUE(GearsFromStandardSet(d.gears));
    ASSERT_TRUE(d.gears.size() == 1 || d.gears.size() == 2);
    Int driver = 1;
    Int driven = 1;
    for (const GearPair& pair : d.gears) driver *= pair.driver, driven *= pair.driven;
    if (d.gearRatio.num < 0) driver = -driver;
    EXPECT_EQ(d.gearRatio, MakeFraction(driver, driven));
    // The crank's own setting must index A exactly on the plate.
    const Int h = d.crank ? d.crank->circle : 1;
    const Int holes = d.crank ? d.crank->holes : 0;
    if (d.crank) {
      EXPECT_TRUE(OnPlate(plates, *d.crank));
    }
    EXPECT_EQ(d.approxDivisions * (d.wholeTurns * h + holes), r * h);
    // Worm per division: crank c plus the plate's G s; R s = c + G s, s = 1/N.
    EXPECT_EQ(n * (d.wholeTurns * h + holes) * driven, h * (r * driven - driver));
  }
}

// Brute force, apart from the solver: is there any compound move at all, and the least holes.
Int LeastCompoundHoles(Int n, Int r, const PlateSet& plates) {
  Int least = -1;
  const Int rest = r % n;
  for (std::size_t p = 0; p < plates.plates.size(); ++p) {
    for (std::size_t q = 0; q < plates.plates.size(); ++q) {
      if (plates.twoSided ? p == q : p != q) continue;
      for (const Int a : plates.plates[p]) {
        for (const Int b : plates.plates[q]) {
          if (a == b) continue;
          for (Int x = 1; x < a; ++x) {
            for (Int y = 1; y < b; ++y) {
              // x/a + y/b or x/a - y/b equal to rest/n.
              const bool with = (x * b + y * a) * n == rest * a * b;
              const bool against = (x * b - y * a) * n == rest * a * b;
              if ((with || against) && (least < 0 || x + y < least)) least = x + y;
            }
          }
        }
      }
    }
  }
  return least;
}

std::set<std::pair<Int, Int>> AllGearRatios() {
  const std::vector<Int> g{24, 24, 28, 32, 40, 44, 48, 56, 64, 72, 86, 100};
  std::set<std::pair<Int, Int>> ratios;
  auto add = [&](Int num, Int den) {
    const Fraction f = MakeFraction(num, den);
    ratios.insert({f.num, f.den});
  };
  for (std::size_t i = 0; i < g.size(); ++i) {
    for (std::size_t j = 0; j < g.size(); ++j) {
      if (i == j) continue;
      add(g[i], g[j]);
      for (std::size_t k = 0; k < g.size(); ++k) {
        for (std::size_t l = 0; l < g.size(); ++l) {
          if (std::set<std::size_t>{i, j, k, l}.size() == 4) add(g[i] * g[k], g[j] * g[l]);
        }
      }
    }
  }
  return ratios;
}

// Brute force: any A that plain-indexes (so A divides R times a circle) with a gear ratio.
bool AnyDifferential(Int n, Int r, const PlateSet& plates, const std::set<std::pair<Int, Int>>& ratios) {
  Int largestCircle = 0;
  for (const std::vector<int>& plate : plates.plates) {
    for (const Int circle : plate) largestCircle = std::max(largestCircle, circle);
  }
  for (Int a = 1; a <= r * largestCircle; ++a) {
    if (a == n) continue;
    bool indexes = r % a == 0;
    for (const std::vector<int>& plate : plates.plates) {
      for (const Int circle : plate) indexes = indexes || (r * circle) % a == 0;
    }
    if (!indexes) continue;
    const Fraction g = MakeFraction(r * (a - n) * (a > n ? 1 : -1), a);
    if (ratios.count({g.num, g.den}) != 0) return true;
  }
  return false;
}

TEST(IndexingProperty, EverySettingMakesOneSpindleTurnAndNoneIsMissed) {
  const std::set<std::pair<Int, Int>> ratios = AllGearRatios();
  for (const char* name : {"bs", "cincinnati"}) {
    const PlateSet plates = Plates(name);
    for (Int n = 3; n <= 400; ++n) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(n));
      const IndexingResult result = SolveIndexing(n, 40, plates);
      ExpectOneTurnEach(result, plates);
      if (result.plain) continue;
      const Int least = LeastCompoundHoles(n, 40, plates);
      EXPECT_EQ(result.compound.has_value(), least >= 0);
      if (result.compound) {
        EXPECT_EQ(result.compound->crank.holes + result.compound->plate.holes, least);
      }
      EXPECT_EQ(result.differential.has_value(), AnyDifferential(n, 40, plates, ratios));
    }
  }
}

TEST(IndexingProperty, OtherHeadsAndOwnPlatesAlsoMakeOneTurn) {
  const char* sets[] = {"bs", "cincinnati", "24,25,28/30,34", "100"};
  for (const Int head : {1, 5, 60, 72, 90, 120, 1000}) {
    for (const char* name : sets) {
      const PlateSet plates = Plates(name);
      for (Int n = 1; n <= 400; n += (n < 60 ? 1 : 7)) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(n) + " on " + std::to_string(head));
        ExpectOneTurnEach(SolveIndexing(n, head, plates), plates);
      }
    }
  }
  // The largest sheet gear on the largest head.
  ExpectOneTurnEach(SolveIndexing(kMostDivisions, kMostHeadRatio, BrownSharpePlates()), BrownSharpePlates());
}

// ---- The box's text ----

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    const std::size_t start = line.rfind("  ", 0) == 0 ? 2 : 0;
    text += (text.empty() ? "" : " ") + line.substr(start);
  }
  return text;
}

struct TextCase {
  Int divisions;
  Int head;
  const char* plates;
  std::vector<std::string> phrases;
};

TEST(IndexingText, SaysWhatToDoInAMachinistsWords) {
  const TextCase cases[] = {
      {30,
       40,
       "bs",
       {"plain indexing",
        "1 turn and 5 holes on the 15-hole circle (plate 1); or 1 turn and 6 holes on the 18-hole circle (plate 1);",
        "or 1 turn and 13 holes on the 39-hole circle (plate 3).",
        "Sector arms: span 5 spaces on the 15 (6 holes with the pin's own)"}},
      {6, 40, "bs", {"6 turns and 10 holes on the 15-hole circle (plate 1)", "span 10 spaces on the 15 (11 holes"}},
      {42,
       40,
       "bs",
       {"20 holes on the 21-hole circle (plate 2).", "No whole turn",
        "Sector arms: span 20 spaces on the 21 (21 holes with the pin's own)."}},
      {40, 40, "bs", {"1 turn of the crank, the pin back in the hole it left", "Sector arms: not needed."}},
      {69,
       40,
       "bs",
       {"no single circle serves", "Compound: 14 holes on the 21-hole circle (plate 2)",
        "back pin out: turn the plate by 2 holes on the 23-hole circle (plate 2), against the crank, and put the "
        "back pin in.",
        "Or differential: back pin out; crank as for 70 divisions: 12 holes on the 21-hole circle (plate 2)",
        "change gears 32 on the spindle driving 56 on the plate, plate turning with the crank (one idler).",
        "span 14 spaces on the 21 (15 holes",
        "for the plate's move, 2 spaces on the 23 (3 holes with the back pin's own)"}},
      {127,
       40,
       "bs",
       {"Differential: back pin out; crank as for 120 divisions: 5 holes on the 15-hole circle (plate 1)",
        "56 on the spindle driving 24 on the plate, plate turning against the crank (two idlers)."}},
      {63,
       40,
       "cincinnati",
       {"28-hole circle (side 1, facing the crank)", "54-hole circle (side 2, facing the back pin)"}},
      // 40/92 = 10/23: the 46 is on side 2, which must face the crank.
      {92, 40, "cincinnati", {"20 holes on the 46-hole circle (side 2, facing the crank)."}},
      // 109: A = 110, 12 of 33; 40(110 - 109)/110 = 4/11 = (24*32)/(44*48), with the crank.
      {109,
       40,
       "bs",
       {"crank as for 110 divisions: 12 holes on the 33-hole circle (plate 2)",
        "24 on the spindle driving 44, 32 on its stud driving 48 on the plate, plate turning with the crank "
        "(no idler)."}},
      // 181: A = 180, 4 of 18; 40(180 - 181)/180 = -2/9 = (24*32)/(48*72), against the crank.
      {181,
       40,
       "bs",
       {"24 on the spindle driving 48, 32 on its stud driving 72 on the plate, plate turning against the crank "
        "(one idler)."}},
      {997, 1, "2", {"nothing serves exactly", "give 997 equal divisions"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.divisions) + " " + c.plates);
    const PlateSet plates = Plates(c.plates);
    const std::string text = Joined(IndexingLines(SolveIndexing(c.divisions, c.head, plates), plates));
    for (const std::string& phrase : c.phrases)
      EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
  }
}

TEST(IndexingText, NeverPrintsAnApproximation) {
  // 383 on 40:1 with the bs plates has no exact setting: the box says so and
  // names no circle.
  const PlateSet plates = BrownSharpePlates();
  const IndexingResult result = SolveIndexing(383, 40, plates);
  ASSERT_FALSE(result.plain || result.compound || result.differential);
  const std::string text = Joined(IndexingLines(result, plates));
  EXPECT_NE(text.find("nothing serves exactly"), std::string::npos);
  EXPECT_EQ(text.find("-hole circle"), std::string::npos);
  EXPECT_EQ(text.find("gears 2"), std::string::npos);
}

TEST(IndexingText, FitsTheBox) {
  for (const Int head : {40, 60, 72, 90, 120}) {
    for (const char* name : {"bs", "cincinnati"}) {
      const PlateSet plates = Plates(name);
      for (Int n = 3; n <= 400; ++n) {
        const std::vector<std::string> lines = IndexingLines(SolveIndexing(n, head, plates), plates);
        EXPECT_LE(lines.size(), 18u) << n << " " << name << " " << head;
        for (const std::string& line : lines) {
          EXPECT_LE(CharacterCount(line), kIndexingLineWidth) << line;
          EXPECT_EQ(line.find(kNoBreakSpace), std::string::npos) << line;
        }
      }
    }
  }
  // Many circles are cut short, not run past the box.
  PlateSet plates{"own", {{}}, false};
  for (int holes = 100; holes < 164; ++holes) plates.plates[0].push_back(holes);
  const std::vector<std::string> lines = IndexingLines(SolveIndexing(2, 1, plates), plates);
  EXPECT_LE(lines.size(), 18u);
  const std::string text = Joined(lines);
  // 1/2 turn: the first circles in full, the next named with their holes, only the last counted.
  EXPECT_NE(text.find("or 51 holes on the 102-hole circle (plate 1);"), std::string::npos) << text;
  EXPECT_NE(text.find("of plate 1: 70 on the 140, 71 on the 142"), std::string::npos) << text;
  EXPECT_NE(text.find("more circles beyond the"), std::string::npos) << text;
}

// Each circle the solver found is a choice of its own, complete when read
// alone: the whole turns, the holes, the circle and its plate, none left as
// "or on 3 more circles".
TEST(IndexingText, EveryCircleIsAWholeChoice) {
  for (const Int head : {40, 60, 72, 90, 120}) {
    for (const char* name : {"bs", "cincinnati"}) {
      const PlateSet plates = Plates(name);
      for (Int n = 3; n <= 400; ++n) {
        const IndexingResult result = SolveIndexing(n, head, plates);
        if (!result.plain) continue;
        const std::string text = Joined(IndexingLines(result, plates));
        EXPECT_EQ(text.find("more circle"), std::string::npos) << text;
        const Int w = result.plain->wholeTurns;
        const std::string turns = w == 0 ? "" : std::to_string(w) + (w == 1 ? " turn and " : " turns and ");
        for (const CircleMove& m : result.plain->circles) {
          const std::string side = plates.twoSided ? "side " + std::to_string(m.plate + 1) + ", facing the crank"
                                                   : "plate " + std::to_string(m.plate + 1);
          const std::string choice = turns + std::to_string(m.holes) + (m.holes == 1 ? " hole" : " holes") +
                                     " on the " + std::to_string(m.circle) + "-hole circle (" + side + ")";
          const bool first = &m == &result.plain->circles.front();
          EXPECT_NE(text.find(first ? choice : "; or " + choice), std::string::npos) << choice << "\n" << text;
        }
      }
    }
  }
}

// The words a line must not split are joined in the paragraphs, so any
// wrapper keeps them together: the page split "22 / holes" for 6 teeth.
TEST(IndexingText, ParagraphsTieCountsToTheirWords) {
  const PlateSet plates = BrownSharpePlates();
  std::string paragraphs;
  for (const std::string& p : IndexingParagraphs(SolveIndexing(6, 40, plates), plates)) paragraphs += p + "\n";
  const std::pair<const char*, const char*> tied[] = {{"6", "turns"},   {"22", "holes"},  {"plate", "2"},
                                                      {"40:1", "head"}, {"10", "spaces"}, {"the", "15"}};
  for (const auto& [before, after] : tied) {
    const std::string joined = before + std::string(kNoBreakSpace) + after;
    EXPECT_NE(paragraphs.find(joined), std::string::npos) << before << " " << after << "\n" << paragraphs;
  }
  // However narrow the lines, a tied pair stays on one of them.
  for (const std::size_t columns : {10u, 17u, 23u, 40u, 80u}) {
    for (const std::string& p : IndexingParagraphs(SolveIndexing(6, 40, plates), plates)) {
      // Every count stands with its word, so a line ends in a number only as "the 15".
      for (const std::string& line : WrapColumns(p, columns)) {
        const std::string last = line.substr(line.rfind(' ') + 1);
        if (last.find_first_not_of("0123456789") != std::string::npos) continue;
        EXPECT_EQ(line.size() >= 4 + last.size() ? line.substr(line.size() - last.size() - 4, 4) : "", "the ")
            << columns << ": " << line;
      }
    }
  }
}

// Each mesh of the change gears reverses the turn; the head turns the plate
// with the crank when the last gear turns as the spindle gear does. A single
// pair bridged by one idler makes two meshes (with), by two idlers three
// (against); two pairs on a stud make two meshes (with), three with an idler
// (against). The worked trains: 69 with one pair (one idler), 127 against
// with one pair (two), 109 with two pairs (none), 181 against with two (one).
TEST(DifferentialIndexing, IdlersTurnThePlateAsTheRatioSigns) {
  const struct {
    Int divisions;
    std::size_t pairs;
    bool with;
    int idlers;
  } cases[] = {{69, 1, true, 1}, {127, 1, false, 2}, {109, 2, true, 0}, {181, 2, false, 1}};
  for (const auto& c : cases) {
    const IndexingResult result = SolveIndexing(c.divisions, 40, BrownSharpePlates());
    ASSERT_TRUE(result.differential.has_value()) << c.divisions;
    EXPECT_EQ(result.differential->gears.size(), c.pairs) << c.divisions;
    EXPECT_EQ(result.differential->gearRatio.num > 0, c.with) << c.divisions;
    EXPECT_EQ(IdlersFor(c.pairs, c.with), c.idlers) << c.divisions;
    const int meshes = static_cast<int>(c.pairs) + c.idlers;
    EXPECT_EQ(meshes % 2 == 0, c.with) << c.divisions;
  }
}

// ---- The solver's limits ----

TEST(IndexingOptions, SolverRefusesWhatNoHeadDoes) {
  const PlateSet bs = BrownSharpePlates();
  EXPECT_THROW(SolveIndexing(0, 40, bs), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(kMostDivisions + 1, 40, bs), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, 0, bs), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, kMostHeadRatio + 1, bs), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, 40, PlateSet{"own", {}, false}), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, 40, PlateSet{"own", {{}}, false}), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, 40, PlateSet{"own", {{1, 20}}, false}), std::invalid_argument);
  EXPECT_THROW(SolveIndexing(30, 40, PlateSet{"own", {{20}}, true}), std::invalid_argument);
}

}  // namespace
