#include "lunation/lunation_chart.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/chart_positions.h"
#include "chart/equatorial.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "core/precise/chart_ephemeris.h"
#include "core/sidereal.h"
#include "core/text.h"
#include "wheel/pages.h"
#include "chart/added_points.h"
#include "wheel/added_points.h"
#include "wheel/wheel.h"

namespace xh {

std::vector<std::string> LunationChartHeader(const ChartState& s, double jd) {
  const CivilDate c = CalendarDate(jd);
  const Hms t = HoursToHms(c.hours);
  return {PrintForm(c.year) + "/" + PrintForm(c.month) + "/" + PrintForm(c.day) + "  " +
              PrintForm(static_cast<double>(t.hour)) + ":" + PrintForm(static_cast<double>(t.minute)) +
              ":" + PrintForm(static_cast<double>(t.second)) + "GMT",
          PrintForm(s.LunationLong) + " " + PrintForm(s.LunationLat)};
}

EphemerisStatus ComputeLunationChart(ChartState& s, double jd, MainView& view) {
  if (!std::isfinite(jd)) return {false, XhTr("xh::Messages", "朔望的儒略日不是數字")};
  ChartState w = s;
  const CivilDate c = CalendarDate(jd);
  const double phi = LatitudeRad(w.Options.ephemeris, w.LunationLat);
  w.ChartT = (jd - 2415020) / 36525;
  const ChartFrame frame = FrameAt(w.Options.ephemeris, jd, w.ChartT, c.hours, w.LunationLong);
  const double eps = frame.epsRad;
  ChartHouses houses = ComputeChartHouses(w.Options.houses, frame.ramcRad, eps, phi, w.HouseCusp);
  ShiftHouses(w.Options.houses, ZodiacShiftDeg(w.Options, jd), w.HouseCusp, houses);
  w.HouseNote = houses.note;
  w.AscendantDeg = houses.ascDeg;
  w.MidheavenDeg = houses.mcDeg;

  const EphemerisStatus es = ComputeChartPositions(w, jd, eps, frame.ramcRad, phi);
  if (!es.ok) return es;
  s = std::move(w);

  std::vector<std::string> header = LunationChartHeader(s, jd);
  StartChartPage(view, 9, header, OptionsHeaderLines(s.Options, s.Source, s.HouseNote));
  view.map.ringJD[0] = jd;

  view.List3 = ListAspects(s.PlanetLon, s.Orbs.chart);
  AppendLines(view.List3, ListPointAspects(s.ChartPoints, s.PlanetLon, s.Orbs.chart));
  DrawAspectLines(view, s.PlanetLon, s.HouseCusp);
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.ChartPlanetText, s.ChartCuspText);
  DrawAddedPoints(view, s.ChartPoints, s.HouseCusp);
  DrawTrueAngles(view, s.HouseCusp, s.AscendantDeg, s.MidheavenDeg);
  AppendAngleLines(view, AngleLines(s.HouseCusp, s.AscendantDeg, s.MidheavenDeg, eps));

  AppendLines(view.List3, ListBodyAntiscia(s.PlanetLon));
  AppendLines(view.List3, ListPointAntiscia(s.ChartPoints, s.PlanetLon));

  EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, 1, 12,
                ZodiacShiftDeg(s.Options, jd));
  AppendLines(view.List3, ListParallels(s.PlanetDecl));
  AppendLines(view.List3, ListPointParallels(s.ChartPoints, s.PlanetDecl));
  return es;
}

EphemerisStatus DrawSelectedLunationChart(ChartState& s, MainView& view) {
  if (s.SelectedLunationJD == 0) return {false, kChooseLunationLineFirst};
  return ComputeLunationChart(s, s.SelectedLunationJD, view);
}

}  // namespace xh
