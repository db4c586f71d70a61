#pragma once
#include <stdexcept>
#include <string>

// A failed file operation, carrying its code in the numbering the messages use.
class FileError : public std::runtime_error {
 public:
  explicit FileError(int code);
  int code() const { return code_; }

 private:
  int code_;
};

// The error box text for a file error code ("File not found", "I/O error 32", ...).
std::string FileErrorMessage(int code);
