// Ecliptic to equatorial coordinates by a rotation about the equinox axis,
// carried out in polar form.
#pragma once

#include <cstddef>

#include "core/arrays.h"
#include "core/chart_options.h"

namespace xh {

// One point. eps: obliquity, radians; beta, lambda: ecliptic latitude and
// longitude, radians. alpha: right ascension, radians in [0, 2*pi); delta:
// declination, radians. The zero substitutions of the polar helpers act on
// copies only.
void EclipticToEquatorialPoint(double eps, double beta, double lambda, double& alpha, double& delta);

// Elements 1..12 (always all twelve): longitudes in degrees (a negative
// value, the retrograde mark, is taken by its absolute value) and latitudes
// in degrees -> right ascensions in [0, 360) and declinations in
// [-90, 90], degrees. Degree values are held as singles before each
// conversion to radians, radian results as singles before each conversion
// back. Returns false when some result is not a finite number (an input
// that was not one); the other elements are converted all the same.
bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl);

// The same for elements first..last only (1 <= first <= last <= 14); the
// others of ra and decl are untouched.
bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl, std::size_t first, std::size_t last);

// EclipticToEquatorial for the program's own ephemeris; for the precise one
// the same twelve elements converted in double precision (no single
// values). Same arguments and result.
bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl);

// The same for elements first..last only; the others untouched.
bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl, std::size_t first, std::size_t last);

// The same for longitudes of a sidereal zodiac, shiftDeg (the ayanamsa,
// ZodiacShiftDeg) less than the tropical ones they are converted from;
// with 0 exactly EquatorialFor.
bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl, std::size_t first, std::size_t last, double shiftDeg);

}  // namespace xh
