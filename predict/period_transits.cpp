// The contact table for the moment of a progressed lunation period.
#include <cmath>
#include <cstddef>

#include "chart/equatorial.h"
#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/sidereal.h"
#include "predict/contacts.h"

namespace xh {

EphemerisStatus ShowPeriodTransits(ChartState& s, double jd, std::vector<ContactRow>& rows) {
  rows.clear();
  if (!std::isfinite(jd)) return {false, "交角: Julian day is not a number"};
  const double t = (jd - 2415020) / 36525;
  const double eps = ChartObliquity(t);
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  EphemerisStatus st = ComputePlanets(t, lonSigned, lat);
  if (!st.ok) return st;
  double sunDaily = s.SunDailyMotion;
  RefinePositions(jd, lonSigned, lat, sunDaily);

  s.ChartT = t;
  s.PlanetLonSigned = lonSigned;
  s.PlanetLat = lat;
  s.SunDailyMotion = sunDaily;
  for (std::size_t i = 1; i <= 11; ++i) s.PlanetLon[i] = std::fabs(s.PlanetLonSigned[i]);
  EclipticToEquatorial(eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl);
  rows = ShowTransitTable(s, s.PlanetLon, s.PointLon);
  return st;
}

}  // namespace xh
