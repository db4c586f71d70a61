// Entry fields and result fields in the user's two colour pairs.
#include "ui/form.h"
#include "ui/group_items.h"

void TForm1::PaintEntry(Edit* field) {
  field->SetBackColour(EntryBack);
  field->SetFontColour(EntryFore);
}

void TForm1::PaintResult(Edit* field) {
  field->SetBackColour(ResultBack);
  field->SetFontColour(ResultFore);
}

// An angle the guard raised is marked, so it is never taken for the one typed.
void TForm1::PaintAngle() {
  if (Model.ShowsRaisedAngle()) {
    angleEntry->SetBackColour(kRaisedAngleBack);
    angleEntry->SetFontColour(EntryFore);
  } else if (angleEntry->BackColour() == kRaisedAngleBack) {
    PaintEntry(angleEntry);
  }
}

void TForm1::SetColours(QObject*) {
  Trace("SetColours");
  // Entries and results are painted here, so their tooltips say which is which.
  RefreshToolTips();
  PaintEntry(angleEntry);
  PaintAngle();
  PaintEntry(teethEntry);
  for (Edit* field : {buttonDiameterField, buttonCentresField, cutterThicknessField, toolDepthField, cutDepthField,
                      blankDiameterField, pairBlankDiameterField, pairPcdField, pairButtonDiameterField,
                      pairButtonCentresField, pairCutterThicknessField, pairToolDepthField, pairCutDepthField})
    PaintResult(field);
  PaintEntry(pairTeethEntry);
  PaintResult(rackPitchField);
  // Hidden fields are painted too, so they show the current colours once shown.
  const std::optional<InputMode> mode = SelectedInputMode(*inputModeGroup);
  if (mode == InputMode::Pitch) {
    PaintEntry(pitchEntry);
    for (GivenDimension given : kGivenDimensions) PaintResult(FieldEdit(FieldOf(given)));
  } else if (mode == InputMode::Other) {
    PaintResult(pitchEntry);
    const std::optional<GivenDimension> entered = SelectedGivenDimension(*givenDimensionGroup);
    if (!entered) return;
    for (GivenDimension given : kGivenDimensions) {
      if (given == *entered)
        PaintEntry(FieldEdit(FieldOf(given)));
      else
        PaintResult(FieldEdit(FieldOf(given)));
    }
  }
}

void TForm1::PickColour(TColor& colour, QObject* Sender) {
  TColor chosen = colour;
  if (dialogs_.PickColour(chosen, CustomColourSlots)) colour = chosen;
  SetColours(Sender);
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
