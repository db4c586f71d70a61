// A helical gear: the helix angle typed and the first gear's hand chosen.
#include "ui/calculator_window.h"
#include "ui/group_items.h"

void CalculatorWindow::ChooseHelixHand() {
  Trace("ChooseHelixHand");
  if (const std::optional<HelixHand> hand = SelectedHelixHand(*helixHandGroup)) Model.ChooseHand(*hand);
  ShowModel();
}

void CalculatorWindow::ConnectHelixField() {
  connect(helixAngleEntry, &QLineEdit::textChanged, this, [this] {
    if (syncing_) return;
    Model.TypeHelix(helixAngleEntry->Text());
    ShowModel();
  });
}

void CalculatorWindow::ShowHelixField() {
  // Not while the user types the same text: the cursor stays where it is.
  if (const std::string& text = Model.TypedHelix(); helixAngleEntry->Text() != text) helixAngleEntry->SetText(text);
  if (Model.Started()) PaintAsEntry(*helixAngleEntry);
  if (const std::string mate = Model.MateHandCaption(); mateHandCaption->Caption() != mate)
    mateHandCaption->SetCaption(mate);
}
