// The input modes and the pair: the handlers hand the selections to the model,
// and the fields' read-only flags and the second gear's column follow it.
#include "ui/form.h"
#include "ui/group_items.h"

void TForm1::SetDual(QObject* Sender) {
  Trace("SetDual");
  if (!pairOnButton->Checked() && SelectedGivenDimension(*givenDimensionGroup) == GivenDimension::Centres) {
    // Centres needs the pair's centre distance: fall back to Pitch mode.
    Select(*inputModeGroup, InputMode::Pitch);
    Settings2(Sender);
  }
  ModesFromControls();
}

void TForm1::Settings1(QObject* Sender) {
  Trace("Settings1");
  if (SelectedInputMode(*inputModeGroup) != InputMode::Pitch) Settings2(Sender);
  ModesFromControls();
  SetColours(Sender);
}

void TForm1::Settings2(QObject* Sender) {
  Trace("Settings2");
  if (SelectedInputMode(*inputModeGroup) == InputMode::Other &&
      SelectedGivenDimension(*givenDimensionGroup) == GivenDimension::Centres) {
    // A centre distance belongs to a pair: Centers turns the pair on.
    pairOnButton->SetChecked(true);
    pairOffButton->SetChecked(false);
  }
  ModesFromControls();
  SetColours(Sender);
}

GearModes TForm1::ControlModes() const {
  GearModes modes;
  modes.input = SelectedInputMode(*inputModeGroup);
  modes.given = SelectedGivenDimension(*givenDimensionGroup);
  modes.pitchSystem = SelectedPitchSystem(*pitchSystemGroup);
  modes.unit = SelectedUnit(*unitGroup);
  modes.gearPair = pairOnButton->Checked();
  modes.flycut = flycutBox->Checked();
  return modes;
}

void TForm1::ModesFromControls() {
  Model.SetModes(ControlModes());
  ShowModel();
}
