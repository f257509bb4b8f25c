#include "core/polar.h"

#include <cmath>

#include "core/angle.h"

namespace xh {

Polar RectToPolar(double x, double y) {
  if (y == 0) y = kZeroSubstitute;
  const double r = std::pow(x * x + y * y, 0.5);
  double theta = std::atan(y / x);
  if (theta < 0) theta += kPi;
  if (y < 0) theta += kPi;
  return {theta, r};
}

Rect PolarToRect(double theta, double r) {
  if (theta == 0) theta = kZeroSubstitute;
  return {std::cos(theta) * r, std::sin(theta) * r};
}

}  // namespace xh
