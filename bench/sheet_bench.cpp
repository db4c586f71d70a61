// The whole flank each page draws and the rating of one flank, and one whole
// sheet as SVG and as PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "calc/extended_constants.h"
#include "calc/fitted_buttons.h"
#include "calc/form_geometry.h"
#include "calc/involute_profile.h"
#include "calc/pitch_scaling.h"
#include "calc/profile_rating.h"
#include "calc/tooth_measurement.h"
#include "calc/undercut_guard.h"
#include "sheet/sheet_output.h"

namespace {

CalcState Gear(long double teeth) {
  CalcState state;
  state.pressureAngleRadians = 20 * kPiOver180;
  state.teeth = teeth;
  state.pitch = 1;
  NoUndercut(state);
  ScaleCalc(ModuleMetric, state);
  FormCalc(state);
  return state;
}

// The flank as the page draws it, from the same measurement as the rating.
void BM_SurfaceProfile(benchmark::State& bench) {
  const CalcState gear = Gear(static_cast<long double>(bench.range(0)));
  const InvoluteFlank flank = InvoluteFlankOf(gear);
  const CutRegion cut = ToolCut(ToolGeometryInModuleUnits(gear), flank);
  for (auto _ : bench) benchmark::DoNotOptimize(SurfaceProfile(flank, cut, flank.startRadius));
}
BENCHMARK(BM_SurfaceProfile)->Arg(12)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

// The rating each page adds: the curve, the three figures and the line.
void BM_ProfileRating(benchmark::State& bench) {
  const CalcState gear = Gear(static_cast<long double>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(RateFormToolProfile(gear));
}
BENCHMARK(BM_ProfileRating)->Arg(12)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

// The fit of one gear's buttons against the basic rack.
void BM_FitButtons(benchmark::State& bench) {
  const CalcState gear = Gear(static_cast<long double>(bench.range(0)));
  const InvoluteFlank flank = InvoluteFlankOf(gear);
  const ActiveProfile active = ActiveProfileAgainstRack(flank);
  for (auto _ : bench) benchmark::DoNotOptimize(FitButtons(flank, active, ClassicButtonTool(gear)));
}
BENCHMARK(BM_FitButtons)->Arg(12)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole program for one gear's pages, PDF and SVG, fit included: what a
// user waits for. A helical gear adds the Helix box and the change-gear search.
void BM_SheetProcess(benchmark::State& bench) {
  static const char* const kJobs[] = {"--teeth 30 --module 1", "--teeth 30 --module 2 --helix 20 --table-screw 6"};
  const char* job = kJobs[bench.range(0)];
  bench.SetLabel(job);
  char folder[] = "/tmp/sheet-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const std::string command =
      std::string("'") + FORMTOOL_SHEET_PROGRAM + "' " + job + " --svg -o '" + folder + "/sheet.pdf' >/dev/null";
  for (auto _ : bench) {
    if (std::system(command.c_str()) != 0) {
      bench.SkipWithError("formtool-sheet failed");
      break;
    }
  }
  // A folder left behind in /tmp is no error of the benchmark.
  [[maybe_unused]] const int removed = std::system((std::string("rm -rf '") + folder + "'").c_str());
}
BENCHMARK(BM_SheetProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Measuring box's figures: the pin's centre is found by halving.
void BM_ToothMeasurement(benchmark::State& bench) {
  const InvoluteFlank flank = InvoluteFlankOf(Gear(static_cast<long double>(bench.range(0))));
  for (auto _ : bench) benchmark::DoNotOptimize(MeasureTooth(flank, kUsualPinDiameter, 0.01L));
}
BENCHMARK(BM_ToothMeasurement)->Arg(12)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

SheetCalculation Sheet(const char* pairTeeth) {
  SheetEntries entries;
  entries.teeth = "30";
  entries.pitch = "1";
  entries.pairTeeth = pairTeeth;
  return CalculateSheet(entries);
}

// The program's path: each page drawn once onto the PDF and its SVG page.
void BM_SheetSvg(benchmark::State& bench) {
  const SheetCalculation sheet = Sheet("");
  for (auto _ : bench) benchmark::DoNotOptimize(RenderSheet(sheet, {}, true));
}
BENCHMARK(BM_SheetSvg)->Unit(benchmark::kMillisecond);

// A gear whose buttons run off the view, in flycut mode: the labels search
// longest for room there.
void BM_SheetSvgMillionTeeth(benchmark::State& bench) {
  SheetEntries entries;
  entries.teeth = "1000000";
  entries.pitch = "8";
  entries.isModule = false;
  entries.metric = false;
  entries.flycut = true;
  const SheetCalculation sheet = CalculateSheet(entries);
  for (auto _ : bench) benchmark::DoNotOptimize(RenderSheet(sheet, {}, true));
}
BENCHMARK(BM_SheetSvgMillionTeeth)->Unit(benchmark::kMillisecond);

void BM_SheetPdf(benchmark::State& bench) {
  const SheetCalculation sheet = Sheet(bench.range(0) == 2 ? "40" : "");
  for (auto _ : bench) benchmark::DoNotOptimize(RenderSheetPdf(sheet));
}
BENCHMARK(BM_SheetPdf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
