// The natal computation beside a chart of the Moshier ephemeris of the Swiss
// Ephemeris library for the same moment and place: the Sun, the Moon,
// Mercury .. Pluto and the mean node with their speeds (swe_calc_ut with
// SEFLG_MOSEPH | SEFLG_SPEED), and the Topocentric house cusps
// (swe_houses). The library keeps the last result of each body, so every
// iteration moves the moment by a second, as our computation has no such
// store. Run from the folder that holds planet.dat or the repository root.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <filesystem>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"

namespace {

void BM_OurNatalChart(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  // Computed again and again into the same state, as the main window
  // computes a chart into the state that holds the last one.
  xh::ChartState s = xh::testing::Birth1961();
  for (auto _ : st) {
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
    benchmark::DoNotOptimize(texts.parallels.data());
  }
}
BENCHMARK(BM_OurNatalChart);

// One chart; a function of its own so that callgrind can count it
// (tools/bench/callgrind.sh).
[[gnu::noinline]] bool MoshierChart(double jd, double lat, double lon, double (&xx)[11][6], double (&cusps)[13],
                                    double (&ascmc)[10], char (&err)[AS_MAXCH]) {
  for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body)
    if (swe_calc_ut(jd, body, SEFLG_MOSEPH | SEFLG_SPEED, xx[body], err) < 0) return false;
  return swe_houses(jd, lat, lon, 'T', cusps, ascmc) == OK;
}

void BM_MoshierChart(benchmark::State& st) {
  // 1961-09-30 7:09 at UTC+8, 121°31' E, 25°03' N.
  const double lon = 121 + 31.0 / 60, lat = 25 + 3.0 / 60;
  double jd = swe_julday(1961, 9, 29, 23 + 9.0 / 60, SE_GREG_CAL);
  double xx[11][6], cusps[13], ascmc[10];
  char err[AS_MAXCH] = "";
  for (auto _ : st) {
    jd += 1.0 / 86400;
    if (!MoshierChart(jd, lat, lon, xx, cusps, ascmc, err)) st.SkipWithError(err);
    benchmark::DoNotOptimize(xx);
    benchmark::DoNotOptimize(cusps);
    benchmark::DoNotOptimize(ascmc);
  }
}
BENCHMARK(BM_MoshierChart);

}  // namespace
