// 恆星: the fixed stars of core/fixed_stars.h at the chart's moment with
// their Chinese names and magnitudes, and the chart's points (the ten
// bodies, the Ascendant and the Midheaven) within an orb of each by
// longitude (a conjunction in the zodiac; the star's latitude is not
// taken).
#pragma once

#include <string>
#include <vector>

#include "core/fixed_stars.h"
#include "reading/reading_chart.h"

namespace xh::reading {

// The default orb: 1°.
inline constexpr double kStarOrbDeg = 1.0;

// A point (1..12 as in midpoints.h) within the orb of a star: orb is their
// separation in longitude, degrees [0, orb].
struct StarContact {
  int point = 0;
  double orb = 0;
};
struct StarReading {
  FixedStarPosition star;
  std::vector<StarContact> contacts;  // in the order of the points
};
// Every star of stars, sorted by longitude, with the points within orbDeg
// of it (inclusive). withAngles false (a chart without its birth time,
// 時辰不詳): the bodies' contacts only, not the Ascendant's or Midheaven's.
std::vector<StarReading> StarReadings(const ReadingChart& c, const std::vector<FixedStarPosition>& stars,
                                      double orbDeg = kStarOrbDeg, bool withAngles = true);

// "軒轅十四 (Regulus)  獅子 29°17'  1.40等  太陽 0°12'  火星 0°40'".
std::vector<std::string> StarLines(const std::vector<StarReading>& rows);
// One line per contact, by the point: "太陽 會 軒轅十四 (Regulus)  0°12'".
std::vector<std::string> StarContactLines(const std::vector<StarReading>& rows);
// The star's name as the lines show it: "軒轅十四 (Regulus)" in Chinese,
// "Regulus" in English.
std::string StarName(const FixedStarPosition& s);
// The magnitude with two decimals ("1.40", "-1.46"), "--" when unknown.
std::string MagnitudeText(double magnitude);

}  // namespace xh::reading
