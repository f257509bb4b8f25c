// Final positions of the Sun and the Moon for a moment.
#pragma once

#include "core/arrays.h"

namespace xh {

// Full-circle angle of the point (x, y), degrees in [0, 360]:
// (Atn(y / x) * 180) / pi, plus 180 when x*y < 0, plus 180 again when y < 0
// (a point a hair below the positive x axis rounds to exactly 360).
// On the axes, where that rule has no quadrant: (x > 0, 0) gives 0,
// (0, y > 0) 90, (x < 0, 0) 180, (0, y < 0) 270 and the origin 0.
double ArcTan2Deg(double y, double x);

// The lunar and solar fundamental arguments at a moment, degrees (e: pure
// number), each as the refinement forms it: the large linear term reduced
// with Norm360, the constant added and the sum reduced again; F = Lp - Omega
// is not reduced, M is before the long-period term.
struct FundamentalArgs {
  double Lp;     // the Moon's mean longitude L'
  double Omega;  // mean longitude of the Moon's ascending node
  double D;      // mean elongation of the Moon from the Sun
  double Mp;     // the Moon's mean anomaly M'
  double F;      // the Moon's argument of latitude
  double L;      // the Sun's mean longitude
  double M;      // the Sun's mean anomaly
  double e;      // eccentricity of the Earth's orbit
};

// d: days since JD 2415020; T = d / 36525 and T2 = T*T, Julian centuries.
FundamentalArgs FundamentalArguments(double d, double T, double T2);

// Replaces lon(1) by the Sun's apparent longitude and lon(2) by the Moon's
// longitude at jd (UT Julian day), both degrees in [0, 360), never 360; all
// other elements are left alone. Sets planetLat(1) = 0 and planetLat(2) = the
// Moon's latitude in degrees (callers pass the chart's PlanetLat, whatever lon
// is), and sunDailyMotion to the Sun's geometric motion over one day,
// degrees. Closed-form: reads no file.
void RefinePositions(double jd, PosArray& lon, PosArray& planetLat, double& sunDailyMotion);

// The Sun alone (lon(1), planetLat(1), sunDailyMotion) and the Moon alone
// (lon(2), planetLat(2)), each as RefinePositions gives it, bit for bit,
// without computing the other.
void RefineSun(double jd, PosArray& lon, PosArray& planetLat, double& sunDailyMotion);
void RefineMoon(double jd, PosArray& lon, PosArray& planetLat);

}  // namespace xh
