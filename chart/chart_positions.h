// The positions of a chart drawn for one moment and place (a return, a
// lunation): the cusps' declinations and list texts, then the bodies with
// theirs, into the chart state's Chart arrays.
#pragma once

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

// ChartT and HouseCusp already set; jd the same moment as a Julian day, eps
// its obliquity. Fills ChartCuspLat (zero), ChartCuspDecl, ChartCuspText,
// then from planet.dat and the refined Sun and Moon PlanetLonSigned,
// PlanetLat, SunDailyMotion, PlanetLon, PlanetRA, PlanetDecl and
// ChartPlanetText. A planet.dat that cannot be read: its status, and the
// bodies left half done (callers work on a copy of the state).
EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps);

}  // namespace xh
