// Polar helpers of the coordinate rotations.
#include "core/polar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/angle.h"

namespace xh {
namespace {

TEST(Polar, RectToPolarGivesTheFullCircle) {
  const struct {
    double x, y, theta;
  } cases[] = {
      {1, 1, M_PI / 4},
      {-1, 1, kPi - M_PI / 4},   // Atn < 0: one half turn of the program's pi
      {-1, -1, kPi + M_PI / 4},  // y < 0: one half turn
      {1, -1, 2 * kPi - M_PI / 4},
      {0, 2, M_PI / 2},
      {0, -2, kPi + (kPi - M_PI / 2)},
  };
  for (const auto& c : cases) {
    const Polar p = RectToPolar(c.x, c.y);
    EXPECT_NEAR(p.theta, c.theta, 1e-15) << "(" << c.x << ", " << c.y << ")";
    EXPECT_DOUBLE_EQ(p.r, std::hypot(c.x, c.y));
  }
}

TEST(Polar, ExactZeroIsReplaced) {
  // y = 0 becomes 1.7e-9: a positive x gives a tiny angle, a negative x
  // one just below pi, never a division 0/0.
  EXPECT_DOUBLE_EQ(RectToPolar(1, 0).theta, 1.7e-9);
  EXPECT_NEAR(RectToPolar(-1, 0).theta, kPi - 1.7e-9, 1e-15);
  EXPECT_FALSE(std::isnan(RectToPolar(0, 0).theta));
  const Rect r = PolarToRect(0, 2);
  EXPECT_DOUBLE_EQ(r.x, 2 * std::cos(1.7e-9));
  EXPECT_DOUBLE_EQ(r.y, 2 * std::sin(1.7e-9));
}

}  // namespace
}  // namespace xh
