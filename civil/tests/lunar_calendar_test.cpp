// Lunar calendar dates: a leap month, the months where the published
// calendar overrides ICU's approximate astronomy, refused dates, year names.
// (tools/lunar-check compares every day of 1901..2099 with an independent
// converter.)
#include "civil/lunar_calendar.h"

#include <gtest/gtest.h>

namespace xh {
namespace {

struct LunarCase {
  const char* what;
  LunarDate lunar;
  GregorianDate date;
};

TEST(LunarCalendar, ConvertsBothWays) {
  const LunarCase cases[] = {
      {"2023 正月初一", {2023, 1, false, 1}, {2023, 1, 22}},
      {"2023 二月初一", {2023, 2, false, 1}, {2023, 2, 20}},
      {"2023 閏二月初一", {2023, 2, true, 1}, {2023, 3, 22}},
      {"2023 閏二月廿九", {2023, 2, true, 29}, {2023, 4, 19}},
      {"2023 三月初一", {2023, 3, false, 1}, {2023, 4, 20}},
      {"2020 閏四月初一", {2020, 4, true, 1}, {2020, 5, 23}},
      {"first day", {1901, 1, false, 1}, {1901, 2, 19}},
      {"late in the last year", {2099, 12, false, 12}, {2100, 1, 21}},
      // ICU's approximate principal term falls before midnight: the leap
      // month is the one before.
      {"1917 閏二月初一", {1917, 2, true, 1}, {1917, 3, 23}},
      {"1987 閏六月初一", {1987, 6, true, 1}, {1987, 7, 26}},
      {"1987 七月初一", {1987, 7, false, 1}, {1987, 8, 24}},
      // ICU's approximate new moon on the wrong side of midnight.
      {"1998 十二月初一", {1998, 12, false, 1}, {1999, 1, 17}},
      {"2029 十二月三十", {2029, 12, false, 30}, {2030, 2, 2}},
      {"2030 正月初一", {2030, 1, false, 1}, {2030, 2, 3}},
  };
  for (const LunarCase& c : cases) {
    SCOPED_TRACE(c.what);
    GregorianDate g;
    ASSERT_EQ(LunarToGregorian(c.lunar, g), LunarStatus::kOk);
    EXPECT_EQ(g.year, c.date.year);
    EXPECT_EQ(g.month, c.date.month);
    EXPECT_EQ(g.day, c.date.day);
    LunarDate l;
    ASSERT_EQ(GregorianToLunar(c.date, l), LunarStatus::kOk);
    EXPECT_EQ(l.year, c.lunar.year);
    EXPECT_EQ(l.month, c.lunar.month);
    EXPECT_EQ(l.leap, c.lunar.leap);
    EXPECT_EQ(l.day, c.lunar.day);
  }
}

struct RefusedCase {
  LunarDate lunar;
  LunarStatus status;
  const char* text;
};

TEST(LunarCalendar, RefusesDatesTheCalendarDoesNotHave) {
  const RefusedCase cases[] = {
      {{2023, 2, true, 30}, LunarStatus::kNoSuchDay, "農曆2023年閏二月只有29日，沒有30日"},
      {{2023, 2, true, 0}, LunarStatus::kNoSuchDay, "農曆2023年閏二月只有29日，沒有0日"},
      {{2023, 3, true, 1}, LunarStatus::kNoLeapMonth, "農曆2023年沒有閏三月"},
      {{2024, 2, true, 1}, LunarStatus::kNoLeapMonth, "農曆2024年沒有閏二月"},
      {{1987, 7, true, 1}, LunarStatus::kNoLeapMonth, "農曆1987年沒有閏七月"},
      {{2023, 13, false, 1}, LunarStatus::kBadMonth, "農曆月份須在1至12之間"},
      {{1900, 1, false, 1}, LunarStatus::kOutOfRange, "農曆年份須在1901至2099之間"},
      {{2100, 1, false, 1}, LunarStatus::kOutOfRange, "農曆年份須在1901至2099之間"},
  };
  for (const RefusedCase& c : cases) {
    GregorianDate g{1, 2, 3};
    EXPECT_EQ(LunarToGregorian(c.lunar, g), c.status) << c.text;
    EXPECT_EQ(LunarStatusText(c.status, c.lunar), c.text);
    EXPECT_EQ(g.year, 1) << "untouched on refusal";
  }
  LunarDate l;
  EXPECT_EQ(GregorianToLunar({2023, 2, 29}, l), LunarStatus::kNoSuchDay);
  EXPECT_EQ(GregorianToLunar({2023, 0, 1}, l), LunarStatus::kNoSuchDay);
  EXPECT_EQ(GregorianToLunar({1901, 2, 18}, l), LunarStatus::kOutOfRange);
  EXPECT_EQ(GregorianToLunar({2100, 2, 9}, l), LunarStatus::kOutOfRange);
}

TEST(LunarCalendar, MonthLengths) {
  EXPECT_EQ(LunarMonthDays(2023, 2, true), 29);
  EXPECT_EQ(LunarMonthDays(2029, 12, false), 30);
  EXPECT_EQ(LunarMonthDays(2023, 3, true), 0);
}

TEST(LunarCalendar, YearAndMonthNames) {
  EXPECT_EQ(YearGanzhi(2023), "癸卯");
  EXPECT_EQ(YearGanzhi(1984), "甲子");
  EXPECT_EQ(YearGanzhi(1901), "辛丑");
  EXPECT_EQ(YearGanzhi(2099), "己未");
  EXPECT_EQ(YearGanzhi(3), "癸亥");  // 1 year before 甲子 4 CE
  EXPECT_EQ(LunarMonthName(1, false), "正月");
  EXPECT_EQ(LunarMonthName(2, true), "閏二月");
  EXPECT_EQ(LunarMonthName(10, false), "十月");
  EXPECT_EQ(LunarMonthName(12, false), "十二月");
  EXPECT_EQ(LunarMonthName(13, false), "");
}

}  // namespace
}  // namespace xh
