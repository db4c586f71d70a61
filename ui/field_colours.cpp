// Entry fields and result fields in the user's two colour pairs, as the model gives them.
#include "ui/form.h"

void TForm1::Paint(Field field) {
  const std::optional<FieldPaint> paint = Model.PaintOf(field);
  if (!paint) return;
  Edit* edit = FieldEdit(field);
  edit->SetBackColour(paint->back);
  edit->SetFontColour(paint->fore);
}

void TForm1::SetColours(QObject*) {
  if (holdPaint_) {
    paintHeld_ = true;
    return;
  }
  Trace("SetColours");
  // Entries and results are painted here, so their tooltips say which is which.
  RefreshToolTips();
  // Hidden fields are painted too, so they show the current colours once shown.
  for (std::size_t i = 0; i < kFieldCount; ++i) Paint(static_cast<Field>(i));
}

void TForm1::PickColour(std::int32_t FieldColours::*role, QObject* Sender) {
  FieldColours colours = Model.Colours();
  if (dialogs_.PickColour(colours.*role, CustomColourSlots)) Model.SetColours(colours);
  SetColours(Sender);
}

void TForm1::EntCol(QObject* Sender) {
  Trace("EntCol");
  PickColour(&FieldColours::entryBack, Sender);
}

void TForm1::EntTxt(QObject* Sender) {
  Trace("EntTxt");
  PickColour(&FieldColours::entryFore, Sender);
}

void TForm1::ResCol(QObject* Sender) {
  Trace("ResCol");
  PickColour(&FieldColours::resultBack, Sender);
}

void TForm1::ResTxt(QObject* Sender) {
  Trace("ResTxt");
  PickColour(&FieldColours::resultFore, Sender);
}
