#pragma once
// Extended arithmetic that stops the calculation on the three arithmetic
// errors. Each operation is one rounding step; its operands and result are
// inspected, so no floating-point exception flags are involved.
//   division by zero: a non-zero finite number divided by zero
//   invalid operation: a NaN made from non-NaN operands (0/0, inf-inf, sqrt(-1), sin(inf))
//   overflow: an infinity made from finite operands
// Underflow and inexact results round silently. NaN operands pass through.

long double CheckedAdd(long double a, long double b);
long double CheckedSub(long double a, long double b);
long double CheckedMul(long double a, long double b);
long double CheckedDiv(long double a, long double b);
long double CheckedSqrt(long double x);
long double CheckedSin(long double x);
long double CheckedCos(long double x);
// sin / cos, the division checked.
long double CheckedTan(long double x);
// atan2l(x, sqrtl(1 - x*x)), each of the three steps checked: |x| > 1 is an
// invalid operation through the square root.
long double CheckedArcSin(long double x);
