#include "files/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "files/file_error.h"
#include "files/text_file.h"

namespace {

constexpr std::string_view kTrue = "TRUE";
constexpr std::string_view kFalse = "FALSE";
constexpr int kFileExists = EEXIST;  // CreateNew passes this errno through
constexpr int kFileNotFound = 2;
constexpr int kMaxLinkHops = 40;

std::string_view BoolText(bool value) { return value ? kTrue : kFalse; }

// A name beside `path` that no other save uses: process id, a counter and
// the clock, retried when it is taken.
std::string TemporaryName(const std::string& path, unsigned attempt) {
  static unsigned counter = 0;
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
         std::to_string((static_cast<unsigned long long>(ticks) + attempt) % 1000000u);
}

// The file a name stands for once its symbolic links are followed, so that
// a save replaces the target and keeps the link; nullopt for a loop.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    path = link.is_absolute() ? link.string() : (std::filesystem::path(path).parent_path() / link).string();
  }
  return std::nullopt;
}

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

namespace {

// Writes a temporary file beside `target` and renames it over it, so that a
// failure never leaves a half-written file. False when the folder takes no
// temporary file or refuses the rename (a read-only or sticky folder);
// throws when a write or the close fails. No temporary is left behind.
bool WriteReplacing(const std::string& target, const SettingsValues& values, const TextFile* old) {
  TextFile file;
  std::string temporary;
  for (unsigned attempt = 0;; ++attempt) {
    temporary = TemporaryName(target, attempt);
    try {
      file.CreateNew(temporary);
      break;
    } catch (const FileError& error) {
      if (error.code() != kFileExists || attempt >= 8) return false;
    }
  }
  if (old != nullptr) chmod(temporary.c_str(), old->Info().st_mode & 07777);
  try {
    WriteLines(file, values);
    file.Close();
  } catch (const FileError&) {
    file.Discard();
    unlink(temporary.c_str());
    throw;
  }
  try {
    ReplaceFile(temporary, target);
  } catch (const FileError&) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteSettingsFile(const std::string& path, const SettingsValues& values) {
  if (path.empty()) return false;
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return false;
  // Opening the old file proves it a writable regular file, and its lock
  // keeps another copy from writing it meanwhile.
  TextFile oldFile;
  try {
    oldFile.LockExisting(*target);
  } catch (const FileError& error) {
    if (error.code() != kFileNotFound) return false;
  }
  if (WriteReplacing(*target, values, oldFile.IsOpen() ? &oldFile : nullptr)) return true;
  if (!oldFile.IsOpen()) return false;
  // The folder takes no new file but the old one may be written: empty it
  // and write it where it is.
  oldFile.Truncate(0);
  WriteLines(oldFile, values);
  oldFile.Close();
  return true;
}
