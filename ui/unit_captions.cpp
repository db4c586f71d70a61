// Captions for the pitch system, the unit of lengths and flycut mode.
#include "ui/form.h"

namespace {

// Millimetre and inch caption of one row; the inch mark and a blank replace "mm".
struct LengthCaption {
  Label* TForm1::*label;
  const char* metric;
  const char* inch;
};

// clang-format off
const LengthCaption kLengthCaptions[] = {
  {&TForm1::Label4,  " Blank Diameter in mm",   " Blank Diameter in \" "},
  {&TForm1::Label5,  " Button Diameter in mm",  " Button Diameter in \" "},
  {&TForm1::Label7,  " Cutter Thickness in mm", " Cutter Thickness in \" "},
  {&TForm1::Label9,  " Cut Depth in mm",        " Cut Depth in \" "},
  {&TForm1::Label10, " PCD in mm",              " PCD in \" "},
  {&TForm1::Label12, " Centers in mm",          " Centers in \" "},
  {&TForm1::Label15, " Rack Pitch in mm",       " Rack Pitch in \" "},
};
// The two rows whose captions change in flycut mode: {plain, flycut}.
const LengthCaption kButtonCentres[2] = {
  {&TForm1::Label6, " Button Centres in mm", " Button Centres in \" "},
  {&TForm1::Label6, " Axial Infeed in mm  ", " Axial Infeed in \"   "},
};
const LengthCaption kToolDepth[2] = {
  {&TForm1::Label8, " Form Tool Depth in mm", " Form Tool Depth in \" "},
  {&TForm1::Label8, " Radial Infeed in mm  ", " Radial Infeed in \"   "},
};
// clang-format on

}  // namespace

void TForm1::PitchSel(QObject*) {
  Trace("PitchSel");
  switch (Pitch->ItemIndex()) {
    case 0:
      Label3->SetCaption(" DP    ");
      IsModule = false;
      break;
    case 1:
      Label3->SetCaption(" Module");
      IsModule = true;
      break;
    default:
      break;
  }
}

void TForm1::DimenSel(QObject*) {
  Trace("DimenSel");
  const int unit = Dimen->ItemIndex();
  if (unit != 0 && unit != 1) return;
  const bool metric = unit == 1;
  const auto write = [this, metric](const LengthCaption& row) {
    (this->*row.label)->SetCaption(metric ? row.metric : row.inch);
  };
  write(kLengthCaptions[0]);
  write(kLengthCaptions[1]);
  write(kButtonCentres[FlyCut ? 1 : 0]);
  for (int i = 2; i < 7; ++i) write(kLengthCaptions[i]);
  write(kToolDepth[FlyCut ? 1 : 0]);
  Metric = metric;
}

void TForm1::F_Cut(QObject* Sender) {
  Trace("F_Cut");
  FlyCut = CheckBox2->Checked();
  DimenSel(Sender);
}
