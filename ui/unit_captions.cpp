// Captions for the pitch system, the unit of lengths and flycut mode.
#include "ui/form.h"
#include "ui/group_items.h"

namespace {

// Millimetre and inch caption of one row; the inch mark and a blank replace "mm".
struct LengthCaption {
  Label* TForm1::*label;
  const char* metric;
  const char* inch;
};

// clang-format off
const LengthCaption kLengthCaptions[] = {
  {&TForm1::blankDiameterCaption,  " Blank Diameter in mm",   " Blank Diameter in \" "},
  {&TForm1::buttonDiameterCaption,  " Button Diameter in mm",  " Button Diameter in \" "},
  {&TForm1::cutterThicknessCaption,  " Cutter Thickness in mm", " Cutter Thickness in \" "},
  {&TForm1::cutDepthCaption,  " Cut Depth in mm",        " Cut Depth in \" "},
  {&TForm1::pcdCaption, " PCD in mm",              " PCD in \" "},
  {&TForm1::centresCaption, " Centers in mm",          " Centers in \" "},
  {&TForm1::rackPitchCaption, " Rack Pitch in mm",       " Rack Pitch in \" "},
};
// The two rows whose captions change in flycut mode: {plain, flycut}.
const LengthCaption kButtonCentres[2] = {
  {&TForm1::buttonCentresCaption, " Button Centres in mm", " Button Centres in \" "},
  {&TForm1::buttonCentresCaption, " Axial Infeed in mm  ", " Axial Infeed in \"   "},
};
const LengthCaption kToolDepth[2] = {
  {&TForm1::toolDepthCaption, " Form Tool Depth in mm", " Form Tool Depth in \" "},
  {&TForm1::toolDepthCaption, " Radial Infeed in mm  ", " Radial Infeed in \"   "},
};
// clang-format on

}  // namespace

// The model empties the results a change of unit, pitch system or flycut
// makes stale, so no number stands under a caption that is no longer its own.
void TForm1::Recaption(Label* caption, const std::string& text) { caption->SetCaption(text); }

void TForm1::PitchSel(QObject*) {
  Trace("PitchSel");
  const std::optional<PitchSystem> system = SelectedPitchSystem(*pitchSystemGroup);
  if (!system) return;
  ModesFromControls();
  Recaption(pitchCaption, Model.Modes().pitchSystem == PitchSystem::Module ? " Module" : " DP    ");
  RefreshToolTips();
}

void TForm1::DimenSel(QObject*) {
  Trace("DimenSel");
  ModesFromControls();
  const GearModes& modes = Model.Modes();
  if (!modes.unit) return;
  const bool metric = *modes.unit == LengthUnit::Metric;
  const bool flycut = modes.flycut;
  const auto write = [this, metric](const LengthCaption& row) {
    Recaption(this->*row.label, metric ? row.metric : row.inch);
  };
  write(kLengthCaptions[0]);
  write(kLengthCaptions[1]);
  write(kButtonCentres[flycut ? 1 : 0]);
  for (int i = 2; i < 7; ++i) write(kLengthCaptions[i]);
  write(kToolDepth[flycut ? 1 : 0]);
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
