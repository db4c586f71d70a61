#pragma once
// Compares an extended value with a decimal given to a certain number of
// digits: they must agree within one unit of the last digit written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

inline ::testing::AssertionResult AgreesToDigits(long double actual, const std::string& decimal) {
  const long double expected = std::strtold(decimal.c_str(), nullptr);
  int exponent = 0;
  std::string mantissa = decimal;
  const std::size_t e = decimal.find_first_of("eE");
  if (e != std::string::npos) {
    exponent = std::atoi(decimal.c_str() + e + 1);
    mantissa = decimal.substr(0, e);
  }
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const long double unit = powl(10.0L, static_cast<long double>(exponent - decimals));
  if (fabsl(actual - expected) <= unit) return ::testing::AssertionSuccess();
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", actual);
  return ::testing::AssertionFailure() << buffer << " differs from " << decimal << " by more than "
                                       << static_cast<double>(unit);
}
