// The settings file and the calculation report, as the window uses them.
#include <filesystem>
#include <system_error>

#include "ui/calculator_window.h"

// ---- Settings

SettingsValues CalculatorWindow::CurrentSettings() const {
  SettingsValues values;
  values.angleText = Model.Typed(Field::Angle);  // the angle typed, never one the guard raised
  const Selections selections = Model.CurrentSelections();
  values.gearPairOn = selections.pair == PairButton::On;
  values.gearPairOff = selections.pair == PairButton::Off;
  values.inputMode = selections.input;
  values.givenDimension = selections.given;
  values.pitchSystem = selections.pitchSystem;
  values.unit = selections.unit;
  values.entryBack = Model.Colours().entryBack;
  values.entryFore = Model.Colours().entryFore;
  values.resultBack = Model.Colours().resultBack;
  values.resultFore = Model.Colours().resultFore;
  values.keepAngle = Model.Modes().angleChoice == AngleChoice::Keep;
  values.shiftText = Model.TypedShift(Gear::First);  // as typed, never the shift used
  values.pairShiftText = Model.TypedShift(Gear::Second);
  values.toolKind = Model.Tool();
  values.headRatio = Workshop.headRatio;
  values.plates = Workshop.plates;
  values.buttonStock = Workshop.buttonStock;
  values.pins = Workshop.pins;
  values.helixText = Model.TypedHelix();
  values.hand = Model.Hand();
  values.tableScrew = Workshop.tableScrew;
  values.changeGears = Workshop.changeGears;
  return values;
}

// Applied only once the whole file has been read, so a broken file changes nothing.
void CalculatorWindow::ApplySettings(const SettingsValues& values) {
  Model.Type(Field::Angle, values.angleText);
  Model.SetColours({values.entryBack, values.entryFore, values.resultBack, values.resultFore});
  // Both pair buttons "TRUE": the second is checked last, so OFF wins.
  const PairButton pair = values.gearPairOff  ? PairButton::Off
                          : values.gearPairOn ? PairButton::On
                                              : PairButton::Neither;
  Model.Load({pair, values.inputMode, values.givenDimension, values.pitchSystem, values.unit});
  Model.ChooseTool(values.toolKind);
  // A value the sheet cannot take is back at its default; the others stand.
  const SheetWorkshop read{values.headRatio, values.plates,     values.buttonStock,
                           values.pins,      values.tableScrew, values.changeGears};
  SheetWorkshop usable = UsableWorkshop(read, Model.Modes().unit == LengthUnit::Metric);
  // Empty lines read as the program's own choice, as the preview shows it.
  if (read.headRatio.empty()) usable.headRatio = SheetWorkshop{}.headRatio;
  if (read.plates.empty()) usable.plates = SheetWorkshop{}.plates;
  if (read.changeGears.empty()) usable.changeGears = SheetWorkshop{}.changeGears;
  Workshop = usable;
  Model.ChooseKeepAngle(values.keepAngle);
  Model.TypeShift(Gear::First, values.shiftText);
  Model.TypeShift(Gear::Second, values.pairShiftText);
  Model.TypeHelix(values.helixText);
  Model.ChooseHand(values.hand);
  ShowModel();
}

bool CalculatorWindow::LoadSettings() {
  const std::optional<SettingsValues> values = ReadSettingsFile(kSettingsFileName);
  if (!values) return false;
  ApplySettings(*values);
  return true;
}

void CalculatorWindow::SaveSettings() {
  // A file that cannot be created is skipped without a word; write errors throw.
  WriteSettingsFile(kSettingsFileName, CurrentSettings());
}

// ---- Report

void CalculatorWindow::OpenOrCloseReport() {
  Trace("OpenOrCloseReport");
  if (outputToFileBox->Checked() && !ReportOpen) {
    const std::optional<std::string> name = dialogs_.AskSaveFileName(ReportName, true);
    if (!name) {
      // A cancel opens nothing and never empties an earlier report.
      outputToFileBox->setChecked(false);  // from code: this handler does not run again
      return;
    }
    ReportName = *name;
    // The current directory follows the report's folder; the settings are saved there later.
    const std::filesystem::path folder = std::filesystem::path(ReportName).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::current_path(folder, ignored);
    ReportFile.Open(ReportName);
    ReportOpen = true;
  } else if (!outputToFileBox->Checked() && ReportOpen) {
    CloseReport();
  }
}

// A failed flush leaves the report open and ReportOpen set; a close that failed
// after the file was let go must not leave ReportOpen claiming an open report.
void CalculatorWindow::CloseReport() {
  try {
    ReportFile.Close();
  } catch (...) {
    ReportOpen = ReportFile.IsOpen();
    throw;
  }
  ReportOpen = false;
}

void CalculatorWindow::Shutdown() {
  Trace("Shutdown");
  if (ReportOpen) CloseReport();
}
