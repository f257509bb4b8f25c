// The solar terms (節氣): their moments, the term in which a moment falls
// and how long ago it began. One computation serves the list of the year's
// terms, the four pillars' year and month (civil/pillars.h) and the status
// bar: the Sun of the library (core/precise/library_ephemeris.h; its files
// within 1800-2400, its built-in analytic ephemeris outside them) at
// universal time with the library's Delta T, whichever ephemeris draws the
// chart.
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
  int index = -1;      // 0..23 as above
  std::string name;    // its name
  double startJD = 0;  // UT Julian day at which the Sun reached 15 * index degrees
  double days = 0;     // jd - startJD, >= 0
};

enum class SolarTermStatus {
  kOk,
  kBadInput,  // jd or the longitude not finite
  kNoStart    // the search did not settle (not expected)
};

// The library's Sun at jdUT (UT Julian day): apparent longitude, degrees
// [0, 360), and daily motion. False for a moment the library cannot reach
// or a jd that is not finite.
bool LibrarySunAt(double jdUT, double& lonDeg, double& motionDegPerDay);

// The term in which the library's Sun stands at jd (UT Julian day) and the
// moment it began, found by Newton steps backwards from jd to 1e-7 degree
// (under 0.01 s of time). kBadInput for a jd that is not finite; on any
// status but kOk, out is untouched.
SolarTermStatus SolarTermAt(double jd, SolarTerm& out);

// The moments of the terms as the calendar gives them, for the years
// kTermFirstYear..kTermLastYear: where the library's Sun reaches the term,
// to 1e-7 degree. Over 1900-2100 every moment is within a second of the
// library's (civil/tests/solar_term_test.cpp), and in 2013, 2015 and 2016
// every line within a minute of the Hong Kong Observatory's published
// tables (which round their minutes; the lines give the minute in which the
// moment falls).
inline constexpr int kTermFirstYear = 1600;
inline constexpr int kTermLastYear = 2400;

// The moment (UT Julian day) at which the Sun reaches 15 * index degrees
// (index 0..23 as above), the one nearest nearJD (UT, within about a week
// of it). kBadInput for an index outside 0..23 or a jd that is not finite;
// on any status but kOk, jdUT is untouched.
SolarTermStatus SolarTermMoment(int index, double nearJD, double& jdUT);

struct TermMoment {
  int index = -1;    // 0..23 as above
  std::string name;  // its name
  double jdUT = 0;   // UT Julian day of the moment
};

// The 24 terms whose moments fall in the Gregorian year `year` (at any
// zone: 小寒 is never before January 4, 冬至 never after December 23),
// in their order from 小寒 (index 19) to 冬至 (index 18). kBadInput for a
// year outside kTermFirstYear..kTermLastYear; out is then untouched.
SolarTermStatus SolarTermsOfYear(int year, std::vector<TermMoment>& out);

// A term as a line of the list: name, local date and the minute in which
// the moment falls (the moment plus zoneHours, the seconds dropped, so that
// a birth at the listed minute plus one is past the term):
// "立春 2024-02-04 16:27".
std::string TermLine(const TermMoment& t, double zoneHours);

}  // namespace xh
