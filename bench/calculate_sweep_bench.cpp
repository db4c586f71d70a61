// How long "Calculate" keeps the window busy: the slowest entries of the
// entry sweep one by one, and the whole sweep with its slowest single case.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/window_bench_main.h"
#include "tests/ui/entry_sweep_cases.h"
#include "ui/calculator_window.h"

namespace {

// Made and destroyed in main while the application object lives; the
// defaults: a pair, Other mode, Centers.
using Window = StartedWindow;

// Set by RunWindowBenchmarks for as long as the application object lives, and reset to nullptr
// afterwards. TheWindow dereferences it, so the benchmarks below may only run inside that span.
Window* theWindow = nullptr;

Window& TheWindow() { return *theWindow; }

// One timed situation: a mode, the angle, the first and the second tooth texts, and optionally one
// more entry with its text.
struct Case {
  const char* name;
  sweep::Mode mode;
  std::string angle, teeth, secondTeeth;
  // A pointer to a member of CalculatorWindow, applied to the form in Prepare as (form.*field).
  Edit* CalculatorWindow::*field;  // one more entry, or nullptr
  std::string text;
};

constexpr sweep::Mode kPitchSingle{sweep::kModule, sweep::kMetric, sweep::kPitchMode, sweep::kBlank, false, false};
constexpr sweep::Mode kPitchPairFlycut{sweep::kDPitch, sweep::kInch, sweep::kPitchMode, sweep::kBlank, true, true};
// In every Cases entry that uses this mode, centresField is filled with 30, as the whole sweep
// does for Other mode with Centres.
constexpr sweep::Mode kCentresPair{sweep::kModule, sweep::kMetric, sweep::kOtherMode, sweep::kCentres, true, false};

// The list is built once, on the first call. A case's position is its benchmark argument, because
// RegisterCases registers 0 to size-1. Inserting a case therefore renumbers every case after it.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"ordinary: 30 teeth at 20 deg", kPitchSingle, "20", "30", "15", nullptr, ""},
      {"3 teeth from 20 deg", kPitchSingle, "20", "3", "15", nullptr, ""},
      {"3 teeth from -20 deg", kPitchSingle, "-20", "3", "15", nullptr, ""},
      {"3 teeth from 1e-30 deg", kPitchSingle, "1e-30", "3", "15", nullptr, ""},
      {"3 teeth from 180 deg", kPitchSingle, "180", "3", "15", nullptr, ""},
      {"3 and 3 teeth from 20 deg, Centers", kCentresPair, "20", "3", "3", &CalculatorWindow::centresField, "30"},
      {"3 and 3 teeth from -20 deg, Centers", kCentresPair, "-20", "3", "3", &CalculatorWindow::centresField, "30"},
      {"3 and 3 teeth from 20 deg, flycut pair", kPitchPairFlycut, "20", "3", "3", nullptr, ""},
      {"3.0000001 teeth from 20 deg, Centers", kCentresPair, "20", "3.0000001", "3", &CalculatorWindow::centresField,
       "30"},
      {"1e20 teeth from 1e-30 deg", kPitchSingle, "1e-30", "99999999999999999999", "15", nullptr, ""},
      {"angle 1e4932 deg, 3 teeth", kPitchSingle, "1e4932", "3", "15", nullptr, ""},
      {"angle 1e30 deg, 12 teeth", kPitchSingle, "1e30", "12", "15", nullptr, ""},
      {"pitch 1e4000", kPitchSingle, "20", "30", "15", &CalculatorWindow::pitchEntry, "1e4000"},
      {"the longest field text of nines as the pitch", kPitchSingle, "20", "30", "15", &CalculatorWindow::pitchEntry,
       std::string(kLongestFieldText, '9')},
      {"the longest field text as teeth", kCentresPair, "20", std::string(kLongestFieldText - 1, '0') + "3", "3",
       &CalculatorWindow::centresField, "30"},
  };
  return cases;
}

// The mode is applied first, then the ordinary entries. The case's texts are written last, so they
// are what Calculate reads, whatever EnterOrdinary put there.
void Prepare(CalculatorWindow& form, const Case& c) {
  sweep::ApplyMode(form, c.mode);
  sweep::EnterOrdinary(form, c.mode);
  form.angleEntry->SetText(c.angle);
  form.teethEntry->SetText(c.teeth);
  form.pairTeethEntry->SetText(c.secondTeeth);
  if (c.field != nullptr) (form.*c.field)->SetText(c.text);
}

// One case: the entries are set again before each click, since a finished
// calculation rewrites the angle with the raised one.
void BM_Calculate(benchmark::State& state) {
  Window& window = TheWindow();
  // The argument is the index that RegisterCases registered.
  const Case& c = Cases()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(c.name);
  // The error count runs across the whole program run. Subtracting this baseline charges only this
  // benchmark's error boxes to it.
  const int errorsBefore = window.dialogs.errors;
  for (auto _ : state) {
    // Prepare is excluded from the timing, so only the click is measured.
    state.PauseTiming();
    Prepare(window.form, c);
    state.ResumeTiming();
    window.form.calculateButton->click();
  }
  // kAvgIterations divides by the number of iterations. For example, 50 iterations that each raise
  // one error box report 1.
  state.counters["error_boxes"] =
      benchmark::Counter(window.dialogs.errors - errorsBefore, benchmark::Counter::kAvgIterations);
}

// Every case of the entry sweep once, each click timed on its own; reports
// the slowest click and which case it was.
void BM_WholeSweepSlowestClick(benchmark::State& state) {
  Window& window = TheWindow();
  CalculatorWindow& form = window.form;
  using Clock = std::chrono::steady_clock;
  // Starting at 0 lets the first click set it. With no clicks, the label reads "slowest: "
  // followed by nothing.
  double slowest = 0;
  double total = 0;
  std::string slowestName;
  int clicks = 0;
  // The name argument is built before the lambda runs, so the string concatenation stays outside
  // the timed span between the two Clock::now calls.
  auto timeClick = [&](const std::string& name) {
    const Clock::time_point start = Clock::now();
    form.calculateButton->click();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    ++clicks;
    if (seconds > slowest) {
      slowest = seconds;
      slowestName = name;
    }
  };
  for (auto _ : state) {
    for (const sweep::Mode& mode : sweep::AllModes()) {
      const std::vector<Edit*> fields = sweep::EntryFields(form, mode);
      for (Edit* field : fields) {
        for (const std::string& text : sweep::OddValues()) {
          sweep::ApplyMode(form, mode);
          sweep::EnterOrdinary(form, mode);
          // Set after EnterOrdinary, so that this one field is the only odd entry.
          field->SetText(text);
          // The text is cut to 24 characters, so that the labels for the longest texts stay short.
          timeClick(mode.Name() + " " + field->objectName().toStdString() + "=" + text.substr(0, 24));
        }
      }
      for (const std::string& angle : sweep::ExtremeAngles()) {
        for (const std::string& teeth : sweep::SweepTeeth()) {
          sweep::ApplyMode(form, mode);
          sweep::EnterOrdinary(form, mode);
          // The same tooth count goes into both gears. Other mode with Centres also needs a centre
          // distance, given as 30.
          form.pairTeethEntry->SetText(teeth);
          if (mode.input == sweep::kOtherMode && mode.dimension == sweep::kCentres) form.centresField->SetText("30");
          form.angleEntry->SetText(angle);
          form.teethEntry->SetText(teeth);
          timeClick(mode.Name() + " angle " + angle + " teeth " + teeth);
        }
      }
    }
  }
  // With Iterations(1) there is one pass, but slowest and total would accumulate across passes if
  // more were run.
  state.SetLabel("slowest: " + slowestName);
  state.counters["clicks"] = clicks;
  state.counters["slowest_click_ms"] = slowest * 1e3;
  // The guard avoids dividing by zero when no click ran.
  state.counters["mean_click_ms"] = clicks > 0 ? total / clicks * 1e3 : 0;
}

void RegisterCases(benchmark::internal::Benchmark* bench) {
  for (std::size_t i = 0; i < Cases().size(); ++i) bench->Arg(static_cast<std::int64_t>(i));
}

}  // namespace

BENCHMARK(BM_Calculate)->Apply(RegisterCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSweepSlowestClick)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, "sweep-bench", theWindow); }
