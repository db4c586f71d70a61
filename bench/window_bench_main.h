#pragma once
// The main of a benchmark that drives one started window: Qt's offscreen
// platform unless another is asked for, an empty temporary folder as the
// current one ("START" reads the settings file there), and the window made
// and destroyed while the application object lives.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>

#include "ui/calculator_window.h"
#include "ui/dialogs.h"

// Boxes are counted, never shown; no colour is picked and no file named.
class CountingDialogs : public Dialogs {
 public:
  int errors = 0;    // error boxes
  int messages = 0;  // boxes of every kind
  std::string last;  // the last box's text
  bool PickColour(TColor&, CustomColours&) override { return false; }
  std::optional<std::string> AskSaveFileName(const std::string&, bool) override { return std::nullopt; }
  bool AskToReplace(const std::vector<std::string>&) override { return false; }
  void ShowError(const std::string& message) override {
    ++errors;
    Count(message);
  }
  void ShowWarning(const std::string& message) override { Count(message); }
  void ShowNotice(const std::string& message) override { Count(message); }

 private:
  void Count(const std::string& message) {
    ++messages;
    last = message;
  }
};

// The window after "START", for the whole run.
struct StartedWindow {
  CountingDialogs dialogs;
  CalculatorWindow form{dialogs};
  StartedWindow() { form.startButton->click(); }
};

template <typename Window>
int RunWindowBenchmarks(int argc, char** argv, const std::string& folderStem, Window*& theWindow) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string folder = (std::filesystem::temp_directory_path() / (folderStem + "-XXXXXX")).string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  int status = 0;
  {
    QApplication application(argc, argv);
    Window window;
    theWindow = &window;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      status = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    theWindow = nullptr;
  }
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
