// The chart ephemeris of one moment: planet.dat read and the planets
// computed, then the Sun and the Moon refined; and the file read alone.
// Run from the repository root or from data/ (planet.dat is looked up in
// the current directory first).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"

namespace {

bool FindData(benchmark::State& state) {
  std::error_code ec;
  if (!std::filesystem::exists(xh::kPlanetDatName, ec) && std::filesystem::exists("data/planet.dat", ec))
    std::filesystem::current_path("data", ec);
  xh::PlanetNumbers n{};
  const xh::EphemerisStatus s = xh::ReadPlanetDat(n);
  if (!s.ok) state.SkipWithError(s.message.c_str());
  return s.ok;
}

void BM_ComputePlanetsAndRefine(benchmark::State& state) {
  if (!FindData(state)) return;
  double jd = 2460506.77;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jd);
    xh::PosArray lon{}, lat{};
    double sunMotion = 0;
    const xh::EphemerisStatus s = xh::ComputePlanets((jd - 2415020) / 36525, lon, lat);
    xh::RefinePositions(jd, lon, lat, sunMotion);
    benchmark::DoNotOptimize(s.ok);
    benchmark::DoNotOptimize(lon.data());
    benchmark::DoNotOptimize(lat.data());
  }
}
BENCHMARK(BM_ComputePlanetsAndRefine);

void BM_ReadPlanetDat(benchmark::State& state) {
  if (!FindData(state)) return;
  for (auto _ : state) {
    xh::PlanetNumbers n{};
    const xh::EphemerisStatus s = xh::ReadPlanetDat(n);
    benchmark::DoNotOptimize(s.ok);
    benchmark::DoNotOptimize(n.data());
  }
}
BENCHMARK(BM_ReadPlanetDat);

// The numbers converted from the file's bytes, what a first reading or a
// changed file costs (a reading of unchanged bytes takes the numbers of the
// last one).
void BM_ParsePlanetDat(benchmark::State& state) {
  if (!FindData(state)) return;
  std::ifstream file(xh::kPlanetDatName, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    std::istringstream in(bytes);
    xh::PlanetNumbers n{};
    const xh::EphemerisStatus s = xh::ParsePlanetDat(in, xh::kPlanetDatName, n);
    benchmark::DoNotOptimize(s.ok);
    benchmark::DoNotOptimize(n.data());
  }
}
BENCHMARK(BM_ParsePlanetDat);

void BM_PlanetsFromNumbers(benchmark::State& state) {
  if (!FindData(state)) return;
  xh::PlanetNumbers n{};
  xh::ReadPlanetDat(n);
  double t = 1.245;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    xh::PosArray lon{}, lat{};
    xh::ComputePlanetsFrom(n, t, lon, lat);
    benchmark::DoNotOptimize(lon.data());
  }
}
BENCHMARK(BM_PlanetsFromNumbers);

}  // namespace
