#pragma once
// The profile tolerances of ISO 1328-1:1995 and the accuracy class that a
// flank's total, form and slope deviations reach. Lengths in mm, deviations
// and tolerances in micrometres.
#include <optional>
#include <vector>

#include "calc/calc_state.h"
#include "calc/pitch_scaling.h"

enum class ProfileFigure { Total, Form, Slope };  // F_alpha, f_f_alpha, f_H_alpha

inline constexpr int kFinestClass = 0;
// The ranges the standard covers, in mm.
inline constexpr long double kLeastModuleMm = 0.5L, kLargestModuleMm = 70;
inline constexpr long double kLeastDiameterMm = 5, kLargestDiameterMm = 10000;
inline constexpr int kCoarsestClass = 12;

// The module and reference diameter the tolerances are worked out for: the
// geometric means of the limits of the ranges the gear's values fall in.
struct ToleranceSize {
  long double module = 0;
  long double diameter = 0;
};

// nullopt outside module 0.5 to 70 mm or diameter 5 to 10,000 mm: the
// standard does not cover the gear. A value on a limit belongs to the lower
// range (within a few rounding steps, so that 25.4 / 12.7 lands on 2).
std::optional<ToleranceSize> ToleranceSizeOf(long double moduleMm, long double diameterMm);

// The class-5 tolerance before rounding.
long double ClassFiveTolerance(ProfileFigure figure, const ToleranceSize& size);

// Rounds a tolerance as the standard does: above 10 um to whole um, from 5
// to 10 um to 0.5 um, below 5 um to 0.1 um. In tenths of a micrometre.
long long RoundedToleranceTenths(long double microns);

// The tolerance of a class (0 to 12): the unrounded class-5 value times
// 2^((Q - 5) / 2), rounded. In tenths of a micrometre.
long long ToleranceTenths(ProfileFigure figure, int accuracyClass, const ToleranceSize& size);

// The finest class whose tolerance is at least the figure, both taken to
// 0.1 um as they are printed; nullopt when even class 12 is exceeded. A
// slope deviation is rated by its size.
std::optional<int> ClassReached(ProfileFigure figure, long double microns, const ToleranceSize& size);

struct ProfileClasses {
  bool covered = false;  // the gear lies within the standard's ranges
  // The finest class each figure reaches; empty when not covered or when
  // the figure exceeds class 12.
  std::optional<int> total;
  std::optional<int> form;
  std::optional<int> slope;
};

ProfileClasses ClassesOf(long double totalMicrons, long double formMicrons, long double slopeMicrons,
                         long double moduleMm, long double diameterMm);

// The class a gear checked on all three figures reaches: the coarsest of
// them, and the figures that set it. An empty class when some figure
// exceeds class 12 (those figures set it) or the gear is not covered.
struct CoarsestProfileClass {
  std::optional<int> accuracyClass;
  std::vector<ProfileFigure> setBy;
};
CoarsestProfileClass CoarsestOf(const ProfileClasses& classes);

// The module in mm of a gear whose pitch is given as `kind` (a diametral
// pitch converts as 25.4 / DP).
long double ModuleMillimetres(PitchKind kind, long double pitchValue);
