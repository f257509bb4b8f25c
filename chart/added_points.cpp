#include "chart/added_points.h"

#include "core/text.h"

#include <cmath>
#include <numbers>

#include "chart/aspects.h"
#include "chart/format.h"
#include "core/angle.h"
#include "core/text.h"
#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"

namespace xh {

namespace {

constexpr double kDegPerRad = 180 / std::numbers::pi;

double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

}  // namespace

bool SunAboveHorizon(const ChartHorizon& h, double sunRaDeg, double sunDeclDeg) {
  const double decl = sunDeclDeg / kDegPerRad;
  const double hourAngle = h.ramcRad - sunRaDeg / kDegPerRad;
  const double sinAlt = std::sin(h.latRad) * std::sin(decl) +
                        std::cos(h.latRad) * std::cos(decl) * std::cos(hourAngle);
  return sinAlt > 0;
}

std::string PointShortName(AddedPoint p) {
  switch (p) {
    case AddedPoint::Chiron: return XhTr("xh::Listing", "凱龍");
    case AddedPoint::Lilith: return XhTr("xh::Listing", "莉莉");
    case AddedPoint::TrueNode: return XhTr("xh::Listing", "真羅");
    case AddedPoint::Fortune: return XhTr("xh::Listing", "福點");
  }
  return {};
}

std::vector<PointPosition> ComputeAddedPoints(const ChartOptions& o, double jd, double eps,
                                              std::optional<ChartHorizon> horizon, double sunLon,
                                              double sunLat, double moonLon, bool lines) {
  std::vector<PointPosition> out;
  if (!o.points.Any()) return out;
  const double epsDeg = eps * kDegPerRad;
  // The longitudes given and returned are of the chart's zodiac; the
  // horizon and the declinations are worked out from the tropical ones.
  const double shift = ZodiacShiftDeg(o, jd);
  const auto tropical = [shift](double lonDeg) {
    return shift == 0 ? std::fabs(lonDeg) : Wrap360(std::fabs(lonDeg) + shift);
  };
  for (const AddedPointName& n : AddedPointNames()) {
    if (!IsOn(o.points, n.point)) continue;
    PointPosition p;
    p.point = n.point;
    if (n.point == AddedPoint::Fortune) {
      if (!horizon) continue;
      const double sun = std::fabs(sunLon), moon = std::fabs(moonLon);
      double sunRa = 0, sunDecl = 0;
      LibraryEquatorial(epsDeg, tropical(sun), sunLat, sunRa, sunDecl);
      const double asc = horizon->ascDeg;
      const bool day = SunAboveHorizon(*horizon, sunRa, sunDecl);
      p.lonSigned = Wrap360(day ? asc + moon - sun : asc + sun - moon);
    } else {
      LibraryPointPosition lp;
      EphemerisSource source{};
      const EphemerisStatus st = LibraryPointAt(n.point, jd, lp, source);
      if (!st.ok) {
        p.ok = false;
        p.line = std::string(n.zh) + ": " + st.message;
        out.push_back(std::move(p));
        continue;
      }
      const double lon = ToZodiac(lp.lonDeg, shift);
      p.lonSigned = lp.speedDegPerDay < 0 && lon != 0 ? -lon : lon;
      p.lat = lp.latDeg;
    }
    LibraryEquatorial(epsDeg, tropical(p.lonSigned), p.lat, p.ra, p.decl);
    if (lines) p.line = FormatNamedPosition(PointShortName(n.point), p.lonSigned, p.decl);
    out.push_back(std::move(p));
  }
  return out;
}

void MakePointLines(std::vector<PointPosition>& points) {
  for (PointPosition& p : points)
    if (p.ok && p.line.empty())
      p.line = FormatNamedPosition(PointShortName(p.point), p.lonSigned, p.decl);
}

std::vector<std::string> PointListLines(const std::vector<PointPosition>& points) {
  std::vector<std::string> lines;
  for (const PointPosition& p : points) lines.push_back(p.line);
  return lines;
}

namespace {

std::vector<NamedValue> Values(const std::vector<PointPosition>& points, bool shortNames, bool decl) {
  std::vector<NamedValue> v;
  for (const PointPosition& p : points) {
    if (!p.ok) continue;
    v.push_back({shortNames ? PointShortName(p.point) : std::string(NameOf(p.point).zh),
                 decl ? p.decl : std::fabs(p.lonSigned)});
  }
  return v;
}

}  // namespace

std::vector<std::string> ListPointAspects(const std::vector<PointPosition>& points, const PosArray& lon,
                                          const OrbTable& orbs) {
  return ListExtraAspects(Values(points, true, false), lon, orbs);
}

std::vector<std::string> ListPointAntiscia(const std::vector<PointPosition>& points,
                                           const PosArray& lon) {
  return ListExtraAntiscia(Values(points, false, false), lon);
}

std::vector<std::string> ListPointParallels(const std::vector<PointPosition>& points,
                                            const PosArray& decl) {
  return ListExtraParallels(Values(points, false, true), decl);
}

std::vector<std::string> AngleLines(const PosArray& cusps, double ascDeg, double ascDecl, double mcDeg,
                                    double mcDecl) {
  std::vector<std::string> lines;
  if (std::fabs(ascDeg - cusps[1]) > 1e-9) lines.push_back(FormatNamedPosition("東昇", ascDeg, ascDecl));
  if (std::fabs(mcDeg - cusps[10]) > 1e-9) lines.push_back(FormatNamedPosition("中天", mcDeg, mcDecl));
  return lines;
}

std::vector<std::string> AngleLines(const PosArray& cusps, double ascDeg, double mcDeg, double eps) {
  if (std::fabs(ascDeg - cusps[1]) <= 1e-9 && std::fabs(mcDeg - cusps[10]) <= 1e-9) return {};
  double ra = 0, ascDecl = 0, mcDecl = 0;
  LibraryEquatorial(eps * kDegPerRad, ascDeg, 0, ra, ascDecl);
  LibraryEquatorial(eps * kDegPerRad, mcDeg, 0, ra, mcDecl);
  return AngleLines(cusps, ascDeg, ascDecl, mcDeg, mcDecl);
}

}  // namespace xh
