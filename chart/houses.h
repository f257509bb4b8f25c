// House cusps (Topocentric system): twelve ecliptic longitudes from the
// RAMC, the obliquity and the geographic latitude.
#pragma once

#include "core/arrays.h"

namespace xh {

// Ecliptic longitude (radians, [0, 2*pi)) rising at oblique ascension h for
// pole p, obliquity eps (all radians).
double AscendantAtPole(double p, double eps, double h);

// cusps(1..12), degrees in [0, 360): 1 Ascendant, 10 Midheaven, n+6
// opposite n. ramc, eps, lat in radians.
void ComputeHouseCusps(double ramc, double eps, double lat, PosArray& cusps);

}  // namespace xh
