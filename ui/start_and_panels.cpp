// Program start, the "START" command, the defaults, and the setup and About panels.
#include "ui/start_and_panels.h"

#include <csignal>

#include <QApplication>
#include <QSettings>
#include <QStyleFactory>

#include "ui/form.h"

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
  TForm1 form(dialogs);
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

void TForm1::StartUp(QObject* Sender) {
  Trace("StartUp");
  if (!LoadSettings()) SetDefault(Sender);
  Label1->SetCaption(" Press. Angle");
  Label2->SetCaption(" Teeth");
  Button10->hide();
  SetDual(Sender);
  Settings1(Sender);
  if (Setting1->ItemIndex() == 1) {
    Setting2->show();
    Settings2(Sender);
  }
  PitchSel(Sender);
  DimenSel(Sender);
  for (QWidget* control : std::initializer_list<QWidget*>{
           Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit20, RadioButton1,
           RadioButton2, Setting1, Pitch, Dimen, Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
           Label9, Label10, Label11, Label15, Button1, Button2, Button4, CheckBox1, CheckBox2})
    control->show();
  SetColors(Sender);
  // "START" has hidden itself; the keyboard starts at the top of the tab order.
  FocusFirstControl();
}

void TForm1::SetDefault(QObject* Sender) {
  Trace("SetDefault");
  Edit1->SetText("20.0");
  RadioButton1->SetChecked(true);
  RadioButton2->SetChecked(false);
  Setting1->SetItemIndex(1);
  Setting2->SetItemIndex(2);
  Pitch->SetItemIndex(0);
  Dimen->SetItemIndex(1);
  EntryBack = 0x00FFFF80;
  EntryFore = 0x00000000;
  ResultBack = 0x0000FFFF;
  ResultFore = 0x00800000;
  SetColors(Sender);
}

namespace {

// The setup panel's controls: the four colour buttons, "Default", "Close" and their captions.
void ShowSetupPanel(TForm1& form, bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{form.Button5, form.Button6, form.Button7, form.Button8,
                                                          form.Button9, form.Button11, form.Label13, form.Label14})
    control->setVisible(shown);
}

}  // namespace

void TForm1::DoSetup(QObject*) {
  Trace("DoSetup");
  Button4->hide();
  ShowSetupPanel(*this, true);
}

void TForm1::CloseSetup(QObject*) {
  Trace("CloseSetup");
  SaveSettings();
  Button4->show();
  ShowSetupPanel(*this, false);
}

void TForm1::Show_About(QObject*) {
  Trace("Show_About");
  Memo1->show();
  Button3->show();
  Button2->hide();
}

void TForm1::Hide_About(QObject*) {
  Trace("Hide_About");
  Memo1->hide();
  Button2->show();
  Button3->hide();
}
