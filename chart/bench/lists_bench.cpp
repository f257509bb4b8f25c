// The text side of one chart: the body and house lists, the aspect list
// with antiscia and parallels, and a chart file written and read back in
// memory.
#include <benchmark/benchmark.h>

#include "chart/aspects.h"
#include "chart/chart_file.h"
#include "chart/format.h"
#include "core/angle.h"

namespace {

// Longitudes and declinations of a chart with a few contacts of each kind.
struct Positions {
  xh::PosArray lon{}, signedLon{}, decl{}, antiscia{}, cusps{};
  Positions() {
    const double l[] = {0, 186.55, 77.6, 170.2, -201.4, 260.9, 199.5, 296.1, 145.3, 219.8, 263.4, 330.1};
    const double d[] = {0, -2.6, 18.2, 5.3, -14.1, -23.0, -9.1, -21.5, 15.2, -13.0, 20.9, -1.2};
    for (std::size_t i = 1; i <= 11; ++i) {
      signedLon[i] = l[i];
      lon[i] = l[i] < 0 ? -l[i] : l[i];
      decl[i] = d[i];
      antiscia[i] = xh::Norm360(540 - lon[i]);
    }
    for (std::size_t i = 1; i <= 12; ++i) cusps[i] = xh::Norm360(204.55 + 30.0 * double(i - 1));
  }
};

void BM_PositionLists(benchmark::State& state) {
  const Positions p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xh::FormatPlanetList(p.signedLon, p.decl));
    benchmark::DoNotOptimize(xh::ListCusps(p.cusps, p.decl));
  }
}
BENCHMARK(BM_PositionLists);

void BM_AspectList(benchmark::State& state) {
  const Positions p;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xh::ListAspects(p.lon));
    benchmark::DoNotOptimize(xh::ListAntiscia(p.lon, p.antiscia));
    benchmark::DoNotOptimize(xh::ListParallels(p.decl));
    benchmark::DoNotOptimize(xh::FindAspectChords(p.lon));
  }
}
BENCHMARK(BM_AspectList);

void BM_ChartFileInMemory(benchmark::State& state) {
  xh::ChartState s;
  s.PersonName = "現在時間";
  s.BirthPlace = xh::FieldValue::Text("Taipei");
  s.BirthYear = xh::FieldValue::Text("1961");
  s.BirthMonth = xh::FieldValue::Text("9");
  s.BirthDay = xh::FieldValue::Text("30");
  s.BirthHour = xh::FieldValue::Text("7");
  s.BirthMinute = xh::FieldValue::Text("09");
  s.BirthLong = xh::FieldValue::Single(121.31f);
  s.BirthLat = xh::FieldValue::Single(25.03f);
  s.BirthZone = 8;
  std::string bytes;
  for (auto _ : state) {
    xh::ChartFileBytes(s, bytes);
    xh::ChartState r;
    benchmark::DoNotOptimize(xh::ReadChartFileBytes(bytes, "bench", r));
  }
}
BENCHMARK(BM_ChartFileInMemory);

}  // namespace
