#include "core/polar.h"

#include <cmath>

#include "core/angle.h"
#include "core/square_root.h"

namespace xh {

Polar RectToPolar(double x, double y) {
  if (y == 0) y = kZeroSubstitute;
  return {PolarAngle(x, y), PowHalf(x * x + y * y)};
}

double PolarAngle(double x, double y) {
  if (y == 0) y = kZeroSubstitute;
  double theta = std::atan(y / x);
  if (theta < 0) theta += kPi;
  if (y < 0) theta += kPi;
  return theta;
}

Rect PolarToRect(double theta, double r) {
  if (theta == 0) theta = kZeroSubstitute;
  return {std::cos(theta) * r, std::sin(theta) * r};
}

}  // namespace xh
