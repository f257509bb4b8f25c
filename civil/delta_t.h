// Delta T = TT - UT, the difference between the uniform time of the
// ephemeris and the clock time of the Earth's rotation.
#pragma once

namespace xh {

// Delta T in seconds at a decimal year (2000.0 is the start of 2000), from
// the polynomials of Espenak and Meeus (Five Millennium Canon of Solar
// Eclipses, 2006): fitted to the observed values up to 2005 and predicted
// after that (about 69 s in 2024, 93 s in 2050 and 203 s in 2100 as
// predicted; the observed value of 2024 is 69 s). NaN for NaN.
double DeltaTSeconds(double decimalYear);

// The decimal year of a Julian day (UT): 2000 + (jd - 2451544.5) / 365.2425.
double DecimalYear(double jd);

}  // namespace xh
