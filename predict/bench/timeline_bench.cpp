// The transit timeline over one, two, five and ten years from 2027-01-01
// (Moon off), and one year with the Moon: the time should grow in step with
// the span. Each iteration takes the next natal chart of a fixed table of
// different births (chart/tests/varied_births.h). The counters, of the
// last iteration: entries found, positions sampled and positions computed
// to settle the minutes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "chart/natal.h"
#include "chart/tests/varied_births.h"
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

void Timeline(benchmark::State& state, int years, bool moon, unsigned threads) {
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
    const ChartState& s = charts[next];
    next = next + 1 == charts.size() ? 0 : next + 1;
    stats = {};
    benchmark::DoNotOptimize(FindTimeline(s, opt, entries, &stats));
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

}  // namespace
}  // namespace xh
