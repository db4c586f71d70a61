#pragma once
// Golden-section search for the peak of a function that has one between
// two points.
#include <functional>

struct Peak {
  long double at = 0;
  long double value = 0;
};

// The largest of `f` between a and b (a < b): narrows the bracket by the
// golden ratio until it is at most `width` wide or `steps` steps are taken,
// and gives the better of the last two points tried.
Peak GoldenSectionPeak(const std::function<long double(long double)>& f, long double a, long double b,
                       long double width, int steps);
