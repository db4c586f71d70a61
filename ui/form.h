#pragma once
// The one window of the program and its handlers. The handlers live in one unit
// per concern: window_layout (the controls), input_modes, unit_captions,
// field_colours, calculate_command, settings_and_report, start_and_panels.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "calc/calc_state.h"
#include "calc/result_text.h"
#include "files/calc_report.h"
#include "files/settings_file.h"
#include "ui/colours.h"
#include "ui/control_model.h"
#include "ui/dialogs.h"

class TForm1 : public QWidget, public UserEventSink {
 public:
  // `dialogs` must outlive the form; QtDialogs for the real program.
  explicit TForm1(Dialogs& dialogs);
  ~TForm1() override;

  using Handler = void (TForm1::*)(QObject* Sender);

  // ---- Controls (named as on the layout)
  Panel* Panel1 = nullptr;
  Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
       *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
       *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
       *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr;
  Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
        *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
        *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
  Button *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
         *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
         *Button11 = nullptr;
  RadioGroup *Pitch = nullptr, *Dimen = nullptr, *Setting1 = nullptr, *Setting2 = nullptr;
  RadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
  Memo* Memo1 = nullptr;

  // ---- Input modes
  void SetDual(QObject* Sender);
  void Settings1(QObject* Sender);
  void Settings2(QObject* Sender);
  // ---- Captions
  void PitchSel(QObject* Sender);
  void DimenSel(QObject* Sender);
  void F_Cut(QObject* Sender);
  // ---- Colours
  void SetColors(QObject* Sender);
  void EntCol(QObject* Sender);
  void EntTxt(QObject* Sender);
  void ResCol(QObject* Sender);
  void ResTxt(QObject* Sender);
  // ---- Calculate
  void Do_It(QObject* Sender);
  // ---- Report and settings file
  void To_Print(QObject* Sender);
  // Closes an open report; false when that failed and the window must stay open.
  bool Shutdown(QObject* Sender);
  bool LoadSettings();
  void SaveSettings();
  // ---- Start-up, setup and About
  void StartUp(QObject* Sender);
  void SetDefault(QObject* Sender);
  void DoSetup(QObject* Sender);
  void CloseSetup(QObject* Sender);
  void Show_About(QObject* Sender);
  void Hide_About(QObject* Sender);

  // Runs a user's action; an error it raises ends it and is shown in the error box.
  void RunFromUser(const std::function<void()>& action) override;

  // ---- Program-wide state of the window
  CalcState Calc;
  bool Metric = false;
  bool IsModule = false;
  bool FlyCut = false;
  bool PrintOn = false;
  TColor EntryBack = 0, EntryFore = 0, ResultBack = 0, ResultFore = 0;
  CustomColours CustomColourSlots{};
  CalcReport ReportFile;
  std::string ReportName;

  // The decimal separator of the user's regional settings, asked at each reading.
  std::function<char()> DecimalSeparator;

  // Records handler names as they start, for tests that count handler runs.
  std::vector<std::string> HandlerLog;
  bool LogHandlers = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Trace(const char* handler);
  void BuildControls();
  // Gives the focus to the first control of the tab order that can take it.
  void FocusFirstControl();
  long double ReadField(const Edit* field) const;
  void WriteField(Edit* field, long double value, ResultField kind);
  void PaintEntry(Edit* field);
  void PaintResult(Edit* field);
  void PickColour(TColor& colour, QObject* Sender);
  void CloseReport();
  void ShowSecondGear(bool shown);
  void WriteGearLengths(const std::array<Edit*, 7>& fields);
  void WriteHeaderBlock();
  void WriteFirstGearBlock();
  void WriteSecondGearBlock();
  SettingsValues CurrentSettings() const;
  void ApplySettings(const SettingsValues& values);

  Dialogs& dialogs_;
  std::vector<QWidget*> tabChain_;  // the keyboard's order, radio groups by their items
};
