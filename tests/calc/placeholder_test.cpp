/*
 * Checks that a CalcError built from kOverflowMessage gives back that exact text from what().
 */
#include <gtest/gtest.h>
#include "calc/calc_error.h"
TEST(CalcError, CarriesMessage) { EXPECT_STREQ(CalcError(kOverflowMessage).what(), "Floating point overflow"); }
