#pragma once
// The error text of one call: the message of the `Error` it throws, or ""
// when it returns normally. Other exceptions pass through to the test.
#include <string>
#include <utility>

#include "calc/calc_error.h"

template <typename Error, typename Action>
std::string ErrorText(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

template <typename Action>
std::string CalcErrorText(Action&& action) {
  return ErrorText<CalcError>(std::forward<Action>(action));
}
