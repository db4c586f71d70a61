#pragma once
// What the window shows, without a widget: the modes, the entries as the user
// typed them, and the results with the modes and entries they came from.
// Every change that makes a shown result stale empties it, so each number
// the window shows answers what the window shows now.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/fitted_buttons.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "calc/tool_placement.h"

// The window's text fields, by what they hold; the second gear's last.
enum class Field {
  Angle,
  Teeth,
  Pitch,
  PairTeeth,
  BlankDiameter,
  Pcd,
  Centres,
  RackPitch,
  ButtonDiameter,
  ButtonCentres,  // the axial infeed in flycut mode
  CutterThickness,
  ToolDepth,  // the radial infeed in flycut mode
  CutDepth,
  PairBlankDiameter,
  PairPcd,
  PairButtonDiameter,
  PairButtonCentres,
  PairCutterThickness,
  PairToolDepth,
  PairCutDepth,
};
inline constexpr std::size_t kFieldCount = 20;
inline constexpr std::size_t IndexOf(Field field) { return static_cast<std::size_t>(field); }

// The field an entry is read from, the field a result is shown in (none for
// a result the gear has no field for), the field of a given dimension.
Field FieldOf(Entry entry);
std::optional<Field> FieldOf(Gear gear, Result result);
Field FieldOf(GivenDimension given);

// Whether `field` holds what the user types under `modes`; every other field
// shows a result. The pitch is typed in Pitch mode, a dimension in Other
// mode while its item is chosen.
bool IsEntry(Field field, const GearModes& modes);

// With the angle kept in Pitch mode, a pair's Centers takes the centre
// distance of a housing that exists; left empty, it is worked out.
bool TakesHousingCentres(const GearModes& modes);

// Whether `field` shows what a Calculate used in place of what was typed,
// as the angle does: the typed text comes back once the results go.
bool ShowsUsedValue(Field field, const GearModes& modes);

// The shift fields stand beside the fields above, one for each gear (the
// second's for a pair): typed, or the shift used while results are shown.

// A profile shift as the shift fields show it: three decimals.
std::string ShiftFieldText(long double shift);

// A helical gear's formative tooth count (not rounded) as the window's
// messages and the report give it: three decimals, six significant digits
// from a million up.
std::string FormativeTeethText(long double teeth);

// The four colours picked in Setup, 0x00BBGGRR.
struct FieldColours {
  std::int32_t entryBack = 0, entryFore = 0, resultBack = 0, resultFore = 0;
};
// The angle field while it shows an angle the guard raised: orange.
inline constexpr std::int32_t kRaisedAngleBack = 0x0050A5FF;

struct FieldPaint {
  std::int32_t back = 0, fore = 0;
  bool operator==(const FieldPaint&) const = default;
};

// The captions the window writes once started; most follow the modes.
enum class Caption {
  Angle,
  Teeth,
  Pitch,
  BlankDiameter,
  ButtonDiameter,
  ButtonCentres,  // "Axial Infeed" in flycut mode
  CutterThickness,
  ToolDepth,  // "Radial Infeed" in flycut mode
  CutDepth,
  Pcd,
  Centres,
  RackPitch,
};

// A caption's text under `modes`: the angle's and the teeth's are fixed, the
// pitch's follows the pitch system, the lengths' the unit (and flycut, for
// two of them). None while that group has no item chosen: the caption stays
// as it was.
std::optional<std::string> CaptionText(Caption caption, const GearModes& modes);

// When a control is on screen. Until "START" only "START" is; after it, the
// second gear's column with the pair, the given dimension's choice outside
// Pitch mode, and the Setup and About panels or the buttons that open them.
enum class ShownWhen {
  BeforeStart,
  Started,
  InPair,
  GivenChoice,
  SetupClosed,
  SetupOpen,
  AboutClosed,
  AboutOpen,
  KeepAngle,        // the angle kept: the shift fields
  KeepAngleInPair,  // and the second gear's
  HelicalPair,      // a pair with a helix typed: the second gear's hand
};

// One gear of a calculation, whether its tool can be made and whether its
// teeth come to a point.
struct CalculatedGear {
  long double teeth = 0;  // the gear's own count
  TwoButtonTool tool;
  std::string pointed;  // why the teeth are pointed, after "Pointed teeth: "; empty when they are not
  // With the fitted tool: which tool the figures are and both tools' F_alpha,
  // for the tool fields' tooltips; or why the sheet fits no tool.
  std::string fittedNote;
  std::string fittedFigures;       // the fitted figures shown, empty where the sheet gives none
  std::string reportedTool;        // the report's line naming the fitted tool; empty for the classic one
  long double formativeTeeth = 0;  // the spur count its tool is made for: teeth itself for a spur gear
  long double lead = 0;            // a helical gear's lead in the unit of lengths; 0 for a spur gear
};

// A finished Calculate: what it gave and what it came from.
struct CalculatedResults {
  GearModes modes;                    // the modes it ran in
  ToolKind tool = ToolKind::Classic;  // the tool whose figures it gave
  std::string typedAngle;             // the angle entry, as typed
  long double typedDegrees = 0;       // that entry as read
  long double angleUsed = 0;          // degrees, as raised by the guard
  long double pitch = 0;              // the DP or module used
  long double fewestTeeth = 0;        // of the tooth counts read, the fewest: the guard raised the angle for it
  long double helixDegrees = 0;       // the helix read; 0 for spur gears
  std::vector<CalculatedGear> gears;
  // The text it gave each field; the tool's own fields of a gear whose tool
  // cannot be made are given empty.
  std::array<std::optional<std::string>, kFieldCount> texts;
  // With the angle kept: the shifts used, the pair's mesh and the warnings.
  std::optional<ShiftedGears> shifted;

  std::string AngleUsedText() const;
  // The guard raised the angle above the one typed (as the field shows it).
  bool AngleRaised() const;
  // The raise in one line, for the window's note and the report; empty
  // without one.
  std::string RaiseRemark() const;
};

// How a multiple of the pitch (`factor`: "4", "2.25", "pi") reads as a
// length in the unit shown: "4 times the module", "4 divided by the DP",
// with "divided by 25.4" or "times 25.4" where the pitch and the length
// unit are of different systems. Worked left to right, it gives the figure.
std::string PitchMultipleText(const std::string& factor, const GearModes& modes);

// Which of the two pair buttons is checked. A settings file may check
// neither; pair mode is off then, as with OFF.
enum class PairButton { Neither, On, Off };

// The selection controls as the settings file holds them: the pair buttons
// and one item, or none, of each radio group.
struct Selections {
  PairButton pair = PairButton::Off;
  std::optional<InputMode> input;
  std::optional<GivenDimension> given;
  std::optional<PitchSystem> pitchSystem;
  std::optional<LengthUnit> unit;
  bool operator==(const Selections&) const = default;
};

// The settings "Default" restores: a pair in Other mode from its centre
// distance, DP, lengths in mm, the angle "20.0" and these colours.
inline constexpr FieldColours kDefaultColours{0x00FFFF80, 0x00000000, 0x0000FFFF, 0x00800000};

class WindowModel {
 public:
  WindowModel();

  void SetColours(const FieldColours& colours) { colours_ = colours; }
  const FieldColours& Colours() const { return colours_; }
  // The colours `field` is painted in: an entry's pair, a result's, or the
  // raised angle's mark. None where the modes leave it open (no input mode
  // chosen; in Other mode no dimension chosen): the field keeps its colours.
  std::optional<FieldPaint> PaintOf(Field field) const;

  // "START" has been given: the controls follow the model from now on; until
  // then they stay as the window was created. The selections loaded are
  // brought in line first: Centers in Other mode turns the pair on, and
  // Centers without the pair falls back to Pitch mode.
  void Start();
  bool Started() const { return started_; }
  void SetSetupOpen(bool open) { setupOpen_ = open; }
  void SetAboutOpen(bool open) { aboutOpen_ = open; }
  bool IsShown(ShownWhen when) const;

  // Whether the user may type into `field`: the entries and the pitch field
  // may, results may not, and the one dimension given in Other mode may.
  // None where the modes leave it open (no input mode, or Other mode without
  // a dimension chosen): the field keeps its flag.
  std::optional<bool> ReadOnly(Field field) const;

  // An entry's text, typed or set from code; a change empties every result.
  // Text typed over a result the user may edit (the pitch in Other mode) is
  // shown as typed until the next Calculate, and the results go with it: a
  // pitch typed there is never read, so no result may seem to come from it.
  void Type(Field field, const std::string& text);
  const std::string& Typed(Field field) const { return typed_[IndexOf(field)]; }

  // What the user chose, with the rules between the modes: OFF with Centers
  // given falls back to Pitch mode (Centers needs the pair); Other with
  // Centers, or Centers in Other mode, turns the pair on. A change empties
  // the results it makes stale.
  void ChoosePair(bool on);
  void ChooseInput(InputMode input);
  void ChooseGiven(GivenDimension given);
  void ChoosePitchSystem(PitchSystem system);
  void ChooseUnit(LengthUnit unit);
  void ChooseFlycut(bool flycut);
  // The tool Calculate gives the figures of (Setup's ToolKind); a change
  // empties the tool's figures of the other.
  void ChooseTool(ToolKind tool);
  ToolKind Tool() const { return tool_; }
  // The fitted tool's note for `field`'s tooltip while it shows a fitted figure; empty otherwise.
  std::string FittedNote(Field field) const;
  // "Keep Angle": keep the angle typed and shift the profile, or raise the angle.
  void ChooseKeepAngle(bool keep);
  // A gear's shift as typed; with the angle kept a change empties every result.
  void TypeShift(Gear gear, const std::string& text);
  const std::string& TypedShift(Gear gear) const { return typedShift_[gear == Gear::First ? 0 : 1]; }
  // The shift used while the results of the angle kept are shown, the typed one otherwise.
  std::string ShownShift(Gear gear) const;
  // The helix angle as typed, degrees (empty or 0: spur gears); a change
  // empties every result, as any entry's does.
  void TypeHelix(const std::string& text);
  const std::string& TypedHelix() const { return typedHelix_; }
  // The first gear's hand; a pair's mate has the other. No figure the
  // window shows depends on it, so the results stay.
  void ChooseHand(HelixHand hand) { hand_ = hand; }
  HelixHand Hand() const { return hand_; }
  // A helix other than 0 is typed: the text holds a digit 1 to 9 (whether
  // Calculate can read it is Calculate's to say).
  bool HelixTyped() const;
  // A pair's second gear: the other hand, and its caption ("Left hand" for a right-hand first gear).
  HelixHand MateHand() const { return OtherHand(hand_); }
  std::string MateHandCaption() const;

  // The selections of a settings file, taken as one (flycut stays); once
  // started the rules of Start apply at once.
  void Load(const Selections& selections);
  Selections CurrentSelections() const;
  PairButton Pair() const { return pair_; }
  // "Default": the default selections, angle and colours (flycut stays).
  void RestoreDefaults();

  // The modes as one, without the rules (the pair buttons follow gearPair);
  // a change empties the results it makes stale.
  void SetModes(const GearModes& modes);
  const GearModes& Modes() const { return modes_; }

  // A Calculate that finished: its texts are shown, entries it rewrote (the
  // pitch typed, the dimension given) take the rewritten text, and every
  // field it gave is written again even where the text is the same. One that
  // an error stopped (not `complete`) shows what it gave before the error.
  void Calculated(CalculatedResults results, bool complete = true);

  // The last Calculate's results while every one of them is still shown, and
  // the modes, pitch, angle used, flycut and pair they came from; nullptr
  // when none or only some are shown.
  const CalculatedResults* CurrentResults() const { return complete_ ? &*results_ : nullptr; }
  // Some results of the last Calculate are still shown, others were emptied
  // (flycut changed, or an error stopped it).
  bool ShowsSomeResults() const { return results_ && !complete_; }

  // The text a field shows now: the angle used while results are shown, the
  // typed angle otherwise; an entry as typed; a result or nothing.
  std::string Shown(Field field) const;
  // Moves on whenever the field's text must be written again.
  unsigned long Revision(Field field) const { return revision_[IndexOf(field)]; }

  // The angle field shows an angle the guard raised, and what that means.
  bool ShowsRaisedAngle() const;
  std::string RaisedAngleNote() const;
  // The raise said once in a way the user cannot miss: the note the first
  // time a Calculate gives this raise, nullopt after that or without one.
  std::optional<std::string> TakeRaiseNotice();

 private:
  void Select(GearModes modes, PairButton pair);
  // Centers in Other mode needs the pair: it turns the pair on.
  static void CentresTurnsThePairOn(GearModes& modes, PairButton& pair);
  // A single gear has no centre distance to give: Centers falls back to Pitch mode.
  static void CentresNeedThePair(GearModes& modes, PairButton pair);
  void EmptyResults();
  void EmptyResultFields(std::initializer_list<Field> fields);
  // Compares every field's shown text with the last and moves its revision on.
  void Renew();

  GearModes modes_;
  PairButton pair_ = PairButton::Off;
  ToolKind tool_ = ToolKind::Classic;
  bool started_ = false, setupOpen_ = false, aboutOpen_ = false;
  FieldColours colours_;
  std::array<std::string, kFieldCount> typed_;
  std::array<std::string, kFieldCount> overtyped_;  // typed over a result field
  std::optional<CalculatedResults> results_;        // while any of them is shown
  bool complete_ = false;
  std::array<std::string, kFieldCount> shown_;
  std::array<unsigned long, kFieldCount> revision_{};
  std::string lastRaiseNotice_;
  std::array<std::string, 2> typedShift_;
  std::string typedHelix_;
  HelixHand hand_ = HelixHand::Right;
};
