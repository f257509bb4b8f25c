// The one place that chooses the ephemeris of a chart: the program's own
// (planet.dat, then the refined Sun and Moon) or the library's
// (library_ephemeris.h). The chart, predictive and lunation code call these
// and never ask which one drew.
#pragma once

#include <cstddef>

#include "core/arrays.h"
#include "core/chart_options.h"
#include "core/ephemeris/planets.h"

namespace xh {

// The bodies 1..11 at jd (Julian day, universal time) as ComputePlanets
// and RefinePositions give them (the program's own, bit for bit), or from
// the library (library_ephemeris.h). source: which drew them. On failure
// nothing is written.
EphemerisStatus BodiesAt(EphemerisChoice e, double jd, PosArray& lonSigned, PosArray& lat,
                         double& sunDailyMotion, EphemerisSource& source);

// The Sun (1) and the Moon (2) alone: RefinePositions, or the library.
// lon, lat 1..2 and sunDailyMotion written; everything else left alone.
EphemerisStatus SunMoonAt(EphemerisChoice e, double jd, PosArray& lon, PosArray& lat,
                          double& sunDailyMotion, EphemerisSource& source);

// Obliquity (radians) and the right ascension of the meridian (radians,
// [0, 2*pi)) of a chart. The program's own: ChartObliquity(t) and
// LocalSiderealAngle(t, utHours, lonDm); the library's: the true obliquity
// and the apparent sidereal time at jd for the longitude lonDm (ddd.mm,
// read in double precision: DmToDegDouble).
struct ChartFrame {
  double epsRad = 0;
  double ramcRad = 0;
};
ChartFrame FrameAt(EphemerisChoice e, double jd, double t, double utHours, float lonDm);
// The geographic latitude latDm (dd.mm) of a chart in radians: the
// program's own reads it as a single (DmToDeg), the library's in double
// precision (DmToDegDouble), as its house systems take it.
double LatitudeRad(EphemerisChoice e, float latDm);

// The Julian day (UT) of a civil date and a clock time hh.mm (clockDm) at
// the zone zoneDm (h.mm, east positive): the program's own as JulianDay
// holds it (the day fraction a single, the hours read as singles), the
// library's in double precision throughout. seconds: the seconds of the
// clock time beyond its minute (an imported 08:37:30), none by default.
double ChartMomentJD(EphemerisChoice e, float year, float month, float day, float clockDm, float zoneDm,
                     double seconds = 0);

// The zodiac of a chart (ChartOptions::zodiac): the degrees every
// longitude of the moment jd (Julian day UT) is moved back by, the
// library's ayanamsa in the sidereal zodiac (with either ephemeris), 0 in
// the tropical one. Positions and cusps are computed in the tropical
// zodiac and moved after, their declinations always from the tropical
// longitudes.
double ZodiacShiftDeg(const ChartOptions& o, double jd);
// lonSigned(first..last) less shiftDeg, in [0, 360), a retrograde mark
// (negative value) kept; nothing changed when shiftDeg is 0.
void ToZodiac(PosArray& lonSigned, std::size_t first, std::size_t last, double shiftDeg);
// One longitude (no mark) less shiftDeg, in [0, 360); the same value for 0.
double ToZodiac(double lonDeg, double shiftDeg);

// The obliquity alone, radians.
double ObliquityAt(EphemerisChoice e, double jd, double t);

}  // namespace xh
