#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_error.h"

namespace {

constexpr std::size_t kMaxNumberRun = 32;

// Repeats a system call that a signal interrupted.
template <typename Call>
auto Retried(Call&& call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

[[noreturn]] void ThrowErrno(bool creating) {
  const int err = errno;
  throw FileError(FileErrorCodeFromErrno(err, creating), err);
}

// A lock refused because another open holds one is a sharing violation.
[[noreturn]] void ThrowLockError(bool creating) {
  const int err = errno;
  if (err == EAGAIN || err == EACCES) throw FileError(FileErrorCode::SharingViolation, err);
  throw FileError(FileErrorCodeFromErrno(err, creating), err);
}

// Takes a pending injected fault of one kind, if any.
std::optional<FileErrorCode> TakeFault(std::optional<FileErrorCode>& slot) {
  std::optional<FileErrorCode> code = slot;
  slot.reset();
  return code;
}

bool IsBlank(int byte) { return byte >= 0 && byte <= 0x20; }

// Shared or exclusive lock on the whole file, owned by this open.
bool TryLock(int fd, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return Retried([&] { return fcntl(fd, F_OFD_SETLK, &lock); }) == 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number of one integer token, or nullopt when the token is not one.
std::optional<std::int32_t> ParseInteger(std::string_view run) {
  bool negative = false;
  if (!run.empty() && (run[0] == '+' || run[0] == '-')) {
    negative = run[0] == '-';
    run.remove_prefix(1);
  }
  std::size_t prefix = 0;
  if (run.starts_with("0x") || run.starts_with("0X")) {
    prefix = 2;
  } else if (run.starts_with('$') || run.starts_with('x') || run.starts_with('X')) {
    prefix = 1;
  }
  if (prefix > 0) {
    run.remove_prefix(prefix);
    if (run.empty()) return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : run) {
      int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      bits = bits * 16 + static_cast<std::uint64_t>(digit);
      if (bits > 0xFFFFFFFFu) return std::nullopt;
    }
    // A sign before a hexadecimal number negates its 32-bit pattern.
    std::uint32_t pattern = static_cast<std::uint32_t>(bits);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }
  if (run.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : run) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

// ---- the test hook ----

FileFaults& InjectedFileFaults() {
  static FileFaults faults;
  return faults;
}

// ---- opening and closing ----

TextFile::~TextFile() {
  if (!IsOpen()) return;
  try {
    Flush();
  } catch (const FileError&) {
    // Nobody is left to report to; the descriptor is released below.
  }
  Discard();
}

// Opens without blocking: a FIFO without a writer or reader, or a device,
// must never stall the open. A FIFO with no reader refuses a write-only
// non-blocking open with ENXIO; both that and any file that turns out not
// to be a regular one are "access denied" here.
namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

[[noreturn]] void ThrowOpenError(bool creating) {
  const int err = errno;
  if (err == ENXIO) throw FileError(FileErrorCode::AccessDenied, err);
  throw FileError(FileErrorCodeFromErrno(err, creating), err);
}

// Closes a descriptor that turned out unusable and throws `error`.
[[noreturn]] void Abandon(int fd, const FileError& error) {
  ::close(fd);
  throw error;
}

}  // namespace

void TextFile::Adopt(int fd, const struct stat& info) {
  // Regular files never block; clearing the flag keeps writes plainly blocking.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  info_ = info;
  written_ = 0;
  readPos_ = readEnd_ = 0;
  lineLength_ = 0;
  lineEndsInCr_ = false;
  writeBuffer_.clear();
}

void TextFile::OpenRead(const std::string& path) {
  if (IsOpen()) Close();
  if (path.empty()) throw FileError(FileErrorCode::PathNotFound);
  if (std::optional<FileErrorCode> code = TakeFault(InjectedFileFaults().open)) throw FileError(*code);
  int fd = Retried([&] { return ::open(path.c_str(), O_RDONLY | kOpenFlags); });
  if (fd < 0) ThrowOpenError(false);
  struct stat info;
  try {
    if (fstat(fd, &info) != 0) ThrowErrno(false);
    // A folder, FIFO or device is no text file.
    if (!S_ISREG(info.st_mode)) throw FileError(FileErrorCode::AccessDenied);
    if (!TryLock(fd, F_RDLCK)) ThrowLockError(false);
  } catch (const FileError& error) {
    Abandon(fd, error);
  }
  Adopt(fd, info);
}

void TextFile::Create(const std::string& path) { OpenWrite(path, O_CREAT, true); }

void TextFile::CreateNew(const std::string& path) { OpenWrite(path, O_CREAT | O_EXCL, false); }

void TextFile::LockExisting(const std::string& path) { OpenWrite(path, 0, false); }

void TextFile::OpenWrite(const std::string& path, int flags, bool truncate) {
  if (IsOpen()) Close();
  if (path.empty()) throw FileError(FileErrorCode::PathNotFound);
  if (std::optional<FileErrorCode> code = TakeFault(InjectedFileFaults().open)) throw FileError(*code);
  const bool creating = (flags & O_CREAT) != 0;
  // Never O_TRUNC: a file held by another copy must keep its contents. An
  // existing file is opened first, so that its permission bits can be told
  // from those of a file made here.
  const auto openWith = [&](int extra) {
    return Retried([&] { return ::open(path.c_str(), O_WRONLY | kOpenFlags | extra, 0666); });
  };
  int fd = -1;
  bool made = false;
  if ((flags & O_EXCL) != 0) {
    fd = openWith(O_CREAT | O_EXCL);
    made = fd >= 0;
  } else {
    fd = openWith(0);
    if (fd < 0 && errno == ENOENT && creating) {
      fd = openWith(O_CREAT | O_EXCL);
      made = fd >= 0;
      // A link to a file not there yet: create the file it names.
      if (fd < 0 && errno == EEXIST) fd = openWith(O_CREAT);
    }
  }
  if (fd < 0) ThrowOpenError(creating);
  struct stat info;
  try {
    if (fstat(fd, &info) != 0) ThrowErrno(true);
    if (!S_ISREG(info.st_mode)) throw FileError(FileErrorCode::AccessDenied);
    // Read-only, although the super-user's open got through.
    if (!made && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(FileErrorCode::AccessDenied);
    if (!TryLock(fd, F_WRLCK)) ThrowLockError(true);
    if (truncate && Retried([&] { return ftruncate(fd, 0); }) != 0) ThrowErrno(true);
  } catch (const FileError& error) {
    Abandon(fd, error);
  }
  Adopt(fd, info);
  writeBuffer_.reserve(kBufferSize);
}

void TextFile::Close() {
  if (!IsOpen()) return;
  Flush();
  int fd = fd_;
  fd_ = -1;  // the descriptor is gone even when close reports an error
  int result = ::close(fd);
  int err = errno;
  if (std::optional<FileErrorCode> code = TakeFault(InjectedFileFaults().close)) throw FileError(*code);
  // After EINTR the descriptor is gone on Linux and closing again could hit
  // another file; the data reached the system with the flush above.
  if (result != 0 && err != EINTR) throw FileError(FileErrorCodeFromErrno(err, true), err);
}

void TextFile::Discard() {
  if (!IsOpen()) return;
  ::close(fd_);
  fd_ = -1;
  writeBuffer_.clear();
  readPos_ = readEnd_ = 0;
}

// ---- writing ----

void TextFile::Write(std::string_view text) {
  while (!text.empty()) {
    std::size_t room = kBufferSize - writeBuffer_.size();
    std::size_t take = text.size() < room ? text.size() : room;
    writeBuffer_.append(text.substr(0, take));
    text.remove_prefix(take);
    if (writeBuffer_.size() == kBufferSize) WriteBuffer();
  }
}

void TextFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextFile::Flush() {
  if (!IsOpen()) return;
  WriteBuffer();
}

void TextFile::Sync() {
  Flush();
  if (Retried([&] { return fsync(fd_); }) != 0) ThrowErrno(true);
}

void TextFile::TakeOwnerAndMode(const struct stat& old) {
  // Only the super-user may give a file away; anyone else keeps it as made.
  if (old.st_uid != info_.st_uid || old.st_gid != info_.st_gid) {
    if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // A group the user belongs to is still allowed.
      [[maybe_unused]] int ignored = fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  // After the owner, which may clear the set-id bits.
  if (fchmod(fd_, old.st_mode & 07777) != 0) ThrowErrno(true);
}

void TextFile::Truncate(std::uint64_t length) {
  writeBuffer_.clear();
  const off_t at = static_cast<off_t>(length);
  if (Retried([&] { return ftruncate(fd_, at); }) != 0 || lseek(fd_, at, SEEK_SET) != at) ThrowErrno(true);
  written_ = length;
}

void TextFile::WriteBuffer() {
  std::string pending;
  pending.swap(writeBuffer_);  // dropped whatever happens below
  writeBuffer_.reserve(kBufferSize);
  if (std::optional<FileErrorCode> code = TakeFault(InjectedFileFaults().write)) throw FileError(*code);
  std::size_t done = 0;
  while (done < pending.size()) {
    ssize_t written = ::write(fd_, pending.data() + done, pending.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(true);
    }
    if (written == 0) throw FileError(FileErrorCode::DiskFull);
    done += static_cast<std::size_t>(written);
    written_ += static_cast<std::uint64_t>(written);
  }
}

// ---- reading ----

int TextFile::PeekByte() {
  if (readPos_ == readEnd_) {
    if (!IsOpen()) return -1;
    ssize_t got;
    do {
      got = ::read(fd_, readBuffer_, kBufferSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) ThrowErrno(false);
    readPos_ = 0;
    readEnd_ = static_cast<std::size_t>(got);
    if (got == 0) return -1;
  }
  return static_cast<unsigned char>(readBuffer_[readPos_]);
}

void TextFile::TakeByte(int byte) {
  ++readPos_;
  if (byte == '\n') {
    // A CR before the LF belongs to the line end.
    if (lineLength_ - (lineEndsInCr_ ? 1 : 0) > longestLine_) throw FileError(FileErrorCode::InvalidNumericInput);
    lineLength_ = 0;
    lineEndsInCr_ = false;
    return;
  }
  ++lineLength_;
  lineEndsInCr_ = byte == '\r';
  // One byte over may still be the CR of the line end.
  if (lineLength_ > longestLine_ && (lineLength_ - longestLine_ > 1 || !lineEndsInCr_))
    throw FileError(FileErrorCode::InvalidNumericInput);
}

void TextFile::CheckLastLine() const {
  if (lineLength_ > longestLine_) throw FileError(FileErrorCode::InvalidNumericInput);
}

std::string TextFile::ReadLine() {
  std::string line;
  bool endedByLineFeed = false;
  for (int byte = PeekByte(); byte >= 0; byte = PeekByte()) {
    TakeByte(byte);
    if (byte == '\n') {
      endedByLineFeed = true;
      break;
    }
    line.push_back(static_cast<char>(byte));
  }
  if (!endedByLineFeed) CheckLastLine();
  if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFile::SkipRestOfLine() {
  for (int byte = PeekByte(); byte >= 0; byte = PeekByte()) {
    TakeByte(byte);
    if (byte == '\n') return;
  }
  CheckLastLine();
}

std::int32_t TextFile::ReadInteger() {
  int byte = PeekByte();
  while (IsBlank(byte)) {
    TakeByte(byte);
    byte = PeekByte();
  }
  if (byte < 0) {
    CheckLastLine();
    return 0;
  }
  std::string run;
  while (byte >= 0 && !IsBlank(byte)) {
    if (run.size() < kMaxNumberRun) run.push_back(static_cast<char>(byte));
    TakeByte(byte);
    byte = PeekByte();
  }
  std::optional<std::int32_t> value = ParseInteger(run);
  if (!value) throw FileError(FileErrorCode::InvalidNumericInput);
  SkipRestOfLine();
  return *value;
}
