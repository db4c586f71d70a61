// Which fields are entries and which are results, and when the second gear shows.
#include "ui/form.h"
#include "ui/group_items.h"

Edit* TForm1::DimensionField(GivenDimension given) const {
  switch (given) {
    case GivenDimension::Blank:
      return blankDiameterField;
    case GivenDimension::Pcd:
      return pcdField;
    case GivenDimension::Centres:
      return centresField;
    case GivenDimension::Rack:
      return rackPitchField;
  }
  return blankDiameterField;
}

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
      field->SetBackColour(ResultBack);
    return;
  }
  if (SelectedGivenDimension(*givenDimensionGroup) == GivenDimension::Centres) {
    // Centres needs the pair's centre distance: fall back to Pitch mode.
    Select(*inputModeGroup, InputMode::Pitch);
    Settings2(Sender);
  }
  ShowSecondGear(false);
}

void TForm1::Settings1(QObject* Sender) {
  Trace("Settings1");
  if (SelectedInputMode(*inputModeGroup) == InputMode::Pitch) {
    givenDimensionGroup->hide();
    pitchEntry->setReadOnly(false);
    for (GivenDimension given : kGivenDimensions) DimensionField(given)->setReadOnly(true);
  } else {
    givenDimensionGroup->show();
    Settings2(Sender);
  }
  SetColours(Sender);
}

void TForm1::Settings2(QObject* Sender) {
  Trace("Settings2");
  const std::optional<InputMode> mode = SelectedInputMode(*inputModeGroup);
  const std::optional<GivenDimension> entered = SelectedGivenDimension(*givenDimensionGroup);
  if (mode == InputMode::Pitch) {
    for (GivenDimension given : kGivenDimensions) DimensionField(given)->setReadOnly(true);
  } else if (mode == InputMode::Other && entered) {
    // The one editable dimension field of the chosen item.
    for (GivenDimension given : kGivenDimensions) DimensionField(given)->setReadOnly(given != *entered);
    if (*entered == GivenDimension::Centres) {
      pairOnButton->SetChecked(true);
      pairOffButton->SetChecked(false);
      ShowSecondGear(true);
    }
  }
  SetColours(Sender);
}
