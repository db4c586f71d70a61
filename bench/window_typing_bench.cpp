// How long a keystroke or a click on a mode keeps the window busy: each one
// brings every control in line with the window's model again.
#include <benchmark/benchmark.h>

#include <QTest>
#include <string>

#include "bench/window_bench_main.h"
#include "ui/calculator_window.h"

namespace {

// Made and destroyed in main while the application object lives; the
// defaults: a pair, Other mode, Centers.
using Window = StartedWindow;

Window* theWindow = nullptr;

// Ten keystrokes into the teeth entry of a window that shows a pair's results,
// so the first empties them all.
void BM_TypeTeeth(benchmark::State& state) {
  CalculatorWindow& form = theWindow->form;
  form.inputModeGroup->ClickItem(0);
  form.angleEntry->SetText("20");
  form.pitchEntry->SetText("1");
  form.pairTeethEntry->SetText("40");
  for (auto _ : state) {
    state.PauseTiming();
    form.teethEntry->SetText("30");
    form.calculateButton->click();
    form.teethEntry->setFocus();
    form.teethEntry->selectAll();
    state.ResumeTiming();
    QTest::keyClicks(form.teethEntry, "1234567890");
  }
  state.SetItemsProcessed(state.iterations() * 10);
}

// A click that changes the input mode, and one that changes the pair.
void BM_ModeClicks(benchmark::State& state) {
  CalculatorWindow& form = theWindow->form;
  for (auto _ : state) {
    form.inputModeGroup->ClickItem(1);
    form.inputModeGroup->ClickItem(0);
    form.pairOffButton->click();
    form.pairOnButton->click();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}

}  // namespace

BENCHMARK(BM_TypeTeeth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeClicks)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, "typing-bench", theWindow); }
