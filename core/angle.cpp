#include "core/angle.h"


namespace xh {

double DegToRadShort(float deg) { return kDegToRadShort * deg; }
double RadToDegShort(float rad) { return kRadToDegShort * rad; }
double TanRad(double rad) { return std::sin(rad) / std::cos(rad); }

double ArcSin(float x) {
  const double xd = x;
  // At +/-1 the quotient is infinite and Atn gives +/-pi/2; beyond, no value.
  if (xd == 1.0 || xd == -1.0) return std::copysign(std::atan(HUGE_VAL), xd);
  if (!(xd > -1.0 && xd < 1.0)) return std::nan("");
  return std::atan(xd / std::sqrt(1 - xd * xd));
}

double Norm2Pi(double rad) { return rad - kTwoPi * Int(rad / kTwoPi); }
float IntFloor(float x) { return std::floor(x); }

float DmToDeg(float dm) {
  const double a = std::fabs(static_cast<double>(dm));
  return Sng(Sgn(dm) * (Int(a) + (a - Int(a)) * 100 / 60));
}

double DegToDm(float deg) {
  const double x = deg;
  return Int(x) + Int(60 * (x - Int(x)) + 0.5) / 100;
}

double SignedDegToDm(float deg) { return Sgn(deg) * DegToDm(std::fabs(deg)); }

double Round2(float x) {
  // CInt: nearest integer, ties to even (the default rounding mode).
  return std::nearbyint(static_cast<double>(x) * 100) / 100;
}

}  // namespace xh
