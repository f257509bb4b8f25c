#include "chart/equatorial.h"

#include <cmath>

#include "core/angle.h"
#include "core/polar.h"

namespace xh {

void EclipticToEquatorialPoint(double eps, double beta, double lambda, double& alpha,
                               double& delta) {
  const Rect cs = PolarToRect(beta, 1);  // cos beta, sin beta
  const Rect xy = PolarToRect(lambda, cs.x);
  const double z = cs.y;
  // The point in the plane perpendicular to the equinox axis, turned by the
  // obliquity.
  const Polar yz = RectToPolar(xy.y, z);
  const Rect yzEq = PolarToRect(yz.theta + eps, yz.r);
  delta = ArcSin(Sng(yzEq.y));
  double a = RectToPolar(xy.x, yzEq.x).theta;
  if (a < 0) a = a + kTwoPi;
  alpha = a;
}

bool EclipticToEquatorial(double eps, const PosArray& lon, const PosArray& lat, PosArray& ra,
                          PosArray& decl) {
  bool finite = true;
  for (int i = 1; i <= 12; ++i) {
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

}  // namespace xh
