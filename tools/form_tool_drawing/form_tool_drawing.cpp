// Writes the README's drawing of the blank and the two-button form tool for
// 20 degrees, 30 teeth, module 1 in millimetres, as SVG to the file named by
// the one argument, or to standard output without one.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/form_tool_drawing/form_tool_sheet.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: " << argv[0] << " [output.svg]\n";
    return 2;
  }
  std::string svg;
  try {
    const PitchModeEntries example{"20", "30", "1", ModuleMetric};
    svg = DrawFormToolSheet(CalculatePitchMode(example), example.kind);
  } catch (const std::exception& error) {
    std::cerr << "form_tool_drawing: " << error.what() << "\n";
    return 1;
  }
  if (argc == 1) {
    std::cout << svg;
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << svg;
  out.close();
  if (!out) {
    std::cerr << "form_tool_drawing: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
