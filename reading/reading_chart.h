// The chart a reading is made of: the ten bodies, the twelve cusps, the
// Ascendant and the Midheaven, and whether it is a chart of the day. The
// readings take nothing else, so a natal, return or lunation chart can be
// read alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/chart_state.h"

namespace xh::reading {

// Bodies 1 (Sun) .. 10 (Pluto), as the chart arrays number them.
inline constexpr int kSun = 1, kMoon = 2, kMercury = 3, kVenus = 4, kMars = 5, kJupiter = 6, kSaturn = 7,
                     kUranus = 8, kNeptune = 9, kPluto = 10;
inline constexpr int kBodies = 10;

struct ReadingChart {
  std::array<double, 11> lon{};   // 1..10: ecliptic longitudes, degrees in [0, 360)
  std::array<double, 13> cusp{};  // 1..12: house cusps, degrees
  double asc = 0, mc = 0;         // degrees
  // A chart of the day: the Sun above the horizon, that is on the ecliptic
  // between the Descendant and the Ascendant through the Midheaven.
  bool day = true;
};

// Degrees folded into [0, 360).
double Fold360(double deg);
// Sign 0 (白羊) .. 11 (雙魚) of a longitude.
int SignOf(double lon);
// Two-character sign name of sign 0..11.
std::string_view SignName(int sign);
// Name of body 1..10 ("太陽", "天王星").
std::string_view BodyName(int body);
// House 1..12 in which a longitude falls: from cusp h (included) to cusp
// h + 1 (excluded), across 0 白羊 where a house holds it.
int HouseOf(const ReadingChart& c, double lon);
// True when the Sun stands in houses 7..12 of the Ascendant's half circle.
bool IsDayChart(double sunLon, double asc);
// The Part of Fortune: by day Ascendant + Moon - Sun, by night Ascendant +
// Sun - Moon.
double PartOfFortune(const ReadingChart& c);

// The natal chart of s as saved by the natal computation (PointLon: bodies 1..10,
// the Midheaven 11 and the Ascendant 12; NatalCusp).
ReadingChart NatalReadingChart(const ChartState& s);

}  // namespace xh::reading
