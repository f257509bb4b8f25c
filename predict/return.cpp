#include "predict/return.h"

#include <cmath>
#include <cstddef>

#include "chart/aspects.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "chart/houses.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/numtext.h"
#include "core/sidereal.h"
#include "wheel/wheel.h"

namespace xh {

std::optional<BirthDataProblem> CheckReturnFields(const std::string& year,
                                                  const std::string& month,
                                                  const std::string& day,
                                                  const std::string& longitude,
                                                  const std::string& latitude) {
  return CheckFields({{"輸入 年", year, "四位數年份, 例如 2001"},
                      {"輸入 月", month, "月份數字 1 至 12"},
                      {"輸入 日期", day, "日期數字"},
                      {"經度", longitude, "ddd.mm, 東經為正, 例如 121.31"},
                      {"緯度", latitude, "dd.mm, 北緯為正, 例如 25.03", true}});
}

PredictStatus FindReturn(ChartState& s, int solar, bool sidereal, ReturnSearch& info) {
  info = {};
  ChartState w = s;  // committed only when the search converges
  const std::size_t b = solar == 1 ? 1 : 2;
  const double period = solar == 1 ? kTropicalYearDays : kMeanMonthDays;

  w.ChartJD = JulianDay(w.ReturnYear, w.ReturnMonth, w.ReturnDay, 12);
  w.ChartJD = w.NatalJD + period * Int((w.ChartJD - w.NatalJD) / period);
  w.AuxT = (w.ChartJD - 2415020) / 36525;
  w.PrecessionValue = Precession(w.AuxT);
  RefinePositions(w.ChartJD, w.PlanetLon, w.PlanetLat, w.SunDailyMotion);
  const double shift = sidereal ? std::fabs(w.PrecessionValue - w.NatalPrecession) : 0;
  double d = w.NatalLon[b] + shift - w.PlanetLon[b];

  // The test uses the d of the previous pass, which has been applied.
  while (std::fabs(d) > kReturnToleranceDeg && info.passes < kMaxReturnPasses) {
    ++info.passes;
    RefinePositions(w.ChartJD, w.PlanetLon, w.PlanetLat, w.SunDailyMotion);
    d = w.NatalLon[b] + shift - w.PlanetLon[b];
    if (std::fabs(d) > 180) d = d - Sgn(d) * 360;
    if (solar == 1)
      w.ChartJD = w.ChartJD + d / w.SunDailyMotion;
    else
      w.ChartJD = w.ChartJD + kMeanMonthDays * d / 360;
  }
  info.lastDiffDeg = d;
  // A NaN correction fails the loop test too: it is no convergence.
  info.converged = std::fabs(d) <= kReturnToleranceDeg && std::isfinite(w.ChartJD);
  if (!info.converged)
    return {PredictStatus::Code::NotConverged,
            (solar == 1 ? std::string("太陽返照") : std::string("太陰返照")) + "搜尋 " +
                std::to_string(info.passes) + " 次仍未達到 0.001 度的精度"};
  s = std::move(w);
  return {};
}

std::vector<std::string> ReturnHeader(const ChartState& s, int solar) {
  const CivilDate c = CalendarDate(s.ChartJD);
  const Hms t = HoursToHms(c.hours);
  return {PrintForm(c.year) + "/" + PrintForm(c.month) + "/" + PrintForm(c.day) + "  " +
              PrintForm(static_cast<double>(t.hour)) + ":" +
              PrintForm(static_cast<double>(t.minute)) + ":" +
              PrintForm(static_cast<double>(t.second)) + "GMT",
          PrintForm(s.ReturnLong) + " " + PrintForm(s.ReturnLat),
          solar == 1 ? "太陽返照" : "太陰返照", "內圈本命星"};
}

PredictStatus ComputeReturnChart(ChartState& s, int solar, bool sidereal, MainView& view,
                                 std::vector<ContactRow>& contacts, ReturnSearch* info) {
  if (!std::isfinite(s.ReturnYear) || !std::isfinite(s.ReturnMonth) ||
      !std::isfinite(s.ReturnDay) || !std::isfinite(s.ReturnLong) ||
      !(std::fabs(s.ReturnLat) < 90))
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
  ComputeHouseCusps(ramc, eps, phi, w.HouseCusp);

  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspLat[i] = 0;
  EclipticToEquatorial(eps, w.HouseCusp, w.ChartCuspLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspDecl[i] = w.PlanetDecl[i];
  w.ChartCuspText = ListCusps(w.HouseCusp, w.ChartCuspDecl);

  const EphemerisStatus es = ComputePlanets(w.ChartT, w.PlanetLonSigned, w.PlanetLat);
  if (!es.ok) return {PredictStatus::Code::Ephemeris, es.message};
  RefinePositions(w.ChartJD, w.PlanetLonSigned, w.PlanetLat, w.SunDailyMotion);
  for (std::size_t i = 1; i <= 11; ++i) w.PlanetLon[i] = std::fabs(w.PlanetLonSigned[i]);
  EclipticToEquatorial(eps, w.PlanetLon, w.PlanetLat, w.PlanetRA, w.PlanetDecl);
  w.ChartPlanetText = FormatPlanetList(w.PlanetLonSigned, w.PlanetDecl);
  s = std::move(w);

  Canvas& cv = view.canvas;
  cv.Clear();
  cv.SetTextColour(0);
  cv.SetFontSize(9);
  for (const std::string& line : ReturnHeader(s, solar)) cv.Print(line, true);

  view.List3 = ListAspects(s.PlanetLon);
  PosArray antiscia{};
  for (std::size_t i = 1; i <= 10; ++i) antiscia[i] = Norm360(540 - s.PlanetLon[i]);
  const std::vector<std::string> an = ListAntiscia(s.PlanetLon, antiscia);
  view.List3.insert(view.List3.end(), an.begin(), an.end());
  DrawChartWheel(view, s.PlanetLon, s.HouseCusp, s.ChartPlanetText, s.ChartCuspText);
  DrawInnerRing(cv, s.NatalLon, s.HouseCusp);
  const std::vector<std::string> pa = ListParallels(s.PlanetDecl);
  view.List3.insert(view.List3.end(), pa.begin(), pa.end());

  contacts = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
