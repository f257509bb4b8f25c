// The added points of a chart (展示 > 附加點, --points): 凱龍星 Chiron, 莉莉絲
// the mean Black Moon, the true node from the library, and the Part of
// Fortune from the chart's Ascendant, Sun and Moon; their list lines and
// their aspects, antiscia and parallels with the bodies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "chart/orbs.h"
#include "core/chart_options.h"

namespace xh {

// The name of a point in the aspect lines (two characters, as the bodies').
std::string PointShortName(AddedPoint p);

// The horizon of a chart drawn for one place: its Ascendant (degrees), the
// right ascension of its meridian and its geographic latitude (radians).
struct ChartHorizon {
  double ascDeg = 0;
  double ramcRad = 0;
  double latRad = 0;
};

// True when the Sun stands above the horizon: its altitude (of its centre,
// without refraction) from its right ascension and declination (degrees)
// is above zero. Near and beyond the polar circles the Ascendant alone
// cannot tell (a system may give the western point of the horizon, and
// the half of the ecliptic above it need not hold the Midheaven).
bool SunAboveHorizon(const ChartHorizon& h, double sunRaDeg, double sunDeclDeg);

// The points switched on in o, in the order Chiron, Lilith, true node,
// Fortune, at jd (Julian day, universal time); eps the chart's obliquity
// (radians) for their declinations. The Part of Fortune needs the chart's
// own horizon (without it, as in a transit, it is left out): by day (the
// Sun above the horizon, SunAboveHorizon) Ascendant + Moon - Sun, by night
// Ascendant + Sun - Moon. sunLon, moonLon: degrees (the retrograde mark is
// ignored); sunLat the Sun's latitude, degrees. Nothing is computed when
// no point is on.
// lines false leaves the lines of the points that have a place empty
// (MakePointLines writes them); the values are the same.
std::vector<PointPosition> ComputeAddedPoints(const ChartOptions& o, double jd, double eps,
                                              std::optional<ChartHorizon> horizon, double sunLon,
                                              double sunLat, double moonLon, bool lines = true);
// Writes the list line of each point that has a place and no line yet, as
// ComputeAddedPoints writes it (a point without a place keeps the line that
// says why).
void MakePointLines(std::vector<PointPosition>& points);

// The list lines of the points (those that have no place say why).
std::vector<std::string> PointListLines(const std::vector<PointPosition>& points);

// The aspect, antiscion and parallel lines of the points with bodies 1..10
// of lon and decl and among themselves (ListExtraAspects and the others).
std::vector<std::string> ListPointAspects(const std::vector<PointPosition>& points, const PosArray& lon,
                                          const OrbTable& orbs = DefaultOrbProfile().chart);
std::vector<std::string> ListPointAntiscia(const std::vector<PointPosition>& points,
                                           const PosArray& lon);
std::vector<std::string> ListPointParallels(const std::vector<PointPosition>& points,
                                            const PosArray& decl);

// The lines of the Ascendant (東昇) and the Midheaven (中天) for the house
// list where cusps 1 and 10 are not them (Whole Sign; Equal for the
// Midheaven), in the form of the body lines with their declinations
// (degrees); none for the other systems.
std::vector<std::string> AngleLines(const PosArray& cusps, double ascDeg, double ascDecl, double mcDeg,
                                    double mcDecl);
// The same with the declinations from the obliquity eps (radians).
std::vector<std::string> AngleLines(const PosArray& cusps, double ascDeg, double mcDeg, double eps);

}  // namespace xh
