#include "calc/extended_constants.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// strtold rounds correctly, so a long enough decimal expansion gives the
// nearest extended value independently of the hexadecimal literals.
long double Nearest(const char* decimal) { return std::strtold(decimal, nullptr); }

TEST(ExtendedConstants, AreTheNearestExtendedValues) {
  EXPECT_EQ(kPi, Nearest("3.14159265358979323846264338327950288419716939937510582"));
  EXPECT_EQ(kPiOver180, Nearest("0.0174532925199432957692369076848861271344287188854172545609719144"));
  EXPECT_EQ(kPiOver2, Nearest("1.57079632679489661923132169163975144209858469968755291"));
  EXPECT_EQ(kMmPerInch, Nearest("25.4"));
  EXPECT_EQ(kButtonOffset, Nearest("0.08"));
  EXPECT_EQ(kToolDepthConstant, Nearest("1.2146"));
  // 8.726646e-6 * pi / 180 = 1.52308705355993082251428...e-7
  EXPECT_EQ(kGuardStep, Nearest("1.5230870535599308225142820e-7"));
}

TEST(ExtendedConstants, StepIsTheFineOneNotMicroRadians) {
  EXPECT_NEAR(static_cast<double>(kGuardStep / kPiOver180), 8.726646e-6, 1e-18);
  EXPECT_LT(kGuardStep * 57, 8.726646e-6L);
}

}  // namespace
