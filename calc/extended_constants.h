#pragma once
// Extended (x87 80-bit) constants of the calculation. Each is written as an
// exact hexadecimal literal: the 64-bit significand of the extended value
// nearest to the true number, so no compiler or library rounding is involved.

// 25.4 mm per inch.
inline constexpr long double kMmPerInch = 0xCB33333333333333p-59L;
// pi, 3.14159265358979323846...
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;
// pi/180, 0.0174532925199432957691...; happens to equal kPi / 180 rounded.
inline constexpr long double kPiOver180 = 0x8EFA351294E9C8AEp-69L;
// pi/2, 1.5707963267948966192...
inline constexpr long double kPiOver2 = 0xC90FDAA22168C235p-63L;
// Button offset of the form tool, 0.08 module units.
inline constexpr long double kButtonOffset = 0xA3D70A3D70A3D70Ap-67L;
// Tool-depth construction constant, 1.2146 module units.
inline constexpr long double kToolDepthConstant = 0x9B780346DC5D6388p-63L;
// Undercut guard step: nearest to 8.726646e-6 degree in radians,
// 1.52308705355993082e-7.
inline constexpr long double kGuardStep = 0xA38A4C52BF028959p-86L;
