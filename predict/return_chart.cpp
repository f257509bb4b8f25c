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
#include "core/sidereal.h"
#include "predict/return.h"
#include "wheel/pages.h"
#include "wheel/wheel.h"

namespace xh {

PredictStatus ComputeReturnChart(ChartState& s, int solar, bool sidereal, MainView& view,
                                 std::vector<ContactRow>& contacts, ReturnSearch* info) {
  if (!std::isfinite(s.ReturnYear) || !std::isfinite(s.ReturnMonth) ||
      !std::isfinite(s.ReturnDay) || !std::isfinite(s.ReturnLong) ||
      !(std::fabs(DmToDeg(s.ReturnLat)) < 90))
    return {PredictStatus::Code::BadInput, "返照圖的年月日與經緯度必須是數字"};
  ChartState w = s;
  ReturnSearch local;
  PredictStatus st = FindReturn(w, solar, sidereal, info ? *info : local);
  if (!st.ok()) return st;

  const CivilDate c = CalendarDate(w.ChartJD);
  w.ChartT = (w.ChartJD - 2415020) / 36525;
  const double eps = ChartObliquity(w.ChartT);
  const double ramc = LocalSiderealAngle(w.ChartT, c.hours, w.ReturnLong);
  const double phi = DegToRad(DmToDeg(w.ReturnLat));
  if (!ComputeHouseCusps(ramc, eps, phi, w.HouseCusp))
    return {PredictStatus::Code::BadInput, "返照圖的宮位無法計算"};

  const EphemerisStatus es = ComputeChartPositions(w, w.ChartJD, eps);
  if (!es.ok) return EphemerisFailure(es);
  s = std::move(w);

  Canvas& cv = view.canvas;
  StartChartPage(cv, 9, ReturnHeader(s, solar));

  view.List3 = ListAspects(s.PlanetLon);
  AppendLines(view.List3, ListBodyAntiscia(s.PlanetLon));
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.ChartPlanetText, s.ChartCuspText);
  DrawInnerRing(cv, s.NatalLon, s.HouseCusp);
  AppendLines(view.List3, ListParallels(s.PlanetDecl));

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
