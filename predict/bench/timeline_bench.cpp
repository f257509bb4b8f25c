// The transit timeline over one, two, five and ten years from 2027-01-01
// (Moon off), and one year with the Moon: the time should grow in step with
// the span. Each iteration takes the next natal chart of a fixed table of
// different births (chart/tests/varied_births.h). The counters, of the
// last iteration: entries found, positions sampled and positions computed
// to settle the minutes. Beside them, a straightforward search of the same
// contacts with the same ephemeris (BM_TimelineStraightforward).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "chart/tables.h"
#include "chart/tests/varied_births.h"
#include "predict/contacts.h"
#include "predict/timeline.h"

namespace xh {
namespace {

bool InDataFolder() {
  for (const char* dir : {".", "data", "../data", "../../data"}) {
    if (std::filesystem::exists(std::filesystem::path(dir) / "planet.dat")) {
      std::filesystem::current_path(dir);
      return true;
    }
  }
  return false;
}

// The natal charts of the table, computed once.
const std::vector<ChartState>& NatalCharts() {
  static const std::vector<ChartState> charts = [] {
    std::vector<ChartState> v = testing::VariedCharts();
    for (ChartState& s : v) {
      NatalTexts texts;
      ComputeNatalChart(s, texts);
    }
    return v;
  }();
  return charts;
}

void Timeline(benchmark::State& state, int years, bool moon, unsigned threads,
              EphemerisChoice ephemeris = EphemerisChoice::Own) {
  if (!InDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const std::vector<ChartState>& charts = NatalCharts();
  std::size_t next = 0;
  TimelineOptions opt;
  opt.zone = 8;
  opt.fromJD = LocalMinuteJD({2027, 1, 1, 0, 0}, opt.zone);
  opt.toJD = LocalMinuteJD({2027 + years, 1, 1, 0, 0}, opt.zone);
  opt.moon = moon;
  opt.threads = threads;
  std::vector<TimelineEntry> entries;
  TimelineStats stats;
  for (auto _ : state) {
    ChartState s = charts[next];
    s.Options.ephemeris = ephemeris;
    next = next + 1 == charts.size() ? 0 : next + 1;
    stats = {};
    if (!FindTimeline(s, opt, entries, &stats).ok) state.SkipWithError("timeline failed");
  }
  state.counters["entries"] = static_cast<double>(entries.size());
  state.counters["samples"] = stats.samples;
  state.counters["refinements"] = stats.refinements;
}

// Arguments: years, threads (0: every core). Time: wall clock; CPU: all
// threads of the process.
void BM_TimelineYears(benchmark::State& state) {
  Timeline(state, static_cast<int>(state.range(0)), false, static_cast<unsigned>(state.range(1)));
}
BENCHMARK(BM_TimelineYears)
    ->ArgsProduct({{1, 2, 5, 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_TimelineOneYearWithMoon(benchmark::State& state) {
  Timeline(state, 1, true, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_TimelineOneYearWithMoon)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// With 精密星曆 (the library's files), on one thread and on every core.
void BM_TimelinePreciseYears(benchmark::State& state) {
  Timeline(state, static_cast<int>(state.range(0)), false, static_cast<unsigned>(state.range(1)),
           EphemerisChoice::Precise);
}
BENCHMARK(BM_TimelinePreciseYears)
    ->ArgsProduct({{1, 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The straightforward search, for comparison: what one would write without
// the timeline's tracks, memos and one-body probes, with the same
// ephemeris and the same table. All bodies (the Moon off) are computed
// together by ComputeBodiesAt, the transit chart's function, at the start
// of every day of the span. For every contact of the table (each body with
// each natal point: the nine aspects, the antiscion, the parallel) each day
// on which the table's answer changes is bisected to the minute, and each
// day on which the signed distance from exact (each side of an aspect, the
// antiscion, each side of a parallel) changes sign is bisected to the
// minute of exact; stations (the retrograde mark) and ingresses (the sign)
// the same way. Every probe computes all bodies again. It finds the passes
// the timeline finds that last a day or more (all of them, for the
// planets' orbs); its counters: the moments found and the positions
// computed.
class Straightforward {
 public:
  Straightforward(const ChartState& natal, const TimelineOptions& opt)
      : natal_(natal),
        work_(natal),
        from_(opt.fromJD),
        days_(static_cast<int>(std::ceil(opt.toJD - opt.fromJD))) {}

  int moments = 0;
  int positions = 0;

  void Run() {
    std::vector<ChartState> day(static_cast<std::size_t>(days_) + 1, natal_);
    for (int i = 0; i <= days_; ++i) Compute(day[static_cast<std::size_t>(i)], i * 1440LL);
    for (int p = 1; p <= 10; ++p) {
      if (p == 2) continue;
      const auto P = static_cast<std::size_t>(p);
      for (int q = 1; q <= 12; ++q) {
        if (q == p) continue;
        const auto Q = static_cast<std::size_t>(q);
        const double natal = std::fabs(natal_.PointLon[Q]), anti = std::fabs(natal_.PointAntiscion[Q]),
                     decl = natal_.PointDecl[Q];
        for (int k = 1; k <= 9; ++k) {
          const double angle = TransitAspectAngle(k);
          Changes(day, [&](const ChartState& s) {
            return AspectListed(k, AspectSeparation(s.PlanetLon[P], natal_.PointLon[Q]));
          });
          for (double side : {1.0, -1.0}) {
            if (side < 0 && (angle == 0 || angle == 180)) continue;  // one exact value
            Exact(day,
                  [&](const ChartState& s) { return Wrap180(s.PlanetLon[P] - (natal + side * angle)); });
          }
        }
        Changes(day, [&](const ChartState& s) {
          return AntiscionListed(AntiscionDistance(s.PlanetLon[P], natal_.PointAntiscion[Q]));
        });
        Exact(day, [&](const ChartState& s) { return Wrap180(s.PlanetLon[P] - anti); });
        Changes(day, [&](const ChartState& s) {
          return ParallelListed(ParallelDistance(s.PlanetDecl[P], decl));
        });
        for (double side : {1.0, -1.0})
          Exact(day, [&](const ChartState& s) { return s.PlanetDecl[P] - side * decl; });
      }
      if (p >= 3) {
        Changes(day, [&](const ChartState& s) { return s.PlanetLonSigned[P] < 0; });
        Changes(day, [&](const ChartState& s) { return static_cast<int>(s.PlanetLon[P] / 30); });
      }
    }
  }

 private:
  static double Wrap180(double deg) { return deg - 360 * std::floor((deg + 180) / 360); }

  void Compute(ChartState& s, long long minute) {
    ++positions;
    if (!ComputeBodiesAt(s, from_ + static_cast<double>(minute) / 1440).ok) std::abort();
  }
  const ChartState& At(long long minute) {
    Compute(work_, minute);
    return work_;
  }

  // Each day on which answer() changes: the first minute of the new answer.
  template <class F>
  void Changes(const std::vector<ChartState>& day, F answer) {
    for (int i = 0; i < days_; ++i) {
      const auto before = answer(day[static_cast<std::size_t>(i)]);
      if (answer(day[static_cast<std::size_t>(i) + 1]) == before) continue;
      long long a = i * 1440LL, b = a + 1440;
      while (b - a > 1) {
        const long long m = a + (b - a) / 2;
        (answer(At(m)) == before ? a : b) = m;
      }
      ++moments;
    }
  }

  // Each day on which signed() crosses zero: the minute nearer to exact.
  template <class F>
  void Exact(const std::vector<ChartState>& day, F signed_) {
    for (int i = 0; i < days_; ++i) {
      const double y0 = signed_(day[static_cast<std::size_t>(i)]);
      const double y1 = signed_(day[static_cast<std::size_t>(i) + 1]);
      if ((y0 < 0) == (y1 < 0) || std::fabs(y0 - y1) > 30) continue;
      long long a = i * 1440LL, b = a + 1440;
      double ya = y0, yb = y1;
      while (b - a > 1) {
        const long long m = a + (b - a) / 2;
        const double y = signed_(At(m));
        if ((y < 0) == (y0 < 0)) a = m, ya = y;
        else b = m, yb = y;
      }
      benchmark::DoNotOptimize(std::fabs(ya) < std::fabs(yb) ? a : b);
      ++moments;
    }
  }

  const ChartState& natal_;
  ChartState work_;
  double from_;
  int days_;
};

void BM_TimelineStraightforward(benchmark::State& state) {
  if (!InDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const std::vector<ChartState>& charts = NatalCharts();
  std::size_t next = 0;
  TimelineOptions opt;
  opt.zone = 8;
  opt.fromJD = LocalMinuteJD({2027, 1, 1, 0, 0}, opt.zone);
  opt.toJD = LocalMinuteJD({2027 + static_cast<int>(state.range(0)), 1, 1, 0, 0}, opt.zone);
  int moments = 0, positions = 0;
  for (auto _ : state) {
    Straightforward search(charts[next], opt);
    next = next + 1 == charts.size() ? 0 : next + 1;
    search.Run();
    moments = search.moments;
    positions = search.positions;
  }
  state.counters["moments"] = moments;
  state.counters["positions"] = positions;
}
// One thread, as BM_TimelineYears/N/1.
BENCHMARK(BM_TimelineStraightforward)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace xh
