// The natal chart computed as the main window computes it, without drawing:
// the birth fields checked and read, planet.dat read (as every planet
// computation reads it), the bodies, houses and points, and every list
// text. Run from the folder that holds planet.dat (or the repository root).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/natal.h"

namespace {

xh::ChartState Chart1961() {
  xh::ChartState s;
  s.BirthYear = xh::FieldValue::Text("1961");
  s.BirthMonth = xh::FieldValue::Text("9");
  s.BirthDay = xh::FieldValue::Text("30");
  s.BirthHour = xh::FieldValue::Text("7");
  s.BirthMinute = xh::FieldValue::Text("09");
  s.BirthLong = xh::FieldValue::Text("121.31");
  s.BirthLat = xh::FieldValue::Text("25.03");
  s.BirthZone = 8;
  s.BirthPlace = xh::FieldValue::Text("Taipei");
  s.PersonName = "測試";
  return s;
}

void BM_ComputeNatalChart(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  const xh::ChartState start = Chart1961();
  for (auto _ : st) {
    xh::ChartState s = start;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
    benchmark::DoNotOptimize(texts.parallels.data());
  }
}
BENCHMARK(BM_ComputeNatalChart);

}  // namespace
