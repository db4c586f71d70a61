// Keep Angle and the shift fields: the angle typed is kept and each gear's
// profile shifted; the fields take a typed shift and show the one used.
#include "ui/calculator_window.h"

void CalculatorWindow::ChooseKeepAngle() {
  Trace("ChooseKeepAngle");
  Model.ChooseKeepAngle(keepAngleBox->Checked());
  ShowModel();
}

void CalculatorWindow::ConnectShiftFields() {
  for (const auto& [field, whose] : {std::pair{shiftField, Gear::First}, std::pair{pairShiftField, Gear::Second}}) {
    // Copies: a lambda may not capture a structured binding in every compiler this builds with.
    Edit* edit = field;
    const Gear gear = whose;
    connect(edit, &QLineEdit::textChanged, this, [this, edit, gear] {
      if (syncing_) return;
      Model.TypeShift(gear, edit->Text());
      ShowModel();
    });
  }
}

void CalculatorWindow::ShowShiftFields() {
  for (const auto& [edit, gear] : {std::pair{shiftField, Gear::First}, std::pair{pairShiftField, Gear::Second}}) {
    // Not while the user types the same text: the cursor stays where it is.
    if (const std::string text = Model.ShownShift(gear); edit->Text() != text) edit->SetText(text);
    if (Model.Started()) PaintAsEntry(*edit);
  }
}
