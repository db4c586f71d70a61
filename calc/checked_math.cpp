/*
 * These functions do floating-point arithmetic that stops the calculation by raising CalcError on
 * the three arithmetic errors. Each one computes a single step and hands its result, with its
 * operands, to one classifier. Tangent and arcsine are built only from the checked steps, so any
 * error inside them surfaces the same way.
 */
#include "calc/checked_math.h"

#include <cmath>

#include "calc/calc_error.h"

namespace {

// Classifies the result of one step from finite-or-not operands.
long double Checked(long double result, long double a, long double b) {
  // A NaN only counts as an error when it is new; a NaN operand passes through unreported.
  if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) throw CalcError(kInvalidOperationMessage);
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw CalcError(kOverflowMessage);
  return result;
}

}  // namespace

long double CheckedAdd(long double a, long double b) { return Checked(a + b, a, b); }
long double CheckedSub(long double a, long double b) { return Checked(a - b, a, b); }
long double CheckedMul(long double a, long double b) { return Checked(a * b, a, b); }

long double CheckedDiv(long double a, long double b) {
  // 0/0 is an invalid operation. Any other finite number over zero is a division by zero.
  if (b == 0 && std::isfinite(a)) {
    throw CalcError(a == 0 ? kInvalidOperationMessage : kDivisionByZeroMessage);
  }
  return Checked(a / b, a, b);
}

long double CheckedSqrt(long double x) {
  // A NaN fails this test and passes on to sqrtl.
  if (x < 0) throw CalcError(kInvalidOperationMessage);
  return sqrtl(x);
}

long double CheckedSin(long double x) {
  if (std::isinf(x)) throw CalcError(kInvalidOperationMessage);
  return sinl(x);
}

long double CheckedCos(long double x) {
  if (std::isinf(x)) throw CalcError(kInvalidOperationMessage);
  return cosl(x);
}

long double CheckedTan(long double x) { return CheckedDiv(CheckedSin(x), CheckedCos(x)); }

long double CheckedArcSin(long double x) {
  const long double square = CheckedMul(x, x);
  const long double complement = CheckedSub(1.0L, square);
  const long double root = CheckedSqrt(complement);
  // At |x| = 1 the root is 0, so atan2l gives ±pi/2 where a plain division would fail: for x = 1,
  // atan2l(1, 0) = pi/2.
  return atan2l(x, root);
}
