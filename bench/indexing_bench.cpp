// The dividing-head solver over every tooth count from 3 to 400 on a 40:1
// head, and the box's text for each.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/dividing_head_indexing.h"
#include "calc/indexing_text.h"

namespace {

// Argument 0 picks BrownSharpePlates, and any other value picks CincinnatiPlates. The loop covers
// 398 counts, from 3 to 400, which is the 398 in the counter. kIsRate with kInvert turns the count
// into seconds per tooth count.
void BM_SolveThreeToFourHundred(benchmark::State& state) {
  const PlateSet plates = state.range(0) == 0 ? BrownSharpePlates() : CincinnatiPlates();
  for (auto _ : state) {
    for (std::int64_t n = 3; n <= 400; ++n) benchmark::DoNotOptimize(SolveIndexing(n, 40, plates));
  }
  state.SetLabel(plates.name);
  state.counters["per_count"] = benchmark::Counter(static_cast<double>(state.iterations()) * 398,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// This uses the same counts and plates as BM_SolveThreeToFourHundred, plus IndexingLines. The
// difference between the two is the cost of the text.
void BM_SolveAndTextThreeToFourHundred(benchmark::State& state) {
  const PlateSet plates = state.range(0) == 0 ? BrownSharpePlates() : CincinnatiPlates();
  for (auto _ : state) {
    for (std::int64_t n = 3; n <= 400; ++n)
      benchmark::DoNotOptimize(IndexingLines(SolveIndexing(n, 40, plates), plates));
  }
  state.SetLabel(plates.name);
}

}  // namespace

BENCHMARK(BM_SolveThreeToFourHundred)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveAndTextThreeToFourHundred)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
