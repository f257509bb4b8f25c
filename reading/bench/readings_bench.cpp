// All readings of one chart: dignities, almutens, rulers, configurations,
// balance, midpoints and fixed stars, with their listings (the goal: well
// under 1 ms). The stars' positions of date come from the Swiss
// Ephemeris' catalogue: BM_AllReadingsWithStarPositions computes them for
// the chart's moment too, each time at a new moment as a new chart would.
#include <benchmark/benchmark.h>

#include "reading/balance.h"
#include "reading/dignities.h"
#include "reading/midpoints.h"
#include "reading/stars.h"
#include "reading/patterns.h"
#include "reading/rulers.h"

namespace {

using namespace xh::reading;

ReadingChart Sample() {
  // 1961/9/30 7:09 Taipei, as the natal command computes it.
  ReadingChart c;
  const double lon[] = {0,      186.55, 77.82,  212.35, 157.69, 208.74,
                        297.39, 293.24, 148.62, 219.82, 158.84};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(204.55 + 30.0 * (h - 1));
  c.asc = 204.55;
  c.mc = 115.28;
  c.day = IsDayChart(c.lon[kSun], c.asc);
  return c;
}

// 1961/9/30 7:09 Taipei, Julian day UT.
constexpr double kSampleJd = 2437572.463;

std::vector<xh::FixedStarPosition> Stars(double jd) {
  std::vector<xh::FixedStarPosition> stars;
  xh::FixedStarsAt(jd, stars);
  return stars;
}

void BM_AllReadings(benchmark::State& state) {
  const ReadingChart c = Sample();
  const std::vector<xh::FixedStarPosition> stars = Stars(kSampleJd);
  for (auto _ : state) {
    auto d = DignityLines(EssentialDignities(c));
    auto a = AlmutenLines(Almutens(c));
    auto r = RulerLines(HouseRulers(c), c);
    auto p = PatternLines(FindPatterns(c));
    auto b = BalanceLines(ChartBalance(c));
    auto m = MidpointLines(Midpoints(c));
    auto t = MidpointContactLines(MidpointContacts(c));
    const auto sr = StarReadings(c, stars);
    auto st = StarLines(sr);
    auto sc = StarContactLines(sr);
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(st);
    benchmark::DoNotOptimize(sc);
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_AllReadings);

void BM_AllReadingsWithStarPositions(benchmark::State& state) {
  const ReadingChart c = Sample();
  double jd = kSampleJd;
  for (auto _ : state) {
    jd += 1.0 / 1440;  // another moment each time: nothing kept from the last
    const std::vector<xh::FixedStarPosition> stars = Stars(jd);
    auto d = DignityLines(EssentialDignities(c));
    auto a = AlmutenLines(Almutens(c));
    auto r = RulerLines(HouseRulers(c), c);
    auto p = PatternLines(FindPatterns(c));
    auto b = BalanceLines(ChartBalance(c));
    auto m = MidpointLines(Midpoints(c));
    auto t = MidpointContactLines(MidpointContacts(c));
    auto st = StarLines(StarReadings(c, stars));
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(st);
  }
}
BENCHMARK(BM_AllReadingsWithStarPositions);

}  // namespace
