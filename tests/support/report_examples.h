#pragma once
// The two report examples, as the report's line texts, shared by the report
// writer's tests and the window's: one gear, module 1, 30 teeth at 20
// degrees; and a pair, module 1.5, 30 and 40 teeth at 20 degrees, in mm.
#include <string>
#include <vector>

// Lines joined with CR LF, each line ended.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// clang-format off
inline const std::vector<std::string> kSingleGearReport = {
    "Single Gear", "", "Dimensions are in mm.", "", "        Teeth and Pitch.", "", " Pressure Angle    = 20.000",
    " Module            =  1.000", " Rack Pitch        = 3.141593", "", "----------------------------", "",
    " Teeth             = 30", " Blank Diameter    = 32.000", " PCD               = 30.000",
    " Cut Depth         =  2.250", " Button Diameter   = 10.261", " Button Centres    = 11.047",
    " Cutter Thickness  =  4.000", " Form Tool Depth   =  3.011", "", "============================", ""};

inline const std::vector<std::string> kPairHeader = {"Gear Pair", "", "Dimensions are in mm.", ""};
inline const std::vector<std::string> kPairFirstGear = {
    "        Teeth and Pitch.", "", " Pressure Angle    = 20.000", " Module            =  1.500",
    " Rack Pitch        = 4.712389", "", "----------------------------", "", " Teeth             = 30",
    " Blank Diameter    = 48.000", " PCD               = 45.000", " Cut Depth         =  3.375",
    " Button Diameter   = 15.391", " Button Centres    = 16.570", " Cutter Thickness  =  6.000",
    " Form Tool Depth   =  4.517"};
inline const std::vector<std::string> kPairSecondGear = {
    "", " Gear Centers      = 52.500", "", " Second Gear", "", " Teeth             = 40",
    " Blank Diameter    = 63.000", " PCD               = 60.000", " Cut Depth         =  3.375",
    " Button Diameter   = 20.521", " Button Centres    = 21.395", " Cutter Thickness  =  6.000",
    " Form Tool Depth   =  4.830", "", "============================", ""};
// clang-format on
