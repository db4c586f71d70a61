#include "files/file_error.h"

#include <cerrno>
#include <iterator>

namespace {

struct MessageRow {
  FileErrorCode code;
  const char* message;
};

// Codes with a text of their own; every other code reads "I/O error <code>".
constexpr MessageRow kMessages[] = {
    {FileErrorCode::FileNotFound, "File not found"},
    {FileErrorCode::PathNotFound, "Invalid filename"},
    {FileErrorCode::TooManyOpenFiles, "Too many open files"},
    {FileErrorCode::AccessDenied, "File access denied"},
    {FileErrorCode::ReadBeyondEnd, "Read beyond end of file"},
    {FileErrorCode::DiskFullOnWrite, "Disk full"},
    {FileErrorCode::InvalidNumericInput, "Invalid numeric input"},
};

struct ErrnoRow {
  int err;
  FileErrorCode code;
};

// The system's conditions that have a code of their own. ENOENT depends on
// what was asked for and is decided before this table.
constexpr ErrnoRow kErrnoCodes[] = {
    {ENOTDIR, FileErrorCode::PathNotFound},
    {ENAMETOOLONG, FileErrorCode::PathNotFound},
    {ELOOP, FileErrorCode::LinkLoop},
    {EMFILE, FileErrorCode::TooManyOpenFiles},
    {ENFILE, FileErrorCode::TooManyOpenFiles},
    {EACCES, FileErrorCode::AccessDenied},
    {EPERM, FileErrorCode::AccessDenied},
    {EROFS, FileErrorCode::AccessDenied},
    {EISDIR, FileErrorCode::AccessDenied},
    {EBADF, FileErrorCode::InvalidHandle},
    {ENOMEM, FileErrorCode::NotEnoughMemory},
    {EXDEV, FileErrorCode::NotSameDevice},
    {EAGAIN, FileErrorCode::SharingViolation},
    {ETXTBSY, FileErrorCode::SharingViolation},
    {EEXIST, FileErrorCode::FileExists},
    {EINVAL, FileErrorCode::InvalidParameter},
    {EBUSY, FileErrorCode::Busy},
    // A file that may grow no further (file system, quota or process size
    // limit) is a full disk to the user.
    {ENOSPC, FileErrorCode::DiskFull},
    {EDQUOT, FileErrorCode::DiskFull},
    {EFBIG, FileErrorCode::DiskFull},
    {EIO, FileErrorCode::DeviceIo},
};

}  // namespace

FileError::FileError(FileErrorCode code, int systemError)
    : std::runtime_error(FileErrorMessage(code)), code_(code), systemError_(systemError) {}

std::string FileErrorMessage(FileErrorCode code) {
  for (const MessageRow& row : kMessages) {
    if (row.code == code) return row.message;
  }
  return "I/O error " + std::to_string(static_cast<int>(code));
}

FileErrorCode FileErrorCodeFromErrno(int err, bool creating) {
  if (err == ENOENT) return creating ? FileErrorCode::PathNotFound : FileErrorCode::FileNotFound;
  for (const ErrnoRow& row : kErrnoCodes) {
    if (row.err == err) return row.code;
  }
  // The enum's fixed underlying type holds the negated errno as a value of its own.
  return static_cast<FileErrorCode>(-err);
}
