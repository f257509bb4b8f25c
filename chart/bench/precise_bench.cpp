// The natal chart with the chart options of 展示: the precise ephemeris
// (the library's files), Placidus cusps, all four added points; beside the
// program's own chart in natal_bench.cpp, over the same table of different
// births (chart/tests/varied_births.h).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/natal.h"
#include "chart/tests/varied_births.h"

namespace {

void BM_ComputeNatalChartPrecise(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  std::vector<xh::ChartState> charts = xh::testing::VariedCharts();
  for (xh::ChartState& s : charts) {
    s.Options.ephemeris = xh::EphemerisChoice::Precise;
    s.Options.houses = xh::HouseSystem::Placidus;
    s.Options.points = {true, true, true, true};
  }
  std::size_t next = 0;
  for (auto _ : st) {
    xh::ChartState s = charts[next];
    next = next + 1 == charts.size() ? 0 : next + 1;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
  }
}
BENCHMARK(BM_ComputeNatalChartPrecise);

}  // namespace
