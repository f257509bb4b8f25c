// The lunation table: forty-one consecutive phases in quarter steps from the
// new moon nearest a date, each labelled 朔, 望 or 弦 by the elongation of
// the Moon from the Sun, quarters stepped minute by minute to 90 or 270
// degrees; and the day counts since JD 2415020 the table dates come from.
#pragma once

#include <string>
#include <vector>

#include "core/chart_options.h"

namespace xh {

// Elongation Moon - Sun at W + F days since JD 2415020, degrees [0, 360).
double LunationElongation(double W, double F);

// The quarter stepping. Each tests |Elongation - target| < 0.02 (also before
// the first step), else moves F by one minute (+ for Advance, - for Retreat)
// and recomputes Elongation. Targets: 90 for the first quarter, 270 for the
// last. Returns false when the elongation did not come within the window in
// kMaxQuarterSteps steps: F and Elongation are then back at their values on
// entry (the unstepped moment).
inline constexpr int kMaxQuarterSteps = 4320;  // three days of minutes
bool AdvanceToFirstQuarter(double& Elongation, double W, double& F);
bool RetreatToFirstQuarter(double& Elongation, double W, double& F);
bool AdvanceToLastQuarter(double& Elongation, double W, double& F);
bool RetreatToLastQuarter(double& Elongation, double W, double& F);

// W, F: whole days and day fraction from FindLunation; F is stepped in place
// for a quarter. Label: "朔", "望" or "弦". DayCount: days since JD 2415020
// of 0h of the civil day (ends in .5). Hours: hours after that midnight plus
// half a minute (0.008333001), so whole minutes shown are rounded; a moment
// in the last half minute of a day gives 24 or more.
void ClassifyLunation(double W, double& F, std::string& Label, double& DayCount, double& Hours);

// Days since JD 2415020 of 0h of a date (a value ending in .5), Gregorian
// for every date; year -1 is taken as year 0; month and day out of range
// shift the date. DaysSince1900(1900, 1, 1) = 0.5.
void DaysSince1900(double year, double month, double day, double& Result);

// Calendar date of a day count: Gregorian above -115860 (1582 October 15),
// Julian at or below; no year zero. Day may carry the fraction of Days.
void DateFromDaysSince1900(double Days, double& Year, double& Month, double& Day);

// First lunation number of a table starting at the date: the date in
// lunations at the mean rate of 12.3685 a year, rounded to the nearest whole
// number (the sum held as single).
double FirstLunationNumber(double year, double month, double day);

// One listed phase.
struct LunationPhase {
  std::string line;    // Label, date, hour and minute: 朔 2024/ 1/ 11  11: 58
  std::string jdText;  // Julian day, Str form: " 2460320.99924..."
  double jd = 0;       // DayCount + 2415020 + Hours / 24
};

// `count` consecutive phases k0, k0 + 0.25, ... (the table lists 41, the
// lunation periods 19).
// With the precise ephemeris (精密星曆) each phase is the moment, found to
// the second, at which the library's Moon stands 0, 90, 180 or 270 degrees
// from its Sun (searched from the program's own moment of the phase); the
// line shows the seconds too: 朔 2024/ 1/ 11  11: 57: 23. A moment the
// library cannot reach gives a jd that is not finite.
std::vector<LunationPhase> ListLunationPhases(double k0, int count,
                                              EphemerisChoice e = EphemerisChoice::Own);

// The lunation table for a start date: the lines of lune1 and lune2.
struct LunationTable {
  double k0 = 0;
  std::vector<std::string> lune1;
  std::vector<std::string> lune2;
  std::vector<double> jd;
};
LunationTable BuildLunationTable(double day, double month, double year,
                                 EphemerisChoice e = EphemerisChoice::Own);

// A line of lune1 as it is shown: its phase (朔, 望, 弦) in the installed
// language (core/text.h), padded to the widest of the three; the line as
// it is without a translator. The table keeps the lines as written.
std::string LunationLineText(const std::string& line);

}  // namespace xh
