#pragma once
// Putting a new file in the place of an old one, the one way every file of
// this program is replaced: a symbolic link is followed to the file it names
// (a link to a file not there yet makes that file), only a regular file is
// ever replaced, and never one its owner made read-only, for the super-user
// neither. The new contents go to a temporary file beside the old one, with
// its owner and permissions, reach the disk, and only then take its place by
// a rename; until then the old file stays whole.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "files/file_error.h"
#include "files/text_file.h"

// Why a file was not replaced; nothing was written to it.
enum class Refusal {
  NotRegular,      // a folder, FIFO, device or socket has the name
  WriteProtected,  // an existing file without any write permission
  CannotOpen,      // no access, a bad path, a link loop, held by another copy
  NoTemporary,     // the folder takes no new file
  RenameRefused,   // the folder will not let the new file take the old one's place
};

class FileRefused : public FileError {
 public:
  FileRefused(Refusal why, const FileError& cause, std::string target = {}, mode_t found = 0)
      : FileError(cause.code(), cause.systemError()), why_(why), target_(std::move(target)), found_(found) {}
  Refusal why() const { return why_; }
  // The file the name stood for once its links were followed; empty when
  // they could not be.
  const std::string& target() const { return target_; }
  // The type bits of what has the name (S_IFIFO, ...) for NotRegular.
  mode_t found() const { return found_; }

 private:
  Refusal why_;
  std::string target_;
  mode_t found_;
};

// Writes the new contents into an open file; throws FileError.
using ContentWriter = std::function<void(TextFile&)>;

class FileReplacement {
 public:
  // Finds the file `path` names and holds it, locked against other copies
  // of the program, until this object ends. Throws FileRefused.
  explicit FileReplacement(const std::string& path);
  // Removes a temporary file that did not take the old one's place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The file the name stands for once its links are followed.
  const std::string& Target() const { return target_; }
  bool HasOldFile() const { return old_.IsOpen(); }

  // Writes the temporary file and puts it on the disk. Throws FileRefused
  // (NoTemporary) when the folder takes no new file, FileError when a write
  // fails; no temporary file is left then.
  void WriteTemporary(const ContentWriter& write);
  // Renames the written temporary over the target. Throws FileRefused
  // (RenameRefused), the temporary removed and the old file whole.
  void Commit();
  // For a folder that takes no temporary or refuses the rename: empties the
  // old file and writes it where it is. A write that fails half-way leaves
  // the old file cut short.
  void WriteInPlace(const ContentWriter& write);

 private:
  void RemoveTemporary();

  std::string target_;
  TextFile old_;
  std::string temporary_;
};
