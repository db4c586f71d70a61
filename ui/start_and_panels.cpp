// Program start, the "START" command, the defaults, and the setup and About panels.
#include "ui/start_and_panels.h"

#include <QApplication>
#include <QSettings>
#include <QStyleFactory>
#include <csignal>

#include "ui/calculator_window.h"

std::unique_ptr<QApplication> MakeApplication() {
  // Qt keeps these for the life of the application object. "-name" sets the X
  // resource name, which would otherwise come from the (empty) program name.
  static char programName[] = "";
  static char nameOption[] = "-name";
  static char resourceName[] = "formtool";
  static char* arguments[] = {programName, nameOption, resourceName, nullptr};
  static int count = 3;
  auto application = std::make_unique<QApplication>(count, arguments);
  // The settings file is the program's only configuration. Qt's file dialog
  // keeps its history in the user's config folder; send that to a folder that
  // cannot exist, so nothing is read from or written to there.
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, QStringLiteral("/dev/null/no-settings"));
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  return application;
}

void NameWindowClass(QWidget& firstWindow) {
  QApplication::setApplicationName(QStringLiteral("formtool"));
  firstWindow.winId();  // the desktop's window class is fixed with the first native window
  // An empty name falls back to the program name, which is empty too.
  QApplication::setApplicationName(QString());
}

int RunFormToolProgram(int, char**) {
  // A write past a file size limit, or to a pipe whose reader has gone, must
  // fail as an error box instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  const std::unique_ptr<QApplication> application = MakeApplication();
  QtDialogs dialogs;
  CalculatorWindow form(dialogs);
  dialogs.SetOwner(&form);
  NameWindowClass(form);
  form.show();
  QApplication::processEvents();
  // Keep the outer size at 650 x 650 once the desktop's frame is known.
  const QSize frame = form.frameGeometry().size() - form.geometry().size();
  if (!frame.isEmpty()) {
    form.resize(650 - frame.width(), 650 - frame.height());
    form.move(612, 66);
  }
  return QApplication::exec();
}

void CalculatorWindow::StartCalculator() {
  Trace("StartCalculator");
  if (!LoadSettings()) Model.RestoreDefaults();
  // From here the controls follow the model: "START" goes, the calculator comes.
  Model.Start();
  ShowModel();
  // "START" has hidden itself; the keyboard starts at the top of the tab order.
  FocusFirstControl();
}

void CalculatorWindow::SetDefault() {
  Trace("SetDefault");
  Model.RestoreDefaults();
  ShowModel();
}

void CalculatorWindow::OpenSetup() {
  Trace("OpenSetup");
  Model.SetSetupOpen(true);
  ShowModel();
}

void CalculatorWindow::CloseSetup() {
  Trace("CloseSetup");
  SaveSettings();
  Model.SetSetupOpen(false);
  ShowModel();
}

void CalculatorWindow::ShowAbout() {
  Trace("ShowAbout");
  Model.SetAboutOpen(true);
  ShowModel();
}

void CalculatorWindow::HideAbout() {
  Trace("HideAbout");
  Model.SetAboutOpen(false);
  ShowModel();
}
