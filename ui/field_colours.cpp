// Entry fields and result fields in the user's two colour pairs, as the model gives them.
#include "ui/calculator_window.h"

void CalculatorWindow::Paint(Field field) {
  const std::optional<FieldPaint> paint = Model.PaintOf(field);
  if (!paint) return;
  Edit* edit = FieldEdit(field);
  edit->SetBackColour(paint->back);
  edit->SetFontColour(paint->fore);
}

void CalculatorWindow::PaintAsEntry(Edit& edit) {
  const FieldColours& colours = Model.Colours();
  if (edit.BackColour() != colours.entryBack) edit.SetBackColour(colours.entryBack);
  if (edit.FontColour() != colours.entryFore) edit.SetFontColour(colours.entryFore);
}

void CalculatorWindow::PickColour(std::int32_t FieldColours::*role) {
  FieldColours colours = Model.Colours();
  if (dialogs_.PickColour(colours.*role, CustomColourSlots)) Model.SetColours(colours);
  // Cancelled too: every field is painted as the model says.
  ShowModel();
}

void CalculatorWindow::ChooseEntryBackColour() {
  Trace("ChooseEntryBackColour");
  PickColour(&FieldColours::entryBack);
}

void CalculatorWindow::ChooseEntryTextColour() {
  Trace("ChooseEntryTextColour");
  PickColour(&FieldColours::entryFore);
}

void CalculatorWindow::ChooseResultBackColour() {
  Trace("ChooseResultBackColour");
  PickColour(&FieldColours::resultBack);
}

void CalculatorWindow::ChooseResultTextColour() {
  Trace("ChooseResultTextColour");
  PickColour(&FieldColours::resultFore);
}
