#pragma once
// The calculation state shared by every step of one calculation. Angles are
// in radians, tooth-form lengths in module units (multiply by
// outputPerModule for the output unit), the given dimensions and the rack
// pitch in the output unit (inches or millimetres).

struct CalcState {
  long double pressureAngleRadians = 0;  // as raised by the undercut guard
  // Of the gear being formed; for a helical gear the formative count
  // z / cos^3(beta): the spur gear whose tooth space the cutter cuts in the
  // normal plane, so every tooth-form figure is that spur gear's.
  long double teeth = 0;
  long double pitch = 0;               // diametral pitch (teeth per inch) or module (mm)
  long double givenBlankDiameter = 0;  // output unit: the blank given in Other mode
  long double givenDiameter = 0;       // output unit: the PCD given, or twice the centre distance
  long double teethSum = 0;            // both gears' teeth: the pair's centre distance
  long double rackPitch = 0;           // output unit
  long double outputPerModule = 0;     // output length of one module unit
  long double halfToothRadians = 0;    // half a tooth's angular pitch
  long double buttonDiameterModules = 0;
  long double buttonCentresModules = 0;  // module units; the axial infeed after the flycut step
  long double flankAngleRadians = 0;
  long double toolDepthModules = 0;  // module units; the radial infeed after the flycut step
  long double cutDepthModules = 0;
  // Profile shift (calc/profile_shift.h), module units: 0 unless the angle is kept.
  long double shiftModules = 0;          // of the gear being formed
  long double tipShorteningModules = 0;  // k of the pair: both tips cut this much lower
  // A helical gear (0: a spur gear): the helix at the pitch circle and the
  // gear's own tooth count, from which the pitch circle, the blank and the
  // centres are measured; the pitch is then the normal pitch.
  long double helixRadians = 0;
  long double helicalTeeth = 0;
};
