#include "predict/return.h"

#include <cmath>
#include <cstddef>

#include "chart/field_value.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/text.h"
#include "core/ephemeris/refine.h"
#include "core/numtext.h"
#include "core/precise/chart_ephemeris.h"
#include "core/sidereal.h"

namespace xh {

std::optional<BirthDataProblem> CheckReturnFields(const std::string& year, const std::string& month,
                                                  const std::string& day, const std::string& longitude,
                                                  const std::string& latitude) {
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{XH_TR_NOOP("xh::Input", "輸入 年"), year, XH_TR_NOOP("xh::Input", "四位數年份, 例如 2001"),
            false, true},
           {XH_TR_NOOP("xh::Input", "輸入 月"), month, XH_TR_NOOP("xh::Input", "月份數字 1 至 12"),
            false, false, 1, 12},
           {XH_TR_NOOP("xh::Input", "輸入 日期"), day, XH_TR_NOOP("xh::Input", "日期數字 1 至 31"),
            false, false, 1, 31},
           {XH_TR_NOOP("xh::Input", "經度"), longitude,
            XH_TR_NOOP("xh::Input", "ddd.mm, -180 至 180, 東經為正, 例如 121.31"), false, false, 0, 0,
            -180, 180},
           {XH_TR_NOOP("xh::Input", "緯度"), latitude,
            XH_TR_NOOP("xh::Input", "dd.mm, 北緯為正, 例如 25.03"), true}}))
    return p;
  return CheckDayOfMonth("輸入 日期", year, month, day);
}

void SetReturnFields(ChartState& s, const std::string& year, const std::string& month,
                     const std::string& day, const std::string& longitude, const std::string& latitude) {
  const auto single = [](const std::string& t) { return ValSingle(FieldValue::Text(t)); };
  s.ReturnMonth = single(month);
  s.ReturnDay = single(day);
  s.ReturnYear = single(year);
  s.ReturnLong = single(longitude);
  s.ReturnLat = single(latitude);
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
  // In the sidereal zodiac the return is to the natal place in it: the
  // Sun (or the Moon) of each pass less the ayanamsa of its moment.
  const auto sunMoon = [&w] {
    const EphemerisStatus es = SunMoonAt(w.Options.ephemeris, w.ChartJD, w.PlanetLon, w.PlanetLat,
                                         w.SunDailyMotion, w.Source);
    if (es.ok) ToZodiac(w.PlanetLon, 1, 2, ZodiacShiftDeg(w.Options, w.ChartJD));
    return es;
  };
  if (const EphemerisStatus es = sunMoon(); !es.ok) return EphemerisFailure(es);
  const double shift = sidereal ? std::fabs(w.PrecessionValue - w.NatalPrecession) : 0;
  double d = w.NatalLon[b] + shift - w.PlanetLon[b];

  // The test uses the d of the previous pass, which has been applied.
  while (std::fabs(d) > kReturnToleranceDeg && info.passes < kMaxReturnPasses) {
    ++info.passes;
    if (const EphemerisStatus es = sunMoon(); !es.ok) return EphemerisFailure(es);
    d = w.NatalLon[b] + shift - w.PlanetLon[b];
    if (std::fabs(d) > 180) d = d - Sgn(d) * 360;
    if (solar == 1) w.ChartJD = w.ChartJD + d / w.SunDailyMotion;
    else w.ChartJD = w.ChartJD + kMeanMonthDays * d / 360;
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
              PrintForm(static_cast<double>(t.hour)) + ":" + PrintForm(static_cast<double>(t.minute)) +
              ":" + PrintForm(static_cast<double>(t.second)) + "GMT",
          PrintForm(s.ReturnLong) + " " + PrintForm(s.ReturnLat),
          solar == 1 ? XhTr("xh::Listing", "太陽返照") : XhTr("xh::Listing", "太陰返照"),
          XhTr("xh::Listing", "內圈本命星")};
}

}  // namespace xh
