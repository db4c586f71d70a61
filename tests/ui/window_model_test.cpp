// The window's model alone, without a widget: which results each change
// empties, the angle typed against the angle used, and what a finished
// calculation leaves to read.
#include "ui/window_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The baseline modes used by most rows: pitch typed, Centres given, module, metric, with the pair
// as asked. Members not set here, flycut among them, keep GearModes' defaults.
GearModes PitchModeModule(bool pair) {
  GearModes modes;
  modes.input = InputMode::Pitch;
  modes.given = GivenDimension::Centres;
  modes.pitchSystem = PitchSystem::Module;
  modes.unit = LengthUnit::Metric;
  modes.gearPair = pair;
  return modes;
}

// Starts from the baseline and switches to Other input with the given dimension, so only those two
// differ.
GearModes OtherMode(GivenDimension given, bool pair) {
  GearModes modes = PitchModeModule(pair);
  modes.input = InputMode::Other;
  modes.given = given;
  return modes;
}

// Every Field, built by casting each index below kFieldCount. This holds every Field only while
// the enum is numbered from 0 without gaps.
const std::set<Field> kAllFields = [] {
  std::set<Field> all;
  for (std::size_t i = 0; i < kFieldCount; ++i) all.insert(static_cast<Field>(i));
  return all;
}();

// A calculation that gave every field a text of its own ("r7" for field 7),
// the entries it rewrote included, at an angle raised from 20.
CalculatedResults EveryFieldGiven(const GearModes& modes) {
  // The text for field i is "r" + i: the blank diameter is "r4", the pitch "r2", the pair's cut
  // depth "r19". The teeth are never given, since they are only typed.
  CalculatedResults results;
  results.modes = modes;
  results.typedAngle = "20";
  results.typedDegrees = 20;
  // AngleUsedText rounds to three places: 24.0948… becomes "24.095", the same text written into
  // the angle field below.
  results.angleUsed = 24.0948477358L;
  results.pitch = 1;
  // The teeth counts, 12 and 30, match what Calculated types into the two teeth entries.
  results.gears = {{12, {true, "", NoToolCause::None, ""}, "", "", "", "", 12}};
  if (modes.gearPair) results.gears.push_back({30, {true, "", NoToolCause::None, ""}, "", "", "", "", 30});
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    if (field == Field::Teeth || field == Field::PairTeeth) continue;
    // With one gear, Centres and every field from PairBlankDiameter on get no text. This relies on
    // the pair's fields coming last in Field.
    if (!modes.gearPair && (field == Field::Centres || field >= Field::PairBlankDiameter)) continue;
    results.texts[i] = "r" + std::to_string(i);
  }
  // The angle field shows the raised angle used, overwriting the "r" text the loop gave it.
  results.texts[IndexOf(Field::Angle)] = "24.095";
  return results;
}

// A model as it stands after a finished calculation: modes set, angle and both teeth typed, then
// the results fed in, so CurrentResults is non-null.
WindowModel Calculated(const GearModes& modes) {
  WindowModel model;
  model.SetModes(modes);
  model.Type(Field::Angle, "20");
  model.Type(Field::Teeth, "12");
  model.Type(Field::PairTeeth, "30");
  model.Calculated(EveryFieldGiven(modes));
  return model;
}

// The fields whose shown text is empty.
std::set<Field> EmptyFields(const WindowModel& model) {
  std::set<Field> empty;
  for (Field field : kAllFields)
    if (model.Shown(field).empty()) empty.insert(field);
  return empty;
}

// The fields that are not entries under these modes, as IsEntry decides.
std::set<Field> Results(const GearModes& modes) {
  std::set<Field> results;
  for (Field field : kAllFields)
    if (!IsEntry(field, modes)) results.insert(field);
  return results;
}

// ---- Each change empties exactly the results it makes stale

struct ChangeRow {
  // The label passed to SCOPED_TRACE, so a failure names its row.
  const char* what;
  // The modes the model is calculated under before the change.
  GearModes before;
  // The change, applied to a model that has current results.
  void (*change)(WindowModel&);
  bool allResultsGo;          // every result shown goes, and the typed angle is shown again
  std::set<Field> alsoEmpty;  // beyond the results: entries that start empty
  std::set<Field> onlyThese;  // when not all go: the ones that do
};

// Each row builds a calculated model under before, applies change, and compares which fields are
// empty afterwards. The last three members say what must empty.
const ChangeRow kChanges[] = {
    {"teeth typed", PitchModeModule(true), [](WindowModel& m) { m.Type(Field::Teeth, "30"); }, true, {}, {}},
    {"second gear's teeth typed",
     PitchModeModule(true),
     [](WindowModel& m) { m.Type(Field::PairTeeth, "31"); },
     true,
     {},
     {}},
    {"pitch typed", PitchModeModule(false), [](WindowModel& m) { m.Type(Field::Pitch, "2"); }, true, {}, {}},
    {"helix typed", PitchModeModule(true), [](WindowModel& m) { m.TypeHelix("20"); }, true, {}, {}},
    {"helix in Other mode: the pitch derived goes too",
     OtherMode(GivenDimension::Blank, false),
     [](WindowModel& m) { m.TypeHelix("0"); },
     true,
     {},
     {}},
    {"angle typed", PitchModeModule(false), [](WindowModel& m) { m.Type(Field::Angle, "14.5"); }, true, {}, {}},
    {"angle retyped as it was",
     PitchModeModule(false),
     [](WindowModel& m) { m.Type(Field::Angle, "20"); },
     true,
     {},
     {}},
    {"given blank typed",
     OtherMode(GivenDimension::Blank, false),
     [](WindowModel& m) { m.Type(Field::BlankDiameter, "40"); },
     true,
     {},
     {}},
    {"unit",
     PitchModeModule(true),
     [](WindowModel& m) {
       // Copies the current modes and changes only the unit, so no other mode differs.
       GearModes modes = m.Modes();
       modes.unit = LengthUnit::Inch;
       m.SetModes(modes);
     },
     true,
     {},
     {}},
    {"unit in Blank mode: the pitch derived goes too",
     OtherMode(GivenDimension::Blank, false),
     [](WindowModel& m) {
       GearModes modes = m.Modes();
       modes.unit = LengthUnit::Inch;
       m.SetModes(modes);
     },
     true,
     {},
     {}},
    {"pitch system of a typed pitch: the pitch typed goes too, never read in the other system",
     PitchModeModule(true),
     [](WindowModel& m) {
       // In Pitch mode the pitch is typed. A new pitch system empties it too, so alsoEmpty adds
       // Pitch to the results.
       GearModes modes = m.Modes();
       modes.pitchSystem = PitchSystem::DiametralPitch;
       m.SetModes(modes);
     },
     true,
     {Field::Pitch},
     {}},
    {"pitch system of a derived pitch: only the pitch",
     OtherMode(GivenDimension::Blank, true),
     [](WindowModel& m) {
       // In Other mode the pitch is a derived result. Only it goes; the other results keep their
       // texts at the raised angle.
       GearModes modes = m.Modes();
       modes.pitchSystem = PitchSystem::DiametralPitch;
       m.SetModes(modes);
     },
     false,
     {},
     {Field::Pitch}},
    {"flycut: only its two rows, both gears",
     PitchModeModule(true),
     [](WindowModel& m) {
       // Flycut changes only the button centres and tool depth rows, for both gears.
       GearModes modes = m.Modes();
       modes.flycut = true;
       m.SetModes(modes);
     },
     false,
     {},
     {Field::ButtonCentres, Field::ToolDepth, Field::PairButtonCentres, Field::PairToolDepth}},
    {"pair off",
     PitchModeModule(true),
     [](WindowModel& m) {
       GearModes modes = m.Modes();
       modes.gearPair = false;
       m.SetModes(modes);
     },
     true,
     {},
     {}},
    {"input mode: the blank turns entry and starts empty",
     PitchModeModule(false),
     [](WindowModel& m) { m.SetModes(OtherMode(GivenDimension::Blank, false)); },
     true,
     {Field::BlankDiameter},
     {}},
    {"given dimension",
     OtherMode(GivenDimension::Blank, false),
     [](WindowModel& m) { m.SetModes(OtherMode(GivenDimension::Pcd, false)); },
     true,
     {Field::Pcd},
     {}},
};

// Runs every row of kChanges on a fresh calculated model.
TEST(WindowModelChanges, EachChangeEmptiesWhatItMakesStale) {
  for (const ChangeRow& row : kChanges) {
    SCOPED_TRACE(row.what);
    WindowModel model = Calculated(row.before);
    // The precondition: the row starts from a finished calculation.
    ASSERT_NE(model.CurrentResults(), nullptr);
    row.change(model);
    // Every change drops the current results, even when only some fields are emptied.
    EXPECT_EQ(model.CurrentResults(), nullptr);
    const std::set<Field> empty = EmptyFields(model);
    if (row.allResultsGo) {
      // The results are taken under the modes after the change, plus the entries that row says
      // start empty.
      std::set<Field> expected = Results(model.Modes());
      expected.insert(row.alsoEmpty.begin(), row.alsoEmpty.end());
      EXPECT_EQ(empty, expected);
      // With all results gone, the angle field shows the angle typed again, not the raised one.
      EXPECT_EQ(model.Shown(Field::Angle), model.Typed(Field::Angle));
      EXPECT_FALSE(model.ShowsRaisedAngle());
    } else {
      // Each result field is empty exactly when it is listed in onlyThese.
      for (Field field : Results(model.Modes()))
        EXPECT_EQ(empty.count(field), row.onlyThese.count(field)) << "field " << IndexOf(field);
      // The other results still stand, at the angle they were computed with.
      EXPECT_EQ(model.Shown(Field::Angle), "24.095");
    }
  }
}

// Setting the same modes, retyping the same teeth and an empty helix all leave the results
// standing.
TEST(WindowModelChanges, NoChangeEmptiesNothing) {
  WindowModel model = Calculated(PitchModeModule(true));
  model.SetModes(PitchModeModule(true));
  model.Type(Field::Teeth, "12");
  model.TypeHelix("");
  // The hand turns no figure the window shows: the results stay, and the hand is the one chosen.
  model.ChooseHand(HelixHand::Left);
  EXPECT_EQ(model.Hand(), HelixHand::Left);
  ASSERT_NE(model.CurrentResults(), nullptr);
  // "r19" is the text the calculation gave the pair's cut depth, field 19, still shown.
  EXPECT_EQ(model.Shown(Field::PairCutDepth), "r19");
}

// A pair's results, pair off, a single gear computed, pair on again: the
// second column and the centre distance show nothing of the old pair.
TEST(WindowModelChanges, PairOnAgainShowsNothingOld) {
  // A pair calculated, then one gear: the single-gear calculation gives no second column and no
  // centres.
  WindowModel model = Calculated(PitchModeModule(true));
  model.SetModes(PitchModeModule(false));
  model.Calculated(EveryFieldGiven(PitchModeModule(false)));
  model.SetModes(PitchModeModule(true));
  for (Field field : {Field::Centres, Field::PairBlankDiameter, Field::PairPcd, Field::PairButtonDiameter,
                      Field::PairButtonCentres, Field::PairCutterThickness, Field::PairToolDepth, Field::PairCutDepth})
    EXPECT_EQ(model.Shown(field), "") << IndexOf(field);
  // Centers then makes the centre distance an entry: it starts empty, never the old result.
  model.SetModes(OtherMode(GivenDimension::Centres, true));
  EXPECT_EQ(model.Shown(Field::Centres), "");
}

// The pitch field stays open to typing in Other mode, where Calculate never
// reads it: what is typed there is shown as typed and takes every result away.
TEST(WindowModelChanges, TextTypedOverTheOpenPitchEmptiesTheResultsAndStaysAsTyped) {
  // In Blank mode the pitch is derived, so it is a result here.
  const GearModes blank = OtherMode(GivenDimension::Blank, false);
  WindowModel model = Calculated(blank);
  model.Type(Field::Pitch, "7");
  EXPECT_EQ(model.Shown(Field::Pitch), "7");
  EXPECT_EQ(model.CurrentResults(), nullptr);
  // The button diameter, a result, is gone, and the angle is back to the typed 20.
  EXPECT_EQ(model.Shown(Field::ButtonDiameter), "");
  EXPECT_EQ(model.Shown(Field::Angle), "20");
  // Blank to PCD keeps the pitch a result, and the text typed over it stays.
  model.SetModes(OtherMode(GivenDimension::Pcd, false));  // still not a result: it stays
  EXPECT_EQ(model.Shown(Field::Pitch), "7");
  model.Calculated(EveryFieldGiven(model.Modes()));  // the next calculation writes the pitch it derived
  // "r2" is the calculation's text for the pitch, field 2.
  EXPECT_EQ(model.Shown(Field::Pitch), "r2");
  model.SetModes(OtherMode(GivenDimension::Blank, false));
  // Back to Blank: a change of given dimension empties every result, the derived pitch among them.
  EXPECT_EQ(model.Shown(Field::Pitch), "");
  // Typed over, then Pitch mode: the pitch typed becomes the entry.
  model.Type(Field::Pitch, "3");
  // In Pitch mode the pitch becomes an entry, and the "3" typed over the result is kept as its
  // entry text.
  model.SetModes(PitchModeModule(false));
  EXPECT_EQ(model.Typed(Field::Pitch), "3");
  EXPECT_EQ(model.Shown(Field::Pitch), "3");
}

// A helical gear's raise is judged on the spur gear of its formative count;
// the remark names the gear's own count and that one.
TEST(WindowModelAngle, TheRaiseOfAHelicalGearNamesItsFormativeCount) {
  // A pair or single gear, a helix angle, and the remark expected. 18.475 is the formative count
  // of 12 teeth at 30° helix, 12 / cos³30° ≈ 12 / 0.6495.
  struct Row {
    bool pair;
    long double helix;
    const char* remark;
  };
  const Row rows[] = {
      {false, 0,
       "Raised from 20 so that 12 teeth are free of undercut; such a gear does not mesh with 20 degree gears."},
      {false, 30,
       "Raised from 20 so that 12 teeth, cut as the spur gear of 18.475 formative teeth, are free of undercut; such a "
       "gear does not mesh with 20 degree gears."},
      {true, 30,
       "Raised from 20 so that the 12-tooth gear of the pair, cut as the spur gear of 18.475 formative teeth, is free "
       "of undercut; both gears are cut at the angle used and do not mesh with 20 degree gears."},
  };
  for (const Row& row : rows) {
    // Only helixDegrees differs from the helper's results. The "20" in each remark comes from the
    // typed angle the helper sets.
    CalculatedResults results = EveryFieldGiven(PitchModeModule(row.pair));
    results.helixDegrees = row.helix;
    EXPECT_EQ(results.RaiseRemark(), row.remark) << row.helix;
  }
}

// ---- A pitch typed in one system is never read in the other

TEST(WindowModelPitch, ATypedPitchGoesWhenThePitchSystemChanges) {
  // A pitch typed under diametral pitch is dropped when the system becomes module, both as typed
  // and as shown.
  GearModes dp = PitchModeModule(false);
  dp.pitchSystem = PitchSystem::DiametralPitch;
  WindowModel model;
  model.SetModes(dp);
  model.Type(Field::Pitch, "10");
  model.SetModes(PitchModeModule(false));
  EXPECT_EQ(model.Typed(Field::Pitch), "");
  EXPECT_EQ(model.Shown(Field::Pitch), "");
  // The unit or the pair changed: the pitch means what it meant.
  model.Type(Field::Pitch, "2.5");
  GearModes inch = PitchModeModule(true);
  inch.unit = LengthUnit::Inch;
  model.SetModes(inch);
  EXPECT_EQ(model.Typed(Field::Pitch), "2.5");
  // Typed over the pitch Other mode derives, then another system, then Pitch mode.
  model.SetModes(OtherMode(GivenDimension::Blank, false));
  model.Type(Field::Pitch, "7");
  GearModes otherDp = OtherMode(GivenDimension::Blank, false);
  otherDp.pitchSystem = PitchSystem::DiametralPitch;
  model.SetModes(otherDp);
  model.SetModes(dp);
  EXPECT_EQ(model.Typed(Field::Pitch), "");
  EXPECT_EQ(model.Shown(Field::Pitch), "");
}

// ---- The angle typed and the angle used

TEST(WindowModelAngle, TheRaisedAngleIsShownMarkedAndNeverBecomesTheEntry) {
  // The angle typed stays "20"; the field shows the raised "24.095" and is marked.
  WindowModel model = Calculated(PitchModeModule(false));
  EXPECT_EQ(model.Typed(Field::Angle), "20");
  EXPECT_EQ(model.Shown(Field::Angle), "24.095");
  EXPECT_TRUE(model.ShowsRaisedAngle());
  const std::string note = model.RaisedAngleNote();
  EXPECT_NE(note.find("aised from 20 so that 12 teeth are free of undercut"), std::string::npos) << note;
  EXPECT_NE(note.find("does not mesh with 20 degree gears"), std::string::npos) << note;
  // Said once: a second calculation giving the same raise says nothing more.
  ASSERT_TRUE(model.TakeRaiseNotice().has_value());
  // The same raise again gives no second notice.
  model.Calculated(EveryFieldGiven(PitchModeModule(false)));
  EXPECT_FALSE(model.TakeRaiseNotice().has_value());
  // The next job starts from the angle typed.
  model.Type(Field::Teeth, "30");
  EXPECT_EQ(model.Shown(Field::Angle), "20");
  EXPECT_FALSE(model.ShowsRaisedAngle());
  EXPECT_EQ(model.RaisedAngleNote(), "");
}

// When the angle used equals the angle typed, the field shows it to three places, "20.000",
// without a mark and without a notice.
TEST(WindowModelAngle, AnAngleLeftAsTypedIsNotMarked) {
  WindowModel model;
  model.SetModes(PitchModeModule(false));
  model.Type(Field::Angle, "20");
  CalculatedResults results = EveryFieldGiven(PitchModeModule(false));
  results.angleUsed = 20;
  model.Calculated(results);
  EXPECT_EQ(model.Shown(Field::Angle), "20.000");
  EXPECT_FALSE(model.ShowsRaisedAngle());
  EXPECT_FALSE(model.TakeRaiseNotice().has_value());
}

// ---- Revisions: what the window must write again

TEST(WindowModelRevisions, ACalculationRewritesEveryFieldItGaveAndTypingNone) {
  // Revision tells the window which fields to write again. A calculation bumps every field it gave
  // a text, even an unchanged one.
  WindowModel model = Calculated(PitchModeModule(false));
  const unsigned long blank = model.Revision(Field::BlankDiameter);
  const unsigned long pair = model.Revision(Field::PairBlankDiameter);
  model.Calculated(EveryFieldGiven(PitchModeModule(false)));  // the same texts again
  EXPECT_NE(model.Revision(Field::BlankDiameter), blank);
  // One gear gives no second column, so the pair's blank keeps its revision.
  EXPECT_EQ(model.Revision(Field::PairBlankDiameter), pair);  // a single gear gives no second column
  const unsigned long teeth = model.Revision(Field::Teeth);
  // Typing does not bump the revision. The widget already shows what was typed.
  model.Type(Field::Teeth, "12");
  EXPECT_EQ(model.Revision(Field::Teeth), teeth);
}

TEST(WindowModelRevisions, EntriesTheCalculationRewroteAreTheNextEntries) {
  // In Blank mode the blank is an entry the calculation rewrote to "r4", which becomes the entry.
  // The angle stays the typed "20", not the raised one.
  WindowModel model = Calculated(OtherMode(GivenDimension::Blank, false));
  EXPECT_EQ(model.Typed(Field::BlankDiameter), "r4");
  EXPECT_EQ(model.Typed(Field::Angle), "20");
}

// ---- What a finished calculation leaves to read

TEST(WindowModelResults, CurrentResultsTellWhatTheyCameFrom) {
  // The results keep the modes they were computed under, flycut included, and the typed angle as
  // well as the angle used.
  GearModes modes = OtherMode(GivenDimension::Centres, true);
  modes.flycut = true;
  WindowModel model = Calculated(modes);
  const CalculatedResults* results = model.CurrentResults();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->modes, modes);
  EXPECT_EQ(results->typedAngle, "20");
  EXPECT_EQ(results->AngleUsedText(), "24.095");
  EXPECT_EQ(results->gears.size(), 2u);
}

}  // namespace

// ---- Colours

TEST(WindowModelColours, EachFieldTakesItsRolesColoursUnderTheModes) {
  // The first two colours paint entries and the last two paint results.
  const FieldColours colours{0x111111, 0x222222, 0x333333, 0x444444};
  const FieldPaint entry{0x111111, 0x222222};
  const FieldPaint result{0x333333, 0x444444};
  GearModes noInput = PitchModeModule(true);
  // The modes with no input mode chosen.
  noInput.input.reset();
  GearModes otherWithoutDimension = OtherMode(GivenDimension::Blank, true);
  otherWithoutDimension.given.reset();
  struct Row {
    const char* what;
    GearModes modes;
    std::set<Field> entries;
    std::set<Field> keptAsTheyAre;  // painted neither way
  };
  // entries are painted with the entry pair, fields in keptAsTheyAre get no paint, and every other
  // field gets the result pair.
  const Row rows[] = {
      {"Pitch", PitchModeModule(true), {Field::Angle, Field::Teeth, Field::PairTeeth, Field::Pitch}, {}},
      {"Blank",
       OtherMode(GivenDimension::Blank, false),
       {Field::Angle, Field::Teeth, Field::PairTeeth, Field::BlankDiameter},
       {}},
      {"PCD", OtherMode(GivenDimension::Pcd, false), {Field::Angle, Field::Teeth, Field::PairTeeth, Field::Pcd}, {}},
      {"Centers",
       OtherMode(GivenDimension::Centres, true),
       {Field::Angle, Field::Teeth, Field::PairTeeth, Field::Centres},
       {}},
      {"Rack",
       OtherMode(GivenDimension::Rack, true),
       {Field::Angle, Field::Teeth, Field::PairTeeth, Field::RackPitch},
       {}},
      {"no input mode",
       noInput,
       {Field::Angle, Field::Teeth, Field::PairTeeth},
       {Field::Pitch, Field::Pcd, Field::Centres}},
      {"Other, no dimension",
       otherWithoutDimension,
       {Field::Angle, Field::Teeth, Field::PairTeeth},
       {Field::Pcd, Field::Centres}},
  };
  for (const Row& row : rows) {
    WindowModel model;
    model.SetColours(colours);
    model.SetModes(row.modes);
    for (Field field : kAllFields) {
      // PaintOf returns nullopt for a field whose colours are to be left alone.
      const std::optional<FieldPaint> paint = model.PaintOf(field);
      if (row.keptAsTheyAre.count(field)) {
        EXPECT_FALSE(paint) << row.what << " field " << IndexOf(field);
        continue;
      }
      ASSERT_TRUE(paint) << row.what << " field " << IndexOf(field);
      EXPECT_EQ(*paint, row.entries.count(field) ? entry : result) << row.what << " field " << IndexOf(field);
    }
  }
}

// While the raised angle is shown, its field takes kRaisedAngleBack as background with the entry
// text colour.
TEST(WindowModelColours, TheRaisedAngleIsMarkedUntilTheResultsGo) {
  WindowModel model = Calculated(PitchModeModule(false));
  model.SetColours({0x111111, 0x222222, 0x333333, 0x444444});
  EXPECT_EQ(model.PaintOf(Field::Angle), (FieldPaint{kRaisedAngleBack, 0x222222}));
  // New colours reach the mark's text at once.
  model.SetColours({0x111111, 0x555555, 0x333333, 0x444444});
  // The mark's text takes the new entry text colour 0x555555 at once, without a new calculation.
  EXPECT_EQ(model.PaintOf(Field::Angle), (FieldPaint{kRaisedAngleBack, 0x555555}));
  model.Type(Field::Teeth, "30");
  // Once the results go, the angle field is painted as a plain entry again.
  EXPECT_EQ(model.PaintOf(Field::Angle), (FieldPaint{0x111111, 0x555555}));
}

// ---- Captions

TEST(WindowModelCaptions, CaptionsFollowPitchSystemUnitAndFlycut) {
  // Each row sets the pitch system, the unit and flycut, then reads one caption. nullopt means
  // there is no caption text while the mode that picks it is unset.
  struct Row {
    const char* what;
    std::optional<PitchSystem> system;
    std::optional<LengthUnit> unit;
    bool flycut;
    Caption caption;
    std::optional<std::string> text;
  };
  const Row rows[] = {
      {"module", PitchSystem::Module, LengthUnit::Inch, false, Caption::Pitch, " Module"},
      {"DP", PitchSystem::DiametralPitch, LengthUnit::Metric, false, Caption::Pitch, " DP    "},
      {"no pitch system", std::nullopt, LengthUnit::Metric, false, Caption::Pitch, std::nullopt},
      {"blank in mm", PitchSystem::Module, LengthUnit::Metric, false, Caption::BlankDiameter, " Blank Diameter in mm"},
      {"blank in inch", PitchSystem::Module, LengthUnit::Inch, true, Caption::BlankDiameter, " Blank Diameter in \" "},
      {"centres plain", PitchSystem::Module, LengthUnit::Metric, false, Caption::ButtonCentres,
       " Button Centres in mm"},
      {"axial infeed mm", PitchSystem::Module, LengthUnit::Metric, true, Caption::ButtonCentres,
       " Axial Infeed in mm  "},
      {"radial infeed inch", PitchSystem::Module, LengthUnit::Inch, true, Caption::ToolDepth,
       " Radial Infeed in \"   "},
      {"tool depth inch", PitchSystem::Module, LengthUnit::Inch, false, Caption::ToolDepth, " Form Tool Depth in \" "},
      {"no unit", PitchSystem::Module, std::nullopt, true, Caption::ToolDepth, std::nullopt},
      {"angle, fixed", std::nullopt, std::nullopt, true, Caption::Angle, " Press. Angle"},
      {"teeth, fixed", std::nullopt, std::nullopt, false, Caption::Teeth, " Teeth"},
  };
  for (const Row& row : rows) {
    GearModes modes = PitchModeModule(false);
    modes.pitchSystem = row.system;
    modes.unit = row.unit;
    modes.flycut = row.flycut;
    // The texts must match exactly, spaces included.
    EXPECT_EQ(CaptionText(row.caption, modes), row.text) << row.what;
  }
}

// ---- Read-only flags

TEST(WindowModelReadOnly, OnlyTheGivenDimensionOpensAndTheRestFollowTheirRole) {
  // The modes with no input mode chosen.
  GearModes noInput = PitchModeModule(true);
  noInput.input.reset();
  GearModes otherWithoutDimension = OtherMode(GivenDimension::Blank, true);
  otherWithoutDimension.given.reset();
  const std::set<Field> dimensions = {Field::BlankDiameter, Field::Pcd, Field::Centres, Field::RackPitch};
  struct Row {
    const char* what;
    GearModes modes;
    // The one dimension field that is open to typing, or none.
    std::optional<Field> openDimension;
    bool dimensionsKept;  // no flag changes on the dimension fields
  };
  const Row rows[] = {
      {"Pitch, single", PitchModeModule(false), std::nullopt, false},
      {"Pitch, pair", PitchModeModule(true), std::nullopt, false},
      {"Blank", OtherMode(GivenDimension::Blank, false), Field::BlankDiameter, false},
      {"PCD", OtherMode(GivenDimension::Pcd, true), Field::Pcd, false},
      {"Centers", OtherMode(GivenDimension::Centres, true), Field::Centres, false},
      {"Rack", OtherMode(GivenDimension::Rack, false), Field::RackPitch, false},
      {"no input mode", noInput, std::nullopt, true},
      {"Other, no dimension", otherWithoutDimension, std::nullopt, true},
  };
  for (const Row& row : rows) {
    WindowModel model;
    model.SetModes(row.modes);
    for (Field field : kAllFields) {
      // nullopt means the widget's read-only flag is left as it is.
      const std::optional<bool> readOnly = model.ReadOnly(field);
      const std::string where = std::string(row.what) + " field " + std::to_string(IndexOf(field));
      if (dimensions.count(field)) {
        if (row.dimensionsKept) {
          EXPECT_FALSE(readOnly) << where;
        } else {
          ASSERT_TRUE(readOnly) << where;
          // Every dimension field is read-only except the open one. In Pitch mode none is open, so
          // all four are read-only.
          EXPECT_EQ(*readOnly, field != row.openDimension) << where;
        }
        continue;
      }
      // The typed fields, the pitch in every mode among them, stay open; results never are.
      const bool typed =
          field == Field::Angle || field == Field::Teeth || field == Field::PairTeeth || field == Field::Pitch;
      EXPECT_EQ(readOnly, std::optional<bool>(!typed)) << where;
    }
  }
}

// ---- What is on screen

TEST(WindowModelShown, StartThePairTheGivenChoiceAndThePanels) {
  // Every condition checked, so each comparison below lists the full set that holds.
  const ShownWhen all[] = {ShownWhen::BeforeStart, ShownWhen::Started,   ShownWhen::InPair,      ShownWhen::GivenChoice,
                           ShownWhen::SetupClosed, ShownWhen::SetupOpen, ShownWhen::AboutClosed, ShownWhen::AboutOpen};
  const auto shown = [&](const WindowModel& model) {
    std::set<ShownWhen> on;
    for (ShownWhen when : all)
      if (model.IsShown(when)) on.insert(when);
    return on;
  };
  using S = ShownWhen;
  WindowModel model;
  model.SetModes(OtherMode(GivenDimension::Centres, true));
  model.SetSetupOpen(true);  // nothing but "START" before it is given, whatever else is set
  EXPECT_EQ(shown(model), std::set<S>{S::BeforeStart});
  model.SetSetupOpen(false);
  // After Start, Centres in Other mode with the pair shows the pair column and the dimension
  // choice; both panels are closed.
  model.Start();
  EXPECT_EQ(shown(model), (std::set<S>{S::Started, S::InPair, S::GivenChoice, S::SetupClosed, S::AboutClosed}));
  model.SetModes(PitchModeModule(false));
  // Pitch mode with one gear hides the pair column and the dimension choice.
  EXPECT_EQ(shown(model), (std::set<S>{S::Started, S::SetupClosed, S::AboutClosed}));
  GearModes noInput = PitchModeModule(false);
  noInput.input.reset();
  model.SetModes(noInput);  // no input mode chosen: the choice of dimension is offered
  EXPECT_EQ(shown(model), (std::set<S>{S::Started, S::GivenChoice, S::SetupClosed, S::AboutClosed}));
  model.SetSetupOpen(true);
  // Opening both panels swaps their Closed conditions for the Open ones.
  model.SetAboutOpen(true);
  EXPECT_EQ(shown(model), (std::set<S>{S::Started, S::GivenChoice, S::SetupOpen, S::AboutOpen}));
}

// A helix typed other than 0 in a pair shows the second gear's hand, the other one.
TEST(WindowModelShown, AHelicalPairShowsTheSecondGearsHand) {
  // The mate's hand is always the opposite of the chosen hand, whether or not it is shown.
  struct Row {
    bool pair;
    const char* helix;
    HelixHand hand;
    bool shown;
    HelixHand mate;
  };
  // A comma decimal "7,5" counts as a helix other than 0, while " 0.000", an empty text and "abc"
  // count as none.
  const Row rows[] = {
      {true, "20", HelixHand::Right, true, HelixHand::Left},
      {true, "7,5", HelixHand::Left, true, HelixHand::Right},
      {false, "20", HelixHand::Right, false, HelixHand::Left},
      {true, "", HelixHand::Right, false, HelixHand::Left},
      {true, " 0.000", HelixHand::Left, false, HelixHand::Right},
      {true, "abc", HelixHand::Left, false, HelixHand::Right},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.helix);
    WindowModel model;
    model.SetModes(PitchModeModule(row.pair));
    model.Start();
    model.TypeHelix(row.helix);
    model.ChooseHand(row.hand);
    // TypedHelix returns the text exactly as typed.
    EXPECT_EQ(model.TypedHelix(), row.helix);
    EXPECT_EQ(model.IsShown(ShownWhen::HelicalPair), row.shown);
    EXPECT_EQ(model.MateHand(), row.mate);
    EXPECT_EQ(model.MateHandCaption(), std::string(HelixHandName(row.mate)) + " hand");
  }
  // Without Start, the helical pair condition is false even with a helix typed.
  WindowModel unstarted;
  unstarted.SetModes(PitchModeModule(true));
  unstarted.TypeHelix("20");
  EXPECT_FALSE(unstarted.IsShown(ShownWhen::HelicalPair));  // nothing but START before it
}

namespace {

// ---- The rules between the modes

Selections Loaded(PairButton pair, std::optional<InputMode> input, std::optional<GivenDimension> given) {
  // The pitch system and the unit are fixed, so rows differ only in the pair button, the input
  // mode and the given dimension.
  return {pair, input, given, PitchSystem::DiametralPitch, LengthUnit::Metric};
}

using P = PairButton;
using I = InputMode;
using G = GivenDimension;

// Each row loads selections, starts, applies one choice and checks the selections after it.
TEST(WindowModelRules, EachChoiceAppliesTheRulesBetweenTheModes) {
  struct Row {
    const char* what;
    Selections before;
    void (*choose)(WindowModel&);
    Selections after;
  };
  const Row rows[] = {
      {"OFF with Centers falls back to Pitch, Centers kept", Loaded(P::On, I::Other, G::Centres),
       [](WindowModel& m) { m.ChoosePair(false); }, Loaded(P::Off, I::Pitch, G::Centres)},
      {"OFF with Blank stays in Other", Loaded(P::On, I::Other, G::Blank), [](WindowModel& m) { m.ChoosePair(false); },
       Loaded(P::Off, I::Other, G::Blank)},
      {"OFF in Pitch mode", Loaded(P::On, I::Pitch, G::Centres), [](WindowModel& m) { m.ChoosePair(false); },
       Loaded(P::Off, I::Pitch, G::Centres)},
      {"ON keeps the input mode", Loaded(P::Off, I::Pitch, G::Centres), [](WindowModel& m) { m.ChoosePair(true); },
       Loaded(P::On, I::Pitch, G::Centres)},
      {"Other with Centers kept turns the pair on", Loaded(P::Off, I::Pitch, G::Centres),
       [](WindowModel& m) { m.ChooseInput(I::Other); }, Loaded(P::On, I::Other, G::Centres)},
      {"Other with Blank leaves one gear", Loaded(P::Off, I::Pitch, G::Blank),
       [](WindowModel& m) { m.ChooseInput(I::Other); }, Loaded(P::Off, I::Other, G::Blank)},
      {"Centers in Other mode turns the pair on", Loaded(P::Off, I::Other, G::Rack),
       [](WindowModel& m) { m.ChooseGiven(G::Centres); }, Loaded(P::On, I::Other, G::Centres)},
      {"Centers chosen in Pitch mode waits", Loaded(P::Off, I::Pitch, G::Rack),
       [](WindowModel& m) { m.ChooseGiven(G::Centres); }, Loaded(P::Off, I::Pitch, G::Centres)},
      {"Pitch from Centers keeps the pair", Loaded(P::On, I::Other, G::Centres),
       [](WindowModel& m) { m.ChooseInput(I::Pitch); }, Loaded(P::On, I::Pitch, G::Centres)},
      {"Rack from Centers keeps the pair", Loaded(P::On, I::Other, G::Centres),
       [](WindowModel& m) { m.ChooseGiven(G::Rack); }, Loaded(P::On, I::Other, G::Rack)},
  };
  for (const Row& row : rows) {
    WindowModel model;
    model.Load(row.before);
    model.Start();
    // The before selections already obey the rules, so Start leaves them as loaded, as this ASSERT
    // checks.
    ASSERT_EQ(model.CurrentSelections(), row.before) << row.what;  // already in line
    row.choose(model);
    EXPECT_EQ(model.CurrentSelections(), row.after) << row.what;
    // Pair mode is on exactly when the On button is the one selected.
    EXPECT_EQ(model.Modes().gearPair, row.after.pair == P::On) << row.what;
  }
}

// Choosing the pitch system, the unit and flycut changes none of the other selections.
TEST(WindowModelRules, ThePitchSystemTheUnitAndFlycutChangeNothingElse) {
  WindowModel model;
  model.Load(Loaded(P::Off, I::Pitch, G::Centres));
  model.Start();
  model.ChoosePitchSystem(PitchSystem::Module);
  model.ChooseUnit(LengthUnit::Inch);
  model.ChooseFlycut(true);
  EXPECT_EQ(model.CurrentSelections(),
            (Selections{P::Off, I::Pitch, G::Centres, PitchSystem::Module, LengthUnit::Inch}));
  EXPECT_TRUE(model.Modes().flycut);
}

// A settings file is taken as a whole, then brought in line at START:
// Centers in Other mode wins over the pair buttons, and Centers without the
// pair otherwise falls back to Pitch mode. Neither pair button is pair mode off.
TEST(WindowModelRules, StartBringsTheLoadedSelectionsInLine) {
  // The selections as loaded from a file, and as Start brings them in line.
  struct Row {
    const char* what;
    Selections loaded, started;
  };
  const Row rows[] = {
      {"one gear in Other mode from a blank, as saved", Loaded(P::Off, I::Other, G::Blank),
       Loaded(P::Off, I::Other, G::Blank)},
      {"OFF with Other and Centers", Loaded(P::Off, I::Other, G::Centres), Loaded(P::On, I::Other, G::Centres)},
      {"neither with Other and Centers", Loaded(P::Neither, I::Other, G::Centres), Loaded(P::On, I::Other, G::Centres)},
      {"neither in Pitch mode", Loaded(P::Neither, I::Pitch, G::Centres), Loaded(P::Neither, I::Pitch, G::Centres)},
      {"neither in Other mode from a PCD", Loaded(P::Neither, I::Other, G::Pcd), Loaded(P::Neither, I::Other, G::Pcd)},
      {"no input mode, Centers, OFF", Loaded(P::Off, std::nullopt, G::Centres), Loaded(P::Off, I::Pitch, G::Centres)},
      {"no input mode, Centers, neither", Loaded(P::Neither, std::nullopt, G::Centres),
       Loaded(P::Neither, I::Pitch, G::Centres)},
      {"no input mode, Centers, ON", Loaded(P::On, std::nullopt, G::Centres), Loaded(P::On, std::nullopt, G::Centres)},
      {"nothing chosen", Loaded(P::Neither, std::nullopt, std::nullopt),
       Loaded(P::Neither, std::nullopt, std::nullopt)},
  };
  for (const Row& row : rows) {
    WindowModel model;
    model.Load(row.loaded);
    // Load alone applies no rule.
    EXPECT_EQ(model.CurrentSelections(), row.loaded) << row.what;  // not before START
    model.Start();
    EXPECT_EQ(model.CurrentSelections(), row.started) << row.what;
    // Neither and Off both leave pair mode off.
    EXPECT_EQ(model.Modes().gearPair, row.started.pair == P::On) << row.what;
  }
}

// RestoreDefaults brings back On, Other and Centres, the angle "20.0" and the default colours. The
// flycut chosen stays.
TEST(WindowModelRules, DefaultRestoresTheSelectionsTheAngleAndTheColoursButNotFlycut) {
  WindowModel model;
  model.Load(Loaded(P::Off, I::Pitch, G::Blank));
  model.Start();
  model.ChooseFlycut(true);
  model.Type(Field::Angle, "31");
  model.SetColours({1, 2, 3, 4});
  model.RestoreDefaults();
  EXPECT_EQ(model.CurrentSelections(), Loaded(P::On, I::Other, G::Centres));
  EXPECT_EQ(model.Typed(Field::Angle), "20.0");
  EXPECT_EQ(model.Colours().resultBack, kDefaultColours.resultBack);
  EXPECT_EQ(model.Colours().entryBack, kDefaultColours.entryBack);
  EXPECT_TRUE(model.Modes().flycut);
}

TEST(WindowModelRules, AChoiceEmptiesWhatItMakesStale) {
  WindowModel model = Calculated(OtherMode(GivenDimension::Centres, true));
  // Start on selections that already obey the rules leaves the results, so only the flycut rows go
  // next.
  model.Start();
  model.ChooseFlycut(true);  // only the flycut rows go
  EXPECT_EQ(EmptyFields(model),
            (std::set<Field>{Field::ButtonCentres, Field::ToolDepth, Field::PairButtonCentres, Field::PairToolDepth}));
  // Off with Centres in Other mode falls back to Pitch mode. Every result goes, and the pitch, now
  // an entry with nothing typed, is empty too.
  model.ChoosePair(false);  // Pitch mode now, one gear: every result goes
  std::set<Field> empty = Results(model.Modes());
  empty.insert(Field::Pitch);  // the entry now, never typed
  EXPECT_EQ(EmptyFields(model), empty);
}

}  // namespace
