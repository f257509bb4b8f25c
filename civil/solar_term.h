// The solar term (節氣) in which the chart's Sun stands, and how long ago it
// began, from the program's own Sun (RefinePositions).
#pragma once

#include <string>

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

}  // namespace xh
