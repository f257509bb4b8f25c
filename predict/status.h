// Outcome of a predictive computation and the checks of the dialog fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/natal.h"

namespace xh {

struct PredictStatus {
  enum class Code {
    Ok,
    BadInput,      // a field is empty, not a number or out of range: nothing computed
    Ephemeris,     // planet.dat missing or short: nothing computed
    NotConverged,  // the return search stopped before reaching its tolerance
  };
  Code code = Code::Ok;
  std::string message;
  bool ok() const { return code == Code::Ok; }
};

// The status of a computation that planet.dat stopped (es not ok): a moment
// out of its reach is input, otherwise the file; with its message.
PredictStatus EphemerisFailure(const EphemerisStatus& es);

// One field of a dialog as typed, with its label and its expected form.
struct FieldCheck {
  std::string label;          // the field's label as the dialog shows it
  std::string text;           // what was typed
  std::string expected;       // the expected form of the value
  bool latitude = false;      // dd.mm whose magnitude must stay below 90 degrees
  bool year = false;          // a whole year within kEarliestYear..kLatestYear
  double lo = 0, hi = 0;      // when lo < hi: a whole number within lo..hi (month, day, hour, minute)
  double dmLo = 0, dmHi = 0;  // when dmLo < dmHi: a d.mm value (zone, longitude) within them
  bool whole = false;         // a whole number without a range (a date that may shift the start)
};

// The first field that is empty, not a number, too large for a single, a
// year, month, day, hour or minute that is not a whole number, a year out
// of range, a month, day, hour or minute beyond its range, a latitude of
// 90 degrees or more, a zone or longitude beyond its range, or a latitude,
// zone or longitude (d.mm) whose minutes reach 60; nullopt when every
// field is usable. A fraction or minutes of 60 and more are told as such
// after the expected form.
std::optional<BirthDataProblem> CheckFields(const std::vector<FieldCheck>& fields);

// The problem of a day field whose month has no such day (IsCalendarDate,
// core/calendar.h), for the label of that field; nothing when the date
// exists. The three texts have passed
// CheckFields.
std::optional<BirthDataProblem> CheckDayOfMonth(const std::string& label, const std::string& year,
                                                const std::string& month, const std::string& day);

}  // namespace xh
