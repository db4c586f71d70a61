#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/fitted_buttons.h"
#include "calc/gear_calculation.h"
#include "calc/helical_gear.h"
#include "calc/pitch_scaling.h"

// The settings file: one value a line, CR LF line ends. Eleven lines first;
// then the lines appended since: 12 to 14 the profile shift's (Keep Angle and
// the shifts typed), 15 the tool to make, 16 to 19 the sheet's workshop, 20
// and 21 the helix typed and its hand, 22 and 23 the workshop's table screw
// and change gears. An
// older file ends earlier and reads as before: a line it lacks takes its
// default.
inline constexpr const char* kSettingsFileName = "Buttons.cfg";

// The most characters an entry field of the window takes: a number written
// to every digit an extended value holds, with room to spare. The angle's
// line holds no more, and no other line needs as many.
inline constexpr int kLongestFieldText = 64;

struct SettingsValues {
  std::string angleText;     // line 1, kept character for character
  bool gearPairOn = false;   // line 2, "TRUE" / "FALSE"
  bool gearPairOff = false;  // line 3
  // Lines 4 to 7, the selections; none where no item is selected.
  std::optional<InputMode> inputMode = InputMode::Pitch;
  std::optional<GivenDimension> givenDimension = GivenDimension::Blank;
  std::optional<PitchSystem> pitchSystem = PitchSystem::DiametralPitch;
  std::optional<LengthUnit> unit = LengthUnit::Inch;
  std::int32_t entryBack = 0, entryFore = 0, resultBack = 0, resultFore = 0;  // lines 8 to 11, 0x00BBGGRR
  bool keepAngle = false;  // line 12, "TRUE" / "FALSE"; a file without it: the angle is raised
  // Lines 13 and 14, each gear's shift as typed; empty where the line is
  // missing or holds what no shift field could: anything but blanks, digits,
  // signs, decimal separators and exponents.
  std::string shiftText, pairShiftText;
  ToolKind toolKind = ToolKind::Classic;  // line 15, "Classic" / "Fitted"; any other text: Classic
  // Lines 16 to 19, the sheet's dividing head ratio, index plates, button
  // stock and pins as typed; empty: the sheet program's own choice. The
  // window judges them; the file only carries them.
  std::string headRatio, plates, buttonStock, pins;
  // Line 20, the helix angle as typed; empty where the line is missing or
  // holds what no number field could (as the shifts' lines).
  std::string helixText;
  HelixHand hand = HelixHand::Right;  // line 21, "Right" / "Left"; any other text: Right
  // Lines 22 and 23, the sheet's table screw pitch and change gears for a
  // helical gear, as typed, carried as the workshop's other lines.
  std::string tableScrew, changeGears;
};

// Line 15's texts.
inline constexpr const char* kClassicToolLine = "Classic";
inline constexpr const char* kFittedToolLine = "Fitted";
// Line 21's texts.
inline constexpr const char* kRightHandLine = "Right";
inline constexpr const char* kLeftHandLine = "Left";

// The number a selection is written as in lines 4 to 7: its item counted
// from 0 ("Pitch", "Other"; "Blank", "PCD", "Centers", "Rack"; "DPitch",
// "Module"; "Inch", "Metric"), -1 for none.
int LineNumber(std::optional<InputMode> value);
int LineNumber(std::optional<GivenDimension> value);
int LineNumber(std::optional<PitchSystem> value);
int LineNumber(std::optional<LengthUnit> value);

// nullopt when the file cannot be opened for reading (any reason, silent).
// Throws FileError on a failed read of the first eleven lines, for instance
// InvalidNumericInput for a line that should hold an integer and does not, or
// for a line longer than kLongestFieldText, which no value of the file can be
// (met without reading the rest of it); the caller applies only a complete
// result. The appended lines never fail the read: one too long, and those
// after it, take their defaults.
std::optional<SettingsValues> ReadSettingsFile(const std::string& path);

// Saves the twenty-three lines; a text is cut at its first CR or LF, so every
// line is whole, and after kLongestFieldText characters, so it reads back. A symbolic link is followed: the file it
// names is saved. The new text goes to a temporary file beside that file, which replaces it only after every line and
// the close succeeded. Where the folder takes no temporary file or refuses the rename, an existing writable file is
// emptied and written in place. Returns false, silently, when neither can
// be done: a read-only file, a file that is not a regular one, a file held
// by another copy of the program, a bad path, a folder without write access
// and no file in it. Throws FileError when a write or the close fails; the
// old file then stays as it was, except after a failed write in place.
bool WriteSettingsFile(const std::string& path, const SettingsValues& values);
