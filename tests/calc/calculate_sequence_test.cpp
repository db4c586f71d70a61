// The one Calculate sequence, from entry texts to result texts: every piece
// of the calculation composed in the window's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "calc/extended_constants.h"
#include "calc/form_geometry.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "calc/involute_profile.h"
#include "calc/number_text.h"
#include "calc/pitch_scaling.h"
#include "calc/profile_shift.h"
#include "calc/result_text.h"
#include "tests/support/error_text.h"

namespace {

using Texts = std::map<std::string, std::string>;

// Entries as typed, read as the window reads its fields; every read and
// every mark of the sequence is recorded in order.
struct Recorder : GearEntries, GearResults {
  // Typed text for each entry. An entry left out of the map reaches ReadNumber as an empty string,
  // so the step that reads it sees what an empty field would give.
  std::map<Entry, std::string> typed;
  // Passed to ReadNumber on every read. The comma test sets ',' to read "20,5" as 20.5.
  char separator = '.';
  // Set by Calculate from the mode's unit before each run. It picks the metric or inch form of
  // every result text.
  bool metric = true;
  // The full log of reads and marks, compared whole in the order tests and the silent-end cases.
  std::vector<std::string> events;
  // Never cleared between runs. A second Calculate on the same recorder overwrites only the names
  // it gives again.
  Texts shown;                                      // result texts by name, "2:" before the second gear's
  // Absent keys read as no entry at all. The helical, shift and housing tests fill this map.
  std::map<TypedEntry, long double> typedOptional;  // the entries that may be empty, typed
  // Filled only when Shifted is called. With the angle raised it stays empty, which the
  // default-angle test checks.
  std::optional<ShiftedGears> shifted;

  // The read is logged before the text is parsed, so an entry that ends the sequence still leaves
  // its "read" event as the last one.
  long double Read(Entry entry) override {
    events.push_back("read " + EntryName(entry));
    const auto it = typed.find(entry);
    return ReadNumber(it == typed.end() ? "" : it->second, separator);
  }
  // Optional entries are not logged. A typed helix of 0 therefore leaves the same event list as no
  // helix at all.
  std::optional<long double> ReadTyped(TypedEntry entry) override {
    const auto it = typedOptional.find(entry);
    if (it == typedOptional.end()) return std::nullopt;
    return it->second;
  }
  // Logs the mark and keeps a copy of the shifted gears. The kept-pair test checks that this mark
  // comes before "formed".
  void Shifted(const ShiftedGears& gears) override {
    events.push_back("shifted");
    shifted = gears;
  }
  void BeforeFirstGearEntries() override { events.push_back("header"); }
  // Formed and Finished bracket each gear's values in the log; the state they pass is not used.
  void Formed(Gear gear, const CalcState&) override { events.push_back(Prefix(gear) + "formed"); }
  // Each value is logged and turned into its text. For example, the second gear's pcd becomes the
  // name "2:pcd", and its text comes from ResultText with the result's field kind and the metric
  // flag.
  void Value(Gear gear, Result result, long double value) override {
    const std::string name = Prefix(gear) + ResultName(result);
    events.push_back(name);
    shown[name] = ResultText(FieldKindOf(result), value, metric);
  }
  void Finished(Gear gear, const CalcState&) override { events.push_back(Prefix(gear) + "finished"); }

  static std::string Prefix(Gear gear) { return gear == Gear::First ? "" : "2:"; }
  // The array is indexed by the enum's integer value, so the eight names must follow Entry's
  // order.
  static std::string EntryName(Entry entry) {
    static const char* const names[] = {"angle", "teeth", "pair teeth", "pitch", "blank", "pcd", "centres", "rack"};
    return names[static_cast<int>(entry)];
  }
  // The eleven names are indexed the same way and must follow Result's order.
  static std::string ResultName(Result result) {
    static const char* const names[] = {"angle",     "pitch", "blank", "pcd",  "button",  "centres",
                                        "thickness", "depth", "cut",   "rack", "distance"};
    return names[static_cast<int>(result)];
  }
};

// Sets only input, given dimension, system and unit. Pair, flycut and angle choice keep the
// GearModes defaults.
GearModes PitchModes(PitchSystem system, LengthUnit unit) {
  GearModes modes;
  modes.input = InputMode::Pitch;
  modes.given = GivenDimension::Centres;
  modes.pitchSystem = system;
  modes.unit = unit;
  return modes;
}

// The shared starting point: most tests copy it and change one field.
const GearModes kModuleMetric = PitchModes(PitchSystem::Module, LengthUnit::Metric);
const GearModes kDiametralInch = PitchModes(PitchSystem::DiametralPitch, LengthUnit::Inch);

// Starts from module and metric, so unit and system are set. In Other mode the pitch is computed
// from the chosen dimension.
GearModes OtherModes(GivenDimension given, bool pair) {
  GearModes modes = kModuleMetric;
  modes.input = InputMode::Other;
  modes.given = given;
  modes.gearPair = pair;
  return modes;
}

// Runs the sequence; `run` keeps what it gave.
bool Calculate(const GearModes& modes, Recorder& run, CalcState& state) {
  // Set before the run so the result texts use the unit the modes name.
  run.metric = modes.unit == LengthUnit::Metric;
  // The recorder serves as both the entry source and the result sink.
  return RunGearCalculation(modes, run, run, state);
}

// Checks only the names listed; any other texts shown are ignored.
void ExpectShown(const Recorder& run, const Texts& expected) {
  for (const auto& [name, text] : expected) {
    const auto it = run.shown.find(name);
    // ASSERT returns from this helper at the first missing name, so no text comparison is made for
    // it.
    ASSERT_NE(it, run.shown.end()) << name << " not given";
    EXPECT_EQ(it->second, text) << name;
  }
}

TEST(CalculateSequence, SingleGearsInBothSystems) {
  struct Case {
    const char* what;
    GearModes modes;
    const char* pitch;
    Texts shown;
  };
  // The quarter module: cut 2.25 × 0.25 = 0.5625 shows as " 0.563", rounded half up; blank 32 ×
  // 0.25 = 8.
  const Case cases[] = {
      {"module 1, metric",
       kModuleMetric,
       "1",
       {{"angle", "20.000"},
        {"pitch", " 1.000"},
        {"blank", "32.000"},
        {"pcd", "30.000"},
        {"button", "10.261"},
        {"centres", "11.047"},
        {"thickness", " 4.000"},
        {"depth", " 3.011"},
        {"cut", " 2.250"},
        {"rack", "3.141593"}}},
      {"DP 10, inch",
       kDiametralInch,
       "10",
       {{"angle", "20.000"},
        {"pitch", "10.000"},
        {"blank", "3.2000"},
        {"pcd", "3.0000"},
        {"button", "1.0261"},
        {"centres", "1.1047"},
        {"thickness", "0.4000"},
        {"depth", "0.3011"},
        {"cut", "0.2250"},
        {"rack", "0.314159"}}},
      {"quarter module rounds half up",
       kModuleMetric,
       "0.25",
       {{"cut", " 0.563"}, {"blank", " 8.000"}, {"rack", "0.785398"}}},
  };
  // Each case starts from a fresh recorder and state, so nothing carries over between systems.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder run;
    run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {Entry::Pitch, c.pitch}};
    CalcState state;
    EXPECT_TRUE(Calculate(c.modes, run, state));
    ExpectShown(run, c.shown);
  }
}

// The first run shows the pitch rounded to three places: 12.3456 becomes "12.346", and the blank
// is 42 / 12.3456 = 3.4020. The shown text is typed back, and the state reused, like a second
// click.
TEST(CalculateSequence, SecondClickStartsFromTheRoundedPitch) {
  Recorder run;
  run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "40"}, {Entry::Pitch, "12.3456"}};
  CalcState state;
  Calculate(kDiametralInch, run, state);
  ExpectShown(run, {{"pitch", "12.346"}, {"blank", "3.4020"}});
  run.typed[Entry::Pitch] = run.shown.at("pitch");
  Calculate(kDiametralInch, run, state);
  // After the second run the state holds exactly what the rounded text reads as.
  EXPECT_EQ(state.pitch, ReadNumber("12.346", '.'));
}

// The order in which the window reads its fields, writes them and writes the
// report: each result before the next is computed, the header before the
// first gear's entries.
TEST(CalculateSequence, CentresPairInTheWindowsOrder) {
  // Centres 45 for 30 + 15 teeth give module 2 × 45 / 45 = 2, so pcds of 60 and 30 and blanks of
  // 64 and 34.
  Recorder run;
  run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {Entry::PairTeeth, "15"}, {Entry::CentreDistance, "45"}};
  CalcState state;
  EXPECT_TRUE(Calculate(OtherModes(GivenDimension::Centres, true), run, state));
  // Angle and pair teeth are read before the header, and teeth and pair teeth again around each
  // gear. The second gear shows no angle, pitch or rack and ends with its distance.
  const std::vector<std::string> events = {
      "read angle", "read pair teeth", "header",    "read teeth", "read centres", "read teeth",      "read pair teeth",
      "formed",     "angle",           "pitch",     "blank",      "pcd",          "button",          "centres",
      "thickness",  "depth",           "cut",       "rack",       "finished",     "read pair teeth", "read teeth",
      "2:formed",   "2:blank",         "2:pcd",     "2:button",   "2:centres",    "2:thickness",     "2:depth",
      "2:cut",      "2:distance",      "2:finished"};
  EXPECT_EQ(run.events, events);
  // The guard raises the angle for the 15-tooth gear; both gears use it.
  ExpectShown(run, {{"angle", "21.417"},
                    {"pitch", " 2.000"},
                    {"blank", "64.000"},
                    {"pcd", "60.000"},
                    {"button", "21.909"},
                    {"centres", "23.157"},
                    {"thickness", " 8.000"},
                    {"depth", " 5.955"},
                    {"cut", " 4.500"},
                    {"rack", "6.283185"},
                    {"2:blank", "34.000"},
                    {"2:pcd", "30.000"},
                    {"2:button", "10.954"},
                    {"2:centres", "12.939"},
                    {"2:thickness", " 8.000"},
                    {"2:depth", " 4.938"},
                    {"2:cut", " 4.500"},
                    {"2:distance", "45.000"}});
}

// The distance is (30 + 15) / (2 × 10) = 2.25 inches; flycut changes the tool's centres and depth.
TEST(CalculateSequence, FlycutPairInInches) {
  GearModes modes = kDiametralInch;
  modes.gearPair = true;
  modes.flycut = true;
  Recorder run;
  run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {Entry::PairTeeth, "15"}, {Entry::Pitch, "10"}};
  CalcState state;
  Calculate(modes, run, state);
  ExpectShown(run, {{"centres", "0.1688"},
                    {"depth", "0.4500"},
                    {"2:centres", "0.1504"},
                    {"2:depth", "0.2763"},
                    {"2:distance", "2.2500"}});
}

// In Pitch mode 30.5 teeth give pcd 30.000, so the count is truncated there. The distance (30.5 +
// 15) / 2 = 22.750 keeps the fraction.
TEST(CalculateSequence, FractionalTeethTruncatedOnlyWhereTheStepsSay) {
  GearModes pitchPair = kModuleMetric;
  pitchPair.gearPair = true;
  Recorder pitch;
  pitch.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30.5"}, {Entry::PairTeeth, "15"}, {Entry::Pitch, "1"}};
  // This state is reused by the centres run below.
  CalcState state;
  Calculate(pitchPair, pitch, state);
  ExpectShown(pitch, {{"pcd", "30.000"}, {"2:distance", "22.750"}});

  Recorder centres;
  centres.typed = {
      {Entry::Angle, "20"}, {Entry::Teeth, "30.5"}, {Entry::PairTeeth, "15"}, {Entry::CentreDistance, "45"}};
  Calculate(OtherModes(GivenDimension::Centres, true), centres, state);
  // The centres mode keeps the fraction throughout: pitch 90 / 45.5 = 1.978 and pcd 30.5 × 1.978 =
  // 60.330.
  ExpectShown(centres, {{"pitch", " 1.978"}, {"pcd", "60.330"}, {"2:distance", "45.000"}});
}

TEST(CalculateSequence, OtherModesGiveThePitchBack) {
  struct Case {
    GivenDimension given;
    Entry entry;
    const char* shown;
    const char* text;
  };
  // Each dimension gives module 2 back for 30 teeth: 64 / 32, 60 / 30 and 6.283185 / pi.
  const Case cases[] = {{GivenDimension::Blank, Entry::BlankDiameter, "blank", "64.000"},
                        {GivenDimension::Pcd, Entry::Pcd, "pcd", "60.000"},
                        {GivenDimension::Rack, Entry::RackPitch, "rack", "6.283185"}};
  for (const Case& c : cases) {
    Recorder run;
    run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {c.entry, c.text}};
    CalcState state;
    EXPECT_TRUE(Calculate(OtherModes(c.given, false), run, state));
    ExpectShown(run, {{"pitch", " 2.000"}, {c.shown, c.text}});
  }
}

// Where an entry that reads as 0, or a group with no selection, ends the
// sequence: the last event before the silent end.
TEST(CalculateSequence, SilentEndsComeAtTheStepThatReads) {
  struct Case {
    const char* what;
    GearModes modes;
    std::map<Entry, std::string> typed;
    std::vector<std::string> events;
  };
  // Each of these modes has one group unset through its optional's reset, as a group with nothing
  // selected.
  GearModes pair = kModuleMetric;
  pair.gearPair = true;
  GearModes noInput = kModuleMetric;
  noInput.input.reset();
  GearModes noGiven = OtherModes(GivenDimension::Blank, false);
  noGiven.given.reset();
  GearModes noUnit = OtherModes(GivenDimension::Blank, false);
  noUnit.unit.reset();
  GearModes noSystem = kModuleMetric;
  noSystem.pitchSystem.reset();
  // Every entry here is valid, so each case ends only because of its one change.
  const std::map<Entry, std::string> ordinary = {{Entry::Angle, "20"},
                                                 {Entry::Teeth, "30"},
                                                 {Entry::PairTeeth, "15"},
                                                 {Entry::Pitch, "1"},
                                                 {Entry::BlankDiameter, "64"}};
  // Copies the valid entries and replaces one text.
  auto with = [&](Entry entry, const char* text) {
    std::map<Entry, std::string> typed = ordinary;
    typed[entry] = text;
    return typed;
  };
  // The pair teeth are read before the header only in pair mode. Pitch mode reads pitch then teeth
  // before either ends the run. An unset input mode ends straight after the header, with no read.
  const Case cases[] = {
      {"empty angle", kModuleMetric, with(Entry::Angle, ""), {"read angle"}},
      {"angle 0", kModuleMetric, with(Entry::Angle, "0"), {"read angle"}},
      {"angle abc", kModuleMetric, with(Entry::Angle, "abc"), {"read angle"}},
      {"angle with a degree sign", kModuleMetric, with(Entry::Angle, "20\xC2\xB0"), {"read angle"}},
      {"pair teeth empty", pair, with(Entry::PairTeeth, ""), {"read angle", "read pair teeth"}},
      {"pair teeth 0.7", pair, with(Entry::PairTeeth, "0.7"), {"read angle", "read pair teeth"}},
      {"pitch empty", kModuleMetric, with(Entry::Pitch, ""), {"read angle", "header", "read pitch", "read teeth"}},
      {"teeth empty", kModuleMetric, with(Entry::Teeth, ""), {"read angle", "header", "read pitch", "read teeth"}},
      {"no input mode", noInput, ordinary, {"read angle", "header"}},
      {"no dimension chosen", noGiven, ordinary, {"read angle", "header", "read teeth"}},
      {"blank empty",
       OtherModes(GivenDimension::Blank, false),
       with(Entry::BlankDiameter, ""),
       {"read angle", "header", "read teeth", "read blank"}},
      {"no unit in Other mode", noUnit, ordinary, {"read angle", "header", "read teeth", "read blank"}},
      {"no pitch system in Pitch mode", noSystem, ordinary, {"read angle", "header", "read pitch", "read teeth"}},
      {"centres 0",
       OtherModes(GivenDimension::Centres, true),
       with(Entry::CentreDistance, "0"),
       {"read angle", "read pair teeth", "header", "read teeth", "read centres"}},
  };
  for (const Case& c : cases) {
    Recorder run;
    run.typed = c.typed;
    CalcState state;
    // A silent end returns false and throws nothing.
    EXPECT_FALSE(Calculate(c.modes, run, state)) << c.what;
    EXPECT_EQ(run.events, c.events) << c.what;
  }
}

TEST(CalculateSequence, CommaSeparatorReadsItsOwnOutputBack) {
  Recorder run;
  run.separator = ',';
  // "20,5" reads as 20.5 with the comma separator, while the shown text "20.500" uses a point.
  run.typed = {{Entry::Angle, "20,5"}, {Entry::Teeth, "30"}, {Entry::Pitch, "1"}};
  CalcState state;
  Calculate(kModuleMetric, run, state);
  const Texts first = run.shown;
  ASSERT_EQ(first.at("angle"), "20.500");
  // The shown text is typed back with the comma separator still set. The test expects the same
  // angle and the same button diameter.
  run.typed[Entry::Angle] = first.at("angle");
  Calculate(kModuleMetric, run, state);
  EXPECT_EQ(run.shown.at("angle"), "20.500");
  EXPECT_EQ(run.shown.at("button"), first.at("button"));
}

TEST(CalculateSequence, TwoTeethOrFewerAreRefusedBeforeTheGuard) {
  // The first pair checks a single gear's own teeth; the second checks the mate's in pair mode,
  // with the other count kept at 30.
  for (const auto& [entry, pair] : {std::pair{Entry::Teeth, false}, {Entry::PairTeeth, true}}) {
    GearModes modes = kModuleMetric;
    modes.gearPair = pair;
    Recorder run;
    run.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {Entry::PairTeeth, "30"}, {Entry::Pitch, "1"}};
    // 2.9 teeth is refused by its own message, whichever of the two entries holds it.
    run.typed[entry] = "2.9";
    CalcState state;
    EXPECT_EQ(CalcErrorText([&] { Calculate(modes, run, state); }), kTooFewTeethRefusal);
  }
}

TEST(CalculateSequence, ArithmeticErrorKeepsWhatWasGiven) {
  // Metric module pitch 1 with 70 degrees and 3 teeth: the guard passes, the
  // tool depth takes the root of a negative number before any result.
  Recorder run;
  run.typed = {{Entry::Angle, "70"}, {Entry::Teeth, "3"}, {Entry::Pitch, "1"}};
  CalcState state;
  EXPECT_EQ(CalcErrorText([&] { Calculate(kModuleMetric, run, state); }), kInvalidOperationMessage);
  // The state keeps what was set before the error.
  EXPECT_EQ(state.outputPerModule, 1.0L);
  EXPECT_TRUE(run.shown.empty());

  // An overflow in a later length leaves the earlier ones given.
  Recorder huge;
  // 1e4931 is near the long double limit of about 1.19e4932. The pitch is shown, then the blank,
  // 32 × 1e4931 = 3.2e4932, overflows, so the last event is "pitch".
  huge.typed = {{Entry::Angle, "20"}, {Entry::Teeth, "30"}, {Entry::Pitch, "1e4931"}};
  EXPECT_EQ(CalcErrorText([&] { Calculate(kModuleMetric, huge, state); }), kOverflowMessage);
  EXPECT_EQ(huge.events.back(), "pitch");
}

// ---- The angle kept: profile shift

GearModes Kept(GearModes modes) {
  // Keep stops the guard raising the angle; a profile shift is used instead.
  modes.angleChoice = AngleChoice::Keep;
  return modes;
}

// An empty pair-teeth text is harmless when the modes are not a pair.
Recorder Typed(const char* angle, const char* teeth, const char* pairTeeth, const char* pitch) {
  Recorder run;
  run.typed = {{Entry::Angle, angle}, {Entry::Teeth, teeth}, {Entry::PairTeeth, pairTeeth}, {Entry::Pitch, pitch}};
  return run;
}

// Where the guard would raise the angle, keeping it shifts the first gear by
// the least shift free of undercut (worked by hand: 12 teeth at 20 degrees
// x = 0.2981, blank 14.596; 20 teeth at 14.5 degrees x = 0.3731, blank 22.746).
TEST(CalculateSequence, KeptAngleShiftsASingleGear) {
  // The blank grows by two shifts: 12 + 2 + 2 × 0.2981 = 14.596 and 20 + 2 + 2 × 0.3731 = 22.746.
  // The cut stays 2.25.
  const struct {
    const char* angle;
    const char* teeth;
    const char* shift;
    Texts shown;
  } cases[] = {
      {"20", "12", "0.2981", {{"angle", "20.000"}, {"blank", "14.596"}, {"pcd", "12.000"}, {"cut", " 2.250"}}},
      {"14.5", "20", "0.3731", {{"angle", "14.500"}, {"blank", "22.746"}, {"pcd", "20.000"}, {"cut", " 2.250"}}},
      {"20", "17", "0.0057", {{"angle", "20.000"}, {"blank", "19.011"}}},  // raised, 20.060
      {"20", "30", "0.0000", {{"angle", "20.000"}, {"blank", "32.000"}, {"centres", "11.047"}, {"depth", " 3.011"}}},
  };
  for (const auto& c : cases) {
    Recorder run = Typed(c.angle, c.teeth, "", "1");
    CalcState state;
    ASSERT_TRUE(Calculate(Kept(kModuleMetric), run, state)) << c.teeth;
    ExpectShown(run, c.shown);
    ASSERT_TRUE(run.shifted) << c.teeth;
    // The shift is compared as text rounded to four places.
    EXPECT_EQ(WriteNumber(run.shifted->shift, 0, 4), c.shift) << c.teeth;
    // For a single gear the working angle is the angle typed.
    EXPECT_EQ(WriteNumber(run.shifted->workingAngleDegrees, 0, 3), WriteNumber(ReadNumber(c.angle, '.'), 0, 3));
    EXPECT_TRUE(run.shifted->warnings.empty()) << c.teeth;
    // The state holds the very shift that was reported.
    EXPECT_EQ(state.shiftModules, run.shifted->shift);
  }
}

// The raised angle stays as it was: no shift, no report of one.
TEST(CalculateSequence, RaisedAngleIsTheDefaultAndHasNoShift) {
  // Twelve teeth at 20 degrees are raised to 24.095, and the blank stays 12 + 2 = 14.
  Recorder run = Typed("20", "12", "", "1");
  CalcState state;
  ASSERT_TRUE(Calculate(kModuleMetric, run, state));
  EXPECT_FALSE(run.shifted);
  EXPECT_EQ(run.shown.at("angle"), "24.095");
  EXPECT_EQ(run.shown.at("blank"), "14.000");
  EXPECT_EQ(state.shiftModules, 0);
}

// The published 12 + 24 pair, module 3, x1 = 0.6, x2 = 0.36: working angle
// 26.0886 deg, centre distance 56.4999 mm, blanks 44.840 and 79.400 mm.
TEST(CalculateSequence, KeptAnglePairOfTypedShifts) {
  Recorder run = Typed("20", "12", "24", "3");
  run.typedOptional = {{TypedEntry::Shift, 0.6L}, {TypedEntry::PairShift, 0.36L}};
  GearModes modes = Kept(kModuleMetric);
  modes.gearPair = true;
  CalcState state;
  ASSERT_TRUE(Calculate(modes, run, state));
  // The blanks lose the tip shortening k = 0.1267: 3 × (14 + 1.2 − 0.2534) = 44.840 and 3 × (26 +
  // 0.72 − 0.2534) = 79.400. The cut is 3 × (2.25 − 0.1267) = 6.370.
  ExpectShown(run, {{"angle", "20.000"},
                    {"blank", "44.840"},
                    {"cut", " 6.370"},
                    {"2:blank", "79.400"},
                    {"2:cut", " 6.370"},
                    {"2:distance", "56.500"}});
  ASSERT_TRUE(run.shifted);
  EXPECT_EQ(WriteNumber(run.shifted->workingAngleDegrees, 0, 4), "26.0886");
  EXPECT_EQ(WriteNumber(run.shifted->workingCentres, 0, 4), "56.4999");
  EXPECT_EQ(WriteNumber(run.shifted->tipShortening, 0, 4), "0.1267");
  EXPECT_EQ(run.shifted->pairShift, 0.36L);
  EXPECT_TRUE(run.shifted->warnings.empty());
  // The shifts are known before the first gear is formed.
  const auto at = [&](const std::string& e) { return std::find(run.events.begin(), run.events.end(), e); };
  EXPECT_LT(at("shifted"), at("formed"));
}

// A housing's centre distance fixes the sum; the mate keeps its typed shift
// (none when empty) and the first gear takes the rest.
TEST(CalculateSequence, KeptAnglePairForAHousing) {
  // The housing's centres fix x1 + x2 = 0.96. With the mate at 0.36 the first gear takes 0.6; with
  // the mate empty it takes 0.96, and the mate's blank becomes 3 × (26 − 0.2534) = 77.240.
  const struct {
    std::optional<long double> pairShift;
    const char* shift;
    const char* pairBlank;
  } cases[] = {
      {0.36L, "0.6000", "79.400"},
      {std::nullopt, "0.9600", "77.240"},
  };
  for (const auto& c : cases) {
    Recorder run = Typed("20", "12", "24", "3");
    run.typedOptional = {{TypedEntry::CentreDistance, 56.4998697203L}};
    if (c.pairShift) run.typedOptional[TypedEntry::PairShift] = *c.pairShift;
    GearModes modes = Kept(kModuleMetric);
    modes.gearPair = true;
    CalcState state;
    ASSERT_TRUE(Calculate(modes, run, state));
    ASSERT_TRUE(run.shifted);
    EXPECT_EQ(WriteNumber(run.shifted->shift, 0, 4), c.shift);
    EXPECT_EQ(run.shown.at("2:blank"), c.pairBlank);
    EXPECT_EQ(run.shown.at("2:distance"), "56.500");
    EXPECT_EQ(run.shifted->workingCentres, 56.4998697203L);  // as typed
  }
}

TEST(CalculateSequence, KeptAngleWarnsOfShiftsThatUndercut) {
  // The least shifts from 1 − z sin²(20°) / 2 are 0.298 for 12 teeth and 0.181 for 14. Both gears
  // fall short of them.
  Recorder run = Typed("20", "12", "14", "1");
  run.typedOptional = {{TypedEntry::Shift, 0.1L}};  // the mate keeps none
  GearModes modes = Kept(kModuleMetric);
  modes.gearPair = true;
  CalcState state;
  ASSERT_TRUE(Calculate(modes, run, state));
  ASSERT_TRUE(run.shifted);
  EXPECT_EQ(run.shown.at("angle"), "20.000");
  // Both warnings are compared word for word, the first gear's before the mate's.
  const std::vector<std::string> expected = {
      "Profile shift 0.100 leaves the 12-tooth gear undercut: a shift of at least 0.298 frees its teeth of undercut.",
      "Profile shift 0.000 leaves the 14-tooth gear undercut: a shift of at least 0.181 frees its teeth of undercut."};
  EXPECT_EQ(run.shifted->warnings, expected);
}

TEST(CalculateSequence, KeptAngleRefusesAHousingTooShort) {
  Recorder run = Typed("20", "12", "40", "1");
  // The standard centres are (12 + 40) / 2 = 26, and 26 × cos 20° = 24.43. A housing of 24 is
  // shorter, so no shift can fit it.
  run.typedOptional = {{TypedEntry::CentreDistance, 24}};  // a0 cos(alpha) = 24.43
  GearModes modes = Kept(kModuleMetric);
  modes.gearPair = true;
  CalcState state;
  EXPECT_EQ(CalcErrorText([&] { Calculate(modes, run, state); }), kCentresTooShortMessage);
}

// In Other mode the pitch comes back from a dimension of the shifted gears.
TEST(CalculateSequence, KeptAngleOtherModesGiveThePitchBack) {
  const struct {
    GivenDimension given;
    bool pair;
    Entry entry;
    const char* dimension;
    std::map<TypedEntry, long double> shifts;
  } cases[] = {
      {GivenDimension::Blank, false, Entry::BlankDiameter, "14.5962666587", {}},
      {GivenDimension::Blank,
       true,
       Entry::BlankDiameter,
       "44.8397394406",
       {{TypedEntry::Shift, 0.6L}, {TypedEntry::PairShift, 0.36L}}},
      {GivenDimension::Centres,
       true,
       Entry::CentreDistance,
       "56.4998697203",
       {{TypedEntry::Shift, 0.6L}, {TypedEntry::PairShift, 0.36L}}},
      {GivenDimension::Pcd, false, Entry::Pcd, "36", {}},
  };
  // Twelve teeth and a 24-tooth mate give module 3 from pcd 36 = 12 × 3. The single-gear blank is
  // the shifted 12-tooth gear's at module 1.
  const std::map<Entry, std::string> teeth = {{Entry::Angle, "20"}, {Entry::Teeth, "12"}, {Entry::PairTeeth, "24"}};
  for (const auto& c : cases) {
    Recorder run;
    run.typed = teeth;
    run.typed[c.entry] = c.dimension;
    run.typedOptional = c.shifts;
    CalcState state;
    ASSERT_TRUE(Calculate(Kept(OtherModes(c.given, c.pair)), run, state)) << c.dimension;
    // Module 1 belongs only to the single-gear blank case; every other case is worked at module 3.
    const long double module = c.given == GivenDimension::Blank && !c.pair ? 1 : 3;
    EXPECT_NEAR(state.pitch, module, 1e-10L) << c.dimension;
  }
}

// Kept where the guard would raise it, the classic construction of a few
// teeth has no solution: the box says so and what to change, not "Invalid
// floating point operation". The least shifts, 1 - z sin^2(a) / 2: 0.82453
// for 3 teeth at 20 degrees, 0.84327 for 5 at 14.5.
TEST(CalculateSequence, KeptAngleWithoutAConstructionSaysWhatToChange) {
  const struct {
    const char *angle, *teeth, *pairTeeth, *message;
  } cases[] = {
      {"20", "3", "", "for the 3-tooth gear shifted 0.825 at the angle kept, 20.000 degrees: raise the angle"},
      {"14.5", "5", "", "for the 5-tooth gear shifted 0.843 at the angle kept, 14.500 degrees: raise the angle"},
      // The mate the user has keeps no shift.
      {"20", "12", "3", "for the 3-tooth gear at the angle kept, 20.000 degrees: raise the angle"},
  };
  for (const auto& c : cases) {
    GearModes modes = Kept(kModuleMetric);
    // Pair mode is set when the pair-teeth text is not empty.
    modes.gearPair = *c.pairTeeth != 0;
    Recorder run = Typed(c.angle, c.teeth, c.pairTeeth, "1");
    CalcState state;
    const std::string error = CalcErrorText([&] { Calculate(modes, run, state); });
    // Only the part of the message that names the gear and the change is matched.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // Raised, the same gears have their tools.
  Recorder raised = Typed("20", "3", "", "1");
  CalcState state;
  EXPECT_TRUE(Calculate(kModuleMetric, raised, state));
}

// Helical gears: the normal module typed; worked by hand, 30 teeth at
// normal module 2, 20 degrees, helix 20: d = 60 / cos 20 = 63.851, blank
// 67.851, formative count 30 / cos^3 20 = 36.155.
Recorder Helical(const char* teeth, const char* pairTeeth, const char* pitch, long double helix) {
  Recorder run = Typed("20", teeth, pairTeeth, pitch);
  // The helix is typed in degrees: 20 here, and 88.5 and 90 in the refusal test.
  run.typedOptional[TypedEntry::Helix] = helix;
  return run;
}

TEST(CalculateSequence, HelicalGearIsFormedAsTheSpurGearOfItsFormativeCount) {
  Recorder run = Helical("30", "", "2", 20);
  CalcState state;
  ASSERT_TRUE(Calculate(kModuleMetric, run, state));
  // Thickness and cut follow the normal module: 4 × 2 = 8 and 2.25 × 2 = 4.5.
  ExpectShown(run, {{"angle", "20.000"},
                    {"pitch", " 2.000"},
                    {"blank", "67.851"},
                    {"pcd", "63.851"},
                    {"thickness", " 8.000"},
                    {"cut", " 4.500"},
                    {"rack", "6.283185"}});
  // The state holds the formative count, while GearTeethOf keeps the gear's own 30.
  EXPECT_EQ(WriteNumber(state.teeth, 0, 3), "36.155");
  EXPECT_EQ(GearTeethOf(state), 30);

  // The tool: that of a spur gear of 36.155... teeth, not rounded.
  CalcState spur;
  // A spur gear is built by hand at the formative count, unrounded, then scaled and formed. Its
  // tool lengths are what the helical run must show.
  spur.pressureAngleRadians = 20 * kPiOver180;
  spur.teeth = 30 / powl(cosl(20 * kPiOver180), 3);
  spur.pitch = 2;
  ScaleCalc(ModuleMetric, spur);
  FormCalc(spur);
  EXPECT_EQ(run.shown.at("button"), ResultText(ResultField::Length, ButtonDiameterLength(spur), true));
  EXPECT_EQ(run.shown.at("centres"), ResultText(ResultField::Length, ButtonCentresLength(spur), true));
  EXPECT_EQ(run.shown.at("depth"), ResultText(ResultField::Length, FormToolDepthLength(spur), true));
  EXPECT_NE(run.shown.at("button"), Typed("20", "30", "", "2").shown["button"]);
}

// The guard judges undercut on the formative count: 12 teeth at a 30-degree
// helix form as 18.5 and keep 20 degrees; 8 teeth at 20 degrees form as 9.6
// and raise it, less than 8 spur teeth would.
TEST(CalculateSequence, HelicalUndercutIsJudgedOnTheFormativeCount) {
  // 12 / cos³ 30° = 18.48, which is above 2 / sin² 20° = 17.1, so 20 degrees stands.
  Recorder kept = Helical("12", "", "1", 30);
  CalcState state;
  ASSERT_TRUE(Calculate(kModuleMetric, kept, state));
  EXPECT_EQ(kept.shown.at("angle"), "20.000");

  Recorder raised = Helical("8", "", "1", 20), spur = Typed("20", "8", "", "1");
  CalcState helicalState, spurState;
  ASSERT_TRUE(Calculate(kModuleMetric, raised, helicalState));
  ASSERT_TRUE(Calculate(kModuleMetric, spur, spurState));
  // 8 / cos³ 20° = 9.64 teeth need less raising than 8 spur teeth.
  const long double helicalAngle = helicalState.pressureAngleRadians, spurAngle = spurState.pressureAngleRadians;
  EXPECT_GT(helicalAngle, 20 * kPiOver180);
  EXPECT_LT(helicalAngle, spurAngle);
  // The raised angle clears undercut on the formative count: sin² a > 2 / 9.64 = 0.207.
  EXPECT_GT(sinl(helicalAngle) * sinl(helicalAngle), 2 / helicalState.teeth);

  // With the angle kept, the least shift is the formative count's.
  Recorder shifted = Helical("8", "", "1", 20);
  CalcState shiftedState;
  ASSERT_TRUE(Calculate(Kept(kModuleMetric), shifted, shiftedState));
  ASSERT_TRUE(shifted.shifted);
  // The reported shift equals LeastShift of the formative count exactly.
  EXPECT_EQ(shifted.shifted->shift, LeastShift(FormativeTeeth(8, 20 * kPiOver180), 20 * kPiOver180));
  EXPECT_EQ(shifted.shown.at("angle"), "20.000");
}

TEST(CalculateSequence, HelicalPairAndDimensionsGiveThePitchBack) {
  // 20 + 40 teeth, normal module 2, helix 30: (20 + 40) 2 / (2 cos 30) = 69.282.
  GearModes pair = kModuleMetric;
  pair.gearPair = true;
  Recorder run = Helical("20", "40", "2", 30);
  CalcState state;
  ASSERT_TRUE(Calculate(pair, run, state));
  // The pcds are 20 × 2 / cos 30° = 46.188 and 40 × 2 / cos 30° = 92.376.
  ExpectShown(run, {{"2:distance", "69.282"}, {"2:pcd", "92.376"}, {"pcd", "46.188"}});

  const struct {
    GivenDimension given;
    bool pair;
    Entry entry;
    const char* text;
  } cases[] = {{GivenDimension::Blank, false, Entry::BlankDiameter, "67.851"},
               {GivenDimension::Pcd, false, Entry::Pcd, "63.851"},
               {GivenDimension::Centres, true, Entry::CentreDistance, "69.282"},
               {GivenDimension::Rack, false, Entry::RackPitch, "6.283185"}};
  for (const auto& c : cases) {
    Recorder other;
    other.typed = {
        {Entry::Angle, "20"}, {Entry::Teeth, c.pair ? "20" : "30"}, {Entry::PairTeeth, "40"}, {c.entry, c.text}};
    // The single gears use the 30-tooth, helix-20 gear above; the centres case uses the 20 + 40
    // pair at helix 30.
    other.typedOptional[TypedEntry::Helix] = c.pair ? 30 : 20;
    CalcState back;
    ASSERT_TRUE(Calculate(OtherModes(c.given, c.pair), other, back)) << c.text;
    // The typed dimensions are rounded texts, so the pitch is matched only to 1e-4.
    EXPECT_NEAR(back.pitch, 2, 1e-4L) << c.text;
  }
}

// The shifted helical pair meshes in the transverse plane; worked apart from
// the code: tan(at) = tan(an) / cos(b), inv(awt) = inv(at) + 2 tan(an)
// (x1 + x2) / (z1 + z2), a = (z1 + z2) mn cos(at) / (2 cos(b) cos(awt)).
TEST(CalculateSequence, HelicalKeptAnglePairMeshesInTheTransversePlane) {
  const long double an = 20 * kPiOver180, b = 30 * kPiOver180, x1 = 0.5L, x2 = 0.2L;
  // The transverse pressure angle, and the involute the working angle must reach for shifts
  // summing to 0.7 on 60 teeth.
  const long double at = atanl(tanl(an) / cosl(b));
  const long double target = tanl(at) - at + 2 * tanl(an) * (x1 + x2) / 60;
  // tan x − x rises on [0, 1.5], so 200 halvings close on the working angle, which is left in low.
  long double low = 0, high = 1.5L;
  for (int i = 0; i < 200; ++i) {
    const long double mid = (low + high) / 2;
    (tanl(mid) - mid < target ? low : high) = mid;
  }
  // The working centres from the sum 60, normal module 2, the transverse angle and the working
  // angle.
  const long double centres = 60 * 2 * cosl(at) / (2 * cosl(b) * cosl(low));

  GearModes pair = Kept(kModuleMetric);
  pair.gearPair = true;
  Recorder run = Helical("20", "40", "2", 30);
  run.typedOptional[TypedEntry::Shift] = x1;
  run.typedOptional[TypedEntry::PairShift] = x2;
  CalcState state;
  ASSERT_TRUE(Calculate(pair, run, state));
  ASSERT_TRUE(run.shifted);
  EXPECT_NEAR(run.shifted->workingCentres, centres, 1e-12L);
  EXPECT_NEAR(run.shifted->workingAngleDegrees * kPiOver180, low, 1e-15L);
  // k: the shifts' sum less the centres' spread, in normal modules (of 2 mm).
  EXPECT_NEAR(run.shifted->tipShortening, x1 + x2 - (centres - 60 * 2 / (2 * cosl(b))) / 2, 1e-12L);

  // A housing at those centres gives the same sum back.
  Recorder housing = Helical("20", "40", "2", 30);
  housing.typedOptional[TypedEntry::PairShift] = x2;
  housing.typedOptional[TypedEntry::CentreDistance] = centres;
  CalcState housed;
  ASSERT_TRUE(Calculate(pair, housing, housed));
  // The housing and the mate's 0.2 give back the first gear's 0.5.
  EXPECT_NEAR(housing.shifted->shift, x1, 1e-12L);
}

// 0 is a spur gear: the same events and texts as no helix at all.
TEST(CalculateSequence, NoHelixAndAHelixOfZeroAreTheSpurGear) {
  GearModes pair = kModuleMetric;
  pair.gearPair = true;
  // Twelve teeth at 20 degrees would be raised, so both runs go through the guard the same way.
  Recorder spur = Typed("20", "12", "40", "1.5"), zero = Helical("12", "40", "1.5", 0);
  CalcState spurState, zeroState;
  ASSERT_TRUE(Calculate(pair, spur, spurState));
  ASSERT_TRUE(Calculate(pair, zero, zeroState));
  EXPECT_EQ(zero.events, spur.events);
  EXPECT_EQ(zero.shown, spur.shown);
  EXPECT_EQ(zeroState.helixRadians, 0);
}

TEST(CalculateSequence, HelixOutsideZeroToNinetyDegreesIsRefused) {
  // Ninety degrees and beyond, negatives and 1e30 all give the same refusal.
  for (const long double helix : {90.0L, 135.0L, -20.0L, 1e30L}) {
    Recorder run = Helical("30", "", "2", helix);
    CalcState state;
    EXPECT_EQ(CalcErrorText([&] { Calculate(kModuleMetric, run, state); }), kHelixAngleRefusal)
        << static_cast<double>(helix);
  }
  // 30 teeth at 88.5 degrees form as 2.1 million: no cutter for that.
  Recorder steep = Helical("30", "", "2", 88.5);
  CalcState steepState;
  EXPECT_EQ(CalcErrorText([&] { Calculate(kModuleMetric, steep, steepState); }), kTooSteepHelixMessage);
  // Two teeth are refused on the gear's own count, not the formative one.
  Recorder two = Helical("2", "", "2", 60);
  CalcState state;
  // Two teeth at 60 degrees would form as 2 / 0.125 = 16 teeth, yet the gear's own count of 2 is
  // refused.
  EXPECT_EQ(CalcErrorText([&] { Calculate(kModuleMetric, two, state); }), kTooFewTeethRefusal);
}

}  // namespace
