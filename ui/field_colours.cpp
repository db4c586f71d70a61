// Entry fields and result fields in the user's two colour pairs.
#include "ui/form.h"

void TForm1::PaintEntry(Edit* field) {
  field->SetBackColor(EntryBack);
  field->SetFontColor(EntryFore);
}

void TForm1::PaintResult(Edit* field) {
  field->SetBackColor(ResultBack);
  field->SetFontColor(ResultFore);
}

void TForm1::SetColors(QObject*) {
  Trace("SetColors");
  PaintEntry(Edit1);
  PaintEntry(Edit2);
  for (Edit* field : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17})
    PaintResult(field);
  PaintEntry(Edit18);
  PaintResult(Edit20);
  // Hidden fields are painted too, so they show the current colours once shown.
  Edit* const dimensionFields[] = {Edit10, Edit4, Edit19, Edit20};
  switch (Setting1->ItemIndex()) {
    case 0:
      PaintEntry(Edit3);
      for (Edit* field : dimensionFields) PaintResult(field);
      break;
    case 1: {
      PaintResult(Edit3);
      const int item = Setting2->ItemIndex();
      if (item < 0 || item > 3) break;
      for (int i = 0; i < 4; ++i) {
        if (i == item)
          PaintEntry(dimensionFields[i]);
        else
          PaintResult(dimensionFields[i]);
      }
      break;
    }
    default:
      break;
  }
}

void TForm1::PickColour(TColor& colour, QObject* Sender) {
  TColor chosen = colour;
  if (dialogs_.PickColour(chosen, CustomColourSlots)) colour = chosen;
  SetColors(Sender);
}

void TForm1::EntCol(QObject* Sender) {
  Trace("EntCol");
  PickColour(EntryBack, Sender);
}

void TForm1::EntTxt(QObject* Sender) {
  Trace("EntTxt");
  PickColour(EntryFore, Sender);
}

void TForm1::ResCol(QObject* Sender) {
  Trace("ResCol");
  PickColour(ResultBack, Sender);
}

void TForm1::ResTxt(QObject* Sender) {
  Trace("ResTxt");
  PickColour(ResultFore, Sender);
}
