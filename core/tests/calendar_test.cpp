// Calendar and Julian day: the Gregorian calendar throughout (no 1582
// switch), negative years, fractions of the day at single precision.
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace xh {
namespace {

// Julian day number (noon) of a proleptic Gregorian date by integer
// arithmetic with floor division, independent of the program's steps.
long long GregorianDayNumber(long long y, long long m, long long d) {
  auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const long long a = (14 - m) / 12;
  const long long yy = y + 4800 - a;
  const long long mm = m + 12 * a - 3;
  return d + floorDiv(153 * mm + 2, 5) + 365 * yy + floorDiv(yy, 4) - floorDiv(yy, 100) +
         floorDiv(yy, 400) - 32045;
}

bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

TEST(Calendar, OriginOfT) {
  EXPECT_EQ(JulianDay(1900, 1, 1, 0), 2415020.5);
  EXPECT_EQ(JulianDay(2000, 1, 1, 12), 2451545.0);
  EXPECT_EQ(CenturiesSince1900(2415020), 0.0);
}

// Every day from 4713 BC (year -4712) to 3000: JulianDay agrees with the
// proleptic Gregorian day number and CalendarDate gives the date back.
// This passes the 1582 reform, the correction at JD 1830691.5 of
// CalendarDate, year 0 and negative centuries that are not leap years.
// The date check knows the same days: each month's last day and no day
// after it (1500/2/29 is no date, as the Julian day has it).
TEST(Calendar, EveryDayRoundTripsAndIsGregorian) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int failures = 0;
  for (long long y = -4712; y <= 3000 && failures < 5; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const int n = (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
      if (DaysInMonth(double(y), m) != n || !IsCalendarDate(double(y), m, n) ||
          IsCalendarDate(double(y), m, n + 1)) {
        ADD_FAILURE() << y << "-" << m << ": the date check gives " << DaysInMonth(double(y), m)
                      << " days, not " << n;
        ++failures;
      }
      for (int d = 1; d <= n; ++d) {
        const double jd = JulianDay(double(y), m, d, 0);
        const double expected = double(GregorianDayNumber(y, m, d)) - 0.5;
        const CivilDate c = CalendarDate(jd);
        if (jd != expected || c.year != double(y) || c.month != m || c.day != d || c.hours != 0) {
          ADD_FAILURE() << y << "-" << m << "-" << d << ": JulianDay " << jd << " expected " << expected
                        << ", CalendarDate " << c.year << "-" << c.month << "-" << c.day << " "
                        << c.hours << "h";
          ++failures;
        }
      }
    }
  }
}

TEST(Calendar, ADateIsThreeWholeNumbersOfTheCalendar) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(IsCalendarDate(1600, 2, 29));
  EXPECT_FALSE(IsCalendarDate(1500, 2, 29));
  struct Date {
    double y, m, d;
  };
  const Date bad[] = {{2024, 2.5, 1}, {2024, 1, 1.5}, {2024.5, 1, 1}, {2024, 0, 1},  {2024, 13, 1},
                      {2024, 1, 0},   {nan, 1, 1},    {2024, nan, 1}, {2024, 1, nan}};
  for (const Date& b : bad)
    EXPECT_FALSE(IsCalendarDate(b.y, b.m, b.d)) << b.y << "/" << b.m << "/" << b.d;
}

TEST(Calendar, ReformDatesAreBothGregorian) {
  EXPECT_EQ(JulianDay(1582, 10, 15, 0) - JulianDay(1582, 10, 4, 0), 11.0);
}

TEST(Calendar, NegativeCenturyYears) {
  // -100 is not a leap year, -400 is.
  EXPECT_EQ(JulianDay(-100, 3, 1, 0) - JulianDay(-100, 2, 28, 0), 1.0);
  EXPECT_EQ(JulianDay(-400, 3, 1, 0) - JulianDay(-400, 2, 28, 0), 2.0);
  for (double year : {-100.0, -200.0, -400.0, -1.0, 0.0}) {
    const CivilDate c = CalendarDate(JulianDay(year, 12, 31, 6));
    EXPECT_EQ(c.year, year);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 31);
    EXPECT_NEAR(c.hours, 6, 1e-5) << year;
  }
}

TEST(Calendar, NegativeHoursMoveToThePreviousDay) {
  const CivilDate c = CalendarDate(JulianDay(1961, 9, 30, -0.85f));
  EXPECT_EQ(c.year, 1961);
  EXPECT_EQ(c.month, 9);
  EXPECT_EQ(c.day, 29);
  EXPECT_NEAR(c.hours, 24 - 0.85, 1e-5);
  const CivilDate late = CalendarDate(JulianDay(1961, 9, 30, 25.5f));
  EXPECT_EQ(late.day, 1);
  EXPECT_EQ(late.month, 10);
  EXPECT_NEAR(late.hours, 1.5, 1e-5);
}

TEST(Calendar, DayFractionIsHeldAsSingle) {
  const double jd = JulianDay(2003, 6, 14, 3.5f);
  EXPECT_EQ(jd, 2452804.5 + double(3.5f / 24.0f));
  const CivilDate c = CalendarDate(jd);
  EXPECT_EQ(c.day, 14);
  EXPECT_LT(c.hours, 3.5);
  EXPECT_GT(c.hours, 3.5 - 1e-5);
  const Hms t = HoursToHms(c.hours);
  EXPECT_EQ(t.hour, 3);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(t.second, 0);
}

TEST(Calendar, HoursToHmsRoundsTheSeconds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double hours;
    int h, m, s;
  } cases[] = {
      {6 - 1e-9, 6, 0, 0},
      {24 - 1e-9, 23, 60, 0},  // hour 23 is never carried
      {1.0 / 120, 0, 0, 30},
      {12.5, 12, 30, 0},
      {23 + 59.0 / 60 + 59.7 / 3600, 23, 60, 0},
      {10 + 59.0 / 60 + 59.6 / 3600, 11, 0, 0},
      {nan, 0, 0, 0},
      {inf, 0, 0, 0},
      {-inf, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Hms t = HoursToHms(c.hours);
    EXPECT_TRUE(t.hour == c.h && t.minute == c.m && t.second == c.s)
        << "HoursToHms(" << c.hours << ") = " << t.hour << ":" << t.minute << ":" << t.second
        << ", expected " << c.h << ":" << c.m << ":" << c.s;
  }
}

}  // namespace
}  // namespace xh
