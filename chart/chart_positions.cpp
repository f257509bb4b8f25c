#include "chart/chart_positions.h"

#include <cmath>
#include <cstddef>

#include "chart/equatorial.h"
#include "chart/format.h"
#include "core/ephemeris/refine.h"

namespace xh {

EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps) {
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspLat[i] = 0;
  EclipticToEquatorial(eps, w.HouseCusp, w.ChartCuspLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspDecl[i] = w.PlanetDecl[i];
  w.ChartCuspText = ListCusps(w.HouseCusp, w.ChartCuspDecl);

  const EphemerisStatus es = ComputePlanets(w.ChartT, w.PlanetLonSigned, w.PlanetLat);
  if (!es.ok) return es;
  RefinePositions(jd, w.PlanetLonSigned, w.PlanetLat, w.SunDailyMotion);
  for (std::size_t i = 1; i <= 11; ++i) w.PlanetLon[i] = std::fabs(w.PlanetLonSigned[i]);
  EclipticToEquatorial(eps, w.PlanetLon, w.PlanetLat, w.PlanetRA, w.PlanetDecl);
  w.ChartPlanetText = FormatPlanetList(w.PlanetLonSigned, w.PlanetDecl);
  return es;
}

}  // namespace xh
