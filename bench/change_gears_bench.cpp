// The change-gear search: the usual set over leads across its reach, and
// the largest sets allowed, of all different gears and of all equal ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "calc/calc_error.h"
#include "calc/change_gears.h"

namespace {

// 100 leads on a 6 mm screw and a 40:1 head, ratios 0.1 to 14.
void SweepLeads(benchmark::State& state, const std::vector<int>& gears) {
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const long double lead = (0.1L + 0.139L * i) * 240;
      try {
        benchmark::DoNotOptimize(BestGearTrain(lead, 40, 6, gears, HelixHand::Right));
      } catch (const CalcError&) {
      }
    }
  }
  state.counters["per_lead"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UsualSet(benchmark::State& state) { SweepLeads(state, kUsualChangeGears); }

void BM_LargestSetAllDifferent(benchmark::State& state) {
  std::vector<int> gears;
  for (int teeth = 20; gears.size() < static_cast<std::size_t>(kMostChangeGears); teeth += 2) gears.push_back(teeth);
  SweepLeads(state, gears);
}

void BM_LargestSetAllEqual(benchmark::State& state) { SweepLeads(state, std::vector<int>(kMostChangeGears, 24)); }

}  // namespace

BENCHMARK(BM_UsualSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestSetAllDifferent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestSetAllEqual)->Unit(benchmark::kMillisecond);
