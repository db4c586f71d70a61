/*
 * Narrows the bracket around a single peak, keeping the side of the better interior point and
 * reusing the other point, so each step calls f only once.
 */
#include "calc/golden_section.h"

#include <cmath>

Peak GoldenSectionPeak(const std::function<long double(long double)>& f, long double a, long double b,
                       long double width, int steps) {
  // About 0.618: a reused point then sits where the narrowed bracket needs its next point.
  const long double ratio = (sqrtl(5.0L) - 1) / 2;
  long double x1 = b - ratio * (b - a);
  long double x2 = a + ratio * (b - a);
  long double f1 = f(x1);
  long double f2 = f(x2);
  for (int i = 0; i < steps && b - a > width; ++i) {
    if (f1 > f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - ratio * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (b - a);
      f2 = f(x2);
    }
  }
  return f1 > f2 ? Peak{x1, f1} : Peak{x2, f2};
}
