// The chart wheel drawn to the recording canvas (what tests and the
// command-line program pay) and to a canvas that only counts calls (the
// geometry alone).
#include <benchmark/benchmark.h>

#include "core/angle.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

class CountingCanvas final : public Canvas {
 public:
  long calls = 0;
  void SetDrawWidth(int) override { ++calls; }
  void SetFontSize(double) override { ++calls; }
  void SetTextColour(int) override { ++calls; }
  double TextWidth(std::string_view text) const override {
    return 8.0 * static_cast<double>(text.size());
  }
  double TextHeight(std::string_view) const override { return 20; }
  void Line(double, double, double, double, int) override { ++calls; }
  void Circle(double, double, double, int) override { ++calls; }
  void Arc(double, double, double, double, double, int) override { ++calls; }

 protected:
  void Erase() override { ++calls; }
  void DrawText(double, double, std::string_view) override { ++calls; }
};

// A chart with a cluster (Sun, Mercury, Venus within 4 degrees) and bodies
// near the end of the circle, so the spreading does real work.
struct Chart {
  PosArray lon{}, cusps{};
  TextArray bodyTexts, cuspTexts;
  Chart() {
    const double l[12] = {0, 186.9, 61.2, 188.0, 189.5, 190.1, 223.4, 292.7, 143.2, 218.9, 155.6, 357.8};
    const double c[13] = {0,     178.4, 207.9, 238.6, 269.8, 301.2, 331.5,
                          358.4, 27.9,  58.6,  89.8,  121.2, 151.5};
    for (int i = 1; i <= 11; ++i) lon[i] = l[i];
    for (int i = 1; i <= 12; ++i) {
      cusps[i] = c[i];
      bodyTexts[i] = "太陽 天秤 6 54 卯 -2.73";
      cuspTexts[i] = "01 處女 28 24 巳";
    }
  }
};

void BM_DrawChartWheel_Recording(benchmark::State& state) {
  Chart chart;
  RecordingCanvas canvas;
  MainView view(canvas);
  for (auto _ : state) {
    canvas.ClearRecord();
    DrawAspectLines(canvas, chart.lon, chart.cusps);
    DrawChartWheel(view, chart.lon, chart.cusps, chart.bodyTexts, chart.cuspTexts);
    DrawInnerRing(canvas, chart.lon, chart.cusps);
    benchmark::DoNotOptimize(canvas.Calls().data());
  }
  state.counters["calls"] = static_cast<double>(canvas.Calls().size());
}
BENCHMARK(BM_DrawChartWheel_Recording);

void BM_DrawChartWheel_Geometry(benchmark::State& state) {
  Chart chart;
  CountingCanvas canvas;
  MainView view(canvas);
  for (auto _ : state) {
    DrawAspectLines(canvas, chart.lon, chart.cusps);
    DrawChartWheel(view, chart.lon, chart.cusps, chart.bodyTexts, chart.cuspTexts);
    DrawInnerRing(canvas, chart.lon, chart.cusps);
    benchmark::DoNotOptimize(canvas.calls);
  }
}
BENCHMARK(BM_DrawChartWheel_Geometry);

// The modern style: the labels fanned out on a single wheel (with its
// chords) and on both bands of a bi-wheel.
void BM_DrawModernWheel_Recording(benchmark::State& state) {
  Chart chart;
  RecordingCanvas canvas;
  MainView view(canvas);
  view.look = {WheelStyle::Modern, WheelPalette::Light};
  const bool bi = state.range(0) != 0;
  for (auto _ : state) {
    canvas.ClearRecord();
    view.map.Clear();
    view.map.biWheel = bi;
    if (!bi) DrawAspectLines(view, chart.lon, chart.cusps);
    DrawChartWheel(view, chart.lon, chart.cusps, chart.bodyTexts, chart.cuspTexts);
    if (bi) DrawInnerRing(view, chart.lon, chart.cusps, chart.bodyTexts);
    benchmark::DoNotOptimize(canvas.Calls().data());
  }
  state.counters["calls"] = static_cast<double>(canvas.Calls().size());
}
BENCHMARK(BM_DrawModernWheel_Recording)->Arg(0)->Arg(1);

void BM_SpreadBodies(benchmark::State& state) {
  Chart chart;
  chart.lon[12] = Norm360(chart.lon[11] + 180);
  RecordingCanvas measure;
  measure.SetFontSize(12);
  for (auto _ : state) {
    WheelTables t = SpreadBodies(chart.lon, chart.cusps, measure);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_SpreadBodies);

}  // namespace
}  // namespace xh
