#include "chart/aspects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chart/tables.h"
#include "core/angle.h"
#include "core/utf8.h"

namespace xh {
namespace {

// Longitudes of the named bodies; every other body is not a number, which
// takes part in no contact.
PosArray Bodies(std::initializer_list<std::pair<int, double>> given) {
  PosArray a;
  a.fill(std::nan(""));
  for (const auto& [i, v] : given) a[static_cast<std::size_t>(i)] = v;
  return a;
}

PosArray AntisciaOf(const PosArray& lon) {
  PosArray a = lon;
  for (std::size_t i = 1; i <= 12; ++i) a[i] = Norm360(540 - lon[i]);
  return a;
}

TEST(AspectCodes, AngleAndOrbFromTheRightEnd) {
  const int angles[] = {0, 0, 180, 120, 90, 45, 135, 60, 30, 150};
  const int orbs[] = {0, 9, 6, 4, 4, 2, 2, 2, 1, 1};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(AspectAngle(k), angles[k]) << "k " << k;
    EXPECT_EQ(AspectOrb(k), orbs[k]) << "k " << k;
  }
  EXPECT_EQ(AspectAngle(10), 0);
  EXPECT_EQ(AspectOrb(0), 0);
  EXPECT_EQ(AspectCodeAngle(TransitAspectCode[8]), 150);
  EXPECT_EQ(AspectCodeOrb(TransitAspectCode[1]), 3);
  EXPECT_EQ(AspectCodeAngle(""), 0);
  EXPECT_EQ(AspectCodeOrb(""), 0);
}

struct AspectCase {
  double a, b;       // longitudes of Sun and Moon
  const char* line;  // expected single line, or nullptr for none
  int chordColour;   // 0: no chord
};

TEST(ListAspects, OrbsFoldsCarryAndChords) {
  const AspectCase cases[] = {
      {10, 15 + 12.0 / 60, "太陽 會  太陰 5度 12分  誤差 5度 12分", 15},
      {0, 9, nullptr, 0},  // strict orb
      {0, 8 + 59.0 / 60, "太陽 會  太陰 8度 59分  誤差 8度 59分", 15},
      {350, 10, nullptr, 0},  // folded to 20
      {0, 5 + 59.6 / 60, "太陽 會  太陰 6度 0分  誤差 6度 0分", 15},
      {100, 250, "太陽四合 太陰 150度 0分  誤差 0度 0分", 0},
      {355, 175 + 30.0 / 60, "太陽 沖  太陰 179度 30分  誤差 0度 30分", 12},
      {20, 65.25, "太陽半刑 太陰 45度 15分  誤差 0度 15分", 10},
      {0, 61.5, "太陽半合 太陰 61度 30分  誤差 1度 30分", 0},
      {0, 88, "太陽 刑  太陰 88度 0分  誤差 2度 0分", 9},
  };
  for (const auto& c : cases) {
    const PosArray lon = Bodies({{1, c.a}, {2, c.b}});
    const auto lines = ListAspects(lon);
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u) << c.a << " " << c.b;
      EXPECT_EQ(lines[0], c.line) << c.a << " " << c.b;
    } else {
      EXPECT_TRUE(lines.empty()) << c.a << " " << c.b << ": " << lines[0];
    }
    const auto chords = FindAspectChords(lon);
    if (c.chordColour) {
      ASSERT_EQ(chords.size(), 1u) << c.a << " " << c.b;
      EXPECT_EQ(chords[0].colour, c.chordColour) << c.a << " " << c.b;
      EXPECT_EQ(chords[0].p, 1);
      EXPECT_EQ(chords[0].q, 2);
    } else {
      EXPECT_TRUE(chords.empty()) << c.a << " " << c.b;
    }
  }
}

// Whatever the separation, the lines are those of the codes in orb by the
// plain test of every code, in code order: separations across 0..180 and at
// each window's edges (to the last bit), and longitudes outside [0, 360).
TEST(ListAspects, EveryCodeInOrbWhateverTheSeparation) {
  std::vector<double> moons;
  for (int i = 0; i <= 180 * 16; ++i) moons.push_back(i / 16.0);
  for (int k = 1; k <= 9; ++k)
    for (const double edge :
         {double(AspectAngle(k) - AspectOrb(k)), double(AspectAngle(k) + AspectOrb(k))})
      for (const double x : {std::nextafter(edge, -1.0), edge, std::nextafter(edge, 400.0)})
        moons.push_back(x);
  for (const double x : {400.0, 545.5, -30.0, -200.0, 1e6}) moons.push_back(x);
  for (const double moon : moons) {
    const PosArray lon = Bodies({{1, 0}, {2, moon}});
    const double sep = Separation(0, moon);
    std::vector<std::string> expected;
    for (int k = 1; k <= 9; ++k)
      if (std::fabs(sep - AspectAngle(k)) < AspectOrb(k))
        expected.push_back(Utf8Left(AspectLabel[static_cast<std::size_t>(k)], 4));
    const auto lines = ListAspects(lon);
    ASSERT_EQ(lines.size(), expected.size()) << "Moon at " << moon;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].substr(6, expected[i].size()), expected[i])
          << "Moon at " << moon;  // after 太陽
  }
}

TEST(ListAspects, PairOrderNamesAndNodeLeftOut) {
  // Sun, Uranus and Pluto in a grand trine; the node conjunct the Sun.
  const PosArray lon = Bodies({{1, 0}, {8, 120}, {10, 240}, {11, 0}});
  const auto lines = ListAspects(lon);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "太陽 拱  天王 120度 0分  誤差 0度 0分");
  EXPECT_EQ(lines[1], "太陽 拱  冥王 120度 0分  誤差 0度 0分");
  EXPECT_EQ(lines[2], "天王 拱  冥王 120度 0分  誤差 0度 0分");
  const auto chords = FindAspectChords(lon);
  ASSERT_EQ(chords.size(), 3u);
  EXPECT_EQ(chords[2].p, 8);
  EXPECT_EQ(chords[2].q, 10);
  EXPECT_EQ(chords[2].k, 3);
}

TEST(ListAspects, ChordUsesSingleSeparation) {
  // 8.9999999999 is below the orb in double but 9 as a single: listed, no chord.
  const PosArray lon = Bodies({{1, 0}, {2, 8.9999999999}});
  EXPECT_EQ(ListAspects(lon).size(), 1u);
  EXPECT_TRUE(FindAspectChords(lon).empty());
}

struct ContactCase {
  double a, b;
  const char* line;  // nullptr: none
};

TEST(ListParallels, WholeMinutesUpToSixty) {
  const ContactCase cases[] = {
      {5.3, -5.75, "太陽 5.18 緯照 太陰-5.45 誤    27分"},
      {10, 11 + 0.9 / 60, "太陽 10 緯照 太陰 11.01 誤    60分"},
      {10, 11 + 1.5 / 60, nullptr},
      {10, -10, "太陽 10 緯照 太陰-10 誤    0分"},
      {-0.5, 0.25, "太陽-.3 緯照 太陰 .15 誤    15分"},
  };
  for (const auto& c : cases) {
    const auto lines = ListParallels(Bodies({{1, c.a}, {2, c.b}}));
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u) << c.a << " " << c.b;
      EXPECT_EQ(lines[0], c.line);
    } else {
      EXPECT_TRUE(lines.empty()) << c.a << " " << c.b << ": " << lines[0];
    }
  }
  // The Midheaven and the Ascendant take no part; names are full names.
  const auto lines = ListParallels(Bodies({{5, 3}, {9, 3.5}, {11, 3}, {12, 3}}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "火星 3 緯照 海王星 3.3 誤    30分");
}

TEST(ListAntiscia, MirrorAboutTheSolsticesAcrossAries) {
  // clang-format off
  const ContactCase cases[] = {
      {100, 79.5, "太陽 100 映 太陰 79.3 誤    30分"},
      {100, 80, "太陽 100 映 太陰 80 誤    0分"},
      {100, 82, "太陽 100 映 太陰 82 誤    120分"},
      {100, 84, nullptr},
      {0.5, 179, "太陽 .3 映 太陰 179 誤    30分"},
      {200, 340, "太陽 200 映 太陰 340 誤    0分"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const PosArray lon = Bodies({{1, c.a}, {2, c.b}});
    const auto lines = ListAntiscia(lon, AntisciaOf(lon));
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u) << c.a << " " << c.b;
      EXPECT_EQ(lines[0], c.line);
    } else {
      EXPECT_TRUE(lines.empty()) << c.a << " " << c.b << ": " << lines[0];
    }
  }
  const PosArray lon = Bodies({{7, 10}, {12, 170}});  // the Ascendant takes no part
  EXPECT_TRUE(ListAntiscia(lon, AntisciaOf(lon)).empty());
}

}  // namespace
}  // namespace xh
