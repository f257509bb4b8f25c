// Angle and number helpers: degree/radian factors, trigonometry of degrees,
// normalisation, the degrees.minutes notation and two rounding helpers.
//
// Most helpers take a single-precision argument (a caller holding a double
// narrows it with Sng when it passes it); the arithmetic inside is double.
#pragma once

#include <cmath>

#include "core/single.h"

namespace xh {

// pi as the program takes it: the double nearest to 3.1415926535898.
inline constexpr double kPi = 3.1415926535898;
// Twice kPi as a literal of its own.
inline constexpr double kTwoPi = 6.2831853071796;
// Full-precision factors (= kPi / 180 and 180 / kPi).
inline constexpr double kDegToRad = 0.017453292519943334;
inline constexpr double kRadToDeg = 57.295779513082195;
// Short factors, used only by the lunation series.
inline constexpr double kDegToRadShort = 0.01745329252;
inline constexpr double kRadToDegShort = 57.29577951;

// Floor toward minus infinity: Int(-1.5) = -2.
inline double Int(double x) { return std::floor(x); }
// -1, 0 or 1.
inline double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// degrees (single) -> radians (double).
inline double DegToRad(float deg) { return kDegToRad * deg; }
// radians (single) -> degrees (double).
inline double RadToDeg(float rad) { return kRadToDeg * rad; }
// Short-factor conversions of the lunation series.
double DegToRadShort(float deg);
double RadToDegShort(float rad);
// Sine and cosine of degrees (single), taken in double.
inline double SinDeg(float deg) { return std::sin(kDegToRad * deg); }
inline double CosDeg(float deg) { return std::cos(kDegToRad * deg); }
// sin(x)/cos(x), x in radians (double).
double TanRad(double rad);
// Arc sine of a single, radians: Atn(x / Sqr(1 - x*x)). Defined for
// -1 < x < 1; at +/-1 it returns +/-pi/2, beyond that NaN (never a trap).
double ArcSin(float x);
// Degrees reduced with the floor to [0, 360) (exactly 360 possible for a
// tiny negative input).
inline double Norm360(double deg) { return deg - Int(deg / 360) * 360; }
// Radians reduced with the floor to [0, 2*pi).
double Norm2Pi(double rad);
// Floor of a single, as a single.
float IntFloor(float x);
// degrees.minutes (single) -> decimal degrees (single). The fraction is read
// as minutes: .31 is 31', .5 is 50'; 5.75 gives 6.25 (not rejected).
float DmToDeg(float dm);
// degrees.minutes as typed -> decimal degrees in double precision, for the
// precise ephemeris: the d.mm value is the shortest decimal the single
// holds (121.31, not 121.30999755859375), its fraction read as minutes in
// double: 66.30 gives 66.5 exactly. Not finite: the value itself.
double DmToDegDouble(float dm);
// decimal degrees (single, >= 0) -> degrees.minutes (double), rounded to the
// whole minute; 60 minutes are not carried (29.99999 gives 29.6).
double DegToDm(float deg);
// Sgn(x) * DegToDm(|x|).
double SignedDegToDm(float deg);
// CInt(x*100)/100, ties to even (used on degrees within a sign).
double Round2(float x);

}  // namespace xh
