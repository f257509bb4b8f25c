/*
 * Moves a calendar date and clock time by a number of minutes, hours, days, months or years, and
 * converts between such moments and the text fields of a chart. Minutes, hours and days go through
 * one count of minutes since 1970, which handles every carry; months and years go through a count
 * of months, with the day cut to the month's length. Reading the fields checks them first, so what
 * it returns can be stepped directly. No time zone or daylight saving enters the arithmetic.
 */
#include "chart/step.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "chart/field_value.h"

namespace xh {

namespace {

namespace chr = std::chrono;

// 64 bits wide so that products with an int are too: 2,000,000 days are 2,880,000,000 minutes,
// beyond a 32-bit int.
constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Whole days from 1970-01-01 and minutes of the day of m.
std::int64_t MinutesOf(const LocalMoment& m) {
  const chr::sys_days day{chr::year{m.year} / chr::month{static_cast<unsigned>(m.month)} /
                          chr::day{static_cast<unsigned>(m.day)}};
  return static_cast<std::int64_t>(day.time_since_epoch().count()) * kMinutesPerDay + m.hour * 60 +
         m.minute;
}

// Inverse of MinutesOf, also before 1970.
LocalMoment FromMinutes(std::int64_t minutes) {
  std::int64_t days = minutes / kMinutesPerDay;
  std::int64_t rest = minutes % kMinutesPerDay;
  // Division truncates toward zero, so a negative remainder borrows a day: -1 gives day 0 and rest
  // -1, then day -1 and rest 1439, which is 1969-12-31 23:59.
  if (rest < 0) {
    rest += kMinutesPerDay;
    --days;
  }
  const chr::year_month_day ymd{chr::sys_days{chr::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / 60),
          static_cast<int>(rest % 60)};
}

// The whole number a field holds, or nothing.
std::optional<int> WholeField(const FieldValue& v) {
  const std::optional<float> f = FieldToSingle(v);
  // Refuses fractions, infinities and NaN. The limit of a million keeps the cast within int and in
  // the range where a float holds each whole number exactly.
  if (!f || !std::isfinite(*f) || std::trunc(*f) != *f || std::fabs(*f) > 1e6f) return std::nullopt;
  return static_cast<int>(*f);
}

}  // namespace

LocalMoment StepMoment(const LocalMoment& m, StepUnit unit, int count) {
  switch (unit) {
    case StepUnit::Minute: return FromMinutes(MinutesOf(m) + count);
    case StepUnit::Hour: return FromMinutes(MinutesOf(m) + std::int64_t{60} * count);
    case StepUnit::Day: return FromMinutes(MinutesOf(m) + kMinutesPerDay * count);
    case StepUnit::Month:
    case StepUnit::Year: {
      const int months = unit == StepUnit::Year ? 12 * count : count;
      // Months counted from January of year 0, so that a step across a year's end needs no special
      // case.
      const int index = m.year * 12 + (m.month - 1) + months;
      // Rounds down for negative counts too, keeping month within 1 to 12: index -1 gives year -1
      // and month 12, index -12 year -1 and month 1.
      const int year = index >= 0 ? index / 12 : -((-index + 11) / 12);
      const int month = index - year * 12 + 1;
      const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                                          chr::last};
      const int lastDay = static_cast<int>(static_cast<unsigned>(last.day()));
      // 1961/1/31 plus one month has index 23533, so year 1961 and month 2, and the day becomes
      // 28. The cut is not undone: another month gives 3/28, not 3/31.
      return {year, month, m.day < lastDay ? m.day : lastDay, m.hour, m.minute};
    }
  }
  return m;
}

std::optional<LocalMoment> MomentOfFields(const FieldValue& year, const FieldValue& month,
                                          const FieldValue& day, const FieldValue& hour,
                                          const FieldValue& minute) {
  const auto y = WholeField(year), mo = WholeField(month), d = WholeField(day), h = WholeField(hour),
             mi = WholeField(minute);
  if (!y || !mo || !d || !h || !mi) return std::nullopt;
  // Ranges are tested before the chrono types are built, whose year holds only -32767 to 32767 and
  // whose month and day take unsigned values.
  if (*mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h < 0 || *h > 23 || *mi < 0 || *mi > 59 ||
      *y < -30000 || *y > 30000)
    return std::nullopt;
  const chr::year_month_day ymd{chr::year{*y} / chr::month{static_cast<unsigned>(*mo)} /
                                chr::day{static_cast<unsigned>(*d)}};
  // Catches days the month lacks, such as 4/31, or 2/29 outside a leap year.
  if (!ymd.ok()) return std::nullopt;
  return LocalMoment{*y, *mo, *d, *h, *mi};
}

void SetMomentFields(FieldValue& year, FieldValue& month, FieldValue& day, FieldValue& hour,
                     FieldValue& minute, const LocalMoment& m) {
  year = FieldValue::Text(std::to_string(m.year));
  month = FieldValue::Text(std::to_string(m.month));
  day = FieldValue::Text(std::to_string(m.day));
  hour = FieldValue::Text(std::to_string(m.hour));
  // The minute alone is padded to two digits, so 7:09 is held as "7" and "09".
  minute = FieldValue::Text((m.minute < 10 ? "0" : "") + std::to_string(m.minute));
}

std::optional<LocalMoment> BirthMoment(const ChartState& s) {
  return MomentOfFields(s.BirthYear, s.BirthMonth, s.BirthDay, s.BirthHour, s.BirthMinute);
}

// Writes the five date and time fields only; anything computed from them stays as it was until the
// chart is computed again.
void SetBirthMoment(ChartState& s, const LocalMoment& m) {
  SetMomentFields(s.BirthYear, s.BirthMonth, s.BirthDay, s.BirthHour, s.BirthMinute, m);
}

}  // namespace xh
