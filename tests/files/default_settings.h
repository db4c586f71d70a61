#pragma once
// The settings right after the default settings are applied: pressure angle
// "20.0", gear pair on, Other with Centers, DPitch, Metric, and the four
// default field colours.
#include <string>

#include "files/settings_file.h"

inline SettingsValues DefaultSettingsValues() {
  SettingsValues values;
  values.angleText = "20.0";
  values.gearPairOn = true;
  values.gearPairOff = false;
  values.inputMode = InputMode::Other;
  values.givenDimension = GivenDimension::Centres;
  values.pitchSystem = PitchSystem::DiametralPitch;
  values.unit = LengthUnit::Metric;
  values.entryBack = 0xFFFF80;
  values.entryFore = 0;
  values.resultBack = 0xFFFF;
  values.resultFore = 0x800000;
  values.headRatio = "40";
  values.plates = "bs";
  values.changeGears = "24,24,28,32,40,44,48,56,64,72,86,100";
  return values;
}

// The first eleven lines of those values as the settings file holds them,
// 60 bytes: a whole file of an older version.
inline const std::string kDefaultFile =
    "20.0\r\nTRUE\r\nFALSE\r\n1\r\n2\r\n0\r\n1\r\n16777088\r\n0\r\n65535\r\n8388608\r\n";

// Lines 12 to 21 of the defaults: the angle raised and no shift typed,
// the classic tool, a 40:1 head with the bs plates, the program's own
// buttons and pins, spur gears (no helix typed) and the right hand, no table
// screw and the usual change gears.
inline const std::string kDefaultLaterLines =
    "FALSE\r\n\r\n\r\nClassic\r\n40\r\nbs\r\n\r\n\r\n\r\nRight\r\n\r\n24,24,28,32,40,44,48,56,64,72,86,100\r\n";
inline const std::string kDefaultSavedFile = kDefaultFile + kDefaultLaterLines;
