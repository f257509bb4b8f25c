// Final positions of the Sun and the Moon for a moment.
#pragma once

#include "core/arrays.h"

namespace xh {

// Full-circle angle of (x, y), degrees in [0, 360).
double ArcTan2Deg(double y, double x);

// Replaces lon(1) by the Sun's apparent longitude and lon(2) by the Moon's
// longitude at jd (UT Julian day); sets planetLat(1) = 0 and planetLat(2) =
// the Moon's latitude (always the chart's PlanetLat, whatever lon is), and
// sunDailyMotion to the Sun's motion over one day, degrees.
void RefinePositions(double jd, PosArray& lon, PosArray& planetLat, double& sunDailyMotion);

}  // namespace xh
