// Fuzzes the settings reader and writer with arbitrary file contents.
// Checks: a bad file fails only with the invalid-number error, never with a
// crash. Whatever is read, saved again, makes exactly the twenty-three lines the
// writer promises and reads back as what was saved. The whole input also
// goes to the writer as the angle text, so that texts holding a line feed,
// which the reader never yields, are saved too.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "files/file_error.h"
#include "files/settings_file.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

// A folder of our own for the saved copies, removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/settings-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File() const { return path_ + "/" + kSettingsFileName; }

 private:
  std::string path_;
};

bool Same(const SettingsValues& a, const SettingsValues& b) {
  return a.angleText == b.angleText && a.gearPairOn == b.gearPairOn && a.gearPairOff == b.gearPairOff &&
         a.inputMode == b.inputMode && a.givenDimension == b.givenDimension && a.pitchSystem == b.pitchSystem &&
         a.unit == b.unit && a.entryBack == b.entryBack && a.entryFore == b.entryFore && a.resultBack == b.resultBack &&
         a.resultFore == b.resultFore && a.keepAngle == b.keepAngle && a.shiftText == b.shiftText &&
         a.pairShiftText == b.pairShiftText && a.toolKind == b.toolKind && a.headRatio == b.headRatio &&
         a.plates == b.plates && a.buttonStock == b.buttonStock && a.pins == b.pins && a.helixText == b.helixText &&
         a.hand == b.hand && a.tableScrew == b.tableScrew && a.changeGears == b.changeGears;
}

// A saved line holds no line break: the text keeps what stands before its
// first CR or LF, and no more than a field takes.
std::string FirstLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n' || line.size() == static_cast<std::size_t>(kLongestFieldText)) break;
    line.push_back(c);
  }
  return line;
}

// The bytes a save of `values` must leave: eleven lines, each ending CR LF,
// then lines 12 to 23.
std::string SavedBytes(const SettingsValues& values) {
  std::string bytes = FirstLine(values.angleText) + "\r\n";
  bytes += values.gearPairOn ? "TRUE\r\n" : "FALSE\r\n";
  bytes += values.gearPairOff ? "TRUE\r\n" : "FALSE\r\n";
  for (long long number :
       {LineNumber(values.inputMode), LineNumber(values.givenDimension), LineNumber(values.pitchSystem),
        LineNumber(values.unit), values.entryBack, values.entryFore, values.resultBack, values.resultFore}) {
    bytes += std::to_string(number) + "\r\n";
  }
  const std::string appended[] = {
      values.keepAngle ? "TRUE" : "FALSE", FirstLine(values.shiftText),
      FirstLine(values.pairShiftText),     values.toolKind == ToolKind::Fitted ? "Fitted" : "Classic",
      FirstLine(values.headRatio),         FirstLine(values.plates),
      FirstLine(values.buttonStock),       FirstLine(values.pins),
      FirstLine(values.helixText),         values.hand == HelixHand::Left ? "Left" : "Right",
      FirstLine(values.tableScrew),        FirstLine(values.changeGears)};
  for (const std::string& line : appended) bytes += line + "\r\n";
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  FUZZ_CHECK(in.good());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves `values` over the previous copy and checks the bytes and what the
// reader makes of them.
void CheckSave(const std::string& path, const SettingsValues& values) {
  FUZZ_CHECK(WriteSettingsFile(path, values));
  FUZZ_CHECK(FileBytes(path) == SavedBytes(values));
  std::optional<SettingsValues> back = ReadSettingsFile(path);
  FUZZ_CHECK(back.has_value());
  SettingsValues expected = values;
  expected.angleText = FirstLine(values.angleText);
  expected.shiftText = FirstLine(values.shiftText);
  expected.pairShiftText = FirstLine(values.pairShiftText);
  expected.helixText = FirstLine(values.helixText);
  for (std::string* text : {&expected.headRatio, &expected.plates, &expected.buttonStock, &expected.pins,
                            &expected.tableScrew, &expected.changeGears})
    *text = FirstLine(*text);
  FUZZ_CHECK(Same(*back, expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchFolder scratch;
  const FuzzInputFile input(data, size);

  SettingsValues anyText;
  anyText.angleText.assign(reinterpret_cast<const char*>(data), size);
  anyText.plates = anyText.angleText;
  CheckSave(scratch.File(), anyText);

  std::optional<SettingsValues> values;
  try {
    values = ReadSettingsFile(input.path());
  } catch (const FileError& error) {
    FUZZ_CHECK(error.code() == FileErrorCode::InvalidNumericInput);
    return 0;
  }
  FUZZ_CHECK(values.has_value());
  CheckSave(scratch.File(), *values);
  return 0;
}
