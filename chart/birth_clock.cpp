#include "chart/birth_clock.h"

#include <cmath>
#include <cstdio>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/refine.h"
#include "core/text.h"

namespace xh {
namespace {


// "+8時06分04秒" for an offset in hours; the seconds rounded.
std::string HmsText(double hours) {
  const long s = std::lround(std::fabs(hours) * 3600);
  char m[8], sec[8];
  std::snprintf(m, sizeof m, "%02ld", s / 60 % 60);
  std::snprintf(sec, sizeof sec, "%02ld", s % 60);
  return FillArgs(XhTr("xh::BirthClock", "%1%2時%3分%4秒"),
                  {hours < 0 ? "-" : "+", std::to_string(s / 3600), m, sec});
}

// "+16分24秒" for minutes; the seconds rounded.
std::string MsText(double minutes) {
  const long s = std::lround(std::fabs(minutes) * 60);
  char sec[8];
  std::snprintf(sec, sizeof sec, "%02ld", s % 60);
  return FillArgs(XhTr("xh::BirthClock", "%1%2分%3秒"),
                  {minutes < 0 ? "-" : "+", std::to_string(s / 60), sec});
}

// "121°31′E" for a longitude in ddd.mm.
std::string LongitudeText(float lonDm) {
  const double deg = std::fabs(static_cast<double>(DmToDeg(lonDm)));
  const long m = std::lround(deg * 60);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%ld°%02ld′", m / 60, m % 60);
  return FillArgs(lonDm < 0 ? XhTr("xh::BirthClock", "西經 %1") : XhTr("xh::BirthClock", "東經 %1"),
                  {buf});
}

}  // namespace

std::string BirthClockName(BirthClock c) {
  switch (c) {
    case BirthClock::kZone: return XH_TR_NOOP("xh::BirthClock", "標準時間");
    case BirthClock::kLocalMean: return XH_TR_NOOP("xh::BirthClock", "地方平時");
    case BirthClock::kTrueSolar: return XH_TR_NOOP("xh::BirthClock", "真太陽時");
  }
  return {};
}

double EquationOfTimeMinutes(double jd) {
  PosArray lon{};
  PosArray lat{};
  double motion = 0;
  RefinePositions(jd, lon, lat, motion);
  const double lambda = lon[1] * kDegToRad;

  const double T = (jd - 2451545) / 36525;  // Julian centuries since J2000
  const double L0 = Norm360(280.46646 + T * (36000.76983 + T * 0.0003032));
  const double Lm = Norm360(218.3165 + 481267.8813 * T);
  const double om = (125.04452 - 1934.136261 * T) * kDegToRad;
  const double l2 = 2 * L0 * kDegToRad, lm2 = 2 * Lm * kDegToRad;
  // Nutation in longitude and obliquity, arc seconds.
  const double dpsi = -17.20 * std::sin(om) - 1.32 * std::sin(l2) - 0.23 * std::sin(lm2) +
                      0.21 * std::sin(2 * om);
  const double deps = 9.20 * std::cos(om) + 0.57 * std::cos(l2) + 0.10 * std::cos(lm2) -
                      0.09 * std::cos(2 * om);
  const double eps0 = 23.4392911 + T * (-0.0130041667 + T * (-0.00000016 + T * 0.000000504));
  const double eps = (eps0 + deps / 3600) * kDegToRad;
  const double alpha = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / kDegToRad;
  double e = L0 - 0.0057183 - alpha + dpsi / 3600 * std::cos(eps);
  e = std::remainder(e, 360.0);
  return e * 4;
}

std::string ClockZoneText(double offsetHours) {
  const bool negative = offsetHours < 0;
  long long units = std::llround(std::fabs(offsetHours) * 60 * 10000);  // 0.0001 minute
  const long long hours = units / 600000;
  units %= 600000;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06lld", units);
  std::string frac = digits;
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string text = (negative && (hours != 0 || !frac.empty()) ? "-" : "") + std::to_string(hours);
  if (!frac.empty()) text += "." + frac;
  return text;
}

std::optional<BirthDataProblem> ReadBirthClock(BirthClock clock, const BirthFields& f,
                                               ClockReading& out) {
  if (clock == BirthClock::kZone) {
    out = ClockReading{};
    out.zone = f.zone;
    return std::nullopt;
  }
  // The date, time and longitude as the natal computation reads and
  // checks them; the zone is what this finds.
  BirthFields g = f;
  g.zone = "0";
  ChartState s;
  if (std::optional<BirthDataProblem> p = StoreBirthFields(s, g)) return p;
  const float y = *FieldToSingle(s.BirthYear);
  const float mo = *FieldToSingle(s.BirthMonth);
  const float d = *FieldToSingle(s.BirthDay);
  const float t = Sng(static_cast<double>(*FieldToSingle(s.BirthHour)) +
                      static_cast<double>(*FieldToSingle(s.BirthMinute)) / 100);
  const float lonDm = *FieldToSingle(s.BirthLong);
  const double lmt = static_cast<double>(DmToDeg(lonDm)) / 15;

  ClockReading r;
  r.offsetHours = lmt;
  if (clock == BirthClock::kTrueSolar) {
    // The equation of time at the moment the clock reading means; it
    // changes by under a second an hour, so two rounds settle it.
    const double midnight = JulianDay(y, mo, d, 0.0f);
    double localHours = DmToDeg(t);
    if (const std::optional<float> sec = FieldToSingle(s.BirthSecond); sec && *sec != 0)
      localHours += static_cast<double>(*sec) / 3600;
    for (int i = 0; i < 3; ++i) {
      r.eotMinutes = EquationOfTimeMinutes(midnight + (localHours - r.offsetHours) / 24);
      r.offsetHours = lmt + r.eotMinutes / 60;
    }
  }
  r.zone = ClockZoneText(r.offsetHours);
  // Near the date line true solar time can run beyond the zones a chart
  // takes (-12 h 14 min at 180°W in February): the longitude is what led
  // there, as the zone field is not typed into for this clock.
  const std::optional<float> zone = FieldToSingle(FieldValue::Text(r.zone));
  if (!zone || !(DmToDeg(*zone) >= -12 && DmToDeg(*zone) <= 14)) {
    // (The expected form is told in the installed language here: it is
    // made of the longitude and the offset, no catalogue's text.)
    return BirthDataProblem{
        "  經度  :",
        FillArgs(XhTr("xh::BirthClock",
                      "%1可用的經度; 在%2的%1相當於時區 %3, 超出 -12 到 14 時, 請改用標準時間"),
                 {XhTr("xh::BirthClock", BirthClockName(clock).c_str()), LongitudeText(lonDm),
                  HmsText(r.offsetHours)})};
  }
  if (clock == BirthClock::kLocalMean) {
    r.line = FillArgs(XhTr("xh::BirthClock", "出生時間以地方平時讀入 (%1), 相當於時區 %2"),
                      {LongitudeText(lonDm), HmsText(r.offsetHours)});
  } else {
    r.line = FillArgs(XhTr("xh::BirthClock", "出生時間以真太陽時讀入 (%1, 均時差 %2), 相當於時區 %3"),
                      {LongitudeText(lonDm), MsText(r.eotMinutes), HmsText(r.offsetHours)});
  }
  out = r;
  return std::nullopt;
}

}  // namespace xh
