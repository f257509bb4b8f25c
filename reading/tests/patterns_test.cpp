// Configurations on constructed charts that have and lack each one, with
// the aspect list's orbs (拱 and 刑 4°, 沖 6°, 半合 2°, 四合 150° 1°) and near
// their edges.
#include <gtest/gtest.h>

#include <algorithm>

#include "reading/patterns.h"

namespace xh::reading {
namespace {

// Bodies spread where they take part in none of the tested figures'
// aspects with one another; each case moves some of them. Equal houses from
// 0 白羊.
ReadingChart Chart(std::initializer_list<std::pair<int, double>> moved) {
  ReadingChart c;
  const double spread[] = {0, 10, 123, 342, 201, 233, 315, 47, 160, 275, 77};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = spread[b];
  for (auto [b, lon] : moved) c.lon[static_cast<std::size_t>(b)] = lon;
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = 30.0 * (h - 1);
  c.asc = 0;
  c.mc = 270;
  return c;
}

bool Found(const std::vector<Pattern>& ps, PatternKind k, std::vector<int> bodies) {
  return std::any_of(ps.begin(), ps.end(), [&](const Pattern& p) {
    std::vector<int> b = p.bodies;
    std::sort(b.begin(), b.end());
    return p.kind == k && b == bodies;
  });
}

TEST(Patterns, EachFigureAndItsOrbEdge) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, double>> moved;
    PatternKind kind;
    std::vector<int> bodies;
    bool present;
  } cases[] = {
      {"grand trine", {{1, 10}, {2, 130}, {5, 250}}, PatternKind::GrandTrine, {1, 2, 5}, true},
      {"grand trine 3.99 off",
       {{1, 10}, {2, 133.99}, {5, 250}},
       PatternKind::GrandTrine,
       {1, 2, 5},
       true},
      {"grand trine 4.01 off",
       {{1, 10}, {2, 134.01}, {5, 250}},
       PatternKind::GrandTrine,
       {1, 2, 5},
       false},
      {"kite", {{1, 10}, {2, 130}, {5, 250}, {6, 70}}, PatternKind::Kite, {1, 2, 5, 6}, true},
      {"kite, tail 2.5 off the sextiles",
       {{1, 10}, {2, 130}, {5, 250}, {6, 72.5}},
       PatternKind::Kite,
       {1, 2, 5, 6},
       false},
      {"grand cross",
       {{1, 0}, {2, 91}, {4, 182}, {7, 269}},
       PatternKind::GrandCross,
       {1, 2, 4, 7},
       true},
      {"T-square, square 4 off exactly",
       {{1, 0}, {4, 182}, {7, 268}},
       PatternKind::TSquare,
       {1, 4, 7},
       false},
      {"T-square", {{1, 0}, {4, 182}, {7, 269}}, PatternKind::TSquare, {1, 4, 7}, true},
      {"T-square, opposition 6.5 off",
       {{1, 0}, {4, 186.5}, {7, 270}},
       PatternKind::TSquare,
       {1, 4, 7},
       false},
      {"yod", {{1, 0}, {2, 60}, {6, 210}}, PatternKind::Yod, {1, 2, 6}, true},
      {"yod 0.99 off", {{1, 0}, {2, 60}, {6, 210.99}}, PatternKind::Yod, {1, 2, 6}, true},
      {"yod 1.01 off", {{1, 0}, {2, 60}, {6, 211.01}}, PatternKind::Yod, {1, 2, 6}, false},
      {"yod 0.5 off", {{1, 0}, {2, 59}, {6, 209.5}}, PatternKind::Yod, {1, 2, 6}, true},
      {"mystic rectangle",
       {{1, 0}, {2, 60}, {4, 180}, {7, 240}},
       PatternKind::MysticRectangle,
       {1, 2, 4, 7},
       true},
      {"mystic rectangle, sextile 2.5 off",
       {{1, 0}, {2, 62.5}, {4, 180}, {7, 240}},
       PatternKind::MysticRectangle,
       {1, 2, 4, 7},
       false},
      {"stellium in 天秤", {{1, 181}, {3, 195}, {4, 209}}, PatternKind::SignStellium, {1, 3, 4}, true},
      {"two in 天秤, one in 天蠍",
       {{1, 181}, {3, 195}, {4, 210}},
       PatternKind::SignStellium,
       {1, 3, 4},
       false},
  };
  for (const Case& k : cases) {
    const std::vector<Pattern> ps = FindPatterns(Chart(k.moved));
    EXPECT_EQ(Found(ps, k.kind, k.bodies), k.present) << k.what;
  }
}

TEST(Patterns, AspectsOrbsAndLines) {
  const std::vector<Pattern> ps = FindPatterns(Chart({{1, 0}, {2, 60}, {6, 210.5}}));
  const auto yod = std::find_if(ps.begin(), ps.end(),
                                [](const Pattern& p) { return p.kind == PatternKind::Yod; });
  ASSERT_NE(yod, ps.end());
  EXPECT_EQ(yod->bodies.back(), 6);  // the apex last
  ASSERT_EQ(yod->aspects.size(), 3u);
  EXPECT_EQ(yod->aspects[1].angle, 150);
  EXPECT_DOUBLE_EQ(yod->aspects[1].orb, 0.5);
  EXPECT_EQ(
      PatternLines({*yod})[0],
      "上帝之指  太陽 太陰 木星  (太陽 半合 太陰 0°00', 太陽 四合 木星 0°30', 太陰 四合 木星 0°30')");
  // A stellium of a house: cusps unequal, across 0 白羊.
  ReadingChart c = Chart({{1, 355}, {2, 3}, {3, 8}});
  for (int h = 1; h <= 12; ++h)
    c.cusp[static_cast<std::size_t>(h)] = 350 + 30.0 * (h - 1) - (h > 1 ? 360 : 0);
  EXPECT_TRUE(Found(FindPatterns(c), PatternKind::HouseStellium, {1, 2, 3}));
  // A profile with wider orbs finds what the chart's orbs do not.
  PatternOrbs wide = ChartAspectOrbs();
  wide.trine = 5;
  EXPECT_TRUE(Found(FindPatterns(Chart({{1, 10}, {2, 134.5}, {5, 250}}), wide), PatternKind::GrandTrine,
                    {1, 2, 5}));
  // An orb profile by classes: a trine of 5 with the lights only. 太陽-太陰
  // 4.5 off takes it; 火星-木星 4.5 off (both without a light) does not.
  OrbTable lights = DefaultOrbProfile().chart;
  lights.deg[static_cast<std::size_t>(OrbKindOfAngle(120) - 1)]
            [static_cast<std::size_t>(BodyClass::Luminary)] = 5;
  const PatternOrbs byClass = PatternOrbsOf(lights);
  EXPECT_TRUE(Found(FindPatterns(Chart({{1, 10}, {2, 134.5}, {5, 250}}), byClass),
                    PatternKind::GrandTrine, {1, 2, 5}));
  EXPECT_FALSE(Found(FindPatterns(Chart({{1, 10}, {5, 134.5}, {6, 250}}), byClass),
                     PatternKind::GrandTrine, {1, 5, 6}));
  EXPECT_TRUE(Found(FindPatterns(Chart({{1, 10}, {5, 130}, {6, 250}}), byClass), PatternKind::GrandTrine,
                    {1, 5, 6}));
}

}  // namespace
}  // namespace xh::reading
