// The natal chart with the chart options of 展示: the precise ephemeris
// (the library's files), Placidus cusps, all four added points; beside the
// program's own chart in natal_bench.cpp.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"

namespace {

void BM_ComputeNatalChartPrecise(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) &&
      std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  xh::ChartState start = xh::testing::Birth1961();
  start.Options.ephemeris = xh::EphemerisChoice::Precise;
  start.Options.houses = xh::HouseSystem::Placidus;
  start.Options.points = {true, true, true, true};
  for (auto _ : st) {
    xh::ChartState s = start;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
  }
}
BENCHMARK(BM_ComputeNatalChartPrecise);

}  // namespace
