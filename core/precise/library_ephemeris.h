// The Swiss Ephemeris library behind one door: every call of the library
// is in library_ephemeris.cpp. The compressed files sepl_18.se1,
// semo_18.se1 and seas_18.se1 (1800 to 2400) are looked for where the
// program's data files are (core/data_files.h), then in the folder of
// Debian's swe-basic-data (kDebianEpheFolder); without them, or outside
// their years, the library's built-in analytic ephemeris (Moshier) answers
// and the source says so.
//
// Positions are apparent geocentric, of the true equinox and ecliptic of
// date, at a universal time converted by the library's Delta T; every value
// is a double.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/chart_options.h"
#include "core/ephemeris/planets.h"

namespace xh {

// The files of Debian's swe-basic-data (in kDebianEpheFolder), looked for
// first beside the program's data files.
inline constexpr const char* kDebianEpheFolder = "/usr/share/libswe/ephe";
inline constexpr const char* kLibraryPlanetFile = "sepl_18.se1";
inline constexpr const char* kLibraryMoonFile = "semo_18.se1";
inline constexpr const char* kLibraryAsteroidFile = "seas_18.se1";
// One of the planets' files of Debian's swe-standard-data (1200 to 1800):
// where it is installed, the library reads that package's files for the
// moments outside 1800-2400 (5400 BC to AD 5400) and the source says so
// (EphemerisSource::LibraryLongFiles).
inline constexpr const char* kLongPlanetFile = "sepl_12.se1";
bool LongFilesInstalled();

// The bodies 1 Sun .. 10 Pluto and 11 the mean node at jdUt (Julian day,
// universal time): longitudes in degrees [0, 360), negative when the body
// moves backward (the node is never marked, as in the program's own
// ephemeris); latitudes in degrees; sunDailyMotion the Sun's speed,
// degrees per day. source: files or the analytic ephemeris (the latter when
// any body needed it). Outside the analytic ephemeris's years (3000 BC to
// AD 3000) the status says so (momentOutOfReach) and nothing is written.
EphemerisStatus LibraryBodies(double jdUt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                              EphemerisSource& source);

// The same at a moment of terrestrial time (jdTt, Julian day TT): the
// ephemeris alone, without the library's Delta T (for accuracy checks).
EphemerisStatus LibraryBodiesTt(double jdTt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                                EphemerisSource& source);

// The Sun (1) and the Moon (2) alone, as LibraryBodies writes them.
EphemerisStatus LibrarySunMoon(double jdUt, PosArray& lonSigned, PosArray& lat, double& sunDailyMotion,
                               EphemerisSource& source);

// The Sun alone: apparent longitude (degrees [0, 360)) and speed (degrees
// per day) at jdUt, as LibraryBodies gives them.
EphemerisStatus LibrarySun(double jdUt, double& lonDeg, double& speedDegPerDay, EphemerisSource& source);

// An added point from the library: Chiron (files only: the analytic
// ephemeris has no asteroids), the mean lunar apogee (Lilith) or the true
// node. Longitude degrees [0, 360), latitude degrees, speed degrees per day.
struct LibraryPointPosition {
  double lonDeg = 0, latDeg = 0, speedDegPerDay = 0;
};
EphemerisStatus LibraryPointAt(AddedPoint p, double jdUt, LibraryPointPosition& out,
                               EphemerisSource& source);

// The true obliquity of the ecliptic at jdUt, degrees.
double LibraryTrueObliquityDeg(double jdUt);
// Right ascension of the meridian at jdUt for east longitude lonDeg:
// apparent sidereal time, degrees [0, 360).
double LibraryRamcDeg(double jdUt, double lonDeg);
// The library's ayanamsas (its predefined sidereal modes 0 .. count - 1)
// and the name of each ("" for a number it does not have).
int LibraryAyanamsaCount();
std::string LibraryAyanamsaName(int mode);
// The ayanamsa of mode at jdUt, degrees: what a tropical apparent
// longitude of date less it gives in that sidereal zodiac (the library's
// sidereal positions of date). NaN for a mode the library does not have.
double LibraryAyanamsaDeg(int mode, double jdUt);

// Delta T at jdUt, seconds.
double LibraryDeltaTSeconds(double jdUt);

// Cusps 1..12 (degrees), the Ascendant and the Midheaven of a house system
// of the library (not HouseSystem::Own) from the RAMC, the geographic
// latitude and the obliquity, all degrees. Returns false when the system
// has no cusps at that latitude (Placidus, Koch, Topocentric beyond the
// polar circles): the cusps are then Porphyry's.
bool LibraryHouses(HouseSystem system, double ramcDeg, double latDeg, double epsDeg, PosArray& cusps,
                   double& ascDeg, double& mcDeg);

// Ecliptic (lonDeg, latDeg) to equatorial (raDeg [0, 360), declDeg) for
// the obliquity epsDeg, in double precision.
void LibraryEquatorial(double epsDeg, double lonDeg, double latDeg, double& raDeg, double& declDeg);

// Eclipses from the library's eclipse search (global solar eclipses, lunar
// eclipses), on its files or, without them, its analytic ephemeris.
enum class EclipseKind {
  SolarTotal,      // 日全食
  SolarAnnular,    // 日環食
  SolarHybrid,     // 日全環食
  SolarPartial,    // 日偏食
  LunarTotal,      // 月全食
  LunarPartial,    // 月偏食
  LunarPenumbral,  // 半影月食
};
inline bool IsSolar(EclipseKind k) { return k <= EclipseKind::SolarPartial; }
struct LibraryEclipse {
  double jdUt = 0;  // the moment of greatest eclipse, Julian day UT
  EclipseKind kind = EclipseKind::SolarPartial;
};
// The first solar (or lunar) eclipse whose greatest moment is after jdUt.
// Outside the analytic ephemeris's years the status says so
// (momentOutOfReach) and out is left alone.
EphemerisStatus LibraryNextEclipse(bool solar, double jdUt, LibraryEclipse& out);

// Fixed stars of the library's catalogue sefstars.txt (looked for where
// the library's files are, then in kDebianEpheFolder): each of stars is a
// name or ",nomenclature" (",alLeo"). For each, in order: the apparent
// geocentric ecliptic longitude (degrees [0, 360)) and latitude (degrees)
// of the true equinox of date at jdUt, and its visual magnitude (NaN when
// the catalogue has none). Without the catalogue, for a star it does not
// hold or a moment out of reach, the status says so and out is empty.
inline constexpr const char* kLibraryStarFile = "sefstars.txt";
struct LibraryStarPosition {
  double lonDeg = 0, latDeg = 0, magnitude = 0;
};
EphemerisStatus LibraryFixedStars(std::span<const char* const> stars, double jdUt,
                                  std::vector<LibraryStarPosition>& out);

// Before each call the library's files are looked at (a named pipe or a
// folder in the place of one is told, never opened). While a
// LibraryFilesScope stands on this thread they are looked at once, at the
// first call within it, and that answer holds until it ends: for a chart
// or a search that asks the library many times. Scopes may nest.
class LibraryFilesScope {
 public:
  LibraryFilesScope();
  ~LibraryFilesScope();
  LibraryFilesScope(const LibraryFilesScope&) = delete;
  LibraryFilesScope& operator=(const LibraryFilesScope&) = delete;
};

// The library keeps its state per thread: a thread that asked it for
// positions, other than the main one, calls this before it ends (its files
// closed, its memory freed; the library may be asked again afterwards).
void LibraryThreadDone();

// True when the three files are where the library is pointed to (without
// them every precise position comes from the analytic ephemeris).
bool LibraryFilesFound();

// The library's version text, for the acknowledgement.
std::string LibraryVersion();

}  // namespace xh
