// The positions of a chart drawn for one moment: the bodies (a transit, a
// progression, a lunation period), and for one place also the cusps' texts
// (a return, a lunation), into the chart state's Chart arrays.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "core/ephemeris/planets.h"

namespace xh {

// The bodies at jd (Julian day, Greenwich time): ChartT, then from
// planet.dat and the refined Sun and Moon PlanetLonSigned, PlanetLat,
// SunDailyMotion, PlanetLon, PlanetRA and PlanetDecl. A planet.dat that
// cannot be read: its status, and the state as it was.
// With the ephemeris of s.Options (the default: the program's own, as
// described); s.Source says which drew them.
EphemerisStatus ComputeBodiesAt(ChartState& s, double jd);

// One body (1..10) at jd as ComputeBodiesAt gives it, bit for bit, with
// the program's own ephemeris: ChartT and the body's PlanetLonSigned,
// PlanetLat, PlanetLon, PlanetRA and PlanetDecl (the Sun's SunDailyMotion
// too); the Sun and the Moon from their series, Mercury to Pluto from
// planet.dat without the other planets. The other bodies are left as they
// were. With the library's ephemeris: every body as ComputePlanetsAt gives
// them; another body: ComputeBodiesAt.
EphemerisStatus ComputeBodyAt(ChartState& s, double jd, int body);

// The Sun and Mercury to Pluto at jd as ComputeBodiesAt gives them, bit for
// bit, with the program's own ephemeris: ChartT, SunDailyMotion and the
// bodies' PlanetLonSigned, PlanetLat, PlanetLon, PlanetRA and PlanetDecl;
// the Moon too when moon is set. The mean node and the added points are
// not computed (left as they were). With the library's ephemeris, which
// gives its bodies all at once: all of them and the node as
// ComputeBodiesAt gives them, without the added points.
EphemerisStatus ComputePlanetsAt(ChartState& s, double jd, bool moon);

// ChartT and HouseCusp already set; jd the same moment as a Julian day, eps
// its obliquity, ramc the right ascension of its meridian and lat the
// place's geographic latitude (radians). Fills ChartCuspLat (zero),
// ChartCuspDecl, ChartCuspText, then ComputeBodiesAt(jd) and
// ChartPlanetText; the added points with the Part of Fortune from
// AscendantDeg and the Sun's altitude. A planet.dat that cannot be read:
// its status, the cusp texts already written (callers work on a copy of
// the state).
EphemerisStatus ComputeChartPositions(ChartState& w, double jd, double eps, double ramc, double lat);

// The names of the ephemeris that drew a chart, as its header prints them:
// 本程式星曆, or 精密星曆 and 瑞士星曆表 (瑞士解析星曆 when the library fell
// back to its analytic ephemeris).
std::vector<std::string> EphemerisNames(EphemerisSource source);

// The short lines a chart drawn with options other than the default prints
// in the lower left corner of its page, below the header: which ephemeris
// drew it (精密星曆 and 瑞士星曆表 or 瑞士解析星曆, or 本程式星曆), the house
// system when it is not the program's own, 恆星黃道 (Lahiri) in a sidereal
// zodiac, and 極區改用波菲利制 when the
// system had no cusps (houseNote not empty). None for the default options.
std::vector<std::string> OptionsHeaderLines(const ChartOptions& o, EphemerisSource source,
                                            const std::string& houseNote);

// What a result that is not a chart page (the timeline, the aspect grid)
// says of the choices beyond the program's own: "恆星黃道 (Lahiri)" in a
// sidereal zodiac and "容許度: 寬鬆" for an orb profile other than 預設,
// two spaces between; "" for neither.
std::string ChoicesNote(const ChartOptions& o, const OrbProfile& orbs);

// Appends lines at the end of a list.
void AppendLines(std::vector<std::string>& to, const std::vector<std::string>& from);

}  // namespace xh
