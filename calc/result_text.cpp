/*
 * Chooses a width and a count of decimals for each kind of field and writes the number with them.
 */
#include "calc/result_text.h"

#include "calc/number_text.h"

FieldFormat FormatOf(ResultField field, bool metric) {
  switch (field) {
    case ResultField::Degrees:
    case ResultField::Pitch:
      return {6, 3};
    case ResultField::RackPitch:
      return {8, 6};
    case ResultField::Length:
      break;
  }
  // Only Length reaches here: inches get 4 decimals.
  return {6, metric ? 3 : 4};
}

std::string ResultText(ResultField field, long double value, bool metric) {
  const FieldFormat format = FormatOf(field, metric);
  return WriteNumber(value, format.width, format.decimals);
}
