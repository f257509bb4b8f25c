// Calendar, sidereal angle, house cusps and their declinations of a chart,
// the part of a natal chart that does not read planet.dat; each iteration
// the next chart of a fixed table of different births
// (chart/tests/varied_births.h).
#include <benchmark/benchmark.h>

#include <vector>

#include "chart/equatorial.h"
#include "chart/houses.h"
#include "chart/tests/varied_births.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/sidereal.h"

namespace {

struct HouseInput {
  int year, month, day;
  float clockDm, zoneDm, lonDm, latDm;
};

std::vector<HouseInput> HouseInputs() {
  std::vector<HouseInput> in;
  for (const xh::testing::VariedBirth& b : xh::testing::VariedBirths())
    in.push_back(
        {b.year, b.month, b.day,
         std::stof(std::to_string(b.hour) + "." + (b.minute < 10 ? "0" : "") + std::to_string(b.minute)),
         static_cast<float>(b.zone), std::stof(b.LongitudeText()), std::stof(b.LatitudeText())});
  return in;
}

void BM_HouseCuspsOfOneChart(benchmark::State& state) {
  const std::vector<HouseInput> inputs = HouseInputs();
  std::size_t next = 0;
  xh::PosArray cusps{}, zeros{}, ra{}, decl{};
  for (auto _ : state) {
    const HouseInput& c = inputs[next];
    next = next + 1 == inputs.size() ? 0 : next + 1;
    const float ut = xh::Sng(double(xh::DmToDeg(c.clockDm)) - xh::DmToDeg(c.zoneDm));
    const double t = xh::CenturiesSince1900(xh::JulianDay(c.year, c.month, c.day, ut));
    const double eps = xh::ChartObliquity(t);
    const double ramc = xh::LocalSiderealAngle(t, ut, c.lonDm);
    const double lat = xh::DegToRad(xh::DmToDeg(c.latDm));
    xh::ComputeHouseCusps(ramc, eps, lat, cusps);
    xh::EclipticToEquatorial(eps, cusps, zeros, ra, decl);
    benchmark::DoNotOptimize(decl);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HouseCuspsOfOneChart);

void BM_HouseCuspsOnly(benchmark::State& state) {
  struct Frame {
    double ramc, eps, lat;
  };
  std::vector<Frame> frames;
  for (const xh::testing::VariedBirth& b : xh::testing::VariedBirths()) {
    const double t = xh::CenturiesSince1900(xh::JulianDay(b.year, b.month, b.day, 12.0f));
    frames.push_back({xh::LocalSiderealAngle(t, double(b.hour), std::stof(b.LongitudeText())),
                      xh::ChartObliquity(t), xh::DegToRad(xh::DmToDeg(std::stof(b.LatitudeText())))});
  }
  std::size_t next = 0;
  xh::PosArray cusps{};
  for (auto _ : state) {
    const Frame& f = frames[next];
    next = next + 1 == frames.size() ? 0 : next + 1;
    xh::ComputeHouseCusps(f.ramc, f.eps, f.lat, cusps);
    benchmark::DoNotOptimize(cusps);
  }
}
BENCHMARK(BM_HouseCuspsOnly);

}  // namespace
