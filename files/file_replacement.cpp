#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/interrupted_write.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as the system's own path lookup
constexpr unsigned kTemporaryAttempts = 8;
constexpr std::size_t kLongestKeptName = 200;  // leaves room for the suffix within 255 bytes

// The file a name stands for once its symbolic links are followed, so that
// the target is replaced and the link kept.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) {
      throw FileRefused(Refusal::CannotOpen, FileError(FileErrorCodeFromErrno(error.value(), false), error.value()));
    }
    path = link.is_absolute() ? link.string() : (std::filesystem::path(path).parent_path() / link).string();
  }
  throw FileRefused(Refusal::CannotOpen, FileError(FileErrorCode::LinkLoop, ELOOP));
}

// A name beside `target` that no other replacement uses: the process id and
// a counter, retried when it is taken all the same.
std::string TemporaryName(const std::string& target) {
  static unsigned counter = 0;
  const std::filesystem::path path(target);
  std::string name = path.filename().string().substr(0, kLongestKeptName);
  name += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  return (path.parent_path() / name).string();
}

// Puts the folder's new entry on the disk as well; a folder that cannot be
// synced (some file systems) keeps the rename all the same.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] int ignored = fsync(fd);
  close(fd);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) {
  if (path.empty()) throw FileRefused(Refusal::CannotOpen, FileError(FileErrorCode::PathNotFound));
  target_ = FollowLinks(path);
  struct stat info;
  if (lstat(target_.c_str(), &info) != 0) {
    const int err = errno;
    if (err == ENOENT) return;  // a new file
    throw FileRefused(Refusal::CannotOpen, FileError(FileErrorCodeFromErrno(err, true), err), target_);
  }
  // Told apart before any open: opening a device can act on it.
  if (!S_ISREG(info.st_mode)) {
    throw FileRefused(Refusal::NotRegular, FileError(FileErrorCode::AccessDenied), target_, info.st_mode & S_IFMT);
  }
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    throw FileRefused(Refusal::WriteProtected, FileError(FileErrorCode::AccessDenied), target_);
  }
  // The open checks the same on the file itself, which cannot change under it.
  try {
    old_.LockExisting(target_);
  } catch (const FileError& error) {
    throw FileRefused(Refusal::CannotOpen, error, target_);
  }
}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

void FileReplacement::RemoveTemporary() {
  if (temporary_.empty()) return;
  const SignalsDeferred deferred;
  unlink(temporary_.c_str());
  ForgetTemporary(temporary_);
  temporary_.clear();
}

void FileReplacement::WriteTemporary(const ContentWriter& write) {
  RemoveTemporary();
  TextFile file;
  std::string name;
  {
    // Made and noted as one step: an interrupt finds it noted or not there.
    const SignalsDeferred deferred;
    for (unsigned attempt = 0;; ++attempt) {
      name = TemporaryName(target_);
      try {
        file.CreateNew(name);
        break;
      } catch (const FileError& error) {
        if (error.code() != FileErrorCode::FileExists || attempt + 1 >= kTemporaryAttempts) {
          throw FileRefused(Refusal::NoTemporary, error, target_);
        }
      }
    }
    if (!NoteTemporary(name)) {
      file.Discard();
      unlink(name.c_str());
      throw FileRefused(Refusal::NoTemporary, FileError(FileErrorCode::TooManyOpenFiles), target_);
    }
    temporary_ = name;
  }
  try {
    if (HasOldFile()) file.TakeOwnerAndMode(old_.Info());
    write(file);
    file.Sync();
    file.Close();
  } catch (const FileError&) {
    file.Discard();
    RemoveTemporary();
    throw;
  }
}

void FileReplacement::Commit() {
  const std::string temporary = temporary_;
  try {
    // Renamed and forgotten as one step, out of an interrupt's reach.
    const SignalsDeferred deferred;
    if (std::optional<FileErrorCode> code = InjectedFileFaults().rename) {
      InjectedFileFaults().rename.reset();
      throw FileError(*code);
    }
    int renamed;
    do {
      renamed = std::rename(temporary.c_str(), target_.c_str());
    } while (renamed != 0 && errno == EINTR);
    if (renamed != 0) {
      const int err = errno;
      throw FileError(FileErrorCodeFromErrno(err, true), err);
    }
    ForgetTemporary(temporary);
    temporary_.clear();
  } catch (const FileError& error) {
    RemoveTemporary();
    throw FileRefused(Refusal::RenameRefused, error, target_);
  }
  SyncFolderOf(target_);
}

void FileReplacement::WriteInPlace(const ContentWriter& write) {
  RemoveTemporary();
  if (!HasOldFile()) throw FileError(FileErrorCode::InvalidHandle);
  old_.Truncate(0);
  write(old_);
  old_.Sync();
  old_.Close();
}
