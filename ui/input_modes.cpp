// Which fields are entries and which are results, and when the second gear shows.
#include "ui/form.h"
#include "ui/group_items.h"

void TForm1::ShowSecondGear(bool shown) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{pairBlankDiameterField, pairPcdField, pairButtonDiameterField,
                                       pairButtonCentresField, pairCutterThicknessField, pairToolDepthField,
                                       pairCutDepthField, pairTeethEntry, centresField, centresCaption})
    control->setVisible(shown);
}

void TForm1::SetDual(QObject* Sender) {
  Trace("SetDual");
  if (pairOnButton->Checked()) {
    ShowSecondGear(true);
    for (Edit* field : {pairBlankDiameterField, pairPcdField, pairButtonDiameterField, pairButtonCentresField,
                        pairCutterThicknessField, pairToolDepthField, pairCutDepthField})
      field->SetBackColour(Model.Colours().resultBack);
    ModesFromControls();
    return;
  }
  if (SelectedGivenDimension(*givenDimensionGroup) == GivenDimension::Centres) {
    // Centres needs the pair's centre distance: fall back to Pitch mode.
    Select(*inputModeGroup, InputMode::Pitch);
    Settings2(Sender);
  }
  ShowSecondGear(false);
  ModesFromControls();
}

void TForm1::Settings1(QObject* Sender) {
  Trace("Settings1");
  if (SelectedInputMode(*inputModeGroup) == InputMode::Pitch) {
    givenDimensionGroup->hide();
    pitchEntry->setReadOnly(false);
    for (GivenDimension given : kGivenDimensions) FieldEdit(FieldOf(given))->setReadOnly(true);
  } else {
    givenDimensionGroup->show();
    Settings2(Sender);
  }
  ModesFromControls();
  SetColours(Sender);
}

void TForm1::Settings2(QObject* Sender) {
  Trace("Settings2");
  const std::optional<InputMode> mode = SelectedInputMode(*inputModeGroup);
  const std::optional<GivenDimension> entered = SelectedGivenDimension(*givenDimensionGroup);
  if (mode == InputMode::Pitch) {
    for (GivenDimension given : kGivenDimensions) FieldEdit(FieldOf(given))->setReadOnly(true);
  } else if (mode == InputMode::Other && entered) {
    // The one editable dimension field of the chosen item.
    for (GivenDimension given : kGivenDimensions) FieldEdit(FieldOf(given))->setReadOnly(given != *entered);
    if (*entered == GivenDimension::Centres) {
      pairOnButton->SetChecked(true);
      pairOffButton->SetChecked(false);
      ShowSecondGear(true);
    }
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
  modes.flycut = Model.Modes().flycut;  // set by F_Cut alone
  return modes;
}

void TForm1::ModesFromControls() {
  Model.SetModes(ControlModes());
  SyncFields();
}
