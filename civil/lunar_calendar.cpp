#include "civil/lunar_calendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace xh {
namespace {

// ICU counts the Chinese extended year from 2637 BCE.
constexpr int kExtendedYearOffset = 2637;
// Julian day number of 1970-01-01, the origin of ICU's time.
constexpr long kJdnOf1970 = 2440588;

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

GregorianDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  return GregorianDate{static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m),
                       static_cast<int>(d)};
}

long Jdn(int y, int m, int d) { return DaysFromCivil(y, m, d) + kJdnOf1970; }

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

struct Month {
  int year;
  int month;
  bool leap;
  long start;  // Julian day number of its first day
};

// Every month from 正月 1901 to 正月 2100 (the last one only ends the one
// before it); empty if ICU failed or gave a month that is not 29 or 30 days.
std::vector<Month> BuildMonths() {
  std::vector<Month> months;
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
    Month m{};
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
    std::vector<Month*> year;
    for (Month& m : months) {
      if (m.year == f.year) year.push_back(&m);
    }
    if (year.size() != 13) return {};
    for (int k = 0; k < 13; ++k) {
      Month& m = *year[static_cast<std::size_t>(k)];
      m.month = k < f.leapAfter ? k + 1 : (k == f.leapAfter ? f.leapAfter : k);
      m.leap = k == f.leapAfter;
    }
  }
  for (const StartFix& f : kStartFixes) {
    for (Month& m : months) {
      if (m.year == f.year && m.month == f.month && m.leap == f.leap) m.start = Jdn(f.y, f.m, f.d);
    }
  }

  for (std::size_t i = 1; i < months.size(); ++i) {
    const long days = months[i].start - months[i - 1].start;
    if (days != 29 && days != 30) return {};
  }
  return months;
}

const std::vector<Month>& Months() {
  static const std::vector<Month> months = BuildMonths();
  return months;
}

// The month with this label, or -1.
long FindMonth(const std::vector<Month>& months, int year, int month, bool leap) {
  for (std::size_t i = 0; i + 1 < months.size(); ++i) {
    const Month& m = months[i];
    if (m.year == year && m.month == month && m.leap == leap) return static_cast<long>(i);
  }
  return -1;
}

const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

}  // namespace

int LunarMonthDays(int year, int month, bool leap) {
  const std::vector<Month>& months = Months();
  const long i = FindMonth(months, year, month, leap);
  if (i < 0) return 0;
  return static_cast<int>(months[static_cast<std::size_t>(i) + 1].start -
                          months[static_cast<std::size_t>(i)].start);
}

LunarStatus LunarToGregorian(const LunarDate& lunar, GregorianDate& out) {
  if (lunar.year < kLunarFirstYear || lunar.year > kLunarLastYear) return LunarStatus::kOutOfRange;
  if (lunar.month < 1 || lunar.month > 12) return LunarStatus::kBadMonth;
  const std::vector<Month>& months = Months();
  if (months.empty()) return LunarStatus::kCalendarError;
  const long i = FindMonth(months, lunar.year, lunar.month, lunar.leap);
  if (i < 0) return lunar.leap ? LunarStatus::kNoLeapMonth : LunarStatus::kCalendarError;
  const Month& m = months[static_cast<std::size_t>(i)];
  const long days = months[static_cast<std::size_t>(i) + 1].start - m.start;
  if (lunar.day < 1 || lunar.day > days) return LunarStatus::kNoSuchDay;
  out = CivilFromDays(m.start + lunar.day - 1 - kJdnOf1970);
  return LunarStatus::kOk;
}

LunarStatus GregorianToLunar(const GregorianDate& date, LunarDate& out) {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
    return LunarStatus::kNoSuchDay;
  }
  if (date.year < kLunarFirstYear || date.year > kLunarLastYear + 1) {
    return LunarStatus::kOutOfRange;
  }
  const long jdn = Jdn(date.year, date.month, date.day);
  const GregorianDate back = CivilFromDays(jdn - kJdnOf1970);
  if (back.year != date.year || back.month != date.month || back.day != date.day) {
    return LunarStatus::kNoSuchDay;  // 2023-02-30 and the like
  }
  const std::vector<Month>& months = Months();
  if (months.empty()) return LunarStatus::kCalendarError;
  if (jdn < months.front().start || jdn >= months.back().start) return LunarStatus::kOutOfRange;
  auto next = std::upper_bound(months.begin(), months.end(), jdn,
                               [](long j, const Month& m) { return j < m.start; });
  const Month& m = *(next - 1);
  out = LunarDate{m.year, m.month, m.leap, static_cast<int>(jdn - m.start + 1)};
  return LunarStatus::kOk;
}

std::string YearGanzhi(int year) {
  static const char* const kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  static const char* const kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                          "午", "未", "申", "酉", "戌", "亥"};
  // 4 CE was a 甲子 year.
  const int n = ((year - 4) % 60 + 60) % 60;
  return std::string(kStems[n % 10]) + kBranches[n % 12];
}

std::string LunarMonthName(int month, bool leap) {
  if (month < 1 || month > 12) return {};
  std::string name = leap ? "閏" : "";
  if (month == 1) {
    name += "正";
  } else if (month <= 10) {
    name += kDigits[month];
  } else {
    name += std::string("十") + kDigits[month - 10];
  }
  return name + "月";
}

std::string LunarStatusText(LunarStatus status, const LunarDate& lunar) {
  const std::string date =
      "農曆" + std::to_string(lunar.year) + "年" + LunarMonthName(lunar.month, lunar.leap);
  switch (status) {
    case LunarStatus::kOk: return {};
    case LunarStatus::kOutOfRange:
      return "農曆年份須在" + std::to_string(kLunarFirstYear) + "至" +
             std::to_string(kLunarLastYear) + "之間";
    case LunarStatus::kBadMonth: return "農曆月份須在1至12之間";
    case LunarStatus::kNoLeapMonth:
      return "農曆" + std::to_string(lunar.year) + "年沒有" + LunarMonthName(lunar.month, true);
    case LunarStatus::kNoSuchDay: {
      const int days = LunarMonthDays(lunar.year, lunar.month, lunar.leap);
      if (days == 0) return "日期不存在";
      return date + "只有" + std::to_string(days) + "日，沒有" + std::to_string(lunar.day) + "日";
    }
    case LunarStatus::kCalendarError: return "農曆換算失敗";
  }
  return {};
}

}  // namespace xh
