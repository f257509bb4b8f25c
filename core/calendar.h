// Calendar and Julian day. The Gregorian calendar throughout, extended
// backwards before 1582 (the proleptic Gregorian calendar): JulianDay,
// CalendarDate and every check of a typed date (IsCalendarDate) use the
// same leap years, so a date that is accepted is the date drawn.
// T = (JD - 2415020) / 36525 elsewhere.
#pragma once

namespace xh {

// Julian day (UT) of a Gregorian date and decimal hours of universal time.
// The hours may be negative or 24 and more; the day fraction h/24 is held
// in single precision.
double JulianDay(double year, double month, double day, float hours);

// Days of a month of that calendar: February has 29 in the years divisible
// by 4 except the centuries not divisible by 400, before 1582 as after (1500
// and 1700 have none, 1600 and 2000 have one; year 0 is 1 BC, a leap year).
// 0 for a month that is not a whole number 1..12 or a year that is not a
// whole number.
int DaysInMonth(double year, double month);

// True when the whole numbers year, month, day name a day of that calendar
// (1500/2/29 and 2003/4/31 do not: JulianDay would give the day after).
// Every check of a typed date goes through it.
bool IsCalendarDate(double year, double month, double day);

struct CivilDate {
  double year;  // whole numbers held as doubles
  double month;
  double day;
  double hours;  // decimal hours in [0, 24)
};
// Inverse of JulianDay.
CivilDate CalendarDate(double jd);

struct Hms {
  int hour;
  int minute;
  int second;
};
// Decimal hours -> hour, minute, second with the seconds rounded; hour 23
// is never carried into the next day (23:59:59.7 becomes 23:60:00).
// A value that is not finite gives 0:00:00.
Hms HoursToHms(double hours);

// Julian centuries since JD 2415020 (1900 January 0.5).
inline double CenturiesSince1900(double jd) { return (jd - 2415020) / 36525; }

}  // namespace xh
