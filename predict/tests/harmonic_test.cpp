// Harmonic charts: the multiplied longitudes, equal houses from 0° 白羊,
// and numbers that must not break the drawing.
#include "predict/harmonic.h"

#include <gtest/gtest.h>

#include <limits>


namespace xh {
namespace {

ChartState NatalAt(double a, double b) {
  ChartState s;
  for (std::size_t i = 1; i <= 11; ++i) s.NatalLon[i] = 10 * static_cast<double>(i);
  s.NatalLon[1] = a;
  s.NatalLon[2] = b;
  return s;
}

TEST(Harmonic, MultipliedLongitudesAgainstEqualHouses) {
  struct Case {
    float h;
    double natal1, natal2, expected1, expected2;
  };
  const Case cases[] = {{1, 100, 280, 100, 280},
                        {4, 100, 280, 40, 40},
                        {0, 100, 280, 0, 0},
                        {2.5f, 100, 280, 250, 340},
                        {-1, 100, 280, 260, 80}};
  for (const Case& c : cases) {
    const ChartState s = NatalAt(c.natal1, c.natal2);
    PosArray lon, cusps;
    HarmonicPositions(s, c.h, lon, cusps);
    EXPECT_EQ(lon[1], c.expected1) << "h " << c.h;
    EXPECT_EQ(lon[2], c.expected2) << "h " << c.h;
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(cusps[i], 30.0 * (static_cast<double>(i) - 1));
  }
}

TEST(Harmonic, ZeroAndHugeNumbersStayOnTheCircle) {
  for (const float h : {0.0f, -0.0f, 1e30f, -3e20f}) {
    const ChartState s = NatalAt(100, 280);
    PosArray lon, cusps;
    HarmonicPositions(s, h, lon, cusps);
    for (std::size_t i = 1; i <= 11; ++i) {
      EXPECT_GE(lon[i], 0) << "h " << h << " body " << i;
      EXPECT_LE(lon[i], 360) << "h " << h << " body " << i;
    }
  }
  EXPECT_TRUE(CheckHarmonicField("abc"));
  EXPECT_TRUE(CheckHarmonicField(""));
  EXPECT_TRUE(CheckHarmonicField("1e39"));
  EXPECT_FALSE(CheckHarmonicField("2.5"));
  EXPECT_FALSE(CheckHarmonicField("-4"));
}

}  // namespace
}  // namespace xh
