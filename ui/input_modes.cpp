// The selections: each handler tells the model what the user chose, the model
// applies the rules between the modes, and the window shows the model.
#include "ui/form.h"
#include "ui/group_items.h"

void TForm1::SetDual(QObject*) {
  Trace("SetDual");
  Model.ChoosePair(pairOnButton->Checked());
  ShowModel();
}

void TForm1::Settings1(QObject*) {
  Trace("Settings1");
  if (const std::optional<InputMode> input = SelectedInputMode(*inputModeGroup)) Model.ChooseInput(*input);
  ShowModel();
}

void TForm1::Settings2(QObject*) {
  Trace("Settings2");
  if (const std::optional<GivenDimension> given = SelectedGivenDimension(*givenDimensionGroup))
    Model.ChooseGiven(*given);
  ShowModel();
}

void TForm1::PitchSel(QObject*) {
  Trace("PitchSel");
  if (const std::optional<PitchSystem> system = SelectedPitchSystem(*pitchSystemGroup))
    Model.ChoosePitchSystem(*system);
  ShowModel();
}

void TForm1::DimenSel(QObject*) {
  Trace("DimenSel");
  if (const std::optional<LengthUnit> unit = SelectedUnit(*unitGroup)) Model.ChooseUnit(*unit);
  ShowModel();
}

void TForm1::F_Cut(QObject*) {
  Trace("F_Cut");
  Model.ChooseFlycut(flycutBox->Checked());
  ShowModel();
}

void TForm1::ShowSelections() {
  const Selections selections = Model.CurrentSelections();
  // Unchecking first, so checking one never meets the other still checked.
  if (selections.pair != PairButton::On) pairOnButton->SetChecked(false);
  if (selections.pair != PairButton::Off) pairOffButton->SetChecked(false);
  if (selections.pair == PairButton::On) pairOnButton->SetChecked(true);
  if (selections.pair == PairButton::Off) pairOffButton->SetChecked(true);
  Select(*inputModeGroup, selections.input);
  Select(*givenDimensionGroup, selections.given);
  Select(*pitchSystemGroup, selections.pitchSystem);
  Select(*unitGroup, selections.unit);
  if (flycutBox->Checked() != Model.Modes().flycut) flycutBox->setChecked(Model.Modes().flycut);
}
