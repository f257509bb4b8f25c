// The solar term (節氣) in which the chart's Sun stands, and how long ago it
// began, from the program's own Sun (RefinePositions).
#pragma once

#include <string>
#include <vector>

namespace xh {

// The 24 terms by the Sun's apparent longitude, 15 degrees each: index 0 is
// 春分 at 0 degrees, 1 清明 at 15, ..., 21 立春 at 315, 23 驚蟄 at 345.
inline constexpr int kSolarTermCount = 24;

// Name of term index 0..23 ("春分" .. "驚蟄"); empty outside.
std::string SolarTermName(int index);

// Index of the term in which a longitude (degrees, any value; reduced to
// [0, 360) first) stands; -1 for NaN or infinity.
int SolarTermIndex(double sunLonDeg);

struct SolarTerm {
  int index = -1;       // 0..23 as above
  std::string name;     // its name
  double startJD = 0;   // UT Julian day at which the Sun reached 15 * index degrees
  double days = 0;      // jd - startJD, >= 0
};

enum class SolarTermStatus {
  kOk,
  kBadInput,  // jd or the longitude not finite
  kNoStart    // the search did not settle (not expected)
};

// The term at jd (UT Julian day) of a chart whose Sun has the apparent
// longitude sunLonDeg (its RefinePositions Sun at jd). The start is found by
// Newton steps on the RefinePositions Sun backwards from jd, to 1e-7 degree
// (about a second of time). On any status but kOk, out is untouched.
SolarTermStatus SolarTermAt(double jd, double sunLonDeg, SolarTerm& out);

// The moments of the terms as the calendar gives them. The program's Sun
// is read as a function of dynamical time and the moment at which it
// reaches the term is brought back to universal time by Delta T
// (civil/delta_t.h); the status bar above does without that correction.
// Given for the years kTermFirstYear..kTermLastYear. The series' own error
// is up to about a minute of time: against a precise ephemeris over
// 1901-2100 at most 73 s, on average 13 s late, RMS 25 s, and a third of the
// lines at another minute (tools/calendar-check); in 2013 every line is
// within a minute of the Hong Kong Observatory's published table.
inline constexpr int kTermFirstYear = 1600;
inline constexpr int kTermLastYear = 2400;

// The moment (UT Julian day) at which the Sun reaches 15 * index degrees
// (index 0..23 as above), the one nearest nearJD (UT, within about a week
// of it). kBadInput for an index outside 0..23 or a jd that is not finite;
// on any status but kOk, jdUT is untouched.
SolarTermStatus SolarTermMoment(int index, double nearJD, double& jdUT);

struct TermMoment {
  int index = -1;      // 0..23 as above
  std::string name;    // its name
  double jdUT = 0;     // UT Julian day of the moment
};

// The 24 terms whose moments fall in the Gregorian year `year` (at any
// zone: 小寒 is never before January 4, 冬至 never after December 23),
// in their order from 小寒 (index 19) to 冬至 (index 18). kBadInput for a
// year outside kTermFirstYear..kTermLastYear; out is then untouched.
SolarTermStatus SolarTermsOfYear(int year, std::vector<TermMoment>& out);

// A term as a line of the list: name, local date and time to the minute
// (the moment plus zoneHours, rounded to the nearest minute):
// "立春 2024-02-04 16:27".
std::string TermLine(const TermMoment& t, double zoneHours);

}  // namespace xh
