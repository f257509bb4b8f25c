// The positions of a chart drawn for one moment: the bodies (a transit, a
// progression, a lunation period), and for one place also the cusps' texts
// (a return, a lunation), into the chart state's Chart arrays.
#pragma once

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

// The bodies at jd (Julian day, Greenwich time): ChartT, then from
// planet.dat and the refined Sun and Moon PlanetLonSigned, PlanetLat,
// SunDailyMotion, PlanetLon, PlanetRA and PlanetDecl. A planet.dat that
// cannot be read: its status, and the state as it was.
EphemerisStatus ComputeBodiesAt(ChartState& s, double jd);

// ChartT and HouseCusp already set; jd the same moment as a Julian day, eps
// its obliquity. Fills ChartCuspLat (zero), ChartCuspDecl, ChartCuspText,
// then ComputeBodiesAt(jd) and ChartPlanetText. A planet.dat that cannot be
// read: its status, the cusp texts already written (callers work on a copy
// of the state).
EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps);

}  // namespace xh
