// 速度與界外: each natal body's daily motion, and whether its declination
// lies beyond the Sun's greatest (the obliquity of the ecliptic of date):
// out of bounds, 界外. Shown on choice beside the position list.
#pragma once

#include <array>
#include <string>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

struct BodyMotion {
  double speedDegPerDay = 0;  // negative: retrograde
  double declDeg = 0;         // the natal declination (the node: none, 0)
  bool outOfBounds = false;   // |declDeg| > the obliquity
};

// The natal chart of s (NatalJD, PointDecl, its options' ephemeris):
// motions 1..11 (bodies and the mean node; element 0 unused) and the
// obliquity of date in degrees. Speeds as BodySpeedsAt gives them. A
// planet.dat that cannot be read: its status.
EphemerisStatus NatalMotions(const ChartState& s, std::array<BodyMotion, 12>& out, double& obliquityDeg);

// What the position list shows after a body's line: "  +00°59'" (degrees
// and minutes a day, rounded to the minute, with the sign), then "  界外"
// (in the listings' language) when out of bounds.
std::string MotionSuffix(const BodyMotion& m);

}  // namespace xh
