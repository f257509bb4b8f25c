// The Sun and Moon refinement for one moment, as the return search calls it
// inside its loop.
#include <benchmark/benchmark.h>

#include "core/ephemeris/refine.h"

namespace {

void BM_RefinePositions(benchmark::State& state) {
  xh::PosArray lon{};
  xh::PosArray lat{};
  double motion = 0;
  double jd = 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jd);
    xh::RefinePositions(jd, lon, lat, motion);
    benchmark::DoNotOptimize(lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(motion);
  }
}
BENCHMARK(BM_RefinePositions);

}  // namespace
