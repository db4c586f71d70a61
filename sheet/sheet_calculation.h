#pragma once
// The window's Pitch-mode calculation for the sheet: the calculation
// "Calculate" runs, and the texts the window's fields would show. No Qt.
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "calc/pitch_scaling.h"
#include "calc/result_table.h"

struct SheetEntries {
  std::string angle = "20";  // as typed into the pressure-angle field
  std::string teeth;
  std::string pairTeeth;  // empty: one gear
  std::string pitch;      // diametral pitch or module
  bool isModule = true;
  bool metric = true;
  bool flycut = false;
  // From the window: the angle used (degrees) and the pitch to every digit,
  // where `angle` and `pitch` hold them as the window's fields show them.
  std::optional<long double> angleUsed;
  std::optional<long double> pitchValue;
  // How the window came to the pitch, where not typed in Pitch mode ("Other
  // mode, from Blank 33"); the page says it in place of "Pitch mode".
  std::string pitchOrigin;
  // Keep the angle and shift the profile, in place of raising the angle.
  bool keepAngle = false;
  std::string shift, pairShift;  // as typed, in modules; empty: the least free of undercut, and none for the mate
  std::string centres;           // a pair's housing centre distance in the sheet's unit; empty: worked out
  // A helical gear: the helix at the pitch circle in degrees as typed
  // (empty or 0: spur gears) and its hand (a pair's mate has the other).
  std::string helix;
  HelixHand hand = HelixHand::Right;
};

struct SheetGear {
  CalcState form;   // after FormCalc: the tool's shape (never converted for flycutting)
  CalcState shown;  // what the fields show: after FlyCalc in flycut mode
  GearTexts texts;  // as the window's fields write them; the angle, pitch and rack pitch with the first
                    // gear's, the centre distance with the second's
  // A helical gear's own figures in the sheet's unit (none for a spur
  // gear), and its hand: a pair's second gear has the other.
  std::optional<HelicalGear> helical;
  HelixHand hand = HelixHand::Right;
};

struct SheetCalculation {
  SheetEntries entries;
  PitchKind kind = ModuleMetric;
  std::vector<SheetGear> gears;             // the first gear, then the pair's second
  std::optional<long double> contactRatio;  // a pair only; of helical gears the transverse one
  // A helical pair: the working angle in the transverse plane the ratio is
  // taken at (degrees), and the face width (the sheet's unit) over which
  // the helix adds an overlap of one more pair of teeth.
  std::optional<long double> transverseWorkingAngle, faceWidthPerOverlap;
  std::optional<ShiftedGears> shifted;  // with the angle kept

  // A result's text, whichever gear was given it.
  const std::string& Text(Result result) const;
};

// Raises std::invalid_argument for an entry that is not a number or reads as
// 0 and for fewer than 3 teeth (the window refuses both before it computes),
// and for what no sheet can draw: an angle outside 0 to 90 degrees, or typed
// below 0.0005 degree, where the page would give it as 0, a pitch that is
// not positive, more than 1000000 teeth (however many digits) or a helix
// that makes the cutter's spur gear one of more, a shift that
// leaves no tooth or no space to cut, and a centre distance the pair cannot
// mesh at. Raises CalcError for an arithmetic error of the calculation.
SheetCalculation CalculateSheet(const SheetEntries& entries);

// "Axial Infeed" in place of "Button Centres" in flycut mode, and the like;
// with the unit as the window's captions give it ("in mm", "in \"").
std::string CaptionOf(const std::string& name, bool metric);
