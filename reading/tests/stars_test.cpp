// The points within the orb of each fixed star by longitude: the orb's
// edges, across 0 白羊, and the stars sorted by longitude whatever order
// they are given in.
#include <gtest/gtest.h>

#include <cmath>

#include "reading/midpoints.h"
#include "reading/stars.h"

namespace xh::reading {
namespace {

const FixedStarName kRegulus{",alLeo", "Regulus", "軒轅十四"};
const FixedStarName kScheat{",bePeg", "Scheat", "室宿二"};

TEST(Stars, PointsWithinTheOrbOfAStar) {
  // Regulus at 149.29, Scheat at 359.6; the Sun and the Ascendant moved.
  struct Case {
    double sun, asc, orb;
    std::vector<int> onRegulus, onScheat;
  } cases[] = {
      {149.29, 10, 1, {kSun}, {}},
      {150.29, 10, 1, {kSun}, {}},         // exactly 1° off: inside
      {150.30, 10, 1, {}, {}},             // just beyond
      {148.0, 10, 1.5, {kSun}, {}},        // a wider orb
      {100, 0.3, 1, {}, {kMidAscendant}},  // across 0 白羊
      {359.1, 359.4, 1, {}, {kSun, kMidAscendant}},
      {149.29, 10, 0, {kSun}, {}},  // no orb: exact only
  };
  for (const Case& k : cases) {
    ReadingChart c;
    const double spread[] = {0, 0, 60, 3, 27, 200, 66, 72, 103, 187, 255};
    for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = spread[b];
    c.lon[kSun] = k.sun;
    c.asc = k.asc;
    c.mc = 280;
    const std::vector<StarReading> rows = StarReadings(
        c, {{&kScheat, 359.6, 31.1, 2.42}, {&kRegulus, 149.29, 0.46, 1.40}}, k.orb);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].star.name, &kRegulus);  // sorted by longitude
    const auto points = [](const StarReading& r) {
      std::vector<int> p;
      for (const StarContact& x : r.contacts) p.push_back(x.point);
      return p;
    };
    EXPECT_EQ(points(rows[0]), k.onRegulus) << "Sun " << k.sun;
    EXPECT_EQ(points(rows[1]), k.onScheat) << "Sun " << k.sun << " asc " << k.asc;
  }
}

TEST(Stars, Lines) {
  ReadingChart c;
  c.lon[kSun] = 149.49;
  c.asc = 10;
  c.mc = 280;
  for (int b = 2; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = 10.0 * b;
  const std::vector<StarReading> rows = StarReadings(c, {{&kRegulus, 149.29, 0.46, 1.40}});
  EXPECT_EQ(StarLines(rows),
            std::vector<std::string>{"軒轅十四 (Regulus)  獅子 29°17'  1.40等  太陽 0°12'"});
  EXPECT_EQ(StarContactLines(rows), std::vector<std::string>{"太陽 會 軒轅十四 (Regulus)  0°12'"});
  EXPECT_EQ(MagnitudeText(-1.46), "-1.46");
  EXPECT_EQ(MagnitudeText(NAN), "--");
}

}  // namespace
}  // namespace xh::reading
