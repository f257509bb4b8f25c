// The return chart: houses for the entered place, bodies, the bi-wheel.
#include <cmath>
#include <cstddef>

#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/equatorial.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/planets.h"
#include "core/precise/chart_ephemeris.h"
#include "core/sidereal.h"
#include "core/text.h"
#include "predict/return.h"
#include "wheel/pages.h"
#include "chart/added_points.h"
#include "wheel/added_points.h"
#include "wheel/wheel.h"

namespace xh {

PredictStatus ComputeReturnChart(ChartState& s, int solar, bool sidereal, MainView& view,
                                 std::vector<ContactRow>& contacts, ReturnSearch* info) {
  if (!std::isfinite(s.ReturnYear) || !std::isfinite(s.ReturnMonth) || !std::isfinite(s.ReturnDay) ||
      !std::isfinite(s.ReturnLong) || !(std::fabs(DmToDeg(s.ReturnLat)) < 90))
    return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "返照圖的年月日與經緯度必須是數字")};
  ChartState w = s;
  ReturnSearch local;
  PredictStatus st = FindReturn(w, solar, sidereal, info ? *info : local);
  if (!st.ok()) return st;

  const CivilDate c = CalendarDate(w.ChartJD);
  w.ChartT = (w.ChartJD - 2415020) / 36525;
  const ChartFrame frame = FrameAt(w.Options.ephemeris, w.ChartJD, w.ChartT, c.hours, w.ReturnLong);
  const double eps = frame.epsRad;
  const double phi = LatitudeRad(w.Options.ephemeris, w.ReturnLat);
  ChartHouses houses = ComputeChartHouses(w.Options.houses, frame.ramcRad, eps, phi, w.HouseCusp);
  if (!houses.ok) return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "返照圖的宮位無法計算")};
  ShiftHouses(w.Options.houses, ZodiacShiftDeg(w.Options, w.ChartJD), w.HouseCusp, houses);
  w.HouseNote = houses.note;
  w.AscendantDeg = houses.ascDeg;
  w.MidheavenDeg = houses.mcDeg;

  const EphemerisStatus es = ComputeChartPositions(w, w.ChartJD, eps, frame.ramcRad, phi);
  if (!es.ok) return EphemerisFailure(es);
  s = std::move(w);

  std::vector<std::string> header = ReturnHeader(s, solar);
  StartChartPage(view, 9, header, OptionsHeaderLines(s.Options, s.Source, s.HouseNote));
  view.map.biWheel = true;
  view.map.ringJD[0] = s.ChartJD;
  view.map.ringJD[1] = s.NatalJD;

  view.List3 = ListAspects(s.PlanetLon, s.Orbs.chart);
  AppendLines(view.List3, ListPointAspects(s.ChartPoints, s.PlanetLon, s.Orbs.chart));
  AppendLines(view.List3, ListBodyAntiscia(s.PlanetLon));
  AppendLines(view.List3, ListPointAntiscia(s.ChartPoints, s.PlanetLon));
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.ChartPlanetText, s.ChartCuspText);
  DrawAddedPoints(view, s.ChartPoints, s.HouseCusp);
  DrawTrueAngles(view, s.HouseCusp, s.AscendantDeg, s.MidheavenDeg);
  AppendAngleLines(view, AngleLines(s.HouseCusp, s.AscendantDeg, s.MidheavenDeg,
                                    ObliquityAt(s.Options.ephemeris, s.ChartJD, s.ChartT)));
  DrawInnerRing(view, s.NatalLon, s.HouseCusp, s.NatalPlanetText);
  DrawInnerPoints(view, s.NatalPoints, s.NatalLon, s.HouseCusp);
  AppendLines(view.List3, ListParallels(s.PlanetDecl));
  AppendLines(view.List3, ListPointParallels(s.ChartPoints, s.PlanetDecl));

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
