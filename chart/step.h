// Stepping a clock moment (a chart's birth time, the moving chart of a
// transit) by whole units, as the step bar moves a chart. Minutes, hours
// and days move the clock across days, months and years; months and years
// move the calendar and keep the day, or take the month's last day where
// the month is shorter (2024/1/31 + 1 month = 2024/2/29). The Gregorian
// calendar throughout, as the chart computation reads dates.
#pragma once

#include <optional>

#include "chart/chart_state.h"
#include "chart/natal.h"

namespace xh {

enum class StepUnit { Minute, Hour, Day, Month, Year };

// m moved by count units (negative: back).
LocalMoment StepMoment(const LocalMoment& m, StepUnit unit, int count);

// The clock moment of five fields (year, month, day, hour, minute) when they
// are whole numbers of a date the calendar has and a clock time; nothing
// otherwise.
std::optional<LocalMoment> MomentOfFields(const FieldValue& year, const FieldValue& month,
                                          const FieldValue& day, const FieldValue& hour,
                                          const FieldValue& minute);
// Writes m into the five fields as texts (the minute as two digits, as it
// is usually typed).
void SetMomentFields(FieldValue& year, FieldValue& month, FieldValue& day, FieldValue& hour,
                     FieldValue& minute, const LocalMoment& m);

// The same for the birth date and clock time of s; the place, zone and
// name stay.
std::optional<LocalMoment> BirthMoment(const ChartState& s);
void SetBirthMoment(ChartState& s, const LocalMoment& m);

}  // namespace xh
