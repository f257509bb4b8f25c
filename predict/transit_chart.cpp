// The transit, progression and synastry chart drawn as a bi-wheel.
#include "chart/aspects.h"
#include "predict/transit.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace xh {

PredictStatus ComputeTransitChart(ChartState& s, TransitRequest& req, MainView& view,
                                  std::vector<ContactRow>& contacts) {
  PredictStatus st = ComputeTransitPositions(s, req);
  if (!st.ok()) return st;

  Canvas& c = view.canvas;
  StartChartPage(c, 10, TransitHeader(req));

  view.List3 = ListAspects(s.PlanetLon);
  AppendLines(view.List3, ListBodyAntiscia(s.PlanetLon));
  DrawChartWheel(view, s.PlanetLon, s.NatalCusp, s.ChartPlanetText, s.NatalCuspText);
  AppendLines(view.List3, ListParallels(s.PlanetDecl));
  DrawInnerRing(c, s.NatalLon, s.NatalCusp);

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
