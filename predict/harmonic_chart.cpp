// The harmonic chart drawn on the main window.
#include <cmath>

#include "chart/aspects.h"
#include "chart/format.h"
#include "predict/harmonic.h"
#include "wheel/wheel.h"

namespace xh {

PredictStatus ComputeHarmonicChart(const ChartState& s, float h, MainView& view) {
  if (!std::isfinite(h)) return {PredictStatus::Code::BadInput, "數律圖號碼必須是數字"};
  PosArray lon, cusps;
  HarmonicPositions(s, h, lon, cusps);
  const TextArray texts = FormatPlanetList(lon, s.PointDecl);
  view.canvas.Clear();
  DrawChartWheel(view, lon, cusps, texts, s.NatalCuspText);
  view.List3 = ListAspects(lon);
  DrawAspectLines(view.canvas, lon, cusps);
  return {};
}

}  // namespace xh
