// House cusps (Topocentric system): twelve ecliptic longitudes from the
// RAMC, the obliquity and the geographic latitude.
#pragma once

#include <string>

#include "core/arrays.h"
#include "core/chart_options.h"

namespace xh {

// Ecliptic longitude (radians, [0, 2*pi)) rising at oblique ascension h for
// an observer at pole p, obliquity eps (all radians).
double AscendantAtPole(double p, double eps, double h);

// Fills cusps(1..12), ecliptic longitudes in degrees in [0, 360): 1 the
// Ascendant, 4 the Imum Coeli, 10 the Midheaven, cusp n+6 opposite cusp n.
// ramc: right ascension of the meridian, radians in [0, 2*pi); eps: the
// obliquity, radians; lat: geographic latitude, radians, north positive.
// The intermediate cusps rise at RAMC + 30, 60, 120 and 150 degrees under
// poles with tan = tan(lat)/3 and 2*tan(lat)/3; beyond the polar circles
// the same formulas apply unchanged. Returns false (and the cusps hold NaN)
// only when an input is not a finite number; the caller then has no cusps
// to show.
bool ComputeHouseCusps(double ramc, double eps, double lat, PosArray& cusps);

// The cusps of a chart in the chosen house system. The program's own
// Topocentric: ComputeHouseCusps, the Ascendant cusp 1 and the Midheaven
// cusp 10. A system of the library: its cusps, Ascendant and Midheaven for
// the same RAMC and obliquity; where it has none (Placidus and Koch beyond
// the polar circles) Porphyry's, with a note saying so.
struct ChartHouses {
  bool ok = true;     // false: an input is not a finite number
  double ascDeg = 0;  // the Ascendant, degrees
  double mcDeg = 0;   // the Midheaven, degrees
  std::string note;   // empty, or why the cusps are Porphyry's
};
ChartHouses ComputeChartHouses(HouseSystem system, double ramc, double eps, double lat, PosArray& cusps);

// The cusps 1..12, the Ascendant and the Midheaven of h moved into a
// sidereal zodiac shiftDeg (the ayanamsa) behind the tropical one; Whole
// Sign's cusps are then the sidereal signs from the Ascendant's. Nothing
// changed for 0.
void ShiftHouses(HouseSystem system, double shiftDeg, PosArray& cusps, ChartHouses& h);

}  // namespace xh
