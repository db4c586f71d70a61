#include "files/settings_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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

void WriteLines(TextFile& file, const SettingsValues& values) {
  file.WriteLine(OneLine(values.angleText));
  file.WriteLine(BoolText(values.gearPairOn));
  file.WriteLine(BoolText(values.gearPairOff));
  for (std::int32_t number :
       {LineNumber(values.inputMode), LineNumber(values.givenDimension), LineNumber(values.pitchSystem),
        LineNumber(values.unit), values.entryBack, values.entryFore, values.resultBack, values.resultFore}) {
    file.WriteLine(std::to_string(number));
  }
  for (const std::string& line : values.profileShiftLines) file.WriteLine(OneLine(line));
  file.WriteLine(values.toolKind == ToolKind::Fitted ? kFittedToolLine : kClassicToolLine);
  for (const std::string* text : {&values.headRatio, &values.plates, &values.buttonStock, &values.pins})
    file.WriteLine(OneLine(*text));
}

// Lines 12 to 19. A file ends before them, or a line longer than any value
// (a file of a later version holds none) gives that line and the rest their
// defaults; the first eleven lines stand.
void ReadLaterLines(TextFile& file, SettingsValues& values) {
  std::string toolLine;
  const std::array<std::string*, 8> lines = {&values.profileShiftLines[0],
                                             &values.profileShiftLines[1],
                                             &values.profileShiftLines[2],
                                             &toolLine,
                                             &values.headRatio,
                                             &values.plates,
                                             &values.buttonStock,
                                             &values.pins};
  try {
    for (std::string* line : lines) *line = file.ReadLine();
  } catch (const FileError& error) {
    // Reading stops at the line that broke: it and the rest keep their defaults.
    if (error.code() != FileErrorCode::InvalidNumericInput) throw;
  }
  values.toolKind = toolLine == kFittedToolLine ? ToolKind::Fitted : ToolKind::Classic;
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
  ReadLaterLines(file, values);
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
