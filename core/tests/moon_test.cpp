// The Moon series: its longitude stays in the circle even where the sum
// comes out a hair below zero.
#include "core/ephemeris/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace xh {
namespace {

double MoonLon(double Lp) {
  double lambda = 0;
  double beta = 0;
  // With every argument of the series at zero the sums vanish and the
  // longitude is Lp plus its small additive correction alone.
  MoonPosition(0, 0, Lp, 0, 0, 0, 0, 0, lambda, beta);
  return lambda;
}

// Steps Lp by single units in the last place across the value where the
// longitude passes 0: a sum a hair below zero reduces to exactly 360, which
// must come out as 0.
TEST(MoonPosition, LongitudeNeverReaches360) {
  double lo = 0;  // the longitude is just below 360 here
  double hi = 0.01;
  ASSERT_GT(MoonLon(lo), 359.99);
  ASSERT_LT(MoonLon(hi), 0.02);
  while (std::nextafter(lo, hi) < hi) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    (MoonLon(mid) < 180 ? hi : lo) = mid;
  }
  double Lp = hi;
  for (int i = 0; i < 2000; ++i) Lp = std::nextafter(Lp, 0.0);
  bool sawZero = false;
  for (int i = 0; i < 4000; ++i, Lp = std::nextafter(Lp, 1.0)) {
    const double lambda = MoonLon(Lp);
    ASSERT_GE(lambda, 0) << std::setprecision(17) << "Lp " << Lp;
    ASSERT_LT(lambda, 360) << std::setprecision(17) << "Lp " << Lp;
    sawZero = sawZero || lambda == 0;
  }
  EXPECT_TRUE(sawZero);
}

}  // namespace
}  // namespace xh
