// How fast the report takes calculations: one pair calculation (header,
// first-gear and second-gear block, two flushes) per iteration into a real
// file, emptied by reopening every 10,000 calculations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/calc_report.h"

namespace {

GearResultTexts Results(const char* teeth) {
  return {.teeth = teeth,
          .blankDia = "48.000",
          .pcd = "45.000",
          .cutDepth = " 3.375",
          .buttonDia = "15.391",
          .buttonCentres = "16.570",
          .cutterThickness = " 6.000",
          .toolDepth = " 4.517"};
}

void BM_ReportPairCalculation(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "report_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = pattern + "/report.txt";
  const FirstGearReport first{.setting1 = 0,
                              .setting2 = 2,
                              .isModule = true,
                              .flyCut = false,
                              .pairOffChecked = false,
                              .angle = "20.000",
                              .pitch = " 1.500",
                              .rackPitch = "4.712389",
                              .results = Results("30")};
  const SecondGearReport second{.flyCut = false, .centres = "52.500", .results = Results("40")};
  CalcReport report;
  report.Open(path);
  long calculations = 0;
  for (auto _ : state) {
    report.WriteHeader({.pairOn = true, .metric = true});
    report.WriteFirstGear(first);
    report.WriteSecondGear(second);
    if (++calculations % 10000 == 0) report.Open(path);
  }
  report.Close();
  std::filesystem::remove_all(pattern);
  state.SetItemsProcessed(calculations);
}
BENCHMARK(BM_ReportPairCalculation);

}  // namespace

BENCHMARK_MAIN();
