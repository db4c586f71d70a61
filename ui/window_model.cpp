/*
 * Holds the window's state apart from any widget: the modes, the typed entries, text typed over
 * result fields, and the last Calculate's results. From that state it decides what each field
 * shows, its colours, whether it may be typed into and what each caption says. Every change of
 * modes goes through Select, which moves text between typed_ and overtyped_ and empties the
 * results the change makes stale. Each mutator ends in Renew, which compares every field's Shown
 * text with shown_ and moves its revision on, so a widget layer need only rewrite fields whose
 * revision moved. Calculated stores a run, takes the entries it rewrote as typed, and moves on the
 * revision of every field it gave.
 */
#include "ui/window_model.h"

#include <algorithm>
#include <cstdio>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/number_text.h"
#include "calc/result_text.h"

namespace {

// One row per result: the field that shows it in the first gear's column and in the second's,
// nullopt where that gear has none; the centre distance appears only in the second column, as
// Centres.
struct ResultFields {
  Result result;
  std::optional<Field> first, second;
};

// clang-format off
constexpr ResultFields kResultFields[] = {
  {Result::Angle,           Field::Angle,           std::nullopt},
  {Result::Pitch,           Field::Pitch,           std::nullopt},
  {Result::BlankDiameter,   Field::BlankDiameter,   Field::PairBlankDiameter},
  {Result::Pcd,             Field::Pcd,             Field::PairPcd},
  {Result::ButtonDiameter,  Field::ButtonDiameter,  Field::PairButtonDiameter},
  {Result::ButtonCentres,   Field::ButtonCentres,   Field::PairButtonCentres},
  {Result::CutterThickness, Field::CutterThickness, Field::PairCutterThickness},
  {Result::ToolDepth,       Field::ToolDepth,       Field::PairToolDepth},
  {Result::CutDepth,        Field::CutDepth,        Field::PairCutDepth},
  {Result::RackPitch,       Field::RackPitch,       std::nullopt},
  {Result::CentreDistance,  std::nullopt,           Field::Centres},
};
// clang-format on

std::string ShortNumber(long double value) { return GeneralText(value, 6); }

// If WriteNumber pads on the left, the erase drops the pad; an all-blank text gives npos, and
// erase(0, npos) leaves it empty.
std::string ThreeDecimals(long double value) {
  std::string text = WriteNumber(value, 0, 3);
  return text.erase(0, text.find_first_not_of(' '));
}

}  // namespace

Field FieldOf(Entry entry) {
  switch (entry) {
    case Entry::Angle:
      return Field::Angle;
    case Entry::Teeth:
      return Field::Teeth;
    case Entry::PairTeeth:
      return Field::PairTeeth;
    case Entry::Pitch:
      return Field::Pitch;
    case Entry::BlankDiameter:
      return Field::BlankDiameter;
    case Entry::Pcd:
      return Field::Pcd;
    case Entry::CentreDistance:
      return Field::Centres;
    case Entry::RackPitch:
      return Field::RackPitch;
  }
  // Reached only by a value outside Entry's enumerators.
  return Field::Angle;
}

// Linear search of kResultFields: (Second, CentreDistance) gives Centres, (First, CentreDistance)
// gives none, and a result with no row gives none.
std::optional<Field> FieldOf(Gear gear, Result result) {
  for (const ResultFields& row : kResultFields)
    if (row.result == result) return gear == Gear::First ? row.first : row.second;
  return std::nullopt;
}

Field FieldOf(GivenDimension given) {
  switch (given) {
    case GivenDimension::Blank:
      return Field::BlankDiameter;
    case GivenDimension::Pcd:
      return Field::Pcd;
    case GivenDimension::Centres:
      return Field::Centres;
    case GivenDimension::Rack:
      return Field::RackPitch;
  }
  return Field::BlankDiameter;
}

// All three must hold: a single gear, Other mode or a raised angle each leave Centres to follow
// the given-dimension rules in IsEntry.
bool TakesHousingCentres(const GearModes& modes) {
  return modes.angleChoice == AngleChoice::Keep && modes.input == InputMode::Pitch && modes.gearPair;
}

bool ShowsUsedValue(Field field, const GearModes& modes) {
  return field == Field::Angle || (field == Field::Centres && TakesHousingCentres(modes));
}

std::string ShiftFieldText(long double shift) { return ThreeDecimals(shift); }

// Exactly 1e6 already takes the six significant digits.
std::string FormativeTeethText(long double teeth) {
  // A helix near 90 degrees gives counts too long to read to three decimals.
  return teeth < 1e6L ? ThreeDecimals(teeth) : GeneralText(teeth, 6);
}

// A missing input mode counts as not Other, so the pitch is an entry until Other is chosen.
bool IsEntry(Field field, const GearModes& modes) {
  switch (field) {
    case Field::Angle:
    case Field::Teeth:
    case Field::PairTeeth:
      return true;
    case Field::Pitch:
      return modes.input != InputMode::Other;
    case Field::Centres:
      if (TakesHousingCentres(modes)) return true;
      [[fallthrough]];
    case Field::BlankDiameter:
    case Field::Pcd:
    case Field::RackPitch:
      // With no dimension given, no dimension field is an entry; Centres lands here when it takes
      // no housing distance.
      return modes.input == InputMode::Other && modes.given && FieldOf(*modes.given) == field;
    default:
      return false;
  }
}

// Flycut columns are null where flycut changes nothing, and such rows fall back to the plain
// caption.
std::optional<std::string> CaptionText(Caption caption, const GearModes& modes) {
  struct Row {
    Caption caption;
    const char *metric, *inch, *flycutMetric, *flycutInch;
  };
  // clang-format off
  static constexpr Row kRows[] = {
    {Caption::BlankDiameter,   " Blank Diameter in mm",   " Blank Diameter in \" ",   nullptr, nullptr},
    {Caption::ButtonDiameter,  " Button Diameter in mm",  " Button Diameter in \" ",  nullptr, nullptr},
    {Caption::ButtonCentres,   " Button Centres in mm",   " Button Centres in \" ",   " Axial Infeed in mm  ",  " Axial Infeed in \"   "},
    {Caption::CutterThickness, " Cutter Thickness in mm", " Cutter Thickness in \" ", nullptr, nullptr},
    {Caption::ToolDepth,       " Form Tool Depth in mm",  " Form Tool Depth in \" ",  " Radial Infeed in mm  ", " Radial Infeed in \"   "},
    {Caption::CutDepth,        " Cut Depth in mm",        " Cut Depth in \" ",        nullptr, nullptr},
    {Caption::Pcd,             " PCD in mm",              " PCD in \" ",              nullptr, nullptr},
    {Caption::Centres,         " Centers in mm",          " Centers in \" ",          nullptr, nullptr},
    {Caption::RackPitch,       " Rack Pitch in mm",       " Rack Pitch in \" ",       nullptr, nullptr},
  };
  // clang-format on
  if (caption == Caption::Angle) return " Press. Angle";
  // The angle's and teeth's captions come before the unit check, so they are written even with no
  // unit chosen.
  if (caption == Caption::Teeth) return " Teeth";
  if (caption == Caption::Pitch) {
    if (!modes.pitchSystem) return std::nullopt;
    return *modes.pitchSystem == PitchSystem::Module ? " Module" : " DP    ";
  }
  // Every caption left takes its unit from this choice, so none can be written without it.
  if (!modes.unit) return std::nullopt;
  const bool metric = *modes.unit == LengthUnit::Metric;
  for (const Row& row : kRows) {
    if (row.caption != caption) continue;
    if (modes.flycut && row.flycutMetric) return metric ? row.flycutMetric : row.flycutInch;
    return metric ? row.metric : row.inch;
  }
  // Every length caption has a row, so only a value outside Caption gets here.
  return std::nullopt;
}

std::string CalculatedResults::AngleUsedText() const { return ResultText(ResultField::Degrees, angleUsed, false); }

// Compared as the field's text, so a raise too small to show at its precision is not called a
// raise.
bool CalculatedResults::AngleRaised() const {
  return angleUsed > typedDegrees && AngleUsedText() != ResultText(ResultField::Degrees, typedDegrees, false);
}

// The fewest count starts at fewestTeeth; a gear with fewer, or any gear while it is 0, takes its
// place. With fewestTeeth 0 and gears of 12 and 30 teeth, the first makes it 12 and 30 leaves it.
std::string CalculatedResults::RaiseRemark() const {
  if (!AngleRaised()) return "";
  long double fewest = fewestTeeth;
  for (const CalculatedGear& gear : gears)
    if (fewest == 0 || gear.teeth < fewest) fewest = gear.teeth;
  const std::string typed = ShortNumber(typedDegrees);
  // A helical gear's undercut is judged on the spur gear its cutter is made for.
  const std::string formative =
      helixDegrees == 0
          ? ""
          : ", cut as the spur gear of " +
                FormativeTeethText(FormativeTeeth(fewest, CheckedMul(helixDegrees, kPiOver180))) + " formative teeth,";
  // A pair names the gear the raise was made for and warns that both are cut at the angle used.
  if (modes.gearPair) {
    return "Raised from " + typed + " so that the " + ShortNumber(fewest) + "-tooth gear of the pair" + formative +
           " is free of undercut; both gears are cut at the angle used and do not mesh with " + typed +
           " degree gears.";
  }
  return "Raised from " + typed + " so that " + ShortNumber(fewest) + " teeth" + formative +
         " are free of undercut; such a gear does not mesh with " + typed + " degree gears.";
}

// A missing pitch system gives no conversion at all. With Module and inches, "4" reads "4 times
// the module divided by 25.4"; with DP and mm, "4 divided by the DP times 25.4".
std::string PitchMultipleText(const std::string& factor, const GearModes& modes) {
  if (!modes.pitchSystem) return factor + " times the pitch's length";
  // The module is in mm and the DP per inch, whatever unit the lengths are in.
  if (*modes.pitchSystem == PitchSystem::Module) {
    // A missing unit compares unequal to Inch, so no conversion is added.
    return factor + " times the module" + (modes.unit == LengthUnit::Inch ? " divided by 25.4" : "");
  }
  return factor + " divided by the DP" + (modes.unit == LengthUnit::Metric ? " times 25.4" : "");
}

// With every text empty Renew finds no change, so each revision starts at 0.
WindowModel::WindowModel() { Renew(); }

// Paints are built from colours_ on each call, so SetColours needs no Renew.
std::optional<FieldPaint> WindowModel::PaintOf(Field field) const {
  const FieldPaint entry{colours_.entryBack, colours_.entryFore};
  const FieldPaint result{colours_.resultBack, colours_.resultFore};
  switch (field) {
    case Field::Angle:
      // Orange only while the results shown carry a raise; the text stays in the entry colour.
      return ShowsRaisedAngle() ? FieldPaint{kRaisedAngleBack, colours_.entryFore} : entry;
    case Field::Teeth:
    case Field::PairTeeth:
      return entry;
    case Field::Pitch:
      // No input mode chosen leaves the pitch's paint as it was.
      if (!modes_.input) return std::nullopt;
      return *modes_.input == InputMode::Pitch ? entry : result;
    case Field::Pcd:
    case Field::Centres:
      // Pcd and Centres keep their paint while the modes leave open whether they are given.
      if (!modes_.input || (*modes_.input == InputMode::Other && !modes_.given)) return std::nullopt;
      [[fallthrough]];
    case Field::BlankDiameter:
    case Field::RackPitch:
      return IsEntry(field, modes_) ? entry : result;
    default:
      return result;
  }
}

// Until START only BeforeStart is true; afterwards it is always false.
bool WindowModel::IsShown(ShownWhen when) const {
  if (when == ShownWhen::BeforeStart) return !started_;
  if (!started_) return false;
  switch (when) {
    case ShownWhen::InPair:
      return modes_.gearPair;
    case ShownWhen::GivenChoice:
      // A missing input mode also shows the choice, since it is not Pitch.
      return modes_.input != InputMode::Pitch;
    case ShownWhen::SetupClosed:
      return !setupOpen_;
    case ShownWhen::SetupOpen:
      return setupOpen_;
    case ShownWhen::AboutClosed:
      return !aboutOpen_;
    case ShownWhen::AboutOpen:
      return aboutOpen_;
    case ShownWhen::KeepAngle:
      return modes_.angleChoice == AngleChoice::Keep;
    case ShownWhen::KeepAngleInPair:
      return modes_.angleChoice == AngleChoice::Keep && modes_.gearPair;
    case ShownWhen::HelicalPair:
      return modes_.gearPair && HelixTyped();
    default:
      return true;
  }
}

// The Pitch case falls into the entries' return above it.
std::optional<bool> WindowModel::ReadOnly(Field field) const {
  switch (field) {
    case Field::Angle:
    case Field::Teeth:
    case Field::PairTeeth:
    // Typed in Pitch mode; in Other mode Calculate writes it and never reads it.
    case Field::Pitch:
      return false;
    case Field::Centres:
      // A housing's centre distance is typed, so the field opens even in Pitch mode.
      if (TakesHousingCentres(modes_)) return false;
      [[fallthrough]];
    case Field::BlankDiameter:
    case Field::Pcd:
    case Field::RackPitch:
      // In Pitch mode every dimension is derived.
      if (modes_.input == InputMode::Pitch) return true;
      // In Other mode only the dimension given is typed; the rest are results.
      if (modes_.input == InputMode::Other && modes_.given) return !IsEntry(field, modes_);
      return std::nullopt;
    default:
      return true;
  }
}

// Text on a non-entry field is kept in overtyped_ and every result goes, so nothing shown seems to
// come from it.
void WindowModel::Type(Field field, const std::string& text) {
  if (!IsEntry(field, modes_)) {
    // Text the same as what the field shows is not a change: the widget echoing the model's own
    // text costs no results.
    if (Shown(field) == text) return;
    overtyped_[IndexOf(field)] = text;
    EmptyResults();
    Renew();
    return;
  }
  // An entry is a change when the text differs from what was typed or from what is shown.
  std::string& typed = typed_[IndexOf(field)];
  // Typing over a raised angle shown, even the angle typed before, is a change.
  if (typed == text && Shown(field) == text) return;
  typed = text;
  EmptyResults();
  Renew();
}

// Works on copies and commits them through Select. The pair is turned on before the fallback, so
// loaded Other mode with Centers and the pair off becomes a pair in Other mode rather than falling
// back to Pitch mode.
void WindowModel::Start() {
  GearModes modes = modes_;
  PairButton pair = pair_;
  CentresTurnsThePairOn(modes, pair);
  CentresNeedThePair(modes, pair);
  Select(modes, pair);
  started_ = true;
}

void WindowModel::CentresTurnsThePairOn(GearModes& modes, PairButton& pair) {
  // Only in Other mode with Centers given; with Neither or Off the pair is set to On.
  if (modes.input == InputMode::Other && modes.given == GivenDimension::Centres) pair = PairButton::On;
}

void WindowModel::CentresNeedThePair(GearModes& modes, PairButton pair) {
  // Centers stays chosen, hidden, for when Other mode comes back.
  if (pair != PairButton::On && modes.given == GivenDimension::Centres) modes.input = InputMode::Pitch;
}

// Never turns the pair on; turning it off with Centers given falls back to Pitch mode.
void WindowModel::ChoosePair(bool on) {
  GearModes modes = modes_;
  const PairButton pair = on ? PairButton::On : PairButton::Off;
  CentresNeedThePair(modes, pair);
  Select(modes, pair);
}

// Choosing Other while Centers is given turns the pair on.
void WindowModel::ChooseInput(InputMode input) {
  GearModes modes = modes_;
  PairButton pair = pair_;
  modes.input = input;
  CentresTurnsThePairOn(modes, pair);
  Select(modes, pair);
}

void WindowModel::ChooseGiven(GivenDimension given) {
  GearModes modes = modes_;
  PairButton pair = pair_;
  modes.given = given;
  CentresTurnsThePairOn(modes, pair);
  Select(modes, pair);
}

void WindowModel::ChoosePitchSystem(PitchSystem system) {
  GearModes modes = modes_;
  modes.pitchSystem = system;
  Select(modes, pair_);
}

void WindowModel::ChooseUnit(LengthUnit unit) {
  GearModes modes = modes_;
  modes.unit = unit;
  Select(modes, pair_);
}

void WindowModel::ChooseFlycut(bool flycut) {
  GearModes modes = modes_;
  modes.flycut = flycut;
  Select(modes, pair_);
}

// Only the button and tool-depth fields of both gears go, and only when the results came from
// another tool.
void WindowModel::ChooseTool(ToolKind tool) {
  if (tool == tool_) return;
  tool_ = tool;
  // Going back to the results' tool keeps them, and leaves the fields already emptied empty.
  if (results_ && results_->tool != tool) {
    EmptyResultFields({Field::ButtonDiameter, Field::ButtonCentres, Field::ToolDepth, Field::PairButtonDiameter,
                       Field::PairButtonCentres, Field::PairToolDepth});
  }
  Renew();
}

std::string WindowModel::FittedNote(Field field) const {
  // Fields emptied since the run give no note.
  if (!results_ || results_->tool != ToolKind::Fitted || !results_->texts[IndexOf(field)]) return "";
  for (std::size_t i = 0; i < results_->gears.size(); ++i) {
    // The first gear is index 0; every later one maps to the second column.
    const Gear gear = i == 0 ? Gear::First : Gear::Second;
    for (Result result : {Result::ButtonDiameter, Result::ButtonCentres, Result::ToolDepth})
      if (FieldOf(gear, result) == field) return results_->gears[i].fittedNote;
  }
  return "";
}

void WindowModel::ChooseKeepAngle(bool keep) {
  GearModes modes = modes_;
  modes.angleChoice = keep ? AngleChoice::Keep : AngleChoice::Raise;
  Select(modes, pair_);
}

// The text is always stored; it empties the results only with the angle kept, the one mode that
// reads it.
void WindowModel::TypeShift(Gear gear, const std::string& text) {
  std::string& typed = typedShift_[gear == Gear::First ? 0 : 1];
  // Typing over a shift used, even the one typed before, is a change.
  if (typed == text && ShownShift(gear) == text) return;
  typed = text;
  // Only the angle kept reads a shift.
  if (modes_.angleChoice == AngleChoice::Keep) {
    EmptyResults();
    Renew();
  }
}

std::string WindowModel::ShownShift(Gear gear) const {
  // The typed shift stays shown without shifted results, and for the second gear of a single gear.
  if (!results_ || !results_->shifted || (gear == Gear::Second && !results_->modes.gearPair)) return TypedShift(gear);
  return ShiftFieldText(gear == Gear::First ? results_->shifted->shift : results_->shifted->pairShift);
}

void WindowModel::TypeHelix(const std::string& text) {
  if (typedHelix_ == text) return;
  typedHelix_ = text;
  EmptyResults();
  Renew();
}

// "", "0" and "0.0" hold no digit 1 to 9; "15" does.
bool WindowModel::HelixTyped() const { return typedHelix_.find_first_of("123456789") != std::string::npos; }

std::string WindowModel::MateHandCaption() const { return std::string(HelixHandName(MateHand())) + " hand"; }

// The angle choice and flycut are not part of a settings file and stay.
void WindowModel::Load(const Selections& selections) {
  GearModes modes = modes_;
  modes.input = selections.input;
  modes.given = selections.given;
  modes.pitchSystem = selections.pitchSystem;
  modes.unit = selections.unit;
  Select(modes, selections.pair);
  // Start applies the Centers rules to the selections just loaded.
  if (started_) Start();
}

Selections WindowModel::CurrentSelections() const {
  return {pair_, modes_.input, modes_.given, modes_.pitchSystem, modes_.unit};
}

void WindowModel::RestoreDefaults() {
  // Through Type, so a changed angle empties the results like any typing.
  Type(Field::Angle, "20.0");
  colours_ = kDefaultColours;
  Load({PairButton::On, InputMode::Other, GivenDimension::Centres, PitchSystem::DiametralPitch, LengthUnit::Metric});
}

// Neither is never produced here: gearPair picks On or Off.
void WindowModel::SetModes(const GearModes& modes) { Select(modes, modes.gearPair ? PairButton::On : PairButton::Off); }

// gearPair is forced from the button before comparing, so Neither and Off are the same modes;
// pair_ is set even when the early return follows.
void WindowModel::Select(GearModes modes, PairButton pair) {
  pair_ = pair;
  modes.gearPair = pair == PairButton::On;
  if (modes == modes_) return;
  const GearModes old = modes_;
  modes_ = modes;
  // A pitch typed in one system is never read in the other: it goes, to be
  // typed again, as does one typed over the pitch Other mode derived.
  if (modes.pitchSystem != old.pitchSystem) {
    // Both go, so neither a typed pitch nor one typed over a derived pitch is read in the new
    // system.
    typed_[IndexOf(Field::Pitch)].clear();
    overtyped_[IndexOf(Field::Pitch)].clear();
  }
  // A field that turns into an entry starts as the user left it: a result it
  // held never becomes something typed, what the user typed over it stays.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    // Overtyped text moves over only when the field just became an entry; an entry already stays
    // as typed.
    if (IsEntry(field, modes) && !IsEntry(field, old)) typed_[i] = std::move(overtyped_[i]);
    if (IsEntry(field, modes)) overtyped_[i].clear();
  }
  if (results_) {
    // A pitch-system change counts as the pitch alone only in Other mode, where the pitch is
    // derived.
    const bool pitchOnly = modes.pitchSystem != old.pitchSystem && modes.input == InputMode::Other;
    // sameElse is the old modes with the changes that spare lengths copied in; any other
    // difference leaves it unequal. DP to Module in Pitch mode keeps the old DP here, so every
    // result goes.
    GearModes sameElse = old;
    if (pitchOnly) sameElse.pitchSystem = modes.pitchSystem;
    sameElse.flycut = modes.flycut;
    if (sameElse != modes) {
      // The unit, the pair, what is given, or the pitch system of a typed
      // pitch: every length and the pitch mean something else now.
      EmptyResults();
    } else {
      // The same blank in DP or module gives the same lengths: only the
      // pitch derived from it goes.
      if (pitchOnly) EmptyResultFields({Field::Pitch});
      // Flycut only relabels the button centres and tool depth as infeeds, for both gears.
      if (modes.flycut != old.flycut)
        EmptyResultFields({Field::ButtonCentres, Field::ToolDepth, Field::PairButtonCentres, Field::PairToolDepth});
    }
  }
  Renew();
}

// The angle and a housing's centres show the value used, not a rewritten entry, so they keep what
// was typed.
void WindowModel::Calculated(CalculatedResults results, bool complete) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field field = static_cast<Field>(i);
    // The entries it rewrote with the values used are the next run's entries;
    // the angle and a housing's centres typed stay the entries.
    if (!ShowsUsedValue(field, modes_) && results.texts[i] && IsEntry(field, modes_)) typed_[i] = *results.texts[i];
  }
  // Stored before Renew, so Shown reads the new texts.
  results_ = std::move(results);
  complete_ = complete;
  // Every result field now shows a result or nothing, so text typed over them is dropped.
  for (std::string& text : overtyped_) text.clear();
  Renew();
  // Renew only moves fields whose text changed; this moves every field the run gave, so an
  // unchanged text is written again too.
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (results_->texts[i]) ++revision_[i];
}

std::string WindowModel::Shown(Field field) const {
  // The used angle is shown while any results remain, even after some were emptied.
  if (field == Field::Angle) return results_ ? results_->AngleUsedText() : Typed(field);
  if (ShowsUsedValue(field, modes_)) {
    const std::optional<std::string>* used = results_ ? &results_->texts[IndexOf(field)] : nullptr;
    // A housing's centres show the distance used while the results hold it, the typed text
    // otherwise.
    return used && *used ? **used : Typed(field);
  }
  if (IsEntry(field, modes_)) return Typed(field);
  const std::string& overtyped = overtyped_[IndexOf(field)];
  // An emptied result field shows what was typed over it, or nothing.
  if (!results_) return overtyped;
  const std::optional<std::string>& text = results_->texts[IndexOf(field)];
  return text ? *text : overtyped;
}

bool WindowModel::ShowsRaisedAngle() const { return results_ && results_->AngleRaised(); }

std::string WindowModel::RaisedAngleNote() const {
  if (!ShowsRaisedAngle()) return "";
  const std::string typed = ShortNumber(results_->typedDegrees);
  return results_->RaiseRemark() + " Your " + typed +
         " stays the entry: it is shown again once a change empties these results.";
}

// lastRaiseNotice_ is written only here, so the same text is not returned again even after runs
// without a raise in between.
std::optional<std::string> WindowModel::TakeRaiseNotice() {
  if (!ShowsRaisedAngle()) return std::nullopt;
  const std::string notice =
      "The pressure angle used is " + results_->AngleUsedText() + " degrees. " + RaisedAngleNote();
  if (notice == lastRaiseNotice_) return std::nullopt;
  lastRaiseNotice_ = notice;
  return notice;
}

// No Renew here: each caller calls it once all its changes are made.
void WindowModel::EmptyResults() {
  results_.reset();
  complete_ = false;
}

// The results stay, so ShowsSomeResults turns true and CurrentResults gives nullptr.
void WindowModel::EmptyResultFields(std::initializer_list<Field> fields) {
  if (!results_) return;
  for (Field field : fields) results_->texts[IndexOf(field)].reset();
  complete_ = false;
}

// A field's revision moves only when its shown text changed.
void WindowModel::Renew() {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    std::string text = Shown(static_cast<Field>(i));
    if (text == shown_[i]) continue;
    shown_[i] = std::move(text);
    ++revision_[i];
  }
}
