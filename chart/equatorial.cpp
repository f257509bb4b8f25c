#include "chart/equatorial.h"

#include <cmath>
#include <numbers>

#include "core/angle.h"
#include "core/polar.h"
#include "core/precise/library_ephemeris.h"

namespace xh {

namespace {

// cos beta and sin beta of latitude zero (a cusp, the Midheaven, the
// Ascendant), taken once.
const Rect& LevelRect() {
  static const Rect r = PolarToRect(0, 1);
  return r;
}

}  // namespace

void EclipticToEquatorialPoint(double eps, double beta, double lambda, double& alpha, double& delta) {
  const Rect cs = beta == 0 ? LevelRect() : PolarToRect(beta, 1);  // cos beta, sin beta
  const Rect xy = PolarToRect(lambda, cs.x);
  const double z = cs.y;
  // The point in the plane perpendicular to the equinox axis, turned by the
  // obliquity.
  const Polar yz = RectToPolar(xy.y, z);
  const Rect yzEq = PolarToRect(yz.theta + eps, yz.r);
  delta = ArcSin(Sng(yzEq.y));
  double a = PolarAngle(xy.x, yzEq.x);
  if (a < 0) a = a + kTwoPi;
  alpha = a;
}

bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl) {
  return EclipticToEquatorial(eps, lon, lat, ra, decl, 1, 12);
}

bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl, std::size_t first, std::size_t last) {
  bool finite = true;
  for (std::size_t i = first; i <= last; ++i) {
    const double lambda = DegToRad(Sng(std::fabs(lon[i])));
    const double beta = DegToRad(Sng(lat[i]));
    double alpha = 0;
    double delta = 0;
    EclipticToEquatorialPoint(eps, beta, lambda, alpha, delta);
    ra[i] = Norm360(RadToDeg(Sng(alpha)));
    decl[i] = RadToDeg(Sng(delta));
    finite = finite && std::isfinite(ra[i]) && std::isfinite(decl[i]);
  }
  return finite;
}

bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl) {
  return EquatorialFor(e, eps, lon, lat, ra, decl, 1, 12);
}

bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl, std::size_t first, std::size_t last, double shiftDeg) {
  if (shiftDeg == 0) return EquatorialFor(e, eps, lon, lat, ra, decl, first, last);
  PosArray tropical = lon;
  for (std::size_t i = first; i <= last; ++i)
    tropical[i] = std::fmod(std::fabs(lon[i]) + shiftDeg + 360.0, 360.0);
  return EquatorialFor(e, eps, tropical, lat, ra, decl, first, last);
}

bool EquatorialFor(EphemerisChoice e, double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                   PosArray& decl, std::size_t first, std::size_t last) {
  if (e == EphemerisChoice::Own) return EclipticToEquatorial(eps, lon, lat, ra, decl, first, last);
  const double epsDeg = eps * (180 / std::numbers::pi);
  bool finite = true;
  for (std::size_t i = first; i <= last; ++i) {
    LibraryEquatorial(epsDeg, std::fabs(lon[i]), lat[i], ra[i], decl[i]);
    finite = finite && std::isfinite(ra[i]) && std::isfinite(decl[i]);
  }
  return finite;
}

}  // namespace xh
