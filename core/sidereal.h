// Obliquity, local sidereal angle and the precession offset, polynomials in
// T, Julian centuries since JD 2415020 of the moment being computed.
#pragma once

namespace xh {

// Obliquity of the ecliptic, radians: 23.4523 - 0.0130125*T degrees,
// rounded to single before the conversion.
double ChartObliquity(double t);

// Sidereal-time rate in hours per Julian century of the sidereal angle.
// The rate 2400.051262 of the sidereal-time polynomial is used in full: its
// truncation to 2400.05 would move the Midheaven about 1.1' per century.
inline constexpr double kSiderealRateHoursPerCentury = 2400.051262;

// Right ascension of the Midheaven (RAMC), radians in [0, 2*pi).
// t: centuries of the moment (time of day included); ut: universal time of
// the moment, decimal hours (may be negative); lonDm: geographic longitude,
// ddd.mm east positive.
double LocalSiderealAngle(double t, double ut, float lonDm);

// Offset in degrees from the tropical to the sidereal zodiac used by the
// return charts (negative, about -23.3 degrees at T = 0).
double Precession(double t);

}  // namespace xh
