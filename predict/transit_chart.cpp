// The transit, progression and synastry chart drawn as a bi-wheel.
#include "chart/aspects.h"
#include "predict/transit.h"
#include "predict/solar_arc.h"
#include "wheel/pages.h"
#include "chart/added_points.h"
#include "wheel/added_points.h"
#include "wheel/wheel.h"

namespace xh {

void DrawAroundNatal(ChartState& s, MainView& view, const std::vector<std::string>& outerAngles) {
  view.List3 = ListAspects(s.PlanetLon, s.Orbs.chart);
  AppendLines(view.List3, ListPointAspects(s.ChartPoints, s.PlanetLon, s.Orbs.chart));
  AppendLines(view.List3, ListBodyAntiscia(s.PlanetLon));
  AppendLines(view.List3, ListPointAntiscia(s.ChartPoints, s.PlanetLon));
  DrawChartWheel(view, s.PlanetLon, s.NatalCusp, s.ChartPlanetText, s.NatalCuspText);
  DrawAddedPoints(view, s.ChartPoints, s.NatalCusp);
  AppendLines(view.List1, outerAngles);
  DrawTrueAngles(view, s.NatalCusp, s.PointLon[12], s.PointLon[11]);
  AppendAngleLines(view, AngleLines(s.NatalCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11],
                                    s.PointDecl[11]));
  AppendLines(view.List3, ListParallels(s.PlanetDecl));
  AppendLines(view.List3, ListPointParallels(s.ChartPoints, s.PlanetDecl));
  DrawInnerRing(view, s.NatalLon, s.NatalCusp, s.NatalPlanetText);
  DrawInnerPoints(view, s.NatalPoints, s.NatalLon, s.NatalCusp);
}

PredictStatus ComputeTransitChart(ChartState& s, TransitRequest& req, MainView& view,
                                  std::vector<ContactRow>& contacts) {
  if (req.technique == kTechniqueSolarArc) {
    SolarArc arc;
    return ComputeSolarArcChart(s, req, view, contacts, arc);
  }
  PredictStatus st = ComputeTransitPositions(s, req);
  if (!st.ok()) return st;

  std::vector<std::string> header = TransitHeader(req);
  StartChartPage(view, 10, header, OptionsHeaderLines(s.Options, s.Source, s.NatalHouseNote));
  view.map.biWheel = true;
  view.map.ringJD[0] = s.ChartJD;
  view.map.ringJD[1] = s.NatalJD;

  DrawAroundNatal(s, view);

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
