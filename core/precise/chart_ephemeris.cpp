#include "core/precise/chart_ephemeris.h"

#include <cmath>
#include <numbers>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/ephemeris/refine.h"
#include "core/precise/library_ephemeris.h"
#include "core/sidereal.h"

namespace xh {

namespace {
// Degrees to radians in double precision (the library's values are doubles).
double Radians(double deg) { return deg * (std::numbers::pi / 180); }
}  // namespace

EphemerisStatus BodiesAt(EphemerisChoice e, double jd, PosArray& lonSigned, PosArray& lat,
                         double& sunDailyMotion, EphemerisSource& source) {
  if (e == EphemerisChoice::Precise) return LibraryBodies(jd, lonSigned, lat, sunDailyMotion, source);
  const double t = (jd - 2415020) / 36525;
  PosArray lon = lonSigned, la = lat;
  const EphemerisStatus es = ComputePlanets(t, lon, la);
  if (!es.ok) return es;
  double sunDaily = sunDailyMotion;
  RefinePositions(jd, lon, la, sunDaily);
  lonSigned = lon;
  lat = la;
  sunDailyMotion = sunDaily;
  source = EphemerisSource::Own;
  return es;
}

EphemerisStatus SunMoonAt(EphemerisChoice e, double jd, PosArray& lon, PosArray& lat,
                          double& sunDailyMotion, EphemerisSource& source) {
  if (e == EphemerisChoice::Precise) {
    PosArray l = lon;
    const EphemerisStatus st = LibrarySunMoon(jd, l, lat, sunDailyMotion, source);
    if (!st.ok) return st;
    // The return search compares longitudes: no retrograde mark.
    lon[1] = std::fabs(l[1]);
    lon[2] = std::fabs(l[2]);
    return st;
  }
  RefinePositions(jd, lon, lat, sunDailyMotion);
  source = EphemerisSource::Own;
  return {};
}

double ZodiacShiftDeg(const ChartOptions& o, double jd) {
  if (!o.zodiac.sidereal) return 0;
  return LibraryAyanamsaDeg(o.zodiac.ayanamsa, jd);
}

double ToZodiac(double lonDeg, double shiftDeg) {
  if (shiftDeg == 0) return lonDeg;
  double x = std::fmod(lonDeg - shiftDeg, 360.0);
  if (x < 0) x += 360;
  if (x >= 360) x = 0;
  return x;
}

void ToZodiac(PosArray& lonSigned, std::size_t first, std::size_t last, double shiftDeg) {
  if (shiftDeg == 0) return;
  for (std::size_t i = first; i <= last && i < lonSigned.size(); ++i) {
    const double v = lonSigned[i];
    const double moved = ToZodiac(std::fabs(v), shiftDeg);
    lonSigned[i] = v < 0 && moved != 0 ? -moved : moved;
  }
}

ChartFrame FrameAt(EphemerisChoice e, double jd, double t, double utHours, float lonDm) {
  if (e == EphemerisChoice::Precise)
    return {Radians(LibraryTrueObliquityDeg(jd)), Radians(LibraryRamcDeg(jd, DmToDegDouble(lonDm)))};
  return {ChartObliquity(t), LocalSiderealAngle(t, utHours, lonDm)};
}

double LatitudeRad(EphemerisChoice e, float latDm) {
  if (e == EphemerisChoice::Precise) return Radians(DmToDegDouble(latDm));
  return DegToRad(DmToDeg(latDm));
}

double ChartMomentJD(EphemerisChoice e, float year, float month, float day, float clockDm, float zoneDm,
                     double seconds) {
  if (e == EphemerisChoice::Precise) {
    double hours = DmToDegDouble(clockDm) - DmToDegDouble(zoneDm);
    if (seconds != 0) hours += seconds / 3600;
    return JulianDay(year, month, day, 0.0f) + hours / 24;
  }
  double ut = static_cast<double>(DmToDeg(clockDm)) - static_cast<double>(DmToDeg(zoneDm));
  if (seconds != 0) ut += seconds / 3600;
  return JulianDay(year, month, day, Sng(ut));
}

double ObliquityAt(EphemerisChoice e, double jd, double t) {
  if (e == EphemerisChoice::Precise) return Radians(LibraryTrueObliquityDeg(jd));
  return ChartObliquity(t);
}

}  // namespace xh
