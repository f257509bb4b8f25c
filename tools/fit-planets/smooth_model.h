// The planet.dat model in plain double precision: the same steps as the
// program's ComputePlanets without the narrowings to single precision, so it
// is smooth in the numbers and gives the fit its derivatives. (The fit's
// residuals always come from the program's own code.)
#pragma once

#include "core/ephemeris/planets.h"
#include "tools/fit-planets/reference.h"

namespace xh::fit {

struct SmoothState {
  Xyz pos;  // heliocentric, AU (after the corrections)
  Xyz vel;  // heliocentric, AU per day (no corrections)
};

// Heliocentric position and velocity of one body (1 Earth, 3..10).
SmoothState SmoothHelio(const PlanetNumbers& n, int body, double t);

// Geocentric longitude (degrees, light time applied as the program does)
// and latitude (degrees) of body 3..10 (1: the Sun) given the Earth's state.
void SmoothGeo(const SmoothState& earth, const SmoothState& body, bool isSun, double& lon, double& lat);

}  // namespace xh::fit
