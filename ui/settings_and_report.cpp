// The settings file and the calculation report, as the window uses them.
#include <filesystem>
#include <system_error>

#include "ui/form.h"

// ---- Settings

SettingsValues TForm1::CurrentSettings() const {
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
  return values;
}

// Applied only once the whole file has been read, so a broken file changes nothing.
void TForm1::ApplySettings(const SettingsValues& values) {
  Model.Type(Field::Angle, values.angleText);
  Model.SetColours({values.entryBack, values.entryFore, values.resultBack, values.resultFore});
  // Both pair buttons "TRUE": the second is checked last, so OFF wins.
  const PairButton pair = values.gearPairOff  ? PairButton::Off
                          : values.gearPairOn ? PairButton::On
                                              : PairButton::Neither;
  Model.Load({pair, values.inputMode, values.givenDimension, values.pitchSystem, values.unit});
  ShowModel();
}

bool TForm1::LoadSettings() {
  const std::optional<SettingsValues> values = ReadSettingsFile(kSettingsFileName);
  if (!values) return false;
  ApplySettings(*values);
  return true;
}

void TForm1::SaveSettings() {
  // A file that cannot be created is skipped without a word; write errors throw.
  WriteSettingsFile(kSettingsFileName, CurrentSettings());
}

// ---- Report

void TForm1::To_Print(QObject*) {
  Trace("To_Print");
  if (outputToFileBox->Checked() && !PrintOn) {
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
    PrintOn = true;
  } else if (!outputToFileBox->Checked() && PrintOn) {
    CloseReport();
  }
}

// A failed flush leaves the report open and PrintOn set; a close that failed
// after the file was let go must not leave PrintOn claiming an open report.
void TForm1::CloseReport() {
  try {
    ReportFile.Close();
  } catch (...) {
    PrintOn = ReportFile.IsOpen();
    throw;
  }
  PrintOn = false;
}

void TForm1::Shutdown(QObject*) {
  Trace("Shutdown");
  if (PrintOn) CloseReport();
}
