// The clock a birth time is read in: the zone's standard or civil time (as
// the zone field says), the local mean time of the birth longitude, or the
// true solar time there. The chosen clock becomes the offset the zone field
// holds, so that the chart, its file and its header are those of an
// ordinary zone.
#pragma once

#include <optional>
#include <string>

#include "chart/birth_input.h"

namespace xh {

enum class BirthClock {
  kZone,       // the zone field's time (standard or summer time): as typed
  kLocalMean,  // local mean time: the zone is longitude / 15
  kTrueSolar,  // true solar time: local mean time plus the equation of time
};

// Name of a clock as the dialog lists it: "標準時間", "地方平時", "真太陽時"
// (the source text: XhTr with context "xh::BirthClock" shows it).
std::string BirthClockName(BirthClock c);

// The equation of time, true minus mean solar time, in minutes (about
// +16.4 early in November, -14.2 in mid-February), at jd (UT Julian day):
// the Sun's mean longitude less its apparent right ascension (Meeus,
// Astronomical Algorithms, ch. 28), with the program's own apparent Sun
// (RefinePositions) and the principal terms of the nutation.
double EquationOfTimeMinutes(double jd);

// The zone field's text for an offset in decimal hours: hours.minutes with
// the fraction of the minute after them, to 0.0001 minute ("8.060667" for
// 8 h 06 min 04 s; "-4.5" for -4 h 50 min).
std::string ClockZoneText(double offsetHours);

struct ClockReading {
  double offsetHours = 0;  // the clock's offset from universal time
  double eotMinutes = 0;   // the equation of time used (true solar time)
  std::string zone;        // ClockZoneText of the offset
  std::string line;        // what the dialog says of the clock used
};

// For kLocalMean and kTrueSolar: the offset the clock amounts to at the
// typed date, time and longitude (the zone field itself is not read).
// A problem names the date, time or longitude field that cannot be used,
// as CheckBirthData does, and the longitude where the clock's offset lies
// beyond the zones of -12..14 hours (true solar time near the date line).
// For kZone: the zone as typed, an empty line.
std::optional<BirthDataProblem> ReadBirthClock(BirthClock clock, const BirthFields& f,
                                               ClockReading& out);

}  // namespace xh
