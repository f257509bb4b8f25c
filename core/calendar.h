// Calendar and Julian day. The Gregorian calendar throughout, extended
// backwards before 1582. T = (JD - 2415020) / 36525 elsewhere.
#pragma once

namespace xh {

// Julian day (UT) of a Gregorian date and decimal hours of universal time.
// The hours may be negative or 24 and more; the day fraction h/24 is held
// in single precision.
double JulianDay(double year, double month, double day, float hours);

struct CivilDate {
  double year;   // whole numbers held as doubles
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
