#include "chart/chart_positions.h"

#include <cmath>
#include <cstddef>

#include "chart/added_points.h"
#include "chart/equatorial.h"
#include "chart/format.h"
#include "core/ephemeris/planets.h"
#include "core/ephemeris/refine.h"
#include "core/precise/chart_ephemeris.h"
#include "core/text.h"
#include "core/sidereal.h"

namespace xh {

namespace {

// Every body of the moment through the chosen ephemeris, in the chosen
// zodiac, into s (nothing changed when the ephemeris fails), with the right
// ascensions and declinations of 1..lastEquatorial; eps is the moment's
// obliquity.
EphemerisStatus AllBodiesAt(ChartState& s, double jd, std::size_t lastEquatorial, double& eps) {
  const double t = (jd - 2415020) / 36525;
  eps = ObliquityAt(s.Options.ephemeris, jd, t);
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  double sunDaily = s.SunDailyMotion;
  EphemerisSource source = s.Source;
  const EphemerisStatus es = BodiesAt(s.Options.ephemeris, jd, lonSigned, lat, sunDaily, source);
  if (!es.ok) return es;
  const double shift = ZodiacShiftDeg(s.Options, jd);
  ToZodiac(lonSigned, 1, 11, shift);

  s.ChartT = t;
  s.PlanetLonSigned = lonSigned;
  s.PlanetLat = lat;
  s.SunDailyMotion = sunDaily;
  s.Source = source;
  for (std::size_t i = 1; i <= 11; ++i) s.PlanetLon[i] = std::fabs(s.PlanetLonSigned[i]);
  EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, 1,
                lastEquatorial, shift);
  return es;
}

}  // namespace

EphemerisStatus ComputeBodiesAt(ChartState& s, double jd) {
  double eps = 0;
  const EphemerisStatus es = AllBodiesAt(s, jd, 12, eps);
  if (!es.ok) return es;
  // The added points of the moment; the Part of Fortune only with houses of
  // its own (ComputeChartPositions).
  s.ChartPoints = ComputeAddedPoints(s.Options, jd, eps, std::nullopt, s.PlanetLon[1], s.PlanetLat[1],
                                     s.PlanetLon[2]);
  return es;
}

EphemerisStatus ComputeBodyAt(ChartState& s, double jd, int body) {
  // The sidereal zodiac moves every body: the whole computation.
  if (body < 1 || body > 10 || s.Options.zodiac.sidereal) return ComputeBodiesAt(s, jd);
  if (s.Options.ephemeris != EphemerisChoice::Own) return ComputePlanetsAt(s, jd, true);
  const double t = (jd - 2415020) / 36525;
  const double eps = ObliquityAt(s.Options.ephemeris, jd, t);
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  double sunDaily = s.SunDailyMotion;
  // The Sun and the Moon fail where planet.dat fails, as all bodies do.
  const EphemerisStatus es = ComputePlanet(t, body <= 2 ? 0 : body, lonSigned, lat);
  if (!es.ok) return es;
  if (body == 1) RefineSun(jd, lonSigned, lat, sunDaily);
  if (body == 2) RefineMoon(jd, lonSigned, lat);
  const auto b = static_cast<std::size_t>(body);
  s.ChartT = t;
  s.PlanetLonSigned[b] = lonSigned[b];
  s.PlanetLat[b] = lat[b];
  if (body == 1) s.SunDailyMotion = sunDaily;
  s.Source = EphemerisSource::Own;
  s.PlanetLon[b] = std::fabs(s.PlanetLonSigned[b]);
  EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, b, b);
  return {};
}

EphemerisStatus ComputePlanetsAt(ChartState& s, double jd, bool moon) {
  if (s.Options.zodiac.sidereal) return ComputeBodiesAt(s, jd);
  if (s.Options.ephemeris != EphemerisChoice::Own) {
    // The library's bodies come all together: ComputeBodiesAt without the
    // added points.
    double eps = 0;
    return AllBodiesAt(s, jd, 11, eps);
  }
  const double t = (jd - 2415020) / 36525;
  const double eps = ObliquityAt(s.Options.ephemeris, jd, t);
  PosArray lonSigned = s.PlanetLonSigned;
  PosArray lat = s.PlanetLat;
  double sunDaily = s.SunDailyMotion;
  const EphemerisStatus es = ComputePlanets(t, lonSigned, lat);
  if (!es.ok) return es;
  if (moon) RefinePositions(jd, lonSigned, lat, sunDaily);
  else RefineSun(jd, lonSigned, lat, sunDaily);
  s.ChartT = t;
  const std::size_t last = 10, first = moon ? 1 : 3;
  for (std::size_t i = 1; i <= last; ++i) {
    if (i == 2 && !moon) continue;
    s.PlanetLonSigned[i] = lonSigned[i];
    s.PlanetLat[i] = lat[i];
    s.PlanetLon[i] = std::fabs(lonSigned[i]);
  }
  s.SunDailyMotion = sunDaily;
  s.Source = EphemerisSource::Own;
  if (!moon)
    EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, 1, 1);
  EquatorialFor(s.Options.ephemeris, eps, s.PlanetLon, s.PlanetLat, s.PlanetRA, s.PlanetDecl, first,
                last);
  return es;
}

EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps, double ramc, double lat) {
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspLat[i] = 0;
  EquatorialFor(w.Options.ephemeris, eps, w.HouseCusp, w.ChartCuspLat, w.PlanetRA, w.PlanetDecl);
  for (std::size_t i = 1; i <= 12; ++i) w.ChartCuspDecl[i] = w.PlanetDecl[i];
  w.ChartCuspText = ListCusps(w.HouseCusp, w.ChartCuspDecl);

  const EphemerisStatus es = ComputeBodiesAt(w, jd);
  if (!es.ok) return es;
  w.ChartPlanetText = FormatPlanetList(w.PlanetLonSigned, w.PlanetDecl);
  if (w.Options.points.fortune)
    w.ChartPoints = ComputeAddedPoints(w.Options, jd, eps, ChartHorizon{w.AscendantDeg, ramc, lat},
                                       w.PlanetLon[1], w.PlanetLat[1], w.PlanetLon[2]);
  return es;
}

std::vector<std::string> EphemerisNames(EphemerisSource source) {
  switch (source) {
    case EphemerisSource::Own: return {XhTr("xh::Listing", "本程式星曆")};
    case EphemerisSource::LibraryFiles:
      return {XhTr("xh::Listing", "精密星曆"), XhTr("xh::Listing", "瑞士星曆表")};
    case EphemerisSource::LibraryAnalytic:
      return {XhTr("xh::Listing", "精密星曆"), XhTr("xh::Listing", "瑞士解析星曆")};
    case EphemerisSource::LibraryLongFiles:
      return {XhTr("xh::Listing", "精密星曆"), XhTr("xh::Listing", "瑞士長期星曆表")};
  }
  return {};
}

std::vector<std::string> OptionsHeaderLines(const ChartOptions& o, EphemerisSource source,
                                            const std::string& houseNote) {
  if (o.IsDefault()) return {};
  std::vector<std::string> lines = EphemerisNames(source);
  if (o.houses != HouseSystem::Own) lines.push_back(XhTr("xh::Terms", NameOf(o.houses).zh));
  if (o.zodiac.sidereal) lines.push_back(ZodiacLine(o.zodiac));
  if (!houseNote.empty())
    lines.push_back(FillArgs(XhTr("xh::Listing", "極區改用%1"),
                             {XhTr("xh::Terms", NameOf(HouseSystem::Porphyry).zh)}));
  return lines;
}

std::string ChoicesNote(const ChartOptions& o, const OrbProfile& orbs) {
  std::string note;
  if (o.zodiac.sidereal) note = ZodiacLine(o.zodiac);
  if (!orbs.HasDefaultOrbs())
    note += (note.empty() ? "" : "  ") + FillArgs(XhTr("xh::Listing", "容許度: %1"), {orbs.name});
  return note;
}

void AppendLines(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace xh
