#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

// Single-byte text files over POSIX descriptors.
//
// Sharing: every open holds a Linux open-file-description lock, shared for
// reading and exclusive for writing, so two copies of this program (or two
// opens inside one process) never write one file at once. Programs that do
// not lock may still read the file. A lock held elsewhere is
// SharingViolation.
//
// Only regular files: every open is non-blocking (a FIFO or a device cannot
// stall it) and checks the type on the descriptor it got; anything else is
// AccessDenied. An existing file without any write permission bit is
// read-only, for the super-user as well: opening it for writing is
// AccessDenied.
//
// Errors: every failure throws FileError with a code of FileErrorCode
// (files/file_error.h); an interrupted call is repeated, never reported.
//
// Buffered writes: text is collected in a buffer and handed to the system
// when the buffer fills, on Flush and on Close. When handing it over fails,
// the bytes not yet taken by the system are dropped, the file stays open and
// the error is thrown; the next write starts with an empty buffer, so a text
// that failed is never written twice.
class TextFile {
 public:
  TextFile() = default;
  ~TextFile();  // closes without reporting errors; call Close to see them
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens an existing file for reading under a shared lock.
  void OpenRead(const std::string& path);
  // Creates a file for writing, or empties an existing one once its
  // exclusive lock is held; a file held elsewhere keeps its contents.
  void Create(const std::string& path);
  // Creates a file that must not exist yet (FileExists when it does).
  void CreateNew(const std::string& path);
  // Opens an existing file for writing without changing it and holds its
  // exclusive lock until Close or Discard: keeps other copies off a file
  // that is about to be replaced.
  void LockExisting(const std::string& path);

  // Makes every line read from here on that is longer than `bytes` (its
  // line end not counted) InvalidNumericInput, found as soon as its byte
  // `bytes` + 2 is read, so that a file of one endless line is neither read to its end
  // nor held. No limit unless set.
  void LimitLineLength(std::size_t bytes) { longestLine_ = bytes; }

  // One line without its line end. LF ends a line and a CR right before it
  // belongs to the line end; other CRs stay. Empty at the end of the file.
  std::string ReadLine();
  // One integer token: bytes up to 0x20 are skipped (line ends included), a
  // run of at most 32 characters is the number (optional sign, decimal, or
  // hexadecimal after "$", "x", "X", "0x", "0X", 32 bits two's complement),
  // then the rest of the line is skipped. 0 at the end of the file; anything
  // that is not such a number is InvalidNumericInput.
  std::int32_t ReadInteger();

  // The file's type, permissions and owner, as found when it was opened.
  const struct stat& Info() const { return info_; }
  // Gives the file the owner (where the system allows it) and the
  // permission bits of `old`, the file it is about to replace.
  void TakeOwnerAndMode(const struct stat& old);

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // text, then CR LF
  void Flush();
  // Writes out the buffer and has the system put the file on the disk.
  void Sync();
  // Bytes handed to the system since the open, and those plus the buffer.
  std::uint64_t WrittenOut() const { return written_; }
  std::uint64_t Position() const { return written_ + writeBuffer_.size(); }
  // Drops the buffer and makes the file `length` bytes long, the next write
  // going there; throws FileError when the file cannot be cut.
  void Truncate(std::uint64_t length);
  // Writes out the buffer and closes. A failed flush leaves the file open
  // (its buffer dropped); a failed close of the descriptor leaves it closed.
  void Close();
  // Closes without writing out the buffered text and without errors.
  void Discard();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  static constexpr std::size_t kBufferSize = 1024;

  void OpenWrite(const std::string& path, int flags, bool truncate);
  void Adopt(int fd, const struct stat& info);
  void WriteBuffer();
  int PeekByte();  // -1 at the end of the file
  // Passes the byte PeekByte gave, counting it against the line's limit.
  void TakeByte(int byte);
  // The end of the file ends its last line too.
  void CheckLastLine() const;
  void SkipRestOfLine();

  int fd_ = -1;
  struct stat info_ = {};
  std::uint64_t written_ = 0;
  std::string writeBuffer_;
  char readBuffer_[kBufferSize];
  std::size_t readPos_ = 0;
  std::size_t readEnd_ = 0;
  std::size_t longestLine_ = static_cast<std::size_t>(-1);
  std::size_t lineLength_ = 0;  // bytes of the current line read so far
  bool lineEndsInCr_ = false;
};

// Test hook: each set code makes the next call of that kind fail with it,
// once. All empty in normal runs.
struct FileFaults {
  std::optional<FileErrorCode> open;    // any open of a TextFile
  std::optional<FileErrorCode> write;   // handing buffered text to the system
  std::optional<FileErrorCode> close;   // closing the descriptor (it is closed anyway)
  std::optional<FileErrorCode> rename;  // putting a new file in the place of the old
};
FileFaults& InjectedFileFaults();
