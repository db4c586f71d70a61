#include "files/text_file.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"

namespace {

constexpr int kInvalidNumericInput = 106;
constexpr int kSharingViolation = 32;
constexpr std::size_t kMaxNumberRun = 32;

// Takes a pending injected fault of one kind, if any.
std::optional<int> TakeFault(std::optional<int>& slot) {
  std::optional<int> code = slot;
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
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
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

// ---- error codes and the test hook ----

int FileErrorCodeFromErrno(int err, bool creating) {
  switch (err) {
    case ENOENT: return creating ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EAGAIN:
    case ETXTBSY: return kSharingViolation;
    // A file that may grow no further (file system or process size limit)
    // is a full disk to the user, as a quota is.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 112;
    // errno 5 would read as "File access denied"; this is the device error's own number.
    case EIO: return 1117;
    default: return err;
  }
}

FileFaults& InjectedFileFaults() {
  static FileFaults faults;
  return faults;
}

void ReplaceFile(const std::string& from, const std::string& to) {
  if (std::optional<int> code = TakeFault(InjectedFileFaults().rename)) throw FileError(*code);
  if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError(FileErrorCodeFromErrno(errno, true));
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

int OpenErrorCode(int err, bool creating) { return err == ENXIO ? 5 : FileErrorCodeFromErrno(err, creating); }

}  // namespace

void TextFile::Adopt(int fd, const struct stat& info) {
  // Regular files never block; clearing the flag keeps writes plainly blocking.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  info_ = info;
  written_ = 0;
  readPos_ = readEnd_ = 0;
  writeBuffer_.clear();
}

void TextFile::OpenRead(const std::string& path) {
  if (IsOpen()) Close();
  if (path.empty()) throw FileError(3);
  if (std::optional<int> code = TakeFault(InjectedFileFaults().open)) throw FileError(*code);
  int fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) throw FileError(OpenErrorCode(errno, false));
  struct stat info;
  int code = 0;
  if (fstat(fd, &info) != 0) {
    code = FileErrorCodeFromErrno(errno, false);
  } else if (!S_ISREG(info.st_mode)) {
    code = 5;  // a folder, FIFO or device is no text file
  } else if (!TryLock(fd, F_RDLCK)) {
    code = errno == EAGAIN || errno == EACCES ? kSharingViolation : FileErrorCodeFromErrno(errno, false);
  }
  if (code != 0) {
    ::close(fd);
    throw FileError(code);
  }
  Adopt(fd, info);
}

void TextFile::Create(const std::string& path) { OpenWrite(path, O_CREAT, true); }

void TextFile::CreateNew(const std::string& path) { OpenWrite(path, O_CREAT | O_EXCL, false); }

void TextFile::LockExisting(const std::string& path) { OpenWrite(path, 0, false); }

void TextFile::OpenWrite(const std::string& path, int flags, bool truncate) {
  if (IsOpen()) Close();
  if (path.empty()) throw FileError(3);
  if (std::optional<int> code = TakeFault(InjectedFileFaults().open)) throw FileError(*code);
  const bool creating = (flags & O_CREAT) != 0;
  // Never O_TRUNC: a file held by another copy must keep its contents. An
  // existing file is opened first, so that its permission bits can be told
  // from those of a file made here.
  int fd = -1;
  bool made = false;
  if ((flags & O_EXCL) != 0) {
    fd = ::open(path.c_str(), O_WRONLY | kOpenFlags | O_CREAT | O_EXCL, 0666);
    made = fd >= 0;
  } else {
    fd = ::open(path.c_str(), O_WRONLY | kOpenFlags);
    if (fd < 0 && errno == ENOENT && creating) {
      fd = ::open(path.c_str(), O_WRONLY | kOpenFlags | O_CREAT | O_EXCL, 0666);
      made = fd >= 0;
      // A link to a file not there yet: create the file it names.
      if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | kOpenFlags | O_CREAT, 0666);
    }
  }
  if (fd < 0) throw FileError(OpenErrorCode(errno, creating));
  int code = 0;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    code = FileErrorCodeFromErrno(errno, true);
  } else if (!S_ISREG(info.st_mode)) {
    code = 5;
  } else if (!made && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    code = 5;  // read-only, although the super-user's open got through
  } else if (!TryLock(fd, F_WRLCK)) {
    code = errno == EAGAIN || errno == EACCES ? kSharingViolation : FileErrorCodeFromErrno(errno, true);
  } else if (truncate && ftruncate(fd, 0) != 0) {
    code = FileErrorCodeFromErrno(errno, true);
  }
  if (code != 0) {
    ::close(fd);
    throw FileError(code);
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
  if (std::optional<int> code = TakeFault(InjectedFileFaults().close)) throw FileError(*code);
  if (result != 0 && err != EINTR) throw FileError(FileErrorCodeFromErrno(err, true));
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

void TextFile::Truncate(std::uint64_t length) {
  writeBuffer_.clear();
  const off_t at = static_cast<off_t>(length);
  if (ftruncate(fd_, at) != 0 || lseek(fd_, at, SEEK_SET) != at) throw FileError(FileErrorCodeFromErrno(errno, true));
  written_ = length;
}

void TextFile::WriteBuffer() {
  std::string pending;
  pending.swap(writeBuffer_);  // dropped whatever happens below
  writeBuffer_.reserve(kBufferSize);
  if (std::optional<int> code = TakeFault(InjectedFileFaults().write)) throw FileError(*code);
  std::size_t done = 0;
  while (done < pending.size()) {
    ssize_t written = ::write(fd_, pending.data() + done, pending.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(FileErrorCodeFromErrno(errno, true));
    }
    if (written == 0) throw FileError(112);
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
    if (got < 0) throw FileError(FileErrorCodeFromErrno(errno, false));
    readPos_ = 0;
    readEnd_ = static_cast<std::size_t>(got);
    if (got == 0) return -1;
  }
  return static_cast<unsigned char>(readBuffer_[readPos_]);
}

std::string TextFile::ReadLine() {
  std::string line;
  bool endedByLineFeed = false;
  for (int byte = PeekByte(); byte >= 0; byte = PeekByte()) {
    ++readPos_;
    if (byte == '\n') {
      endedByLineFeed = true;
      break;
    }
    line.push_back(static_cast<char>(byte));
  }
  if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFile::SkipRestOfLine() {
  for (int byte = PeekByte(); byte >= 0; byte = PeekByte()) {
    ++readPos_;
    if (byte == '\n') return;
  }
}

std::int32_t TextFile::ReadInteger() {
  int byte = PeekByte();
  while (IsBlank(byte)) {
    ++readPos_;
    byte = PeekByte();
  }
  if (byte < 0) return 0;
  std::string run;
  while (byte >= 0 && !IsBlank(byte)) {
    if (run.size() < kMaxNumberRun) run.push_back(static_cast<char>(byte));
    ++readPos_;
    byte = PeekByte();
  }
  std::optional<std::int32_t> value = ParseInteger(run);
  if (!value) throw FileError(kInvalidNumericInput);
  SkipRestOfLine();
  return *value;
}
