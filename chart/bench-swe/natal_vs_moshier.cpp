// The natal computation beside a chart of the Moshier ephemeris of the Swiss
// Ephemeris library for the same moments and places: the same bodies as
// ours, the Sun, the Moon, Mercury .. Pluto and the mean node, each with its
// speed (swe_calc_ut with SEFLG_MOSEPH | SEFLG_SPEED; ours tells a
// retrograde body by its motion), and the Topocentric house cusps
// (swe_houses). Both take the charts of one fixed table of different births
// in turn (chart/tests/varied_births.h), so neither is flattered by one
// chart's branches, and the library's store of the last result of each
// body never answers. Run from the folder that holds planet.dat or the
// repository root.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <filesystem>
#include <vector>

#include "chart/natal.h"
#include "chart/tests/varied_births.h"

namespace {

void BM_OurNatalChart(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  const std::vector<xh::ChartState> births = xh::testing::VariedCharts();
  // Computed again and again into the same state, as the main window
  // computes a chart into the state that holds the last one: only the
  // birth fields are typed anew.
  xh::ChartState s = births[0];
  std::size_t next = 0;
  for (auto _ : st) {
    const xh::ChartState& b = births[next];
    next = next + 1 == births.size() ? 0 : next + 1;
    s.BirthYear = b.BirthYear;
    s.BirthMonth = b.BirthMonth;
    s.BirthDay = b.BirthDay;
    s.BirthHour = b.BirthHour;
    s.BirthMinute = b.BirthMinute;
    s.BirthZone = b.BirthZone;
    s.BirthLong = b.BirthLong;
    s.BirthLat = b.BirthLat;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
    benchmark::DoNotOptimize(texts.parallels.data());
  }
}
BENCHMARK(BM_OurNatalChart);

// The chart's values alone (ComputeNatalChartValues: the bodies, their
// latitudes, right ascensions and declinations, the cusps and points, the
// natal arrays), without the list texts: what the Moshier chart below
// computes too, the values.
void BM_OurNatalValues(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  const std::vector<xh::ChartState> births = xh::testing::VariedCharts();
  xh::ChartState s = births[0];
  std::size_t next = 0;
  for (auto _ : st) {
    const xh::ChartState& b = births[next];
    next = next + 1 == births.size() ? 0 : next + 1;
    s.BirthYear = b.BirthYear;
    s.BirthMonth = b.BirthMonth;
    s.BirthDay = b.BirthDay;
    s.BirthHour = b.BirthHour;
    s.BirthMinute = b.BirthMinute;
    s.BirthZone = b.BirthZone;
    s.BirthLong = b.BirthLong;
    s.BirthLat = b.BirthLat;
    const xh::EphemerisStatus status = xh::ComputeNatalChartValues(s);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
    benchmark::DoNotOptimize(s.NatalCuspDecl);
  }
}
BENCHMARK(BM_OurNatalValues);

// One chart; a function of its own so that callgrind can count it
// (tools/bench/callgrind.sh).
[[gnu::noinline]] bool MoshierChart(double jd, double lat, double lon, double (&xx)[11][6],
                                    double (&cusps)[13], double (&ascmc)[10], char (&err)[AS_MAXCH]) {
  for (int body = SE_SUN; body <= SE_MEAN_NODE; ++body)
    if (swe_calc_ut(jd, body, SEFLG_MOSEPH | SEFLG_SPEED, xx[body], err) < 0) return false;
  return swe_houses(jd, lat, lon, 'T', cusps, ascmc) == OK;
}

void BM_MoshierChart(benchmark::State& st) {
  struct Place {
    double jd, lat, lon;
  };
  std::vector<Place> places;
  for (const xh::testing::VariedBirth& b : xh::testing::VariedBirths())
    places.push_back({swe_julday(b.year, b.month, b.day, b.hour + b.minute / 60.0 - b.zone, SE_GREG_CAL),
                      b.LatitudeDeg(), b.LongitudeDeg()});
  double xx[11][6], cusps[13], ascmc[10];
  char err[AS_MAXCH] = "";
  std::size_t next = 0;
  for (auto _ : st) {
    const Place& p = places[next];
    next = next + 1 == places.size() ? 0 : next + 1;
    if (!MoshierChart(p.jd, p.lat, p.lon, xx, cusps, ascmc, err)) st.SkipWithError(err);
    benchmark::DoNotOptimize(xx);
    benchmark::DoNotOptimize(cusps);
    benchmark::DoNotOptimize(ascmc);
  }
}
BENCHMARK(BM_MoshierChart);

// The natal chart with 精密星曆 (the library's files), Placidus cusps and
// all four added points, beside the library's own calls for the same chart
// (BM_PreciseLibraryCalls): what our chart costs beyond them is our
// wrapper and our lists.
void BM_PreciseChart(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  std::vector<xh::ChartState> charts = xh::testing::VariedCharts();
  for (xh::ChartState& s : charts) {
    s.Options.ephemeris = xh::EphemerisChoice::Precise;
    s.Options.houses = xh::HouseSystem::Placidus;
    s.Options.points = {true, true, true, true};
  }
  xh::ChartState s = charts[0];
  std::size_t next = 0;
  for (auto _ : st) {
    const xh::ChartState& b = charts[next];
    next = next + 1 == charts.size() ? 0 : next + 1;
    s.BirthYear = b.BirthYear;
    s.BirthMonth = b.BirthMonth;
    s.BirthDay = b.BirthDay;
    s.BirthHour = b.BirthHour;
    s.BirthMinute = b.BirthMinute;
    s.BirthZone = b.BirthZone;
    s.BirthLong = b.BirthLong;
    s.BirthLat = b.BirthLat;
    xh::NatalTexts texts;
    const xh::EphemerisStatus status = xh::ComputeNatalChart(s, texts);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
  }
}
BENCHMARK(BM_PreciseChart);

// The same chart's values alone (ComputeNatalChartValues), without the
// lists: beside the library's calls for the same values.
void BM_PreciseValues(benchmark::State& st) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  std::vector<xh::ChartState> charts = xh::testing::VariedCharts();
  for (xh::ChartState& s : charts) {
    s.Options.ephemeris = xh::EphemerisChoice::Precise;
    s.Options.houses = xh::HouseSystem::Placidus;
    s.Options.points = {true, true, true, true};
  }
  xh::ChartState s = charts[0];
  std::size_t next = 0;
  for (auto _ : st) {
    const xh::ChartState& b = charts[next];
    next = next + 1 == charts.size() ? 0 : next + 1;
    s.BirthYear = b.BirthYear;
    s.BirthMonth = b.BirthMonth;
    s.BirthDay = b.BirthDay;
    s.BirthHour = b.BirthHour;
    s.BirthMinute = b.BirthMinute;
    s.BirthZone = b.BirthZone;
    s.BirthLong = b.BirthLong;
    s.BirthLat = b.BirthLat;
    const xh::EphemerisStatus status = xh::ComputeNatalChartValues(s);
    if (!status.ok) st.SkipWithError(status.message.c_str());
    benchmark::DoNotOptimize(s.PointDecl);
  }
}
BENCHMARK(BM_PreciseValues);

// The library's calls that make the same chart, each once, straight from
// the library with its files (where ours finds them): the true obliquity
// and nutation, the sidereal time, the Placidus cusps from the meridian's
// right ascension, the eleven bodies with their speeds, Chiron, the mean
// apogee and the true node, and every body, cusp and point turned to right
// ascension and declination.
[[gnu::noinline]] bool LibraryChart(double jd, double lat, double lon, double (&xx)[15][6],
                                    double (&cusps)[13], double (&ascmc)[10], double (&eq)[30][3],
                                    char (&err)[AS_MAXCH]) {
  double nut[6];
  if (swe_calc_ut(jd, SE_ECL_NUT, 0, nut, err) < 0) return false;
  const double armc = swe_degnorm(swe_sidtime(jd) * 15 + lon);
  swe_houses_armc(armc, lat, nut[0], 'P', cusps, ascmc);
  constexpr int kBodies[14] = {SE_SUN,       SE_MOON,   SE_MERCURY,   SE_VENUS,    SE_MARS,
                               SE_JUPITER,   SE_SATURN, SE_URANUS,    SE_NEPTUNE,  SE_PLUTO,
                               SE_MEAN_NODE, SE_CHIRON, SE_MEAN_APOG, SE_TRUE_NODE};
  for (int i = 0; i < 14; ++i)
    if (swe_calc_ut(jd, kBodies[i], SEFLG_SWIEPH | SEFLG_SPEED, xx[i], err) < 0) return false;
  int k = 0;
  for (int i = 0; i < 14; ++i, ++k) {
    double in[3] = {xx[i][0], xx[i][1], 1};
    swe_cotrans(in, eq[k], -nut[0]);
  }
  for (int i = 1; i <= 12; ++i, ++k) {
    double in[3] = {cusps[i], 0, 1};
    swe_cotrans(in, eq[k], -nut[0]);
  }
  for (int i : {SE_ASC, SE_MC}) {
    double in[3] = {ascmc[i], 0, 1};
    swe_cotrans(in, eq[k++], -nut[0]);
  }
  return true;
}

void BM_PreciseLibraryCalls(benchmark::State& st) {
  std::error_code ec;
  const char* folder = std::filesystem::exists("sepl_18.se1", ec) ? "." : "/usr/share/libswe/ephe";
  swe_set_ephe_path(folder);
  struct Place {
    double jd, lat, lon;
  };
  std::vector<Place> places;
  for (const xh::testing::VariedBirth& b : xh::testing::VariedBirths())
    places.push_back({swe_julday(b.year, b.month, b.day, b.hour + b.minute / 60.0 - b.zone, SE_GREG_CAL),
                      b.LatitudeDeg(), b.LongitudeDeg()});
  double xx[15][6], cusps[13], ascmc[10], eq[30][3];
  char err[AS_MAXCH] = "";
  std::size_t next = 0;
  for (auto _ : st) {
    const Place& p = places[next];
    next = next + 1 == places.size() ? 0 : next + 1;
    if (!LibraryChart(p.jd, p.lat, p.lon, xx, cusps, ascmc, eq, err)) st.SkipWithError(err);
    benchmark::DoNotOptimize(xx);
    benchmark::DoNotOptimize(eq);
  }
}
BENCHMARK(BM_PreciseLibraryCalls);

}  // namespace
