// Midpoints against a formula of this test's own (the direction of the sum
// of the two points' unit vectors, which is the midpoint of the shorter
// arc), the 90° dial and the orb's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reading/midpoints.h"

namespace xh::reading {
namespace {

double VectorMidpoint(double a, double b) {
  const double r = std::numbers::pi / 180;
  const double deg = std::atan2(std::sin(a * r) + std::sin(b * r), std::cos(a * r) + std::cos(b * r)) /
                     r;
  return deg < 0 ? deg + 360 : deg;
}

double ArcDiff(double x, double y) {
  const double d = std::fmod(std::fabs(x - y), 360.0);
  return std::min(d, 360 - d);
}

// The 1961/9/30 7:09 Taipei chart (as the natal command computes it).
ReadingChart Sample() {
  ReadingChart c;
  const double lon[] = {0,      186.55, 77.82,  212.35, 157.69, 208.74,
                        297.39, 293.24, 148.62, 219.82, 158.84};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(204.55 + 30.0 * (h - 1));
  c.asc = 204.55;
  c.mc = 115.28;
  return c;
}

TEST(Midpoints, ShorterArcAgreesWithTheVectorSum) {
  struct Case {
    double a, b;
  } cases[] = {{10, 50},   {50, 10},     {350, 20},      {20, 350},
               {0, 179.9}, {100, 280.1}, {359.99, 0.01}, {200, 200}};
  for (const Case& k : cases) {
    const double m = MidpointLon(k.a, k.b);
    EXPECT_LT(ArcDiff(m, VectorMidpoint(k.a, k.b)), 1e-9) << k.a << " " << k.b << " -> " << m;
    EXPECT_GE(m, 0);
    EXPECT_LT(m, 360);
  }
  // Exactly opposite: both midpoints fall on one place of the dial.
  EXPECT_DOUBLE_EQ(DialPosition(MidpointLon(10, 190)), DialPosition(MidpointLon(190, 10)));
}

TEST(Midpoints, AllPairsSortedOnTheDial) {
  const ReadingChart c = Sample();
  const std::vector<Midpoint> mids = Midpoints(c);
  ASSERT_EQ(mids.size(), 66u);
  for (std::size_t i = 0; i < mids.size(); ++i) {
    const Midpoint& m = mids[i];
    ASSERT_LT(m.a, m.b);
    EXPECT_LT(ArcDiff(m.lon, VectorMidpoint(MidPointLon(c, m.a), MidPointLon(c, m.b))), 1e-9)
        << MidpointName(m);
    EXPECT_DOUBLE_EQ(m.dial, std::fmod(m.lon, 90.0));
    if (i > 0) {
      EXPECT_LE(mids[i - 1].dial, m.dial);
    }
  }
  // Sun 186.55 / Moon 77.82: 132.185, on the dial 42.185.
  const auto sm = std::find_if(mids.begin(), mids.end(),
                               [](const Midpoint& m) { return m.a == 1 && m.b == 2; });
  ASSERT_NE(sm, mids.end());
  EXPECT_NEAR(sm->lon, 132.185, 1e-9);
  EXPECT_EQ(MidpointLines({*sm})[0], "太陽/太陰  獅子 12°11'  90°盤 42°11'");
}

TEST(Midpoints, TreeTakesHardAnglesOnTheDialWithinTheOrb) {
  // Sun/Moon at 40; Mars stands on it by conjunction, square or
  // opposition, or at the edge of the orb, or just beyond.
  struct Case {
    double mars;
    bool inTree;
  } cases[] = {{40, true},   {130, true},    {220, true}, {310, true},  {41.5, true},
               {38.5, true}, {41.51, false}, {85, false}, {355, false}, {40 + 45, false}};
  for (const Case& k : cases) {
    ReadingChart c;
    const double spread[] = {0, 20, 60, 3, 27, 0, 66, 72, 103, 187, 255};
    for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = spread[b];
    c.lon[kMars] = k.mars;
    c.asc = 160;
    c.mc = 249;
    const std::vector<MidpointContact> tree = MidpointTree(c, kMars);
    const bool found = std::any_of(tree.begin(), tree.end(), [](const MidpointContact& t) {
      return t.mid.a == kSun && t.mid.b == kMoon;
    });
    EXPECT_EQ(found, k.inTree) << "Mars at " << k.mars;
    for (const MidpointContact& t : tree) {
      EXPECT_NE(t.mid.a, kMars);
      EXPECT_NE(t.mid.b, kMars);
      EXPECT_LE(t.orb, kMidpointOrbDeg);
    }
  }
}

TEST(Midpoints, ContactsAreTheTreesOfEveryPoint) {
  const ReadingChart c = Sample();
  std::size_t total = 0;
  for (int p = 1; p <= kMidPoints; ++p) total += MidpointTree(c, p).size();
  const std::vector<MidpointContact> all = MidpointContacts(c);
  EXPECT_EQ(all.size(), total);
  // Each contact seen from scratch: every pair of other points whose midpoint
  // lies within 1°30' of the point on the dial.
  std::size_t byHand = 0;
  for (int p = 1; p <= kMidPoints; ++p)
    for (int a = 1; a <= kMidPoints; ++a)
      for (int b = a + 1; b <= kMidPoints; ++b) {
        if (a == p || b == p) continue;
        const double m = VectorMidpoint(MidPointLon(c, a), MidPointLon(c, b));
        double d = std::fmod(std::fabs(m - MidPointLon(c, p)), 90.0);
        d = std::min(d, 90 - d);
        if (d <= 1.5) ++byHand;
      }
  EXPECT_EQ(all.size(), byHand);
  EXPECT_TRUE(MidpointContacts(c, 0.0).empty());
  EXPECT_TRUE(MidpointTree(c, 13).empty());
  EXPECT_TRUE(MidpointTree(c, 1, NAN).empty());
}

TEST(Midpoints, NamesAndTexts) {
  EXPECT_EQ(MidPointByName("中天"), kMidMidheaven);
  EXPECT_EQ(MidPointByName("asc"), kMidAscendant);
  EXPECT_EQ(MidPointByName("太陰"), kMoon);
  EXPECT_EQ(MidPointByName("月亮"), 0);
  EXPECT_EQ(DialText(89.999), "89°59'");  // as the body list shows 29°59.9'
  EXPECT_EQ(DialText(192.9999), "12°59'");
  EXPECT_EQ(DialText(5.2), "05°12'");
  EXPECT_EQ(OrbText(0.9999), "1°00'");
}

}  // namespace
}  // namespace xh::reading
