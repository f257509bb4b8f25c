#include "civil/pillars.h"

#include <cmath>

#include "chart/field_value.h"
#include "civil/solar_term.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/single.h"
#include "core/text.h"

namespace xh {
namespace {

const char* const kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

int Mod(long long a, int n) { return static_cast<int>(((a % n) + n) % n); }

Ganzhi OfCycle(long long n) { return {Mod(n, 10), Mod(n, 12)}; }

// The solar month of a UT moment: k = 0 for the month of 立春 (寅) .. 11
// for that of 小寒 (丑), and the UT moment its 節 began, by the Sun of the
// term list (LibrarySunAt).
bool SolarMonth(double jdUT, int& k, double& startUT) {
  double lon = 0, motion = 0;
  if (!LibrarySunAt(jdUT, lon, motion)) return false;
  k = static_cast<int>(std::floor(Norm360(lon - 315) / 30));
  if (k > 11) k = 11;
  const double since = Norm360(lon - (315 + 30.0 * k)) / 0.9856;
  // 節 of month k is term 21 + 2k (立春 is 21).
  if (SolarTermMoment((21 + 2 * k) % 24, jdUT - since, startUT) != SolarTermStatus::kOk) return false;
  if (jdUT < startUT) {  // a hair before the term by the found moment
    k = (k + 11) % 12;
    return SolarTermMoment((21 + 2 * k) % 24, startUT - 30.4, startUT) == SolarTermStatus::kOk;
  }
  double next = 0;
  if (SolarTermMoment((21 + 2 * k + 2) % 24, startUT + 30.4, next) != SolarTermStatus::kOk) return false;
  if (jdUT >= next) {
    k = (k + 1) % 12;
    startUT = next;
  }
  return true;
}

}  // namespace

std::string GanzhiText(Ganzhi g) {
  if (g.stem < 0 || g.stem > 9 || g.branch < 0 || g.branch > 11) return {};
  return std::string(kStems[g.stem]) + kBranches[g.branch];
}

std::string PillarsText(const FourPillars& p) {
  return GanzhiText(p.year) + " " + GanzhiText(p.month) + " " + GanzhiText(p.day) + " " +
         GanzhiText(p.hour);
}

PillarStatus FourPillarsAt(double year, double month, double day, double hours, double offsetHours,
                           ZiRule rule, FourPillars& out) {
  for (double v : {year, month, day, hours, offsetHours})
    if (!std::isfinite(v)) return PillarStatus::kBadInput;
  if (year < kTermFirstYear || year > kTermLastYear) return PillarStatus::kOutOfRange;
  const double midnight = JulianDay(year, month, day, 0.0f);
  const double jdUT = midnight + (hours - offsetHours) / 24;

  int k = 0;
  double startUT = 0;
  if (!SolarMonth(jdUT, k, startUT)) return PillarStatus::kNoTerm;
  // The 節 of 寅 .. 子 lie in February .. December of the year they name;
  // that of 丑 (小寒) in the January after.
  const int termYear = static_cast<int>(CalendarDate(startUT).year);
  const int solarYear = k == 11 ? termYear - 1 : termYear;
  if (solarYear < kTermFirstYear - 1 || solarYear > kTermLastYear) return PillarStatus::kOutOfRange;

  FourPillars p;
  p.year = OfCycle(solarYear - 4LL);  // 4 CE was 甲子
  p.month = {Mod(p.year.stem % 5 * 2 + 2 + k, 10), Mod(k + 2, 12)};

  // The civil date and the clock hour, the date moved by whole days.
  const double dayShift = std::floor(hours / 24);
  const double hourOfDay = hours - 24 * dayShift;
  const long long jdn = std::llround(midnight + 0.5) + static_cast<long long>(dayShift);
  const int branch = Mod(static_cast<long long>(std::floor(hourOfDay)) + 1, 24) / 2;
  const bool lateZi = hourOfDay >= 23;
  const long long dayN = jdn + 49 + ((lateZi && rule == ZiRule::kAt23) ? 1 : 0);
  p.day = OfCycle(dayN);
  // The late 子 hour takes the stem of the next day's 子 hour either way.
  const Ganzhi stemDay = OfCycle(jdn + 49 + (lateZi ? 1 : 0));
  p.hour = {Mod(stemDay.stem % 5 * 2 + branch, 10), branch};
  out = p;
  return PillarStatus::kOk;
}

PillarStatus BirthPillars(const ChartState& s, ZiRule rule, FourPillars& out) {
  const float t = Sng(ValSingle(s.BirthHour) + ValSingle(s.BirthMinute) / 100.0);
  return FourPillarsAt(ValSingle(s.BirthYear), ValSingle(s.BirthMonth), ValSingle(s.BirthDay),
                       DmToDeg(t), DmToDeg(s.BirthZone), rule, out);
}

std::string PillarStatusText(PillarStatus st) {
  switch (st) {
    case PillarStatus::kOk: return {};
    case PillarStatus::kBadInput: return XhTr("xh::Pillars", "出生資料不是數字, 無法排四柱");
    case PillarStatus::kOutOfRange: return XhTr("xh::Pillars", "四柱只排西元 1600 到 2400 年之間的出生");
    case PillarStatus::kNoTerm: return XhTr("xh::Pillars", "找不到節氣時刻, 無法排四柱");
  }
  return {};
}

}  // namespace xh
