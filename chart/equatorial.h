// Ecliptic to equatorial coordinates by a rotation in polar form.
#pragma once

#include "core/arrays.h"

namespace xh {

// One point: beta, lambda in radians -> alpha (radians, [0, 2*pi)), delta
// (radians).
void EclipticToEquatorialPoint(double eps, double beta, double lambda, double& alpha,
                               double& delta);

// Elements 1..12: longitudes (|value| taken) and latitudes in degrees ->
// right ascensions in [0, 360) and declinations, degrees.
void EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl);

}  // namespace xh
