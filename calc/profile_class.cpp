/*
 * Rates profile deviations against accuracy classes 0 to 12. ToleranceSizeOf reduces module and
 * diameter in millimetres to range means, each class's tolerance is the class-5 formula scaled by
 * a power of 2 and rounded, ClassReached finds the finest class holding a deviation, and
 * CoarsestOf combines the three figures. ModuleMillimetres supplies the module from a pitch.
 */
#include "calc/profile_class.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "calc/checked_math.h"
#include "calc/extended_constants.h"

namespace {

constexpr std::array<long double, 9> kModuleLimits = {kLeastModuleMm, 2, 3.5L, 6, 10, 16, 25, 40, kLargestModuleMm};
constexpr std::array<long double, 13> kDiameterLimits = {
    kLeastDiameterMm, 20, 50, 125, 280, 560, 1000, 1600, 2500, 4000, 6000, 8000, kLargestDiameterMm};
// How far above a limit a value still counts as on it.
constexpr long double kOnLimit = 1e-15L;

template <std::size_t N>
std::optional<long double> RangeMean(const std::array<long double, N>& limits, long double value) {
  // The negated test also rejects NaN. Module 2 is within kOnLimit of the limit 2 and takes the
  // range 0.5 to 2, giving sqrt(1) = 1; module 2.5 gives sqrt(2 * 3.5) ≈ 2.646; anything above the
  // last limit gives nullopt.
  if (!(value >= limits.front() * (1 - kOnLimit))) return std::nullopt;
  for (std::size_t i = 1; i < N; ++i) {
    if (value <= limits[i] * (1 + kOnLimit)) return sqrtl(limits[i - 1] * limits[i]);
  }
  return std::nullopt;
}

struct Coefficients {
  long double ofModule, ofDiameter, constant;
};

Coefficients ClassFiveCoefficients(ProfileFigure figure) {
  switch (figure) {
    case ProfileFigure::Total:
      return {3.2L, 0.22L, 0.7L};
    case ProfileFigure::Form:
      return {2.5L, 0.17L, 0.5L};
    case ProfileFigure::Slope:
      return {2, 0.14L, 0.5L};
  }
  throw std::invalid_argument("unknown profile figure");
}

}  // namespace

std::optional<ToleranceSize> ToleranceSizeOf(long double moduleMm, long double diameterMm) {
  const std::optional<long double> module = RangeMean(kModuleLimits, moduleMm);
  const std::optional<long double> diameter = RangeMean(kDiameterLimits, diameterMm);
  if (!module || !diameter) return std::nullopt;
  return ToleranceSize{*module, *diameter};
}

long double ClassFiveTolerance(ProfileFigure figure, const ToleranceSize& size) {
  const Coefficients c = ClassFiveCoefficients(figure);
  // Example: Total with module mean 1 and diameter mean sqrt(50 * 125) ≈ 79.06 gives 3.2 + 0.22 *
  // 8.89 + 0.7 ≈ 5.86.
  return c.ofModule * sqrtl(size.module) + c.ofDiameter * sqrtl(size.diameter) + c.constant;
}

long long RoundedToleranceTenths(long double microns) {
  // Exactly 10 takes the half-micron step, 5 * llround(20) = 100. Example: 5.86 gives 5 *
  // llround(11.71) = 60, that is 6.0 um.
  if (microns > 10) return 10 * llroundl(microns);
  if (microns >= 5) return 5 * llroundl(2 * microns);
  return llroundl(10 * microns);
}

long long ToleranceTenths(ProfileFigure figure, int accuracyClass, const ToleranceSize& size) {
  if (accuracyClass < kFinestClass || accuracyClass > kCoarsestClass) {
    throw std::invalid_argument("accuracy classes run from 0 to 12");
  }
  // Each class step multiplies by sqrt 2, so class 7 doubles the unrounded class-5 value; rounding
  // happens once, after scaling: 5.86 * 2 = 11.71 gives 120.
  const long double step = powl(2.0L, (accuracyClass - 5) / 2.0L);
  return RoundedToleranceTenths(ClassFiveTolerance(figure, size) * step);
}

std::optional<int> ClassReached(ProfileFigure figure, long double microns, const ToleranceSize& size) {
  const long double tenths = CheckedMul(fabsl(microns), 10.0L);
  // A NaN deviation also fails this test and gives nullopt.
  if (!(tenths < 1e15L)) return std::nullopt;  // far beyond any class, and no integer overflow
  const long long printed = llroundl(tenths);
  // The first match is the finest class: 6.0 um against the size above fails class 4 (5.86 * 0.707
  // ≈ 4.14, 41 tenths) and stops at class 5 (60).
  for (int q = kFinestClass; q <= kCoarsestClass; ++q) {
    if (ToleranceTenths(figure, q, size) >= printed) return q;
  }
  return std::nullopt;
}

ProfileClasses ClassesOf(long double totalMicrons, long double formMicrons, long double slopeMicrons,
                         long double moduleMm, long double diameterMm) {
  ProfileClasses classes;
  const std::optional<ToleranceSize> size = ToleranceSizeOf(moduleMm, diameterMm);
  if (!size) return classes;
  classes.covered = true;
  classes.total = ClassReached(ProfileFigure::Total, totalMicrons, *size);
  classes.form = ClassReached(ProfileFigure::Form, formMicrons, *size);
  classes.slope = ClassReached(ProfileFigure::Slope, slopeMicrons, *size);
  return classes;
}

CoarsestProfileClass CoarsestOf(const ProfileClasses& classes) {
  CoarsestProfileClass coarsest;
  // An uncovered gear gets neither a class nor any figure in setBy.
  if (!classes.covered) return coarsest;
  const std::pair<ProfileFigure, std::optional<int>> figures[] = {{ProfileFigure::Total, classes.total},
                                                                  {ProfileFigure::Form, classes.form},
                                                                  {ProfileFigure::Slope, classes.slope}};
  // Beyond class 12 counts as coarser than any class.
  auto rank = [](const std::optional<int>& reached) { return reached ? *reached : kCoarsestClass + 1; };
  // Example: total 5, form 7 and slope beyond class 12 rank 5, 7 and 13; worst is 13, setBy holds
  // only Slope, and accuracyClass stays empty.
  int worst = kFinestClass;
  for (const auto& [figure, reached] : figures) worst = std::max(worst, rank(reached));
  for (const auto& [figure, reached] : figures) {
    if (rank(reached) == worst) coarsest.setBy.push_back(figure);
  }
  if (worst <= kCoarsestClass) coarsest.accuracyClass = worst;
  return coarsest;
}

long double ModuleMillimetres(PitchKind kind, long double pitchValue) {
  switch (kind) {
    case DpInch:
    case DpMetric:
      return CheckedDiv(kMmPerInch, pitchValue);
    case ModuleInch:
    case ModuleMetric:
      // Both module kinds return the value unchanged, whether inch or metric.
      return pitchValue;
  }
  throw std::invalid_argument("unknown pitch kind");
}
