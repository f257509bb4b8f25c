// The harmonic chart drawn on the main window.
#include <cmath>

#include "chart/added_points.h"
#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "wheel/added_points.h"
#include "wheel/pages.h"
#include "chart/format.h"
#include "core/text.h"
#include "predict/harmonic.h"
#include "wheel/wheel.h"

namespace xh {

PredictStatus ComputeHarmonicChart(const ChartState& s, float h, MainView& view) {
  if (!std::isfinite(h))
    return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "數律圖號碼必須是數字")};
  PosArray lon, cusps;
  HarmonicPositions(s, h, lon, cusps);
  const TextArray texts = FormatPlanetList(lon, s.PointDecl);
  std::vector<std::string> options = OptionsHeaderLines(s.Options, s.NatalSource, s.NatalHouseNote);
  // A chart without its birth time says so in the page's corner.
  if (const std::string note = TimeUnknownNote(s); !note.empty()) options.insert(options.begin(), note);
  if (options.empty()) ClearChartPage(view);
  else StartChartPage(view, 9, {}, options);
  view.map.ringJD[0] = s.NatalJD;
  view.map.speedFactor[0] = h;
  // A chart without its birth time (時辰不詳): no houses, 0 白羊 on the left.
  view.map.houses = s.BirthTimeUnknown == TimeUnknown::Known;
  if (!view.map.houses) cusps = TimeUnknownCusps();
  DrawChartWheel(view, lon, cusps, texts, s.NatalCuspText);
  // The natal chart's added points, multiplied as the bodies are.
  std::vector<PointPosition> points;
  for (const PointPosition& n : s.NatalPoints) {
    PointPosition p = n;
    if (p.ok) {
      p.lonSigned = std::fmod(std::fabs(n.lonSigned) * h, 360.0);
      if (p.lonSigned < 0) p.lonSigned += 360;
      p.line = FormatNamedPosition(PointShortName(p.point), p.lonSigned, p.decl);
    }
    points.push_back(std::move(p));
  }
  DrawAddedPoints(view, points, cusps);
  view.List3 = ListAspects(lon, s.Orbs.chart);
  AppendLines(view.List3, ListPointAspects(points, lon, s.Orbs.chart));
  DrawAspectLines(view, lon, cusps);
  return {};
}

}  // namespace xh
