// Entry fields and result fields in the user's two colour pairs, as the model gives them.
#include "ui/calculator_window.h"

void CalculatorWindow::Paint(Field field) {
  const std::optional<FieldPaint> paint = Model.PaintOf(field);
  if (!paint) return;
  Edit* edit = FieldEdit(field);
  edit->SetBackColour(paint->back);
  edit->SetFontColour(paint->fore);
}

void CalculatorWindow::PickColour(std::int32_t FieldColours::*role) {
  FieldColours colours = Model.Colours();
  if (dialogs_.PickColour(colours.*role, CustomColourSlots)) Model.SetColours(colours);
  // Cancelled too: every field is painted as the model says.
  ShowModel();
}

void CalculatorWindow::EntCol(QObject*) {
  Trace("EntCol");
  PickColour(&FieldColours::entryBack);
}

void CalculatorWindow::EntTxt(QObject*) {
  Trace("EntTxt");
  PickColour(&FieldColours::entryFore);
}

void CalculatorWindow::ResCol(QObject*) {
  Trace("ResCol");
  PickColour(&FieldColours::resultBack);
}

void CalculatorWindow::ResTxt(QObject*) {
  Trace("ResTxt");
  PickColour(&FieldColours::resultFore);
}
