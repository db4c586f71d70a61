#include "files/settings_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/text_file.h"

namespace {

constexpr std::string_view kTrue = "TRUE";
constexpr std::string_view kFalse = "FALSE";

// Each group's items in the order the file numbers them.
constexpr std::array kInputModeLines = {InputMode::Pitch, InputMode::Other};
constexpr std::array kGivenDimensionLines = {GivenDimension::Blank, GivenDimension::Pcd, GivenDimension::Centres,
                                             GivenDimension::Rack};
constexpr std::array kPitchSystemLines = {PitchSystem::DiametralPitch, PitchSystem::Module};
constexpr std::array kUnitLines = {LengthUnit::Inch, LengthUnit::Metric};

template <typename Value, std::size_t N>
int NumberOf(std::optional<Value> value, const std::array<Value, N>& items) {
  for (std::size_t i = 0; value && i < N; ++i)
    if (items[i] == *value) return static_cast<int>(i);
  return -1;
}

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(std::int32_t number, const std::array<Value, N>& items) {
  if (number < 0) return std::nullopt;
  return items[std::min(static_cast<std::size_t>(number), N - 1)];
}

std::string_view BoolText(bool value) { return value ? kTrue : kFalse; }

// A line of the file never holds a line break: a text keeps what stands
// before its first CR or LF, as a single-line field would show it, and no
// more than such a field takes.
std::string_view OneLine(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n")).substr(0, kLongestFieldText);
}

// A number's line (a shift, the helix) holds what a number field could:
// else it is taken as empty.
std::string NumberLine(std::string line) {
  if (line.find_first_not_of("0123456789+-.,eE ") != std::string::npos) line.clear();
  return line;
}

// One line after the eleven first ones: how it is written, and how read.
struct AppendedLine {
  std::string (*write)(const SettingsValues&);
  void (*read)(SettingsValues&, std::string line);
};

// Lines 12 to 23, in file order; a line added later is a row added last.
constexpr AppendedLine kAppendedLines[] = {
    {[](const SettingsValues& v) { return std::string(BoolText(v.keepAngle)); },
     [](SettingsValues& v, std::string line) { v.keepAngle = line == kTrue; }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.shiftText)); },
     [](SettingsValues& v, std::string line) { v.shiftText = NumberLine(std::move(line)); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.pairShiftText)); },
     [](SettingsValues& v, std::string line) { v.pairShiftText = NumberLine(std::move(line)); }},
    {[](const SettingsValues& v) {
       return std::string(v.toolKind == ToolKind::Fitted ? kFittedToolLine : kClassicToolLine);
     },
     [](SettingsValues& v, std::string line) {
       v.toolKind = line == kFittedToolLine ? ToolKind::Fitted : ToolKind::Classic;
     }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.headRatio)); },
     [](SettingsValues& v, std::string line) { v.headRatio = std::move(line); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.plates)); },
     [](SettingsValues& v, std::string line) { v.plates = std::move(line); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.buttonStock)); },
     [](SettingsValues& v, std::string line) { v.buttonStock = std::move(line); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.pins)); },
     [](SettingsValues& v, std::string line) { v.pins = std::move(line); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.helixText)); },
     [](SettingsValues& v, std::string line) { v.helixText = NumberLine(std::move(line)); }},
    {[](const SettingsValues& v) { return std::string(v.hand == HelixHand::Left ? kLeftHandLine : kRightHandLine); },
     [](SettingsValues& v, std::string line) { v.hand = line == kLeftHandLine ? HelixHand::Left : HelixHand::Right; }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.tableScrew)); },
     [](SettingsValues& v, std::string line) { v.tableScrew = std::move(line); }},
    {[](const SettingsValues& v) { return std::string(OneLine(v.changeGears)); },
     [](SettingsValues& v, std::string line) { v.changeGears = std::move(line); }},
};

void ReadAppendedLines(TextFile& file, SettingsValues& values) {
  try {
    for (const AppendedLine& line : kAppendedLines) line.read(values, file.ReadLine());
  } catch (const FileError& error) {
    if (error.code() != FileErrorCode::InvalidNumericInput) throw;
    // An overlong line: it and the lines after it keep their defaults.
  }
}

void WriteLines(TextFile& file, const SettingsValues& values) {
  file.WriteLine(OneLine(values.angleText));
  file.WriteLine(BoolText(values.gearPairOn));
  file.WriteLine(BoolText(values.gearPairOff));
  for (std::int32_t number :
       {LineNumber(values.inputMode), LineNumber(values.givenDimension), LineNumber(values.pitchSystem),
        LineNumber(values.unit), values.entryBack, values.entryFore, values.resultBack, values.resultFore}) {
    file.WriteLine(std::to_string(number));
  }
  for (const AppendedLine& line : kAppendedLines) file.WriteLine(line.write(values));
}

}  // namespace

int LineNumber(std::optional<InputMode> value) { return NumberOf(value, kInputModeLines); }
int LineNumber(std::optional<GivenDimension> value) { return NumberOf(value, kGivenDimensionLines); }
int LineNumber(std::optional<PitchSystem> value) { return NumberOf(value, kPitchSystemLines); }
int LineNumber(std::optional<LengthUnit> value) { return NumberOf(value, kUnitLines); }

std::optional<SettingsValues> ReadSettingsFile(const std::string& path) {
  TextFile file;
  try {
    file.OpenRead(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
  file.LimitLineLength(kLongestFieldText);
  SettingsValues values;
  values.angleText = file.ReadLine();
  values.gearPairOn = file.ReadLine() == kTrue;
  values.gearPairOff = file.ReadLine() == kTrue;
  values.inputMode = ValueOf(file.ReadInteger(), kInputModeLines);
  values.givenDimension = ValueOf(file.ReadInteger(), kGivenDimensionLines);
  values.pitchSystem = ValueOf(file.ReadInteger(), kPitchSystemLines);
  values.unit = ValueOf(file.ReadInteger(), kUnitLines);
  values.entryBack = file.ReadInteger();
  values.entryFore = file.ReadInteger();
  values.resultBack = file.ReadInteger();
  values.resultFore = file.ReadInteger();
  ReadAppendedLines(file, values);
  file.Close();
  return values;
}

bool WriteSettingsFile(const std::string& path, const SettingsValues& values) {
  const ContentWriter writeLines = [&](TextFile& file) { WriteLines(file, values); };
  try {
    FileReplacement replacement(path);
    try {
      replacement.WriteTemporary(writeLines);
      replacement.Commit();
      return true;
    } catch (const FileRefused&) {
      // The folder takes no new file or refuses the rename, but the old
      // file may be written: it is emptied and written where it is.
      if (!replacement.HasOldFile()) return false;
    }
    replacement.WriteInPlace(writeLines);
    return true;
  } catch (const FileRefused&) {
    return false;
  }
}
