// Calendar, sidereal angle, house cusps and their declinations of one
// chart, the part of a natal chart that does not read planet.dat.
#include <benchmark/benchmark.h>

#include "chart/equatorial.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/sidereal.h"

namespace {

void BM_HouseCuspsOfOneChart(benchmark::State& state) {
  float clockDm = 14.3f;
  const float zoneDm = 8.0f;
  const float lonDm = 121.31f;
  const float latDm = 25.03f;
  xh::PosArray cusps{}, zeros{}, ra{}, decl{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(clockDm);
    const float ut = xh::Sng(double(xh::DmToDeg(clockDm)) - xh::DmToDeg(zoneDm));
    const double t = xh::CenturiesSince1900(xh::JulianDay(2024, 7, 15, ut));
    const double eps = xh::ChartObliquity(t);
    const double ramc = xh::LocalSiderealAngle(t, ut, lonDm);
    const double lat = xh::DegToRad(xh::DmToDeg(latDm));
    xh::ComputeHouseCusps(ramc, eps, lat, cusps);
    xh::EclipticToEquatorial(eps, cusps, zeros, ra, decl);
    benchmark::DoNotOptimize(decl);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HouseCuspsOfOneChart);

void BM_HouseCuspsOnly(benchmark::State& state) {
  double ramc = 1.234;
  xh::PosArray cusps{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ramc);
    xh::ComputeHouseCusps(ramc, 0.40910, 0.43715, cusps);
    benchmark::DoNotOptimize(cusps);
  }
}
BENCHMARK(BM_HouseCuspsOnly);

}  // namespace
