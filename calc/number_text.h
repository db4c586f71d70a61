#pragma once
// Field text <-> extended number, independent of the process locale.
#include <string>
#include <string_view>

// Reads a field's text: blanks, optional sign, digits with an optional
// decimal separator (either run of digits may be empty), optional exponent,
// blanks. Where decimalSeparator is not '.', '.' is accepted as well, so the
// window can read back the texts it writes. Anything else, an empty text, or
// a value beyond the extended range reads as 0. Correctly rounded.
long double ReadNumber(std::string_view text, char decimalSeparator);

// Writes value with at least `width` characters (padded with leading blanks,
// never cut) and `decimals` decimals; half-up rounding of the value's 17
// decimal (below 10) or 18 significant digit representation; magnitudes
// whose 18 digits reach 1e36 as " 1.0E+0040", rounded the same two ways
// (18 digits, then half up at the shown digit). NaN and infinities are written as "NAN",
// "INF", "-INF", padded likewise.
std::string WriteNumber(long double value, int width, int decimals);

// printf's %.*Lg (`significantDigits`) and %.*Lf (`decimals`), always with
// '.' whatever the process locale, for numbers inside sentences.
std::string GeneralText(long double value, int significantDigits);
std::string FixedText(long double value, int decimals);
