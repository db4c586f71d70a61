// formtool-sheet: the printable sheet of a gear's form tool, from the
// window's Pitch-mode entries given as options.
#include <QByteArray>
#include <QGuiApplication>
#include <csignal>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "sheet/sheet_calculation.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_output.h"

namespace {

int Fail(const std::string& message, int status) {
  std::cerr << "formtool-sheet: " << message << "\n";
  if (status == 2) std::cerr << "Try 'formtool-sheet --help'.\n";
  return status;
}

// The window's error box ends a message with a full stop; so does this.
std::string Sentence(std::string message) {
  if (!message.empty() && message.back() > '.') message += '.';
  return message;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit then fails the write with a message instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  SheetOptions options;
  try {
    options = ParseSheetOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    return Fail(error.what(), 2);
  }
  if (options.help) {
    std::cout << SheetHelp();
    std::cout.flush();
    return std::cout ? 0 : 1;
  }
  SheetCalculation sheet;
  try {
    sheet = CalculateSheet(options.entries);
  } catch (const CalcError& error) {
    return Fail(Sentence(error.what()), 1);
  } catch (const std::invalid_argument& error) {
    return Fail(error.what(), 2);
  }
  // Fonts and the PDF writer need a GUI application, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    WriteSheet(sheet, options.output, options.svg);
  } catch (const CalcError& error) {
    return Fail(Sentence(error.what()), 1);
  } catch (const std::exception& error) {
    return Fail(error.what(), 1);
  }
  return 0;
}
