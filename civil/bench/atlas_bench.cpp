// The atlas: reading the shipped file (the first place search of the birth
// data dialog and every xingheng-cli place or zone), and the place search on
// every keystroke, for short and long queries of either script; the longest
// of them must stay within 5 ms. Run from data/.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "civil/atlas.h"

namespace {

const xh::Atlas& Shipped() {
  static const xh::Atlas atlas = [] {
    xh::Atlas a;
    a.Load("atlas.tsv");
    return a;
  }();
  return atlas;
}

void BM_AtlasLoad(benchmark::State& state) {
  for (auto _ : state) {
    xh::Atlas a;
    benchmark::DoNotOptimize(a.Load("atlas.tsv"));
  }
}
BENCHMARK(BM_AtlasLoad)->Unit(benchmark::kMillisecond);

const std::vector<std::string> kQueries = {
    "a",    "s",  "san",  "new", "liverpool", "koln",    "köln", "z",        "x",  "台",
    "臺北", "中", "北京", "区",  "縣",        "eastern", "ul",   "qwertyzz", "A區"};

void BM_AtlasSearch(benchmark::State& state) {
  const xh::Atlas& atlas = Shipped();
  const std::string& q = kQueries[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(q);
  for (auto _ : state) benchmark::DoNotOptimize(atlas.Search(q, 20));
}
BENCHMARK(BM_AtlasSearch)->DenseRange(0, 18)->Unit(benchmark::kMicrosecond);

}  // namespace
