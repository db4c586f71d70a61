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
#include "sheet/gear_view.h"
#include "sheet/measuring_block.h"
#include "sheet/sheet_calculation.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_output.h"
#include "sheet/sheet_page.h"

namespace {

int Fail(const std::string& message, int status) {
  std::cerr << "formtool-sheet: " << message << "\n";
  if (status == 2) std::cerr << "Try 'formtool-sheet --help'.\n";
  return status;
}

// Qt warns once that it makes up a runtime folder when the session names
// none; nothing here needs one, so that one line is dropped and every other
// message goes on to Qt's own handler.
QtMessageHandler qtHandler = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (qtHandler != nullptr) {
    qtHandler(type, context, message);
  } else {
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
  }
}

// The window's error box ends a message with a full stop; so does this.
std::string Sentence(std::string message) {
  if (!message.empty() && message.back() > '.') message += '.';
  return message;
}

}  // namespace

int Run(int argc, char** argv) {
  // A file size limit then fails the write with a message instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // A closed standard output fails the listing with a message, as a file would.
  std::signal(SIGPIPE, SIG_IGN);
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
  // "-" is no file: a PDF and its pages cannot share standard output.
  if (options.output == "-") return Fail("-o - is refused: the sheet is written to files only; name a FILE.pdf", 2);
  SheetCalculation sheet;
  try {
    sheet = CalculateSheet(options.entries);
    // A gear too small to draw is said so before its pins are judged.
    CheckDrawableSize(sheet);
    if (options.pinDiameter) CheckPinFits(sheet, *options.pinDiameter);
  } catch (const CalcError& error) {
    return Fail(Sentence(error.what()), 1);
  } catch (const std::invalid_argument& error) {
    return Fail(error.what(), 2);
  } catch (const std::exception& error) {
    return Fail(Sentence(error.what()), 1);
  }
  // Fonts and the PDF writer need a GUI application, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(DropRuntimeFolderNotice);
  QGuiApplication app(argc, argv);
  PageSettings settings;
  if (options.indexing) {
    settings.indexing = DividingHead{options.headRatio, options.plates};
  } else {
    settings.indexing.reset();
  }
  settings.buttonDiameter = options.buttonDiameter;
  settings.pinDiameter = options.pinDiameter;
  settings.changeGears = ChangeGearSetup{options.headRatio, options.tableScrew, options.changeGears};
  std::vector<std::string> written;
  try {
    written = WriteSheet(sheet, options.output, options.svg, settings);
  } catch (const CalcError& error) {
    return Fail(Sentence(error.what()), 1);
  } catch (const std::exception& error) {
    return Fail(error.what(), 1);
  }
  for (const std::string& name : written) std::cout << name << "\n";
  std::cout.flush();
  // Pages of an older, longer sheet beside this one would print as a sheet of two jobs.
  const std::string earlier = EarlierPagesNote(EarlierPagesLeft(options.output, options.svg ? written.size() - 1 : 0));
  if (!earlier.empty()) std::cerr << "formtool-sheet: " << earlier << "\n";
  return std::cout ? 0 : Fail("the sheet is written, but standard output takes no list of its files", 1);
}

int main(int argc, char** argv) {
  // Whatever fails on the way ends with a message and status 1, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    return Fail(Sentence(error.what()), 1);
  } catch (...) {
    return Fail("the sheet could not be made", 1);
  }
}
