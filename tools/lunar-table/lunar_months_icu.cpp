#include "tools/lunar-table/lunar_months_icu.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "civil/lunar_calendar.h"

namespace xh {
namespace {

// ICU counts the Chinese extended year from 2637 BCE.
constexpr int kExtendedYearOffset = 2637;
// Julian day number of 1970-01-01, the origin of ICU's time.
constexpr long kJdnOf1970 = 2440588;

// Month starts where ICU's approximate new moon lies on the wrong side of
// midnight at UTC+8 (the true new moon is within 8 minutes of it): the
// first day of that month as published.
struct StartFix {
  int year, month;
  bool leap;
  int y, m, d;
};
constexpr StartFix kStartFixes[] = {
    {1954, 1, false, 1954, 2, 3},    // new moon 1954-02-03 23:55
    {1955, 2, false, 1955, 2, 22},   // 1955-02-22 23:54
    {1998, 12, false, 1999, 1, 17},  // 1999-01-17 23:46
    {2012, 7, false, 2012, 8, 17},   // 2012-08-17 23:55
    {2018, 10, false, 2018, 11, 8},  // 2018-11-08 00:02
    {2027, 1, false, 2027, 2, 6},    // 2027-02-06 23:56
    {2030, 1, false, 2030, 2, 3},    // 2030-02-03 00:08
    {2070, 2, false, 2070, 3, 12},   // 2070-03-12 23:52
};

// Years where ICU's approximate principal term lies on the wrong side of
// midnight and so gives the leap to the next month: the month the leap
// month follows, as published.
struct LeapFix {
  int year;
  int leapAfter;
};
constexpr LeapFix kLeapFixes[] = {
    {1917, 2},  // 穀雨 1917-04-21 00:17
    {1922, 5},  // 大暑 1922-07-24 00:19
    {1987, 6},  // 處暑 1987-08-24 00:09
};

}  // namespace

std::vector<LunarMonthStart> LunarMonthsFromIcu() {
  std::vector<LunarMonthStart> months;
  UErrorCode status = U_ZERO_ERROR;
  // In GMT a day is the same span in both calendars. The Chinese calendar
  // places its new moons and solar terms at UTC+8 by itself.
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
      icu::TimeZone::getGMT()->clone(), icu::Locale("zh_TW@calendar=chinese"), status));
  if (U_FAILURE(status) || !cal) return {};
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, kLunarFirstYear + kExtendedYearOffset);
  cal->set(UCAL_MONTH, 0);
  cal->set(UCAL_IS_LEAP_MONTH, 0);
  cal->set(UCAL_DATE, 1);
  for (;;) {
    const UDate t = cal->getTime(status);
    LunarMonthStart m{};
    m.year = cal->get(UCAL_EXTENDED_YEAR, status) - kExtendedYearOffset;
    m.month = cal->get(UCAL_MONTH, status) + 1;
    m.leap = cal->get(UCAL_IS_LEAP_MONTH, status) != 0;
    const int day = cal->get(UCAL_DATE, status);
    if (U_FAILURE(status) || day != 1) return {};
    m.start = static_cast<long>(std::floor(t / 86400000.0)) + kJdnOf1970;
    months.push_back(m);
    if (m.year > kLunarLastYear) break;
    cal->add(UCAL_MONTH, 1, status);
    if (U_FAILURE(status)) return {};
  }

  for (const LeapFix& f : kLeapFixes) {
    // The year keeps its 13 months; only their names move: 1..n, leap n, n+1..12.
    std::vector<LunarMonthStart*> year;
    for (LunarMonthStart& m : months) {
      if (m.year == f.year) year.push_back(&m);
    }
    if (year.size() != 13) return {};
    for (int k = 0; k < 13; ++k) {
      LunarMonthStart& m = *year[static_cast<std::size_t>(k)];
      m.month = k < f.leapAfter ? k + 1 : (k == f.leapAfter ? f.leapAfter : k);
      m.leap = k == f.leapAfter;
    }
  }
  for (const StartFix& f : kStartFixes) {
    for (LunarMonthStart& m : months) {
      if (m.year == f.year && m.month == f.month && m.leap == f.leap)
        m.start = GregorianJdn(f.y, f.m, f.d);
    }
  }

  for (std::size_t i = 1; i < months.size(); ++i) {
    const long days = months[i].start - months[i - 1].start;
    if (days != 29 && days != 30) return {};
  }
  return months;
}

}  // namespace xh
