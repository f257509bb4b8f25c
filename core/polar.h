// Polar helpers of the coordinate rotations (chart ephemeris and equatorial
// conversion). An exact zero y (RectToPolar) or angle (PolarToRect) is
// replaced by 1.7e-9 so the divisions stay away from zero.
#pragma once

namespace xh {

inline constexpr double kZeroSubstitute = 1.7e-9;

struct Polar {
  double theta;  // radians, [0, 2*pi)
  double r;
};
struct Rect {
  double x;
  double y;
};

// Full-circle angle of (x, y) from Atn with the two half-turn corrections,
// and the radius. x = 0 gives pi/2 or 3*pi/2 by the sign of y.
Polar RectToPolar(double x, double y);
// RectToPolar(x, y).theta alone, where the radius is not wanted.
double PolarAngle(double x, double y);
// x = r*cos(theta), y = r*sin(theta).
Rect PolarToRect(double theta, double r);

}  // namespace xh
