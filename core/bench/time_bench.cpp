// The time values of one chart: Julian day, T, obliquity, sidereal angle
// and precession, as the natal computation forms them.
#include <benchmark/benchmark.h>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/sidereal.h"

namespace {

void BM_ChartTimeValues(benchmark::State& state) {
  float clockDm = 14.3f;
  const float zoneDm = 8.0f;
  const float lonDm = 121.31f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(clockDm);
    const float ut = xh::Sng(double(xh::DmToDeg(clockDm)) - xh::DmToDeg(zoneDm));
    const double jd = xh::JulianDay(2024, 7, 15, ut);
    const double t = xh::CenturiesSince1900(jd);
    benchmark::DoNotOptimize(xh::ChartObliquity(t));
    benchmark::DoNotOptimize(xh::LocalSiderealAngle(t, ut, lonDm));
    benchmark::DoNotOptimize(xh::Precession(t));
  }
}
BENCHMARK(BM_ChartTimeValues);

void BM_CalendarDate(benchmark::State& state) {
  double jd = 2460506.77;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jd);
    benchmark::DoNotOptimize(xh::CalendarDate(jd));
  }
}
BENCHMARK(BM_CalendarDate);

}  // namespace
