#pragma once
#include <stdexcept>
#include <string>

// The codes a failed file operation reports, in the numbering the error
// messages use: the message table's own codes, and the system's conditions
// mapped onto the Windows error numbers that mean the same. A condition with
// no code here is reported as its errno negated ("I/O error -100" for
// ENETDOWN), a number that no code of the table can ever have.
enum class FileErrorCode : int {
  FileNotFound = 2,
  PathNotFound = 3,  // "Invalid filename"
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NotEnoughMemory = 8,
  NotSameDevice = 17,
  SharingViolation = 32,  // held by another program
  FileExists = 80,
  InvalidParameter = 87,
  ReadBeyondEnd = 100,
  DiskFullOnWrite = 101,  // "Disk full": not raised here; the system's full disk is DiskFull
  FileNotOpenForOutput = 105,
  InvalidNumericInput = 106,
  DiskFull = 112,
  Busy = 170,
  DeviceIo = 1117,
  LinkLoop = 1921,  // a name whose links cannot be resolved
};

// A failed file operation, carrying its code. `systemError` is the errno
// behind it, 0 when there was none (a bad number, an injected fault).
class FileError : public std::runtime_error {
 public:
  explicit FileError(FileErrorCode code, int systemError = 0);
  FileErrorCode code() const { return code_; }
  int systemError() const { return systemError_; }

 private:
  FileErrorCode code_;
  int systemError_;
};

// The error box text for a file error code ("File not found", "I/O error 32"
// for SharingViolation, ...).
std::string FileErrorMessage(FileErrorCode code);

// The code for an errno value. `creating` tells a missing folder
// (PathNotFound) from a missing file (FileNotFound) for ENOENT. EINTR is retried
// where it can arise and never shown; should it arrive here it is reported
// like every unmapped errno, negated.
FileErrorCode FileErrorCodeFromErrno(int err, bool creating);
