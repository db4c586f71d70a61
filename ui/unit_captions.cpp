// Captions for the pitch system, the unit of lengths and flycut mode.
#include <string>
#include <utility>

#include "ui/form.h"
#include "ui/group_items.h"

namespace {

// The label of each caption that follows the modes, in the order they are written.
// clang-format off
const std::pair<Caption, Label* TForm1::*> kLengthLabels[] = {
  {Caption::BlankDiameter,   &TForm1::blankDiameterCaption},
  {Caption::ButtonDiameter,  &TForm1::buttonDiameterCaption},
  {Caption::ButtonCentres,   &TForm1::buttonCentresCaption},
  {Caption::CutterThickness, &TForm1::cutterThicknessCaption},
  {Caption::CutDepth,        &TForm1::cutDepthCaption},
  {Caption::Pcd,             &TForm1::pcdCaption},
  {Caption::Centres,         &TForm1::centresCaption},
  {Caption::RackPitch,       &TForm1::rackPitchCaption},
  {Caption::ToolDepth,       &TForm1::toolDepthCaption},
};
// clang-format on

}  // namespace

// The model empties the results a change of unit, pitch system or flycut
// makes stale, so no number stands under a caption that is no longer its own.
void TForm1::Recaption(Label* caption, const std::string& text) { caption->SetCaption(text); }

void TForm1::PitchSel(QObject*) {
  Trace("PitchSel");
  if (!SelectedPitchSystem(*pitchSystemGroup)) return;
  ModesFromControls();
  if (const std::optional<std::string> text = CaptionText(Caption::Pitch, Model.Modes()))
    Recaption(pitchCaption, *text);
  RefreshToolTips();
}

void TForm1::DimenSel(QObject*) {
  Trace("DimenSel");
  ModesFromControls();
  const GearModes& modes = Model.Modes();
  if (!modes.unit) return;
  for (const auto& [caption, label] : kLengthLabels)
    if (const std::optional<std::string> text = CaptionText(caption, modes)) Recaption(this->*label, *text);
  RefreshToolTips();
}

void TForm1::F_Cut(QObject* Sender) {
  Trace("F_Cut");
  GearModes modes = Model.Modes();
  modes.flycut = flycutBox->Checked();
  Model.SetModes(modes);
  SyncFields();
  DimenSel(Sender);
}
