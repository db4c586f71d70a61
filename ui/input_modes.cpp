// Which fields are entries and which are results, and when the second gear shows.
#include "ui/form.h"

namespace {

constexpr int kPitchMode = 0;
constexpr int kOtherMode = 1;
enum DimensionItem { kBlank = 0, kPcd = 1, kCenters = 2, kRack = 3 };

}  // namespace

void TForm1::ShowSecondGear(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17,
                                                          Edit18, Edit19, Label12})
    control->setVisible(shown);
}

void TForm1::SetDual(QObject* Sender) {
  Trace("SetDual");
  if (RadioButton1->Checked()) {
    ShowSecondGear(true);
    for (Edit* field : {Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17}) field->SetBackColor(ResultBack);
    return;
  }
  if (Setting2->ItemIndex() == kCenters) {
    // Centers needs the pair's centre distance: fall back to Pitch mode.
    Setting1->SetItemIndex(kPitchMode);
    Settings2(Sender);
  }
  ShowSecondGear(false);
}

void TForm1::Settings1(QObject* Sender) {
  Trace("Settings1");
  if (Setting1->ItemIndex() == kPitchMode) {
    Setting2->hide();
    Edit3->setReadOnly(false);
    for (Edit* field : {Edit10, Edit4, Edit19, Edit20}) field->setReadOnly(true);
  } else {
    Setting2->show();
    Settings2(Sender);
  }
  SetColors(Sender);
}

void TForm1::Settings2(QObject* Sender) {
  Trace("Settings2");
  // The one editable dimension field of each Other-mode item.
  Edit* const dimensionFields[] = {Edit10, Edit4, Edit19, Edit20};
  const int mode = Setting1->ItemIndex();
  const int item = Setting2->ItemIndex();
  if (mode == kPitchMode) {
    for (Edit* field : dimensionFields) field->setReadOnly(true);
  } else if (mode == kOtherMode && item >= kBlank && item <= kRack) {
    for (int i = kBlank; i <= kRack; ++i) dimensionFields[i]->setReadOnly(i != item);
    if (item == kCenters) {
      RadioButton1->SetChecked(true);
      RadioButton2->SetChecked(false);
      ShowSecondGear(true);
    }
  }
  SetColors(Sender);
}
