/*
 * Converts between degrees, radians and degrees.minutes; the two readers of d.mm differ in
 * precision, one ending in a single, the other going through decimal text to a double.
 */
#include "core/angle.h"

#include <charconv>
#include <cstdlib>


namespace xh {

double DegToRadShort(float deg) { return kDegToRadShort * deg; }
double RadToDegShort(float rad) { return kRadToDegShort * rad; }
double TanRad(double rad) { return std::sin(rad) / std::cos(rad); }

double ArcSin(float x) {
  const double xd = x;
  // At +/-1 the quotient is infinite and Atn gives +/-pi/2; beyond, no value.
  if (xd == 1.0 || xd == -1.0) return std::copysign(std::atan(HUGE_VAL), xd);
  // Written as a negation so that NaN, which fails both comparisons, returns here too.
  if (!(xd > -1.0 && xd < 1.0)) return std::nan("");
  return std::atan(xd / std::sqrt(1 - xd * xd));
}

double Norm2Pi(double rad) { return rad - kTwoPi * Int(rad / kTwoPi); }
float IntFloor(float x) { return std::floor(x); }

float DmToDeg(float dm) {
  const double a = std::fabs(static_cast<double>(dm));
  // The sign is put back last because Int floors: -1.30 is split as 1 and 30' and gives -1.5.
  return Sng(Sgn(dm) * (Int(a) + (a - Int(a)) * 100 / 60));
}

double DmToDegDouble(float dm) {
  if (!std::isfinite(dm)) return dm;
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, std::fabs(dm));
  *r.ptr = '\0';
  // The text buffer keeps one byte spare for the terminator that strtod needs.
  const double a = std::strtod(text, nullptr);
  const double whole = std::floor(a);
  return std::copysign(whole + (a - whole) * 100 / 60, static_cast<double>(dm));
}

double DegToDm(float deg) {
  const double x = deg;
  return Int(x) + Int(60 * (x - Int(x)) + 0.5) / 100;
}

// Flooring -1.5 directly would give -1.70, hence the absolute value.
double SignedDegToDm(float deg) { return Sgn(deg) * DegToDm(std::fabs(deg)); }

double Round2(float x) {
  // CInt: nearest integer, ties to even (the default rounding mode).
  return std::nearbyint(static_cast<double>(x) * 100) / 100;
}

}  // namespace xh
