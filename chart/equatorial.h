// Ecliptic to equatorial coordinates by a rotation about the equinox axis,
// carried out in polar form.
#pragma once

#include "core/arrays.h"

namespace xh {

// One point. eps: obliquity, radians; beta, lambda: ecliptic latitude and
// longitude, radians. alpha: right ascension, radians in [0, 2*pi); delta:
// declination, radians. The zero substitutions of the polar helpers act on
// copies only.
void EclipticToEquatorialPoint(double eps, double beta, double lambda, double& alpha,
                               double& delta);

// Elements 1..12 (always all twelve): longitudes in degrees (a negative
// value, the retrograde mark, is taken by its absolute value) and latitudes
// in degrees -> right ascensions in [0, 360) and declinations in
// [-90, 90], degrees. Degree values are held as singles before each
// conversion to radians, radian results as singles before each conversion
// back. Returns false when some result is not a finite number (an input
// that was not one); the other elements are converted all the same.
bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl);

}  // namespace xh
