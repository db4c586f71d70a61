// How fast the report takes calculations: one pair calculation (header,
// first-gear and second-gear block, two flushes) per iteration into a real
// file, emptied by reopening every 10,000 calculations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/calc_report.h"
#include "tests/files/example_calculations.h"

namespace {

void BM_ReportPairCalculation(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "report_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = pattern + "/report.txt";
  // The worked pair: module 1.5, 30 and 40 teeth.
  const FirstGearReport first = PairFirstGear();
  const SecondGearReport second = PairSecondGear();
  CalcReport report;
  report.Open(path);
  long calculations = 0;
  for (auto _ : state) {
    report.WriteHeader({.gearPair = true, .metric = true});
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
