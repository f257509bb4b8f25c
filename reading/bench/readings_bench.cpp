// All readings of one chart: dignities, almutens, rulers, configurations
// and balance, with their listings (the goal: well under 1 ms).
#include <benchmark/benchmark.h>

#include "reading/balance.h"
#include "reading/dignities.h"
#include "reading/patterns.h"
#include "reading/rulers.h"

namespace {

using namespace xh::reading;

ReadingChart Sample() {
  // 1961/9/30 7:09 Taipei, as the natal command computes it.
  ReadingChart c;
  const double lon[] = {0, 186.55, 77.82, 212.35, 157.69, 208.74, 297.39, 293.24, 148.62, 219.82, 158.84};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(204.55 + 30.0 * (h - 1));
  c.asc = 204.55;
  c.mc = 115.28;
  c.day = IsDayChart(c.lon[kSun], c.asc);
  return c;
}

void BM_AllReadings(benchmark::State& state) {
  const ReadingChart c = Sample();
  for (auto _ : state) {
    auto d = DignityLines(EssentialDignities(c));
    auto a = AlmutenLines(Almutens(c));
    auto r = RulerLines(HouseRulers(c), c);
    auto p = PatternLines(FindPatterns(c));
    auto b = BalanceLines(ChartBalance(c));
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_AllReadings);

}  // namespace
