#include "chart/chart_positions.h"

#include <cmath>
#include <cstddef>

#include "chart/equatorial.h"
#include "chart/format.h"
#include "core/ephemeris/refine.h"
#include "core/sidereal.h"

namespace xh {

EphemerisStatus ComputeBodiesAt(ChartState& s, double jd) {
  const double t = (jd - 2415020) / 36525;
  const double eps = ChartObliquity(t);
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  const EphemerisStatus es = ComputePlanets(t, lonSigned, lat);
  if (!es.ok) return es;
  double sunDaily = s.SunDailyMotion;
  RefinePositions(jd, lonSigned, lat, sunDaily);

  s.ChartT = t;
  s.PlanetLonSigned = lonSigned;
  s.PlanetLat = lat;
  s.SunDailyMotion = sunDaily;
  for (std::size_t i = 1; i <= 11; ++i) s.PlanetLon[i] = std::fabs(s.PlanetLonSigned[i]);
  EclipticToEquatorial(eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl);
  return es;
}

EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps) {
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspLat[i] = 0;
  EclipticToEquatorial(eps, w.HouseCusp, w.ChartCuspLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspDecl[i] = w.PlanetDecl[i];
  w.ChartCuspText = ListCusps(w.HouseCusp, w.ChartCuspDecl);

  const EphemerisStatus es = ComputeBodiesAt(w, jd);
  if (!es.ok) return es;
  w.ChartPlanetText = FormatPlanetList(w.PlanetLonSigned, w.PlanetDecl);
  return es;
}

}  // namespace xh
