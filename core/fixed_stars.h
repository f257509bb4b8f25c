// 恆星: the bright and traditional fixed stars the readings and the wheel
// show, each with its name in the library's star catalogue, its Latin name
// and its Chinese name (the traditional asterism names), and their
// positions of date from the Swiss Ephemeris library.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/ephemeris/planets.h"

namespace xh {

struct FixedStarName {
  const char* key;    // ",alLeo": the nomenclature the catalogue is asked by
  const char* latin;  // "Regulus"
  const char* zh;     // "軒轅十四"
};
// The stars, in the order of their longitudes in the 20th and 21st
// centuries (from 0 白羊 on).
std::span<const FixedStarName> FixedStarNames();

struct FixedStarPosition {
  const FixedStarName* name = nullptr;
  double lonDeg = 0;     // apparent ecliptic longitude of date, degrees [0, 360)
  double latDeg = 0;     // ecliptic latitude, degrees
  double magnitude = 0;  // visual magnitude (NaN when the catalogue has none)
};

// Every star of FixedStarNames at jdUt (Julian day, universal time), in
// their order. On failure (no catalogue, a moment the library cannot
// reach) the status says why and out is empty.
// zodiacShiftDeg: the chart's ZodiacShiftDeg, which the longitudes are
// moved back by in a sidereal zodiac (0: of date, tropical).
EphemerisStatus FixedStarsAt(double jdUt, std::vector<FixedStarPosition>& out,
                             double zodiacShiftDeg = 0);

}  // namespace xh
