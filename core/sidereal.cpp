#include "core/sidereal.h"

#include <cmath>

#include "core/angle.h"

namespace xh {

double ChartObliquity(double t) {
  const double epsDeg = 23.4523 - 0.0130125 * t;
  return DegToRad(Sng(epsDeg));
}

double LocalSiderealAngle(double t, double ut, float lonDm) {
  const float lonDeg = DmToDeg(lonDm);
  double theta = 15 * (6.64607 + kSiderealRateHoursPerCentury * t + t * (t * 0.0000258) + ut) + lonDeg;
  theta = Norm360(theta);
  return DegToRad(Sng(theta));
}

double Precession(double t) {
  const double nodeDeg = Norm360((933060 - 6962911 * t + 7.5 * t * t) / 3600);
  const double twiceSunDeg = (259205536 * t + 2013816) / 3600;
  const double s1 = std::sin(DegToRad(Sng(nodeDeg)));
  const double s2 = std::sin(DegToRad(Sng(twiceSunDeg)));
  const double p = 17.23 * s1 + 1.27 * s2 - t * (5025.64 + 1.11 * t);
  return (p - 84038.27) / 3600;
}

}  // namespace xh
