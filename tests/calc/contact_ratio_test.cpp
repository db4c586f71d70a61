#include "calc/contact_ratio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/extended_constants.h"
#include "calc/helical_gear.h"
#include "calc/number_text.h"
#include "calc/undercut_guard.h"

namespace {

TEST(ContactRatio, PairsAtTheAngleTheGuardLeaves) {
  const struct {
    long double teeth1, teeth2;
    const char* ratio;
    ContactVerdict verdict;
  } cases[] = {
      {12, 40, "1.437", ContactVerdict::Smooth},  // raised to 24.0948 degrees
      {6, 6, "1.115", ContactVerdict::Rough},     // raised to 35.26 degrees
      {30, 45, "1.695", ContactVerdict::Smooth},  // 20 degrees, not raised
      {3, 3, "1.235", ContactVerdict::Smooth},    // raised to 54.74 degrees
  };
  for (const auto& c : cases) {
    long double angle = NoUndercut(20 * kPiOver180, c.teeth1);
    angle = NoUndercut(angle, c.teeth2);
    const long double ratio = ContactRatio(c.teeth1, c.teeth2, c.teeth1 + c.teeth2, angle);
    EXPECT_EQ(WriteNumber(ratio, 0, 3), c.ratio) << c.teeth1 << " and " << c.teeth2;
    EXPECT_EQ(VerdictOf(ratio), c.verdict) << c.teeth1 << " and " << c.teeth2;
  }
}

TEST(ContactRatio, VerdictBoundaries) {
  EXPECT_EQ(VerdictOf(1.2L), ContactVerdict::Smooth);
  EXPECT_EQ(VerdictOf(1.1999L), ContactVerdict::Rough);
  EXPECT_EQ(VerdictOf(1), ContactVerdict::Rough);
  EXPECT_EQ(VerdictOf(0.9999L), ContactVerdict::LosesContact);
}

// The transverse contact ratio of helical pairs, shifted and not, against
// the spur formula worked in the transverse section in millimetres
// (normal module 1): the working angle from inv(alpha_wt) = inv(alpha_t) +
// 2 tan(alpha_n) (x1 + x2) / (z1 + z2), both tips cut k = x1 + x2 - (a -
// a0) lower. A helix of 0 is the spur pair's ratio.
TEST(ContactRatio, HelicalPairsInTheTransverseSection) {
  const struct {
    double teeth1, teeth2, shift1, shift2, helixDegrees;
  } cases[] = {
      {20, 40, 0, 0, 30},
      {12, 30, 0.3, -0.1, 20},
      {15, 15, 0.5, 0.5, 45},
      {9, 60, 0.45, 0, 12.5},
  };
  const double alphaN = 20 * 3.14159265358979323846 / 180;
  const auto involute = [](double a) { return std::tan(a) - a; };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.teeth1) + " and " + std::to_string(c.teeth2) + ", helix " +
                 std::to_string(c.helixDegrees));
    const double beta = c.helixDegrees * 3.14159265358979323846 / 180;
    const double alphaT = std::atan(std::tan(alphaN) / std::cos(beta));
    const double target = involute(alphaT) + 2 * std::tan(alphaN) * (c.shift1 + c.shift2) / (c.teeth1 + c.teeth2);
    double low = 0.01, high = 1.5;  // the working angle by halving
    for (int i = 0; i < 200; ++i) (involute((low + high) / 2) < target ? low : high) = (low + high) / 2;
    const double alphaWt = (low + high) / 2;
    const double d1 = c.teeth1 / std::cos(beta), d2 = c.teeth2 / std::cos(beta);
    const double a0 = (d1 + d2) / 2, a = a0 * std::cos(alphaT) / std::cos(alphaWt);
    const double k = c.shift1 + c.shift2 - (a - a0);
    const auto approach = [&](double d, double x) {
      const double ra = d / 2 + 1 + x - k, rb = d / 2 * std::cos(alphaT);
      return std::sqrt(ra * ra - rb * rb);
    };
    const double expected = (approach(d1, c.shift1) + approach(d2, c.shift2) - a * std::sin(alphaWt)) /
                            (3.14159265358979323846 * std::cos(alphaT) / std::cos(beta));
    const long double helix = c.helixDegrees * kPiOver180;
    const ShiftedMesh mesh = HelicalMeshOf(c.teeth1, c.teeth2, alphaN, helix, c.shift1 + c.shift2);
    EXPECT_NEAR(double(HelicalContactRatio(c.teeth1, c.teeth2, c.shift1, c.shift2, alphaN, helix, mesh)), expected,
                1e-9);
  }
  const ShiftedMesh spur = MeshOf(12, 40, alphaN, 0.2L);
  EXPECT_NEAR(double(HelicalContactRatio(12, 40, 0.4L, -0.2L, alphaN, 0, spur)),
              double(ShiftedContactRatio(12, 40, 0.4L, -0.2L, alphaN, spur)), 1e-15);
}

}  // namespace
