// 中點: the midpoints of every pair of the chart's points (the ten bodies,
// the Ascendant and the Midheaven) sorted on the 90° dial, the midpoint tree
// of a point (the midpoints it stands on the dial within an orb of) and
// every point that stands on a midpoint so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reading/reading_chart.h"

namespace xh::reading {

// The points of the midpoints: bodies 1 (Sun) .. 10 (Pluto), 11 the
// Ascendant (上升) and 12 the Midheaven (中天).
inline constexpr int kMidAscendant = 11, kMidMidheaven = 12, kMidPoints = 12;
// The default orb on the dial: 1°30'.
inline constexpr double kMidpointOrbDeg = 1.5;

// Name of point 1..12 ("太陽" .. "冥王星", "上升", "中天"); empty for others.
std::string_view MidPointName(int p);
// The English key of point 1..12 ("sun" .. "pluto", "asc", "mc").
std::string_view MidPointKey(int p);
// The point named by its Chinese name or its key, 0 when none is.
int MidPointByName(std::string_view name);
// Longitude of point 1..12 of c, degrees [0, 360).
double MidPointLon(const ReadingChart& c, int p);

// Where the 90° dial puts a longitude: lon modulo 90, degrees [0, 90).
double DialPosition(double lon);
// How far apart two longitudes stand on the 90° dial (their separation
// folded onto conjunction, square and opposition), degrees [0, 45].
double DialDistance(double lonA, double lonB);

struct Midpoint {
  int a = 0, b = 0;  // a < b
  double lon = 0;    // the nearer midpoint, on the shorter arc, degrees [0, 360)
  double dial = 0;   // DialPosition(lon)
};
// The midpoint of longitudes a and b on the shorter arc between them (of
// two opposite points, the one 90° ahead of a), degrees [0, 360).
double MidpointLon(double lonA, double lonB);
// The 66 midpoints of the twelve points, sorted on the dial (ties by a, b).
std::vector<Midpoint> Midpoints(const ReadingChart& c);

// Point p standing on midpoint mid of two other points: orb is their
// distance on the dial, degrees.
struct MidpointContact {
  int point = 0;
  Midpoint mid;
  double orb = 0;
};
// The tree of point p: every midpoint of two other points within orbDeg of
// it on the dial (inclusive), nearest first.
std::vector<MidpointContact> MidpointTree(const ReadingChart& c, int p, double orbDeg = kMidpointOrbDeg);
// The trees of all twelve points in their order: every point within orbDeg
// of a midpoint.
std::vector<MidpointContact> MidpointContacts(const ReadingChart& c, double orbDeg = kMidpointOrbDeg);

// "太陽/太陰  天秤 12°03'  90°盤 12°03'".
std::vector<std::string> MidpointLines(const std::vector<Midpoint>& mids);
// "火星 = 太陽/太陰  0°12'".
std::vector<std::string> MidpointContactLines(const std::vector<MidpointContact>& contacts);
// "太陽/太陰" of a midpoint.
std::string MidpointName(const Midpoint& m);
// Degrees and minutes of a dial position or an orb, rounded to the minute:
// "12°03'" (two digits of degrees) or, short, "0°12'".
std::string DialText(double deg);
std::string OrbText(double deg);

}  // namespace xh::reading
