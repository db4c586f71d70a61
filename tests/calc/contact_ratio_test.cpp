#include "calc/contact_ratio.h"

#include <gtest/gtest.h>

#include "calc/extended_constants.h"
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

}  // namespace
