// The undercut guard at 20 degrees: the step loop against the fast guard.
#include <benchmark/benchmark.h>

#include "calc/extended_constants.h"
#include "calc/undercut_guard.h"

namespace {

// Twenty degrees in radians, shared by both guards.
const long double kTwentyDegrees = 20.0L * kPiOver180;

void BM_StepLoop(benchmark::State& state) {
  const long double teeth = static_cast<long double>(state.range(0));
  unsigned long long iterations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoUndercutStepLoop(kTwentyDegrees, teeth, &iterations));
  }
  // Reports the value that the guard left in iterations after the last timed call.
  state.counters["steps"] = static_cast<double>(iterations);
}

void BM_FastGuard(benchmark::State& state) {
  const long double teeth = static_cast<long double>(state.range(0));
  unsigned long long iterations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NoUndercut(kTwentyDegrees, teeth, &iterations));
  }
  state.counters["steps"] = static_cast<double>(iterations);
}

}  // namespace

// Both guards run on the same tooth counts, so their rows can be compared count by count.
BENCHMARK(BM_StepLoop)->Arg(3)->Arg(12)->Arg(15)->Arg(17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastGuard)->Arg(3)->Arg(12)->Arg(15)->Arg(17)->Unit(benchmark::kMicrosecond);
