#pragma once
// Every result of a calculation in one table: how it is written, what it is
// called, and the texts one gear was given. The window, the report and the
// sheet all take their texts and captions from here.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "calc/gear_calculation.h"
#include "calc/result_text.h"

inline constexpr std::size_t kResultCount = static_cast<std::size_t>(Result::CentreDistance) + 1;

struct ResultRow {
  Result result;
  ResultField kind;           // how its text is written
  const char* caption;        // as the report and the sheet name it
  const char* flycutCaption;  // the same in flycut mode
  bool toolFigure;            // a tool that cannot be made has none
};

// clang-format off
inline constexpr std::array<ResultRow, kResultCount> kResultRows = {{
  {Result::Angle,           ResultField::Degrees,   "Pres. Angle",      "Pres. Angle",       false},
  {Result::Pitch,           ResultField::Pitch,     "Pitch",            "Pitch",             false},
  {Result::BlankDiameter,   ResultField::Length,    "Blank Diameter",   "Blank Diameter",    false},
  {Result::Pcd,             ResultField::Length,    "PCD",              "PCD",               false},
  {Result::ButtonDiameter,  ResultField::Length,    "Button Diameter",  "Button Diameter",   true},
  {Result::ButtonCentres,   ResultField::Length,    "Button Centres",   "Axial Infeed",      true},
  {Result::CutterThickness, ResultField::Length,    "Cutter Thickness", "Cutter Thickness",  false},
  {Result::ToolDepth,       ResultField::Length,    "Form Tool Depth",  "Radial Infeed",     true},
  {Result::CutDepth,        ResultField::Length,    "Cut Depth",        "Cut Depth",         false},
  {Result::RackPitch,       ResultField::RackPitch, "Rack Pitch",       "Rack Pitch",        false},
  {Result::CentreDistance,  ResultField::Length,    "Centers",          "Centers",           false},
}};
// clang-format on

// A gear's lengths in the order the report and the sheet list them: the
// cut depth stands after the PCD, unlike in the window.
inline constexpr Result kListedLengths[] = {Result::BlankDiameter,  Result::Pcd,           Result::CutDepth,
                                            Result::ButtonDiameter, Result::ButtonCentres, Result::CutterThickness,
                                            Result::ToolDepth};

const ResultRow& RowOf(Result result);
std::string ResultCaption(Result result, bool flycut);
bool IsToolFigure(Result result);

// The texts one gear's results were given; empty where none was.
class GearTexts {
 public:
  GearTexts() = default;
  GearTexts(std::initializer_list<std::pair<Result, std::string>> texts);

  // Writes `value` as the result's field shows it, leading blanks included.
  void Give(Result result, long double value, bool metric);
  void Set(Result result, std::string text);
  const std::string& Of(Result result) const;

 private:
  std::array<std::string, kResultCount> texts_;
};
