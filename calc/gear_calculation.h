#pragma once
// The Calculate sequence, once: guard, pitch from the given dimension,
// scaling, form, flycut, second gear and centres. The window, the sheet and
// the tests all run this one function; each supplies the entries as the
// sequence reaches them and takes each result as soon as it is known.
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/pitch_scaling.h"
#include "calc/result_text.h"

// Whether the pitch is entered or derived from one given dimension.
enum class InputMode { Pitch, Other };

// How the refusal of a kept angle without a tool names the window's way back
// to the raised angle; the sheet program names its own.
inline constexpr const char* kKeepAngleOff = "(Keep Angle off)";

// Where a gear of few teeth would undercut: raise the pressure angle (the
// undercut guard) or keep it and shift the profile (calc/profile_shift.h).
enum class AngleChoice { Raise, Keep };

// The selections and flags the sequence follows. An empty optional stands
// for a group with no item selected: the sequence ends silently where it
// would need it.
struct GearModes {
  std::optional<InputMode> input;
  std::optional<GivenDimension> given;  // read in Other mode only
  std::optional<PitchSystem> pitchSystem;
  std::optional<LengthUnit> unit;
  bool gearPair = false;
  bool flycut = false;
  AngleChoice angleChoice = AngleChoice::Raise;
  bool operator==(const GearModes&) const = default;
};

// The entries, each asked for at the step that reads it (some more than once).
enum class Entry { Angle, Teeth, PairTeeth, Pitch, BlankDiameter, Pcd, CentreDistance, RackPitch };

// The entries that may be left empty. The angle kept reads each gear's
// shift (empty: the least shift free of undercut for the first gear, 0 for
// the mate) and, for a pair in Pitch mode, the centre distance of a housing
// (empty: worked out). Every calculation reads the helix angle at the pitch
// circle in degrees (empty or 0: spur gears).
enum class TypedEntry { Shift, PairShift, CentreDistance, Helix };

class GearEntries {
 public:
  virtual ~GearEntries() = default;
  // The entry as a number; 0 (also for an empty or unreadable entry) ends
  // the sequence silently where the step tests it. Angles in degrees.
  virtual long double Read(Entry entry) = 0;
  // An entry that may be left empty: empty (nullopt) is not 0. Shifts in
  // modules, the centre distance in the output unit, the helix in degrees.
  virtual std::optional<long double> ReadTyped(TypedEntry) { return std::nullopt; }
};

enum class Gear { First, Second };

// The results in the order the window shows them; the seven lengths follow
// the order of kGearLengths.
enum class Result {
  Angle,  // degrees, as raised by the guard
  Pitch,
  BlankDiameter,
  Pcd,
  ButtonDiameter,
  ButtonCentres,  // the axial infeed in flycut mode
  CutterThickness,
  ToolDepth,  // the radial infeed in flycut mode
  CutDepth,
  RackPitch,
  CentreDistance,
};

// How a result is written as text (the result table in calc/result_table.h).
ResultField FieldKindOf(Result result);

// The profile shifts the sequence used with the angle kept.
struct ShiftedGears {
  long double shift = 0;                // the first gear's, modules
  long double pairShift = 0;            // the second gear's (a pair only)
  long double tipShortening = 0;        // k, modules: both blanks are 2k smaller (a pair only)
  long double workingAngleDegrees = 0;  // a pair's working pressure angle; one gear's pressure angle
  long double workingCentres = 0;       // a pair's centre distance, output unit
  // What the machinist must know, each a sentence with its full stop: a
  // shift that undercuts. (Pointed teeth are found from the formed gear as
  // with the angle raised.)
  std::vector<std::string> warnings;
};

class GearResults {
 public:
  virtual ~GearResults() = default;
  // The angle and, for a pair, the second gear's teeth have been read and
  // passed; none of the first gear's entries yet. The report's header goes here.
  virtual void BeforeFirstGearEntries() {}
  // With the angle kept: the shifts, once the pitch is known, before the
  // first gear is formed.
  virtual void Shifted(const ShiftedGears&) {}
  // After the form of `gear` is computed, before any flycut conversion; a
  // shifted gear's buttons, centres and depth are fitted to its space.
  virtual void Formed(Gear, const CalcState&) {}
  // One result, before the next one is computed.
  virtual void Value(Gear gear, Result result, long double value) = 0;
  // Every result of `gear` has been given.
  virtual void Finished(Gear, const CalcState&) {}
};

// A helical gear is formed as the spur gear of its formative count in the
// normal plane (state.teeth, see CalcState), at the normal pitch typed;
// its blank, pitch circle and centres, and the pitch worked back from a
// dimension, are the helical gear's own.
//
// Runs the whole sequence on `state`. Returns true when every gear was
// finished, false when an entry or a missing selection ended it silently.
// Raises CalcError for an arithmetic error, for 2 teeth or fewer and for a
// helix outside 0 to 90 degrees; what
// was given before stays given.
bool RunGearCalculation(const GearModes& modes, GearEntries& entries, GearResults& results, CalcState& state);
