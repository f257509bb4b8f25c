// The Moon's geocentric ecliptic longitude and latitude of the chart series.
#pragma once

namespace xh {

// Moon from the fundamental arguments of the position refinement.
//   T, T2  Julian centuries since JD 2415020 and T*T
//   Lp     the Moon's mean longitude L', degrees
//   Omega  mean longitude of the ascending node, degrees
//   D      mean elongation of the Moon from the Sun, degrees
//   Mp     the Moon's mean anomaly M', degrees
//   F      argument of latitude L' - Omega, degrees
//   Msun   the Sun's mean anomaly after the long-period term and the radian
//          round trip of Kepler's equation, degrees
// Results: lambda, degrees in [0, 360) (never exactly 360); beta, degrees,
// north positive. The series terms are in arc seconds; every sine and cosine
// takes its argument rounded to single precision (SinDeg, CosDeg). No
// nutation and no aberration. Pure: reads and writes nothing else.
void MoonPosition(double T, double T2, double Lp, double Omega, double D, double Mp, double F,
                  double Msun, double& lambda, double& beta);

}  // namespace xh
