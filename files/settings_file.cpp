#include "files/settings_file.h"

#include <cerrno>
#include <chrono>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"
#include "files/text_file.h"

namespace {

constexpr std::string_view kTrue = "TRUE";
constexpr std::string_view kFalse = "FALSE";
constexpr int kFileExists = EEXIST;  // CreateNew passes this errno through

std::string_view BoolText(bool value) { return value ? kTrue : kFalse; }

// A name beside `path` that no other save uses: process id, a counter and
// the clock, retried when it is taken.
std::string TemporaryName(const std::string& path, unsigned attempt) {
  static unsigned counter = 0;
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
         std::to_string((static_cast<unsigned long long>(ticks) + attempt) % 1000000u);
}

// Whether the existing file may be replaced: a file without any write
// permission is read-only here, for the super-user as well.
bool IsWritableFile(const std::string& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return access(path.c_str(), W_OK) == 0;
}

void WriteLines(TextFile& file, const SettingsValues& values) {
  file.WriteLine(values.angleText);
  file.WriteLine(BoolText(values.pairOn));
  file.WriteLine(BoolText(values.pairOff));
  for (std::int32_t number : {values.setting1, values.setting2, values.pitch, values.dimen,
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
  values.pairOn = file.ReadLine() == kTrue;
  values.pairOff = file.ReadLine() == kTrue;
  values.setting1 = file.ReadInteger();
  values.setting2 = file.ReadInteger();
  values.pitch = file.ReadInteger();
  values.dimen = file.ReadInteger();
  values.entryBack = file.ReadInteger();
  values.entryFore = file.ReadInteger();
  values.resultBack = file.ReadInteger();
  values.resultFore = file.ReadInteger();
  file.Close();
  return values;
}

bool WriteSettingsFile(const std::string& path, const SettingsValues& values) {
  // ---- may the file be created? ----
  struct stat oldInfo;
  bool oldExists = false;
  if (path.empty()) return false;
  if (stat(path.c_str(), &oldInfo) == 0) {
    if (!IsWritableFile(path, oldInfo)) return false;
    oldExists = true;
  } else if (errno != ENOENT) {
    return false;
  }
  // Holding the old file's lock keeps another copy from writing it meanwhile.
  TextFile oldFile;
  if (oldExists) {
    try {
      oldFile.LockExisting(path);
    } catch (const FileError&) {
      return false;
    }
  }
  TextFile file;
  std::string temporary;
  for (unsigned attempt = 0;; ++attempt) {
    temporary = TemporaryName(path, attempt);
    try {
      file.CreateNew(temporary);
      break;
    } catch (const FileError& error) {
      if (error.code() != kFileExists || attempt >= 8) return false;
    }
  }
  if (oldExists) chmod(temporary.c_str(), oldInfo.st_mode & 07777);

  // ---- write, close, replace ----
  try {
    WriteLines(file, values);
    file.Close();
    ReplaceFile(temporary, path);
  } catch (const FileError&) {
    file.Discard();
    unlink(temporary.c_str());
    throw;
  }
  oldFile.Discard();
  return true;
}
