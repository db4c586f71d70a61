// The selections: each handler tells the model what the user chose, the model
// applies the rules between the modes, and the window shows the model.
#include "ui/calculator_window.h"
#include "ui/group_items.h"

void CalculatorWindow::ChoosePair() {
  Trace("ChoosePair");
  Model.ChoosePair(pairOnButton->Checked());
  ShowModel();
}

void CalculatorWindow::ChooseInputMode() {
  Trace("ChooseInputMode");
  // An index outside the items tells the model nothing, yet ShowModel still runs and puts the
  // group back to what the model holds.
  if (const std::optional<InputMode> input = SelectedInputMode(*inputModeGroup)) Model.ChooseInput(*input);
  ShowModel();
}

void CalculatorWindow::ChooseGivenDimension() {
  Trace("ChooseGivenDimension");
  if (const std::optional<GivenDimension> given = SelectedGivenDimension(*givenDimensionGroup))
    Model.ChooseGiven(*given);
  ShowModel();
}

void CalculatorWindow::ChoosePitchSystem() {
  Trace("ChoosePitchSystem");
  if (const std::optional<PitchSystem> system = SelectedPitchSystem(*pitchSystemGroup))
    Model.ChoosePitchSystem(*system);
  ShowModel();
}

void CalculatorWindow::ChooseUnit() {
  Trace("ChooseUnit");
  if (const std::optional<LengthUnit> unit = SelectedUnit(*unitGroup)) Model.ChooseUnit(*unit);
  ShowModel();
}

void CalculatorWindow::ChooseFlycut() {
  Trace("ChooseFlycut");
  Model.ChooseFlycut(flycutBox->Checked());
  ShowModel();
}

void CalculatorWindow::ChooseToolKind() {
  Trace("ChooseToolKind");
  if (const std::optional<ToolKind> tool = SelectedToolKind(*toolKindGroup)) Model.ChooseTool(*tool);
  ShowModel();
}

// Pushes the model's selections into every control, changing only what differs, so the window
// mirrors the model after each handler.
void CalculatorWindow::ShowSelections() {
  const Selections selections = Model.CurrentSelections();
  // Unchecking first, so checking one never meets the other still checked.
  if (selections.pair != PairButton::On) pairOnButton->SetChecked(false);
  // Example: with Off, this line is skipped and the On button is unchecked, then the Off button is
  // checked; with Neither, both end unchecked.
  if (selections.pair != PairButton::Off) pairOffButton->SetChecked(false);
  if (selections.pair == PairButton::On) pairOnButton->SetChecked(true);
  if (selections.pair == PairButton::Off) pairOffButton->SetChecked(true);
  Select(*inputModeGroup, selections.input);
  Select(*givenDimensionGroup, selections.given);
  Select(*pitchSystemGroup, selections.pitchSystem);
  Select(*unitGroup, selections.unit);
  // Tool and hand come from the model itself rather than from Selections; wrapping them in
  // optional picks the matching Select overload.
  Select(*toolKindGroup, std::optional<ToolKind>(Model.Tool()));
  Select(*helixHandGroup, std::optional<HelixHand>(Model.Hand()));
  if (flycutBox->Checked() != Model.Modes().flycut) flycutBox->setChecked(Model.Modes().flycut);
  // The box is checked exactly when the model's angle choice is Keep; any other choice leaves it
  // unchecked.
  const bool keep = Model.Modes().angleChoice == AngleChoice::Keep;
  if (keepAngleBox->Checked() != keep) keepAngleBox->setChecked(keep);
}
