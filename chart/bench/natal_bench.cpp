// The natal chart computed as the main window computes it, without drawing:
// the birth fields checked and read, planet.dat read (as every planet
// computation reads it), the bodies, houses and points, and every list
// text. Each iteration takes the next chart of a fixed table of different
// births (chart/tests/varied_births.h). Run from the folder that holds
// planet.dat (or the repository root).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/natal.h"
#include "chart/tests/varied_births.h"

namespace {

void BM_ComputeNatalChart(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  const std::vector<xh::ChartState> charts = xh::testing::VariedCharts();
  std::size_t next = 0;
  for (auto _ : st) {
    xh::ChartState s = charts[next];
    next = next + 1 == charts.size() ? 0 : next + 1;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
    benchmark::DoNotOptimize(texts.parallels.data());
  }
}
BENCHMARK(BM_ComputeNatalChart);

}  // namespace
