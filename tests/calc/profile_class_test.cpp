// Tolerances worked by hand from the class-5 formulas and the geometric
// means of the ranges, and the class a figure reaches.
#include "calc/profile_class.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The means the tolerances use: m 0.5-2 gives 1, 2-3.5 gives sqrt(7),
// 40-70 sqrt(2800); d 5-20 gives 10, 20-50 sqrt(1000), 8000-10000
// sqrt(8e7). A value on a limit belongs to the range below it.
TEST(ToleranceSize, GeometricMeansOfTheRangeLimits) {
  struct Row {
    long double module, diameter, moduleMean, diameterMean;
  };
  const Row rows[] = {
      {1, 30, 1, sqrtl(1000)},
      {0.5L, 5, 1, 10},
      {2, 20, 1, 10},
      {2.0001L, 20.001L, sqrtl(7), sqrtl(1000)},
      {3.5L, 125, sqrtl(7), sqrtl(6250)},
      {8, 200, sqrtl(60), sqrtl(35000)},
      {70, 10000, sqrtl(2800), sqrtl(8e7L)},
      {ModuleMillimetres(DpInch, 12.7L), 50, 1, sqrtl(1000)},  // 25.4 / 12.7 lands on the limit 2
  };
  for (const Row& row : rows) {
    const std::optional<ToleranceSize> size = ToleranceSizeOf(row.module, row.diameter);
    ASSERT_TRUE(size) << static_cast<double>(row.module) << " " << static_cast<double>(row.diameter);
    EXPECT_NEAR(static_cast<double>(size->module), static_cast<double>(row.moduleMean), 1e-15);
    EXPECT_NEAR(static_cast<double>(size->diameter), static_cast<double>(row.diameterMean), 1e-12);
  }
  for (auto [module, diameter] : {std::pair{0.4999L, 10.0L}, {70.001L, 5000.0L}, {1.0L, 4.999L}, {1.0L, 10000.01L}}) {
    EXPECT_FALSE(ToleranceSizeOf(module, diameter))
        << static_cast<double>(module) << " " << static_cast<double>(diameter);
  }
}

TEST(ToleranceSize, InchPitchesConvertToMillimetres) {
  EXPECT_NEAR(static_cast<double>(ModuleMillimetres(DpInch, 10)), 2.54, 1e-15);
  EXPECT_NEAR(static_cast<double>(ModuleMillimetres(DpMetric, 8)), 3.175, 1e-15);
  EXPECT_EQ(ModuleMillimetres(ModuleMetric, 2.5L), 2.5L);
  EXPECT_EQ(ModuleMillimetres(ModuleInch, 2.5L), 2.5L);
}

// Class-5 values worked by hand, e.g. F_alpha at m 1, d sqrt(1000):
// 3.2 + 0.22 * 5.6234 + 0.7 = 5.137, which rounds to 5.0 um.
TEST(ProfileTolerance, HandWorkedValues) {
  struct Row {
    long double module, diameter;
    ProfileFigure figure;
    int accuracyClass;
    long long tenths;
  };
  const Row rows[] = {
      {1, 30, ProfileFigure::Total, 5, 50},     // 5.137
      {1, 30, ProfileFigure::Form, 5, 40},      // 3.956
      {1, 30, ProfileFigure::Slope, 5, 33},     // 3.287
      {1, 30, ProfileFigure::Total, 0, 9},      // 0.908
      {1, 30, ProfileFigure::Total, 4, 36},     // 3.633
      {1, 30, ProfileFigure::Total, 6, 75},     // 7.265
      {1, 30, ProfileFigure::Total, 8, 150},    // 14.530
      {1, 30, ProfileFigure::Total, 12, 580},   // 58.120
      {3, 100, ProfileFigure::Total, 5, 80},    // 7.861
      {3, 100, ProfileFigure::Form, 5, 60},     // 6.078
      {8, 200, ProfileFigure::Total, 5, 130},   // 12.615
      {8, 200, ProfileFigure::Form, 12, 1110},  // 110.683
  };
  for (const Row& row : rows) {
    const std::optional<ToleranceSize> size = ToleranceSizeOf(row.module, row.diameter);
    ASSERT_TRUE(size);
    EXPECT_EQ(ToleranceTenths(row.figure, row.accuracyClass, *size), row.tenths)
        << static_cast<double>(row.module) << " mm, d " << static_cast<double>(row.diameter) << ", class "
        << row.accuracyClass;
  }
  EXPECT_NEAR(static_cast<double>(ClassFiveTolerance(ProfileFigure::Total, *ToleranceSizeOf(1, 30))), 5.1372, 1e-4);
}

// Each boundary of the rounding rule, met by real tolerances: just below and
// above 10 um, and just below and above 5 um, and values that the wrong
// step would round differently.
TEST(ProfileTolerance, RoundingAtEachBoundary) {
  struct Row {
    long double module, diameter;
    ProfileFigure figure;
    int accuracyClass;
    long long tenths;
  };
  const Row rows[] = {
      {3, 100, ProfileFigure::Slope, 7, 100},    // 9.9959: to 0.5 um, 10.0
      {60, 9000, ProfileFigure::Slope, 2, 100},  // 10.0016: to whole um, 10
      {1, 30, ProfileFigure::Total, 7, 100},     // 10.2743: whole um gives 10, 0.5 um would give 10.5
      {3, 100, ProfileFigure::Slope, 5, 50},     // 4.9979: to 0.1 um, 5.0
      {60, 9000, ProfileFigure::Slope, 0, 50},   // 5.0008: to 0.5 um, 5.0
      {1, 30, ProfileFigure::Form, 6, 55},       // 5.5946: 0.5 um gives 5.5, 0.1 um would give 5.6
      {1, 30, ProfileFigure::Slope, 6, 46},      // 4.6489: 0.1 um gives 4.6, 0.5 um would give 4.5
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ToleranceTenths(row.figure, row.accuracyClass, *ToleranceSizeOf(row.module, row.diameter)), row.tenths)
        << static_cast<double>(row.module) << " mm, class " << row.accuracyClass;
  }
  struct Plain {
    long double microns;
    long long tenths;
  };
  for (const Plain& plain : {Plain{10.4L, 100}, Plain{10.6L, 110}, Plain{10, 100}, Plain{9.8L, 100}, Plain{9.7L, 95},
                             Plain{5, 50}, Plain{4.96L, 50}, Plain{4.94L, 49}, Plain{4.8L, 48}, Plain{0.04L, 0}}) {
    EXPECT_EQ(RoundedToleranceTenths(plain.microns), plain.tenths) << static_cast<double>(plain.microns);
  }
  EXPECT_THROW(ToleranceTenths(ProfileFigure::Total, 13, *ToleranceSizeOf(1, 30)), std::invalid_argument);
  EXPECT_THROW(ToleranceTenths(ProfileFigure::Total, -1, *ToleranceSizeOf(1, 30)), std::invalid_argument);
}

// m 1, d 30: F_alpha allows 5.0 um in class 5, 7.5 in class 6, 58 in class
// 12. The figure counts as printed, to 0.1 um.
TEST(ProfileClass, FinestClassWhoseToleranceHoldsTheFigure) {
  const ToleranceSize size = *ToleranceSizeOf(1, 30);
  struct Row {
    long double microns;
    std::optional<int> reached;
  };
  const Row rows[] = {
      {0, 0},
      {0.9L, 0},
      {0.96L, 1},
      {5.0L, 5},
      {5.04L, 5},
      {5.06L, 6},
      {7.5L, 6},
      {7.6L, 7},
      {58, 12},
      {58.04L, 12},
      {58.1L, std::nullopt},
      {1e30L, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ClassReached(ProfileFigure::Total, row.microns, size), row.reached) << static_cast<double>(row.microns);
  }
  // A slope deviation is rated by its size.
  EXPECT_EQ(ClassReached(ProfileFigure::Slope, -3.3L, size), 5);
  EXPECT_EQ(ClassReached(ProfileFigure::Slope, 3.4L, size), 6);
  EXPECT_EQ(ClassReached(ProfileFigure::Total, NAN, size), std::nullopt);
}

TEST(ProfileClass, GearsOutsideTheRangesAreNotCovered) {
  const ProfileClasses covered = ClassesOf(5.0L, 4.0L, -3.3L, 1, 30);
  EXPECT_TRUE(covered.covered);
  EXPECT_EQ(covered.total, 5);
  EXPECT_EQ(covered.form, 5);
  EXPECT_EQ(covered.slope, 5);
  for (auto [module, diameter] : {std::pair{0.3L, 6.0L}, {80.0L, 2000.0L}, {0.5L, 4.5L}, {25.0L, 12500.0L}}) {
    const ProfileClasses outside = ClassesOf(5.0L, 4.0L, 3.3L, module, diameter);
    EXPECT_FALSE(outside.covered);
    EXPECT_FALSE(outside.total);
    EXPECT_FALSE(outside.form);
    EXPECT_FALSE(outside.slope);
  }
}

}  // namespace
