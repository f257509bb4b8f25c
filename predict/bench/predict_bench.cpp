// The return searches (passes and time per search) and the transit chart
// without drawing (positions, declinations, texts and the contact table).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/sidereal.h"
#include "predict/contacts.h"
#include "predict/return.h"
#include "predict/solar_arc.h"
#include "predict/transit.h"
#include "wheel/canvas.h"
#include "wheel/main_view.h"

namespace xh {
namespace {

// planet.dat is opened from the working directory: run from the data folder,
// or from the repository or build folder next to it.
bool FindDataFolder() {
  for (const char* dir : {".", "data", "../data", "../../data"}) {
    if (std::filesystem::exists(std::filesystem::path(dir) / "planet.dat")) {
      std::filesystem::current_path(dir);
      return true;
    }
  }
  return false;
}

// The natal moment 1961-09-30 7:09 zone 8 with its bodies as natal points.
ChartState Natal1961() {
  ChartState s;
  const double ut = static_cast<double>(DmToDeg(7.09f)) - static_cast<double>(DmToDeg(8));
  s.NatalJD = JulianDay(1961, 9, 30, Sng(ut));
  const double t = (s.NatalJD - 2415020) / 36525;
  PosArray lon{}, lat{};
  ComputePlanets(t, lon, lat);
  double sunDaily = 0;
  RefinePositions(s.NatalJD, lon, lat, sunDaily);
  for (std::size_t i = 1; i <= 11; ++i) s.NatalLon[i] = std::fabs(lon[i]);
  for (std::size_t i = 1; i <= 12; ++i) {
    s.PointLon[i] = s.NatalLon[i];
    s.PointAntiscion[i] = Norm360(540 - s.PointLon[i]);
  }
  s.NatalPrecession = Precession(t);
  s.ReturnYear = 2003;
  s.ReturnMonth = 10;
  s.ReturnDay = 5;
  s.ReturnLong = 121.31f;
  s.ReturnLat = 25.03f;
  return s;
}

void ReturnSearchBench(benchmark::State& state, int solar) {
  if (!FindDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const ChartState natal = Natal1961();
  int passes = 0;
  for (auto _ : state) {
    ChartState s = natal;
    ReturnSearch info;
    benchmark::DoNotOptimize(FindReturn(s, solar, false, info));
    passes = info.passes;
  }
  state.counters["passes"] = passes;
}

void BM_SolarReturnSearch(benchmark::State& state) { ReturnSearchBench(state, 1); }
void BM_LunarReturnSearch(benchmark::State& state) { ReturnSearchBench(state, 0); }

void BM_TransitChartWithoutDrawing(benchmark::State& state) {
  if (!FindDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const ChartState natal = Natal1961();
  for (auto _ : state) {
    ChartState s = natal;
    TransitRequest req{FieldValue::Text("2003"),
                       FieldValue::Text("6"),
                       FieldValue::Text("14"),
                       FieldValue::Text("3"),
                       FieldValue::Text("25"),
                       0,
                       0,
                       0};
    benchmark::DoNotOptimize(ComputeTransitPositions(s, req));
    benchmark::DoNotOptimize(ShowTransitTable(s, s.PlanetLon, s.PointLon));
  }
}

// The whole chart with a canvas that draws nothing: positions, texts,
// lists, the wheel's placement and the contact rows.
class NullCanvas final : public Canvas {
 public:
  void SetDrawWidth(int) override {}
  void SetFontSize(double) override {}
  void SetTextColour(int) override {}
  double TextWidth(std::string_view) const override { return 0; }
  double TextHeight(std::string_view) const override { return 0; }
  void Line(double, double, double, double, int) override {}
  void Circle(double, double, double, int) override {}
  void Arc(double, double, double, double, double, int) override {}

 protected:
  void Erase() override {}
  void DrawText(double, double, std::string_view) override {}
};

void BM_TransitChartNullCanvas(benchmark::State& state) {
  if (!FindDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const ChartState natal = Natal1961();
  NullCanvas canvas;
  for (auto _ : state) {
    ChartState s = natal;
    TransitRequest req{FieldValue::Text("2003"),
                       FieldValue::Text("6"),
                       FieldValue::Text("14"),
                       FieldValue::Text("3"),
                       FieldValue::Text("25"),
                       0,
                       0,
                       0};
    MainView view(canvas);
    std::vector<ContactRow> rows;
    benchmark::DoNotOptimize(ComputeTransitChart(s, req, view, rows));
  }
}

// The list of the years of solar arc directions over ninety years of life
// (twelve directed points, twelve natal points, nine aspects); the goal is
// at most 50 ms, with the program's own ephemeris and the library's.
void SolarArcYearsBench(benchmark::State& state, EphemerisChoice e) {
  if (!FindDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  ChartState s = Natal1961();
  s.Options.ephemeris = e;
  std::size_t n = 0;
  for (auto _ : state) {
    std::vector<SolarArcContact> rows;
    benchmark::DoNotOptimize(ListSolarArcContacts(s, false, 0, 90, rows));
    n = rows.size();
  }
  state.counters["rows"] = static_cast<double>(n);
}
void BM_SolarArcYears90(benchmark::State& state) { SolarArcYearsBench(state, EphemerisChoice::Own); }
void BM_SolarArcYears90Precise(benchmark::State& state) {
  SolarArcYearsBench(state, EphemerisChoice::Precise);
}
BENCHMARK(BM_SolarArcYears90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolarArcYears90Precise)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SolarReturnSearch);
BENCHMARK(BM_LunarReturnSearch);
BENCHMARK(BM_TransitChartWithoutDrawing);
BENCHMARK(BM_TransitChartNullCanvas);

}  // namespace
}  // namespace xh
