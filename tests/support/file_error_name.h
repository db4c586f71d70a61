#pragma once
// A file error code by its name in FileErrorCode, so that an expectation
// reads as the code it means ("DiskFull: I/O error 112").
#include <string>

#include "files/file_error.h"

inline std::string NameOf(FileErrorCode code) {
  switch (code) {
    case FileErrorCode::FileNotFound:
      return "FileNotFound";
    case FileErrorCode::PathNotFound:
      return "PathNotFound";
    case FileErrorCode::TooManyOpenFiles:
      return "TooManyOpenFiles";
    case FileErrorCode::AccessDenied:
      return "AccessDenied";
    case FileErrorCode::InvalidHandle:
      return "InvalidHandle";
    case FileErrorCode::NotEnoughMemory:
      return "NotEnoughMemory";
    case FileErrorCode::NotSameDevice:
      return "NotSameDevice";
    case FileErrorCode::SharingViolation:
      return "SharingViolation";
    case FileErrorCode::FileExists:
      return "FileExists";
    case FileErrorCode::InvalidParameter:
      return "InvalidParameter";
    case FileErrorCode::ReadBeyondEnd:
      return "ReadBeyondEnd";
    case FileErrorCode::DiskFullOnWrite:
      return "DiskFullOnWrite";
    case FileErrorCode::FileNotOpenForOutput:
      return "FileNotOpenForOutput";
    case FileErrorCode::InvalidNumericInput:
      return "InvalidNumericInput";
    case FileErrorCode::DiskFull:
      return "DiskFull";
    case FileErrorCode::Busy:
      return "Busy";
    case FileErrorCode::DeviceIo:
      return "DeviceIo";
    case FileErrorCode::LinkLoop:
      return "LinkLoop";
  }
  return "unnamed";  // a system condition without a code of its own
}
