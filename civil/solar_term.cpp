#include "civil/solar_term.h"

#include <cmath>
#include <cstdio>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/precise/library_ephemeris.h"
#include "core/text.h"

namespace xh {

bool LibrarySunAt(double jdUT, double& lonDeg, double& motionDegPerDay) {
  if (!std::isfinite(jdUT)) return false;
  EphemerisSource source{};
  return LibrarySun(jdUT, lonDeg, motionDegPerDay, source).ok;
}

namespace {

// The names as written; shown in the installed language (core/text.h).
const char* const kNames[kSolarTermCount] = {
    XH_TR_NOOP("xh::SolarTerms", "春分"), XH_TR_NOOP("xh::SolarTerms", "清明"),
    XH_TR_NOOP("xh::SolarTerms", "穀雨"), XH_TR_NOOP("xh::SolarTerms", "立夏"),
    XH_TR_NOOP("xh::SolarTerms", "小滿"), XH_TR_NOOP("xh::SolarTerms", "芒種"),
    XH_TR_NOOP("xh::SolarTerms", "夏至"), XH_TR_NOOP("xh::SolarTerms", "小暑"),
    XH_TR_NOOP("xh::SolarTerms", "大暑"), XH_TR_NOOP("xh::SolarTerms", "立秋"),
    XH_TR_NOOP("xh::SolarTerms", "處暑"), XH_TR_NOOP("xh::SolarTerms", "白露"),
    XH_TR_NOOP("xh::SolarTerms", "秋分"), XH_TR_NOOP("xh::SolarTerms", "寒露"),
    XH_TR_NOOP("xh::SolarTerms", "霜降"), XH_TR_NOOP("xh::SolarTerms", "立冬"),
    XH_TR_NOOP("xh::SolarTerms", "小雪"), XH_TR_NOOP("xh::SolarTerms", "大雪"),
    XH_TR_NOOP("xh::SolarTerms", "冬至"), XH_TR_NOOP("xh::SolarTerms", "小寒"),
    XH_TR_NOOP("xh::SolarTerms", "大寒"), XH_TR_NOOP("xh::SolarTerms", "立春"),
    XH_TR_NOOP("xh::SolarTerms", "雨水"), XH_TR_NOOP("xh::SolarTerms", "驚蟄"),
};

// a - b reduced to (-180, 180].
double Diff(double a, double b) {
  double d = Norm360(a - b);
  if (d > 180) d -= 360;
  return d;
}

// The moment (UT) at which the library's Sun reaches targetDeg, the one
// nearest jd: Newton steps to 1e-7 degree (under 0.01 s of time). False
// when the Sun has no position there or the steps do not settle.
bool SunReaches(double targetDeg, double jd, double& out) {
  for (int i = 0; i < 20; ++i) {
    double lon = 0, motion = 0;
    if (!LibrarySunAt(jd, lon, motion)) return false;
    const double d = Diff(lon, targetDeg);
    if (!(motion > 0.9 && motion < 1.1)) return false;
    jd -= d / motion;
    if (std::fabs(d) < 1e-7) {
      out = jd;
      return true;
    }
  }
  return false;
}

}  // namespace

SolarTermStatus SolarTermMoment(int index, double nearJD, double& jdUT) {
  if (index < 0 || index >= kSolarTermCount || !std::isfinite(nearJD)) return SolarTermStatus::kBadInput;
  double jd = 0;
  if (!SunReaches(15.0 * index, nearJD, jd)) return SolarTermStatus::kNoStart;
  jdUT = jd;
  return SolarTermStatus::kOk;
}

SolarTermStatus SolarTermsOfYear(int year, std::vector<TermMoment>& out) {
  if (year < kTermFirstYear || year > kTermLastYear) return SolarTermStatus::kBadInput;
  // From the March equinox at the mean rate: within two days of each term.
  const double equinox = JulianDay(year, 3, 20, 12.0f);
  std::vector<TermMoment> terms;
  for (int k = 0; k < kSolarTermCount; ++k) {
    const int index = (19 + k) % kSolarTermCount;  // 小寒 first
    const double lon = index >= 19 ? 15.0 * index - 360 : 15.0 * index;
    TermMoment t;
    t.index = index;
    t.name = XhTr("xh::SolarTerms", kNames[index]);
    const SolarTermStatus st = SolarTermMoment(index, equinox + lon / 360 * 365.2422, t.jdUT);
    if (st != SolarTermStatus::kOk) return st;
    terms.push_back(std::move(t));
  }
  out = std::move(terms);
  return SolarTermStatus::kOk;
}

std::string TermLine(const TermMoment& t, double zoneHours) {
  // Whole minutes of the local moment since a midnight, then the date: the
  // minute in which the moment falls (02:27:43 is 02:27).
  const double local = t.jdUT + 0.5 + zoneHours / 24;
  double minutes = std::floor(local * 1440);
  const double day = std::floor(minutes / 1440);
  minutes -= day * 1440;
  const CivilDate d = CalendarDate(day);
  const int m = static_cast<int>(minutes);
  char buf[64];
  std::snprintf(buf, sizeof buf, " %04d-%02d-%02d %02d:%02d", static_cast<int>(d.year),
                static_cast<int>(d.month), static_cast<int>(d.day), m / 60, m % 60);
  return t.name + buf;
}

std::string SolarTermName(int index) {
  if (index < 0 || index >= kSolarTermCount) return {};
  return XhTr("xh::SolarTerms", kNames[index]);
}

int SolarTermIndex(double sunLonDeg) {
  if (!std::isfinite(sunLonDeg)) return -1;
  const double lon = Norm360(sunLonDeg);
  const int index = static_cast<int>(std::floor(lon / 15));
  return index >= kSolarTermCount ? 0 : index;  // 360 after rounding is 0
}

SolarTermStatus SolarTermAt(double jd, SolarTerm& out) {
  double sunLon = 0, motion = 0;
  if (!std::isfinite(jd)) return SolarTermStatus::kBadInput;
  if (!LibrarySunAt(jd, sunLon, motion)) return SolarTermStatus::kNoStart;
  const int index = SolarTermIndex(sunLon);
  if (index < 0) return SolarTermStatus::kBadInput;
  const double target = 15.0 * index;

  // The Sun moves at least 0.95 degree a day; start from the mean rate.
  double t = 0;
  if (!SunReaches(target, jd - Norm360(sunLon - target) / 0.9856, t)) return SolarTermStatus::kNoStart;
  // A longitude at the very start of the term can leave the start a hair
  // after jd.
  double days = jd - t;
  if (days < 0 && days > -1e-4) days = 0;
  if (days < 0 || days > 17) return SolarTermStatus::kNoStart;

  out.index = index;
  out.name = XhTr("xh::SolarTerms", kNames[index]);
  out.startJD = t;
  out.days = days;
  return SolarTermStatus::kOk;
}

}  // namespace xh
