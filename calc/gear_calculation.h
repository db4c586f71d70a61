#pragma once
// The Calculate sequence, once: guard, pitch from the given dimension,
// scaling, form, flycut, second gear and centres. The window, the sheet and
// the tests all run this one function; each supplies the entries as the
// sequence reaches them and takes each result as soon as it is known.
#include <optional>

#include "calc/calc_state.h"
#include "calc/pitch_scaling.h"
#include "calc/result_text.h"

// Whether the pitch is entered or derived from one given dimension.
enum class InputMode { Pitch, Other };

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
  bool operator==(const GearModes&) const = default;
};

// The entries, each asked for at the step that reads it (some more than once).
enum class Entry { Angle, Teeth, PairTeeth, Pitch, BlankDiameter, Pcd, CentreDistance, RackPitch };

class GearEntries {
 public:
  virtual ~GearEntries() = default;
  // The entry as a number; 0 (also for an empty or unreadable entry) ends
  // the sequence silently where the step tests it. Angles in degrees.
  virtual long double Read(Entry entry) = 0;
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

class GearResults {
 public:
  virtual ~GearResults() = default;
  // The angle and, for a pair, the second gear's teeth have been read and
  // passed; none of the first gear's entries yet. The report's header goes here.
  virtual void BeforeFirstGearEntries() {}
  // After the form of `gear` is computed, before any flycut conversion.
  virtual void Formed(Gear, const CalcState&) {}
  // One result, before the next one is computed.
  virtual void Value(Gear gear, Result result, long double value) = 0;
  // Every result of `gear` has been given.
  virtual void Finished(Gear, const CalcState&) {}
};

// Runs the whole sequence on `state`. Returns true when every gear was
// finished, false when an entry or a missing selection ended it silently.
// Raises CalcError for an arithmetic error and for 2 teeth or fewer; what
// was given before stays given.
bool RunGearCalculation(const GearModes& modes, GearEntries& entries, GearResults& results, CalcState& state);
