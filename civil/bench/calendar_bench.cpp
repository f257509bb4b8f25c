// The Chinese calendar of a chart: the 24 terms of a year (the terms list),
// the four pillars of one birth (the panel and the status bar after every
// natal chart), the equation of time (true solar time in the dialog).
#include <benchmark/benchmark.h>

#include <vector>

#include "chart/birth_clock.h"
#include "civil/pillars.h"
#include "civil/solar_term.h"

namespace {

void BM_SolarTermsOfYear(benchmark::State& state) {
  int year = 2024;
  for (auto _ : state) {
    benchmark::DoNotOptimize(year);
    std::vector<xh::TermMoment> terms;
    benchmark::DoNotOptimize(xh::SolarTermsOfYear(year, terms));
  }
}
BENCHMARK(BM_SolarTermsOfYear);

void BM_FourPillars(benchmark::State& state) {
  double hours = 16.45;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hours);
    xh::FourPillars p;
    benchmark::DoNotOptimize(xh::FourPillarsAt(2024, 2, 4, hours, 8, xh::ZiRule::kAt23, p));
  }
}
BENCHMARK(BM_FourPillars);

void BM_EquationOfTime(benchmark::State& state) {
  double jd = 2460617.67;
  for (auto _ : state) {
    benchmark::DoNotOptimize(jd);
    benchmark::DoNotOptimize(xh::EquationOfTimeMinutes(jd));
  }
}
BENCHMARK(BM_EquationOfTime);

}  // namespace
