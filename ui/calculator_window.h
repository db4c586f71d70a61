#pragma once
// The one window of the program and its handlers. Each handler tells the
// model (window_model) what the user chose and then shows the model; no
// handler runs another. The handlers live in one unit per concern:
// window_layout (the controls and ShowModel), input_modes, field_colours,
// calculate_command, settings_and_report, start_and_panels, profile_shift_fields, helix_entries; group_items pairs
// the radio groups' items with what they stand for.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_state.h"
#include "calc/pitch_scaling.h"
#include "files/calc_report.h"
#include "files/settings_file.h"
#include "ui/colours.h"
#include "ui/control_model.h"
#include "ui/dialogs.h"
#include "ui/shown_sheet.h"
#include "ui/window_model.h"

class SheetPreview;

class CalculatorWindow : public QWidget, public UserEventSink {
 public:
  // `dialogs` must outlive the form; QtDialogs for the real program.
  explicit CalculatorWindow(Dialogs& dialogs);
  ~CalculatorWindow() override;

  using Handler = void (CalculatorWindow::*)();

  // ---- Controls; the control table gives each its layout name as objectName
  Panel* panel = nullptr;
  // Entries, and the dimension fields that are entries in Other mode
  Edit *angleEntry = nullptr, *teethEntry = nullptr, *pitchEntry = nullptr, *pairTeethEntry = nullptr;
  Edit *blankDiameterField = nullptr, *pcdField = nullptr, *centresField = nullptr, *rackPitchField = nullptr;
  // Results of the first gear, then of the pair's second
  Edit *buttonDiameterField = nullptr, *buttonCentresField = nullptr, *cutterThicknessField = nullptr,
       *toolDepthField = nullptr, *cutDepthField = nullptr;
  Edit *pairBlankDiameterField = nullptr, *pairPcdField = nullptr, *pairButtonDiameterField = nullptr,
       *pairButtonCentresField = nullptr, *pairCutterThicknessField = nullptr, *pairToolDepthField = nullptr,
       *pairCutDepthField = nullptr;
  Label *angleCaption = nullptr, *teethCaption = nullptr, *pitchCaption = nullptr, *blankDiameterCaption = nullptr,
        *pcdCaption = nullptr, *centresCaption = nullptr, *rackPitchCaption = nullptr, *buttonDiameterCaption = nullptr,
        *buttonCentresCaption = nullptr, *cutterThicknessCaption = nullptr, *toolDepthCaption = nullptr,
        *cutDepthCaption = nullptr, *gearPairCaption = nullptr, *entryColoursCaption = nullptr,
        *resultColoursCaption = nullptr;
  Button *startButton = nullptr, *calculateButton = nullptr, *setupButton = nullptr, *entryBackButton = nullptr,
         *entryForeButton = nullptr, *resultBackButton = nullptr, *resultForeButton = nullptr, *defaultButton = nullptr,
         *closeSetupButton = nullptr, *aboutButton = nullptr, *closeAboutButton = nullptr, *sheetButton = nullptr;
  RadioGroup *pitchSystemGroup = nullptr, *unitGroup = nullptr, *inputModeGroup = nullptr,
             *givenDimensionGroup = nullptr;
  RadioGroup* toolKindGroup = nullptr;  // Setup: the tool Calculate gives, "Classic" or "Fitted"
  RadioButton *pairOnButton = nullptr, *pairOffButton = nullptr;
  CheckBox *outputToFileBox = nullptr, *flycutBox = nullptr;
  Memo* aboutText = nullptr;
  // Keep Angle: the angle kept and the profile shifted, each gear's shift
  CheckBox* keepAngleBox = nullptr;
  Edit *shiftField = nullptr, *pairShiftField = nullptr;
  Label* shiftCaption = nullptr;
  // A helical gear: the helix angle at the pitch circle and the first gear's hand
  Edit* helixAngleEntry = nullptr;
  Label* helixCaption = nullptr;
  RadioGroup* helixHandGroup = nullptr;  // "Right" or "Left"
  Label* mateHandCaption = nullptr;      // a helical pair's second gear: the other hand

  // ---- Selections
  void ChoosePair();
  void ChooseInputMode();
  void ChooseGivenDimension();
  void ChoosePitchSystem();
  void ChooseUnit();
  void ChooseFlycut();
  void ChooseToolKind();
  void ChooseKeepAngle();
  void ChooseHelixHand();
  // ---- Colours: Setup's B and F buttons, the background and text colours of the entry and result fields
  void ChooseEntryBackColour();
  void ChooseEntryTextColour();
  void ChooseResultBackColour();
  void ChooseResultTextColour();
  // ---- Calculate
  void Calculate();
  // ---- The sheet of the results shown: its print preview, or what to do first
  void ShowSheet();
  // ---- Report and settings file
  // "Output To File": ticked, asks for the report file and opens it; unticked, closes it.
  void OpenOrCloseReport();
  // Closes an open report; raises the file error when that fails.
  void Shutdown();
  bool LoadSettings();
  void SaveSettings();
  // ---- Start-up, setup and About
  void StartCalculator();
  void SetDefault();
  void OpenSetup();
  void CloseSetup();
  void ShowAbout();
  void HideAbout();

  // The text field that shows `field` (from the control table).
  Edit* FieldEdit(Field field) const { return fieldEdits_[IndexOf(field)]; }

  // Brings the controls in line with the model, running no handler: the
  // selections, the fields' texts, and once started what is shown, the read-only flags, the colours (the raised
  // angle's mark among them), the captions and the tooltips.
  void ShowModel();
  // Runs a user's action; an error it raises ends it and is shown in the error box.
  void RunFromUser(const std::function<void()>& action) override;

  // ---- Program-wide state of the window
  // What the window shows: the modes, the entries, the results with what they
  // came from, the colours and the panels open; the controls follow it (ShowModel).
  WindowModel Model;
  bool ReportOpen = false;  // the report file is open: each Calculate appends to it
  CustomColours CustomColourSlots{};
  // The sheet's dividing head, plates, button stock and pins, as the
  // preview's controls hold them; saved with the settings.
  SheetWorkshop Workshop;
  CalcReport ReportFile;
  std::string ReportName;

  // The decimal separator of the user's regional settings, asked at each reading.
  std::function<char()> DecimalSeparator;

  // Records handler names as they start: the probe that one click runs one handler.
  std::vector<std::string> HandlerLog;
  bool LogHandlers = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Trace(const char* handler);
  void BuildControls();
  // The fields' map to the model's entries and results, and typing into them.
  void ConnectFields();
  // The model takes the selections and texts the controls are created with.
  void StartModelFromControls();
  // Enter in an entry field calculates, as the Calculate button does.
  void CalculateOnEnter();
  // The keyboard's order: by the table's tab column, a radio group through
  // its items; then the buttons and check boxes it left out.
  void SetTabChain(std::vector<std::pair<int, QWidget*>> tabOrder);
  // Gives the focus to the first control of the tab order that can take it.
  void FocusFirstControl();
  void Paint(Field field);
  // An entry that is no Field (the shifts, the helix) in the entries' colours.
  void PaintAsEntry(Edit& edit);
  void PickColour(std::int32_t FieldColours::*role);
  void CloseReport();
  // The pair buttons, the radio groups and flycut as the model holds them.
  void ShowSelections();
  // A field's text changed: what the user typed into an entry, or over the
  // pitch Other mode leaves open, goes to the model.
  void FieldTextChanged(Field field);
  // The shift fields: typing reaches the model, which gives their texts and colours.
  void ConnectShiftFields();
  void ShowShiftFields();
  // The helix field: typing reaches the model, which gives its text and colours.
  void ConnectHelixField();
  void ShowHelixField();
  // Tooltips follow the unit, flycut mode and which fields are entries.
  void RefreshToolTips();
  // Reads the entries for the calculation from the model and collects what it gives.
  class WindowCalculation;
  void WriteHeaderBlock();
  void WriteFirstGearBlock(const CalculatedResults& results);
  void WriteSecondGearBlock(const CalculatedResults& results);
  SettingsValues CurrentSettings() const;
  void ApplySettings(const SettingsValues& values);

  std::array<Edit*, kFieldCount> fieldEdits_{};
  std::array<unsigned long, kFieldCount> syncedRevision_{};
  bool syncing_ = false;  // the window writes the fields: no typing to hand on

  Dialogs& dialogs_;
  SheetPreview* sheetPreview_ = nullptr;  // made at the first ShowSheet, a child of the form
  std::vector<QWidget*> tabChain_;        // the keyboard's order, radio groups by their items
  std::string toolTipState_;              // what the tooltips were last made for
};
