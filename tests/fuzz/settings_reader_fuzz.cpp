// Fuzzes the settings reader with arbitrary file contents.
// Checks: a bad file fails only with the invalid-number error, never with a
// crash; whatever is read is written back by the settings writer and reads
// back identical.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/file_error.h"
#include "files/settings_file.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

// A folder of our own for the written copies, removed at exit.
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
         a.resultFore == b.resultFore;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchFolder scratch;
  const FuzzInputFile input(data, size);

  std::optional<SettingsValues> values;
  try {
    values = ReadSettingsFile(input.path());
  } catch (const FileError& error) {
    FUZZ_CHECK(error.code() == 106);
    return 0;
  }
  FUZZ_CHECK(values.has_value());

  FUZZ_CHECK(WriteSettingsFile(scratch.File(), *values));
  std::optional<SettingsValues> back = ReadSettingsFile(scratch.File());
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(Same(*values, *back));
  return 0;
}
