// The "Calculate" command: reads the entries of the current mode, computes one
// gear or a pair, writes the results and appends them to an open report.
#include <array>
#include <cmath>

#include "calc/calc_error.h"
#include "calc/checked_math.h"
#include "calc/extended_constants.h"
#include "calc/flycut_infeed.h"
#include "calc/form_geometry.h"
#include "calc/number_text.h"
#include "calc/pitch_scaling.h"
#include "calc/undercut_guard.h"
#include "ui/form.h"

namespace {

constexpr int kPitchMode = 0;
constexpr int kOtherMode = 1;

// The guard can never free 2 teeth or fewer of undercut; refuse them before it runs.
constexpr const char* kTooFewTeethRefusal = "A gear needs at least 3 teeth";

void RefuseTooFewTeeth(long double teeth) {
  if (teeth <= 2) throw CalcError(kTooFewTeethRefusal);
}

// The report's result lines of one gear, from its fields in report order:
// teeth, blank diameter, PCD, cut depth, button diameter, button centres,
// cutter thickness, tool depth.
GearResultTexts ResultTexts(const std::array<const Edit*, 8>& fields) {
  GearResultTexts texts;
  std::string* const lines[8] = {&texts.teeth,           &texts.blankDia,  &texts.pcd,
                                 &texts.cutDepth,        &texts.buttonDia, &texts.buttonCentres,
                                 &texts.cutterThickness, &texts.toolDepth};
  for (std::size_t i = 0; i < fields.size(); ++i) *lines[i] = fields[i]->Text();
  return texts;
}

}  // namespace

long double TForm1::ReadField(const Edit* field) const { return ReadNumber(field->Text(), DecimalSeparator()); }

void TForm1::WriteField(Edit* field, long double value, ResultField kind) {
  field->SetText(ResultText(kind, value, Metric));
}

// Each field is written before the next length is computed, so an overflow
// leaves the earlier fields with their new texts.
void TForm1::WriteGearLengths(const std::array<Edit*, 7>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) WriteField(fields[i], kGearLengths[i](Calc), ResultField::Length);
}

void TForm1::Do_It(QObject* Sender) {
  Trace("Do_It");
  SetDual(Sender);
  Settings1(Sender);
  if (Setting1->ItemIndex() == kOtherMode) Settings2(Sender);
  PitchSel(Sender);
  DimenSel(Sender);

  CalcState& s = Calc;
  s.PresAngle = CheckedMul(ReadField(Edit1), kPiOver180);
  if (s.PresAngle == 0) return;

  const bool pair = RadioButton1->Checked();
  if (pair) {
    s.Teeth = std::truncl(ReadField(Edit18));
    if (s.Teeth == 0) return;
    RefuseTooFewTeeth(s.Teeth);
    NoUndercut(s);
  }

  if (PrintOn) WriteHeaderBlock();

  const int mode = Setting1->ItemIndex();
  std::optional<PitchKind> kind;
  if (mode == kPitchMode) {
    s.PitchVal = ReadField(Edit3);
    s.Teeth = std::truncl(ReadField(Edit2));
    if (s.PitchVal == 0 || s.Teeth == 0) return;
    RefuseTooFewTeeth(s.Teeth);
    NoUndercut(s);
  } else if (mode == kOtherMode) {
    s.Teeth = std::truncl(ReadField(Edit2));
    if (s.Teeth == 0) return;
    RefuseTooFewTeeth(s.Teeth);
    NoUndercut(s);
    const int item = Setting2->ItemIndex();
    if (item < 0 || item > 3) return;  // no dimension chosen: nothing to derive the pitch from
    const auto given = static_cast<GivenDimension>(item);
    switch (given) {
      case GivenDimension::Blank:
        s.BlankDia = ReadField(Edit10);
        if (s.BlankDia == 0) return;
        break;
      case GivenDimension::Pcd:
        s.GivenDim = ReadField(Edit4);
        if (s.GivenDim == 0) return;
        break;
      case GivenDimension::Centers:
        s.GivenDim = CheckedMul(ReadField(Edit19), 2);
        if (s.GivenDim == 0) return;
        s.Teeth = ReadField(Edit2);  // as entered: the pair's centre distance counts fractional teeth
        if (s.Teeth == 0) return;
        RefuseTooFewTeeth(s.Teeth);
        NoUndercut(s);
        s.TeethSum = CheckedAdd(ReadField(Edit18), s.Teeth);
        break;
      case GivenDimension::Rack:
        s.RackPitch = ReadField(Edit20);
        if (s.RackPitch == 0) return;
        break;
    }
    kind = LookUpPitchKind(Pitch->ItemIndex(), Dimen->ItemIndex());
    if (!kind) return;
    PitchCalc(given, *kind, s);
  } else {
    return;  // no input mode selected
  }

  kind = LookUpPitchKind(Pitch->ItemIndex(), Dimen->ItemIndex());
  if (!kind) return;
  ScaleCalc(*kind, s);
  FormCalc(s);
  WriteField(Edit1, CheckedDiv(s.PresAngle, kPiOver180), ResultField::Degrees);
  WriteField(Edit3, s.PitchVal, ResultField::Pitch);
  if (FlyCut) FlyCalc(s);

  WriteGearLengths({Edit10, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9});
  WriteField(Edit20, s.RackPitch, ResultField::RackPitch);
  if (PrintOn) WriteFirstGearBlock();

  if (!pair) return;
  s.Teeth = std::truncl(ReadField(Edit18));
  s.TeethSum = CheckedAdd(ReadField(Edit2), s.Teeth);
  FormCalc(s);
  if (FlyCut) FlyCalc(s);
  WriteGearLengths({Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17});
  WriteField(Edit19, CentreDistanceLength(s), ResultField::Length);
  if (PrintOn) WriteSecondGearBlock();
}

// ---- Report blocks, from the field texts just written

void TForm1::WriteHeaderBlock() {
  ReportHeader header;
  header.pairOn = RadioButton1->Checked();
  header.metric = Metric;
  ReportFile.WriteHeader(header);
}

void TForm1::WriteFirstGearBlock() {
  FirstGearReport block;
  block.setting1 = Setting1->ItemIndex();
  block.setting2 = Setting2->ItemIndex();
  block.isModule = IsModule;
  block.flyCut = FlyCut;
  block.pairOffChecked = RadioButton2->Checked();
  block.angle = Edit1->Text();
  block.pitch = Edit3->Text();
  block.rackPitch = Edit20->Text();
  block.results = ResultTexts({Edit2, Edit10, Edit4, Edit9, Edit5, Edit6, Edit7, Edit8});
  ReportFile.WriteFirstGear(block);
}

void TForm1::WriteSecondGearBlock() {
  SecondGearReport block;
  block.flyCut = FlyCut;
  block.centres = Edit19->Text();
  block.results = ResultTexts({Edit18, Edit11, Edit12, Edit17, Edit13, Edit14, Edit15, Edit16});
  ReportFile.WriteSecondGear(block);
}
