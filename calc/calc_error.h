#pragma once
// Errors that stop a calculation. what() is the text the error box shows
// (the box itself adds the closing full stop).
#include <stdexcept>
#include <string>

class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kDivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char* kInvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
// The Calculate sequence refuses such tooth counts before the guard runs.
inline constexpr const char* kTooFewTeethRefusal = "A gear needs at least 3 teeth";
// The undercut guard can only succeed for more than 2 teeth.
inline constexpr const char* kTooFewTeethMessage = "A gear needs more than 2 teeth";
// Inputs for which no step of the guard ever frees the teeth of undercut.
inline constexpr const char* kNoFreeAngleMessage = "No pressure angle frees these teeth of undercut";
