#pragma once
// How each kind of result is written as text: one rule for the window's
// fields and for everything else that shows the same numbers.
#include <string>

enum class ResultField {
  Degrees,  // the pressure angle actually used
  Pitch,    // diametral pitch or module
  RackPitch,
  Length,  // blank, PCD, button and tool dimensions, cut depth, centre distance
};

struct FieldFormat {
  int width;
  int decimals;
};

// Lengths carry 3 decimals in millimetres and 4 in inches; the others do
// not depend on the unit.
FieldFormat FormatOf(ResultField field, bool metric);

// The text exactly as the field shows it, leading blanks included.
std::string ResultText(ResultField field, long double value, bool metric);
