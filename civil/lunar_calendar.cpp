#include "civil/lunar_calendar.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "civil/lunar_months.h"
#include "core/calendar.h"
#include "core/text.h"

namespace xh {
namespace {

// Julian day number of 1970-01-01.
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

// One lunar year of the table: its first day, the month its leap month
// follows (0: none), the month lengths ('1' 30 days, '0' 29).
struct TableYear {
  int year, month, day, leapAfter;
  std::string_view lengths;
};

constexpr TableYear kTable[] = {
#include "civil/lunar_table.inc"
};

using Month = LunarMonthStart;

std::vector<Month> BuildMonths() {
  std::vector<Month> months;
  months.reserve(2500);
  long next = 0;  // the first day after the year before
  for (std::size_t i = 0; i < std::size(kTable); ++i) {
    const TableYear& y = kTable[i];
    long start = Jdn(y.year, y.month, y.day);
    // Each year begins where the one before it ended.
    if (i > 0 && (start != next || y.year != kTable[i - 1].year + 1)) return {};
    if (i + 1 == std::size(kTable)) {  // the last line: only its first day
      months.push_back({y.year, 1, false, start});
      break;
    }
    const std::size_t count = y.leapAfter == 0 ? 12 : 13;
    if (y.lengths.size() != count || y.leapAfter < 0 || y.leapAfter > 12) return {};
    for (std::size_t k = 0; k < count; ++k) {
      // Months 1..n, the leap month n, then n+1..12 (n = leapAfter).
      const int n = static_cast<int>(k);
      Month m{y.year, n + 1, false, start};
      if (y.leapAfter != 0 && n >= y.leapAfter) {
        m.month = n == y.leapAfter ? y.leapAfter : n;
        m.leap = n == y.leapAfter;
      }
      months.push_back(m);
      const char c = y.lengths[k];
      if (c != '0' && c != '1') return {};
      start += c == '1' ? 30 : 29;
    }
    next = start;
  }
  if (months.empty() || months.front().year != kLunarFirstYear ||
      months.back().year != kLunarLastYear + 1)
    return {};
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

const std::vector<LunarMonthStart>& LunarMonths() { return Months(); }

long GregorianJdn(int year, int month, int day) { return Jdn(year, month, day); }

void GregorianOfJdn(long jdn, int& year, int& month, int& day) {
  const GregorianDate g = CivilFromDays(jdn - kJdnOf1970);
  year = g.year;
  month = g.month;
  day = g.day;
}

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
  if (!IsCalendarDate(date.year, date.month, date.day)) return LunarStatus::kNoSuchDay;
  if (date.year < kLunarFirstYear || date.year > kLunarLastYear + 1) {
    return LunarStatus::kOutOfRange;
  }
  const long jdn = Jdn(date.year, date.month, date.day);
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

std::string LunarMonthLabel(int month, bool leap) {
  static constexpr const char* kMonths[] = {
      XH_TR_NOOP("xh::Lunar", "正月"),   XH_TR_NOOP("xh::Lunar", "二月"),
      XH_TR_NOOP("xh::Lunar", "三月"),   XH_TR_NOOP("xh::Lunar", "四月"),
      XH_TR_NOOP("xh::Lunar", "五月"),   XH_TR_NOOP("xh::Lunar", "六月"),
      XH_TR_NOOP("xh::Lunar", "七月"),   XH_TR_NOOP("xh::Lunar", "八月"),
      XH_TR_NOOP("xh::Lunar", "九月"),   XH_TR_NOOP("xh::Lunar", "十月"),
      XH_TR_NOOP("xh::Lunar", "十一月"), XH_TR_NOOP("xh::Lunar", "十二月")};
  if (month < 1 || month > 12) return {};
  const char* name = XhTr("xh::Lunar", kMonths[month - 1]);
  return leap ? FillArgs(XhTr("xh::Lunar", "閏%1"), {name}) : std::string(name);
}

std::string LunarStatusText(LunarStatus status, const LunarDate& lunar) {
  const std::string year = std::to_string(lunar.year);
  switch (status) {
    case LunarStatus::kOk: return {};
    case LunarStatus::kOutOfRange:
      return FillArgs(XhTr("xh::Lunar", "農曆年份須在%1至%2之間"),
                      {std::to_string(kLunarFirstYear), std::to_string(kLunarLastYear)});
    case LunarStatus::kBadMonth: return XhTr("xh::Lunar", "農曆月份須在1至12之間");
    case LunarStatus::kNoLeapMonth:
      return FillArgs(XhTr("xh::Lunar", "農曆%1年沒有%2"), {year, LunarMonthLabel(lunar.month, true)});
    case LunarStatus::kNoSuchDay: {
      const int days = LunarMonthDays(lunar.year, lunar.month, lunar.leap);
      if (days == 0) return XhTr("xh::Lunar", "日期不存在");
      return FillArgs(XhTr("xh::Lunar", "農曆%1年%2只有%3日，沒有%4日"),
                      {year, LunarMonthLabel(lunar.month, lunar.leap), std::to_string(days),
                       std::to_string(lunar.day)});
    }
    case LunarStatus::kCalendarError: return XhTr("xh::Lunar", "農曆換算失敗");
  }
  return {};
}

}  // namespace xh
