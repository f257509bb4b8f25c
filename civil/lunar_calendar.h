// Chinese lunar calendar dates and their Gregorian dates, and the
// sexagenary name of the year.
//
// The months come from a table (civil/lunar_table.inc) made by
// tools/lunar-table from ICU's Chinese calendar (new moons and principal
// solar terms at UTC+8). Where ICU's approximate new moon or solar term
// falls on the wrong side of a midnight, eight month starts and three leap
// months, the published calendar is restored from a list of exceptions; each
// was confirmed with a precise ephemeris (tools/lunar-check). A test checks
// the table against ICU and the exceptions; the program reads only the table,
// so the first conversion costs no more than any other.
#pragma once

#include <string>

namespace xh {

// A lunar date. year is numbered as the Gregorian year in which that lunar
// year begins (the year of its 正月初一): 2023 is 癸卯. month 1..12, leap
// marks the intercalary month that follows month (閏二月: month 2, leap).
struct LunarDate {
  int year = 0;
  int month = 0;
  bool leap = false;
  int day = 0;
};

struct GregorianDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

enum class LunarStatus {
  kOk,
  kOutOfRange,    // year outside kLunarFirstYear..kLunarLastYear
  kBadMonth,      // month not 1..12
  kNoLeapMonth,   // the year has no leap month after this month
  kNoSuchDay,     // day not 1..(29 or 30) of that month
  kCalendarError  // the table does not hold together (not expected)
};

// The years whose conversion has been compared day by day with an
// independent converter.
inline constexpr int kLunarFirstYear = 1901;
inline constexpr int kLunarLastYear = 2099;

// Gregorian date of a lunar date. On any status but kOk, out is untouched.
LunarStatus LunarToGregorian(const LunarDate& lunar, GregorianDate& out);

// Lunar date of a Gregorian date, for the days of the lunar years
// kLunarFirstYear..kLunarLastYear (1901-02-19 to 2100-02-08); kNoSuchDay for
// a date the Gregorian calendar does not have, kOutOfRange outside.
LunarStatus GregorianToLunar(const GregorianDate& date, LunarDate& out);

// Days of a lunar month (29 or 30), or 0 when the year has no such month.
int LunarMonthDays(int year, int month, bool leap);

// Sexagenary (干支) name of a lunar year: 2023 -> "癸卯", 1984 -> "甲子".
std::string YearGanzhi(int year);

// Month name as written in a lunar date: 1 -> "正月", 11 -> "十一月",
// leap 2 -> "閏二月". Empty for a month outside 1..12.
std::string LunarMonthName(int month, bool leap);
// The same as shown to the user, in the installed language (core/text.h):
// LunarMonthName itself without a translator, "leap month 2" in English.
std::string LunarMonthLabel(int month, bool leap);

// Text for the user, in the dialog's language, of why a lunar date was
// refused (empty for kOk); it names the date and, for a missing day, how
// many days the month has.
std::string LunarStatusText(LunarStatus status, const LunarDate& lunar);

}  // namespace xh
