// The transit timeline of the natal chart 1961-09-30 7:09 zone 8 over one,
// two, five and ten years from 2027-01-01 (Moon off), and one year with the
// Moon: the time should grow in step with the span. The counters: entries
// found, positions sampled and positions computed to settle the minutes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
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

ChartState Natal1961Chart() {
  ChartState s = testing::Birth1961();
  NatalTexts texts;
  ComputeNatalChart(s, texts);
  return s;
}

void Timeline(benchmark::State& state, int years, bool moon) {
  if (!InDataFolder()) {
    state.SkipWithError("planet.dat not found");
    return;
  }
  const ChartState s = Natal1961Chart();
  TimelineOptions opt;
  opt.zone = 8;
  opt.fromJD = LocalMinuteJD({2027, 1, 1, 0, 0}, opt.zone);
  opt.toJD = LocalMinuteJD({2027 + years, 1, 1, 0, 0}, opt.zone);
  opt.moon = moon;
  std::vector<TimelineEntry> entries;
  TimelineStats stats;
  for (auto _ : state) {
    stats = {};
    benchmark::DoNotOptimize(FindTimeline(s, opt, entries, &stats));
  }
  state.counters["entries"] = static_cast<double>(entries.size());
  state.counters["samples"] = stats.samples;
  state.counters["refinements"] = stats.refinements;
}

void BM_TimelineYears(benchmark::State& state) {
  Timeline(state, static_cast<int>(state.range(0)), false);
}
// Time: wall clock; CPU: all threads of the process (the positions are
// computed on up to four).
BENCHMARK(BM_TimelineYears)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_TimelineOneYearWithMoon(benchmark::State& state) { Timeline(state, 1, true); }
BENCHMARK(BM_TimelineOneYearWithMoon)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace xh
