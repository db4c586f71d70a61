// From Ctrl+P to the sheet's print preview on the screen: the job taken from
// the window, its pages drawn for the preview, and the preview painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "bench/window_bench_main.h"
#include "tests/ui/group_item_numbers.h"
#include "ui/calculator_window.h"
#include "ui/sheet_preview.h"

namespace {

using namespace group_items;

struct Window : StartedWindow {
  Window() {
    form.show();
    QApplication::setActiveWindow(&form);
  }
};

Window* theWindow = nullptr;

// Calculates `teeth` (and a pair's `pairTeeth`) at module 1, 20 degrees.
void Calculated(const char* teeth, const char* pairTeeth) {
  CalculatorWindow& form = theWindow->form;
  form.pitchSystemGroup->ClickItem(kModule);
  form.unitGroup->ClickItem(kMetric);
  form.inputModeGroup->ClickItem(kPitchMode);
  (pairTeeth != nullptr ? form.pairOnButton : form.pairOffButton)->click();
  form.angleEntry->SetText("20");
  form.teethEntry->SetText(teeth);
  form.pitchEntry->SetText("1");
  if (pairTeeth != nullptr) form.pairTeethEntry->SetText(pairTeeth);
  form.calculateButton->click();
}

void CtrlPToPreview(benchmark::State& state, const char* teeth, const char* pairTeeth) {
  Calculated(teeth, pairTeeth);
  // Calculate's own notices (a raised angle) are not the preview's.
  theWindow->dialogs.messages = 0;
  CalculatorWindow& form = theWindow->form;
  for (auto _ : state) {
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();  // the preview paints its pages
    auto* preview = form.findChild<SheetPreview*>();
    if (preview == nullptr || !preview->isVisible() || theWindow->dialogs.messages != 0) {
      state.SkipWithError(theWindow->dialogs.messages != 0 ? theWindow->dialogs.last.c_str()
                          : preview == nullptr             ? "no preview made"
                                                           : "preview not shown");
      break;
    }
    state.PauseTiming();
    preview->reject();
    QApplication::processEvents();
    // Closing the preview leaves no window active on a platform without a desktop.
    QApplication::setActiveWindow(&form);
    state.ResumeTiming();
  }
}

}  // namespace

// The first Ctrl+P of the run also makes the preview window and loads Qt's
// print support: registered first, timed once.
BENCHMARK_CAPTURE(CtrlPToPreview, first of the run, "30", nullptr)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CtrlPToPreview, one gear 30 teeth, "30", nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CtrlPToPreview, pair 12 and 40 teeth, "12", "40")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CtrlPToPreview, pair 1000 and 2000 teeth, "1000", "2000")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, "preview-bench", theWindow); }
