#include "core/calendar.h"

#include <cmath>
#include <limits>

#include "core/angle.h"

namespace xh {

double JulianDay(double year, double month, double day, float hours) {
  double y = year;
  if (month < 3) y = y - 1;
  const double s = y + 4712;
  double b = month + 1;
  if (b < 4) b = b + 12;
  const float f = Sng(hours / 24.0);
  double jd = Int(365.25 * s) + Int(b * 30.6) + day + f - 63.5;
  const double ay = std::fabs(y);
  jd = jd - Sgn(y) * (Int(ay / 100) - Int(ay / 400)) + 2;
  if (y < 0 && std::fmod(y, 100) == 0 && std::fmod(y, 400) != 0) jd = jd - 1;
  return jd;
}

int DaysInMonth(double year, double month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!(month >= 1 && month <= 12 && month == std::floor(month))) return 0;
  if (!std::isfinite(year) || year != std::floor(year)) return 0;
  const int m = static_cast<int>(month);
  if (m != 2) return kDays[m - 1];
  const auto divides = [year](double n) { return std::fmod(year, n) == 0; };
  return (divides(4) && !divides(100)) || divides(400) ? 29 : 28;
}

bool IsCalendarDate(double year, double month, double day) {
  return day >= 1 && day == std::floor(day) && day <= DaysInMonth(year, month);
}

CivilDate CalendarDate(double j) {
  double a = j + 32082.5;
  double e = a + Int(a / 36525) - Int(a / 146100) - 38;
  if (j >= 1830691.5) e = e + 1;
  a = a + Int(e / 36525) - Int(e / 146100) - 38;
  const double g = Int(a + 123);
  const double c = Int((g - 122.2) / 365.25);
  const double k = Int((g - Int(c * 365.25)) / 30.6001);
  double month = k - 1;
  if (month > 12) month = month - 12;
  const double day = g - Int(c * 365.25) - Int(k * 30.6001);
  const double year = c + Int((k - 2) / 12) - 4800;
  const double hours = 24 * (j - Int(j + 0.5) + 0.5);
  return {year, month, day, hours};
}

namespace {
// A whole-valued double to int, with a value outside int or NaN held at 0.
int ToInt(double whole) {
  if (!(whole > std::numeric_limits<int>::min() && whole < std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(whole);
}
}  // namespace

Hms HoursToHms(double h) {
  if (!std::isfinite(h)) return {0, 0, 0};
  double hour = Int(h);
  const double m = 60 * (h - hour);
  double minute = Int(m);
  double second = Int(60 * (m - minute) + 0.5);
  if (second == 60) {
    second = 0;
    minute = minute + 1;
  }
  if (minute >= 60 && hour != 23) {
    minute = minute - 60;
    hour = hour + 1;
  }
  return {ToInt(hour), ToInt(minute), ToInt(second)};
}

}  // namespace xh
