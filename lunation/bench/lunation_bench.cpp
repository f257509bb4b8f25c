// The lunation computations without a window: the forty-one-phase table and
// the nineteen phases of the progressed lunation periods.
#include <benchmark/benchmark.h>

#include "lunation/table.h"

namespace {

void BM_LunationTable41(benchmark::State& state) {
  for (auto _ : state) {
    xh::LunationTable t = xh::BuildLunationTable(15, 1, 2024);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_LunationTable41)->Unit(benchmark::kMicrosecond);

void BM_LunationPeriods19(benchmark::State& state) {
  for (auto _ : state) {
    const double k0 = xh::FirstLunationNumber(1990, 6, 15);
    std::vector<xh::LunationPhase> p = xh::ListLunationPhases(k0, 19);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_LunationPeriods19)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_Elongation(benchmark::State& state) {
  double f = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xh::LunationElongation(45300, f));
    f += 1e-4;
  }
}
BENCHMARK(BM_Elongation);

}  // namespace
