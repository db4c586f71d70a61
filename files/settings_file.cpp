#include "files/settings_file.h"

#include <string_view>

#include "files/file_error.h"
#include "files/file_replacement.h"
#include "files/text_file.h"

namespace {

constexpr std::string_view kTrue = "TRUE";
constexpr std::string_view kFalse = "FALSE";

std::string_view BoolText(bool value) { return value ? kTrue : kFalse; }

// A line of the file never holds a line break: a text keeps what stands
// before its first CR or LF, as a single-line field would show it.
std::string_view OneLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

void WriteLines(TextFile& file, const SettingsValues& values) {
  file.WriteLine(OneLine(values.angleText));
  file.WriteLine(BoolText(values.gearPairOn));
  file.WriteLine(BoolText(values.gearPairOff));
  for (std::int32_t number : {values.inputMode, values.givenDimension, values.pitchSystem, values.unit,
                              values.entryBack, values.entryFore, values.resultBack, values.resultFore}) {
    file.WriteLine(std::to_string(number));
  }
}

}  // namespace

std::optional<SettingsValues> ReadSettingsFile(const std::string& path) {
  TextFile file;
  try {
    file.OpenRead(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
  SettingsValues values;
  values.angleText = file.ReadLine();
  values.gearPairOn = file.ReadLine() == kTrue;
  values.gearPairOff = file.ReadLine() == kTrue;
  values.inputMode = file.ReadInteger();
  values.givenDimension = file.ReadInteger();
  values.pitchSystem = file.ReadInteger();
  values.unit = file.ReadInteger();
  values.entryBack = file.ReadInteger();
  values.entryFore = file.ReadInteger();
  values.resultBack = file.ReadInteger();
  values.resultFore = file.ReadInteger();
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
