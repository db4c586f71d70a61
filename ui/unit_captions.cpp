// The pitch system, the unit of lengths and flycut mode: the handlers hand
// them to the model, which empties the results a change makes stale, and the
// captions follow the model.
#include "ui/form.h"
#include "ui/group_items.h"

void TForm1::PitchSel(QObject*) {
  Trace("PitchSel");
  if (!SelectedPitchSystem(*pitchSystemGroup)) return;
  ModesFromControls();
}

void TForm1::DimenSel(QObject*) {
  Trace("DimenSel");
  ModesFromControls();
}

// Every change of the box runs this, so the model takes it from the box.
void TForm1::F_Cut(QObject* Sender) {
  Trace("F_Cut");
  DimenSel(Sender);
}
