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
  // A natal chart without its birth time (時辰不詳) has no houses, angles or
  // directed angles to draw the bodies in: the wheel is turned to 0 白羊.
  const bool houses = s.BirthTimeUnknown == TimeUnknown::Known;
  view.map.houses = houses;
  const PosArray cusps = houses ? s.NatalCusp : TimeUnknownCusps();
  DrawChartWheel(view, s.PlanetLon, cusps, s.ChartPlanetText, s.NatalCuspText);
  DrawAddedPoints(view, s.ChartPoints, cusps);
  if (houses) {
    AppendLines(view.List1, outerAngles);
    DrawTrueAngles(view, s.NatalCusp, s.PointLon[12], s.PointLon[11]);
    AppendAngleLines(
        view, AngleLines(s.NatalCusp, s.PointLon[12], s.PointDecl[12], s.PointLon[11], s.PointDecl[11]));
  }
  AppendLines(view.List3, ListParallels(s.PlanetDecl));
  AppendLines(view.List3, ListPointParallels(s.ChartPoints, s.PlanetDecl));
  DrawInnerRing(view, s.NatalLon, cusps, s.NatalPlanetText);
  DrawInnerPoints(view, s.NatalPoints, s.NatalLon, cusps);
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
  // The inner ring of a natal chart without its birth time says so in the
  // page's corner (the header has no room left beside the ring).
  std::vector<std::string> options = OptionsHeaderLines(s.Options, s.Source, s.NatalHouseNote);
  if (const std::string note = TimeUnknownNote(s); !note.empty()) options.insert(options.begin(), note);
  StartChartPage(view, 10, header, options);
  view.map.biWheel = true;
  view.map.ringJD[0] = s.ChartJD;
  view.map.ringJD[1] = s.NatalJD;

  DrawAroundNatal(s, view);

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
