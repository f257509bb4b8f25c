// Sun and Moon longitudes of the lunation search, referred to the mean
// equinox of date. The Sun is geometric (Keplerian motion with five
// perturbations); the Moon has the nutation in longitude added, so the
// elongation Moon - Sun carries it on the Moon's side only. Shares nothing
// with the chart ephemeris and reads no file.
//
// T: Julian centuries since JD 2415020. Angles in degrees go to radians
// through DegToRadShort and back through RadToDegShort, so each passes
// through single precision; the nutation alone uses double factors.
#pragma once

namespace xh {

// Lon: the Sun's geometric longitude, degrees in [0, 360). T2 = T * T.
void LunationSunLongitude(double T, double T2, double& Lon);

// e: eccentricity; M: mean anomaly, radians. nu: true anomaly, radians in
// (-pi, pi]. One Newton correction of the eccentric anomaly, no iteration.
void KeplerTrueAnomaly(double e, double M, double& nu);

// lambda: the Moon's geometric longitude, radians in [0, 2*pi);
// dpsi: nutation in longitude, degrees.
void LunationMoonSeries(double T, double& lambda, double& dpsi);

// Lon: RadToDegShort(lambda) + dpsi, degrees; in [0, 360) give or take the
// nutation (some 20 arcseconds).
void LunationMoonLongitude(double T, double& Lon);

}  // namespace xh
