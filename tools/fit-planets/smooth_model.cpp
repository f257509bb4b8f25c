#include "tools/fit-planets/smooth_model.h"

#include <cmath>

#include "core/angle.h"
#include "tools/fit-planets/elements.h"

namespace xh::fit {

namespace {

double Poly(const PlanetNumbers& n, std::size_t i, double t) {
  return (n[i] + n[i + 1] * t) + n[i + 2] * t * t;
}

Xyz Rotate(double x, double y, double omega, double node, double incl) {
  const double xr = x * std::cos(omega) - y * std::sin(omega);
  const double yr = x * std::sin(omega) + y * std::cos(omega);
  const double p = yr * std::cos(incl);
  const double z = yr * std::sin(incl);
  return {xr * std::cos(node) - p * std::sin(node), xr * std::sin(node) + p * std::cos(node), z};
}

}  // namespace

SmoothState SmoothHelio(const PlanetNumbers& n, int body, double t) {
  const std::size_t r = RecordOffset(body);
  const double m = Poly(n, r + kM, t) * kDegToRad;
  const double e = Poly(n, r + kE, t);
  double ea = m;
  for (int k = 0; k < 5; ++k) ea = m + e * std::sin(ea);
  const double a = n[r + kA];
  const double nPrime = 0.0172021 / ((1 - e * std::cos(ea)) * std::pow(a, 1.5));
  const double root = std::sqrt(1 - e * e);
  const double u = -(a * nPrime) * std::sin(ea);
  const double v = a * nPrime * root * std::cos(ea);
  const double omega = Poly(n, r + kOmega, t) * kDegToRad;
  const double node = Poly(n, r + kNode, t) * kDegToRad;
  const double incl = Poly(n, r + kIncl, t) * kDegToRad;
  SmoothState s;
  s.vel = Rotate(u, v, omega, node, incl);
  s.pos = Rotate(a * (std::cos(ea) - e), a * std::sin(ea) * root, omega, node, incl);
  double q[3] = {0, 0, 0};
  for (int k = 1; k <= PartCount(body); ++k) {
    const std::size_t p = PartOffset(body, k);
    double sum = Poly(n, p, t);
    const int terms = k < 3 ? CorrectionTerms(body) : CorrectionTerms(body) - 1;
    for (int j = 0; j < terms; ++j) {
      const std::size_t o = p + 3 + 3 * static_cast<std::size_t>(j);
      sum += n[o] * std::cos((n[o + 1] * t + n[o + 2]) * kPi / 180);
    }
    q[k - 1] = sum;
  }
  s.pos.x += q[1];
  s.pos.y += q[0];
  s.pos.z += q[2];
  return s;
}

void SmoothGeo(const SmoothState& earth, const SmoothState& body, bool isSun, double& lon, double& lat) {
  double x, y, z, rate;
  if (isSun) {
    x = earth.pos.x;
    y = earth.pos.y;
    z = earth.pos.z;
    rate = (earth.vel.y * x - earth.vel.x * y) / (x * x + y * y);
  } else {
    x = body.pos.x - earth.pos.x;
    y = body.pos.y - earth.pos.y;
    z = body.pos.z - earth.pos.z;
    const double gx = body.vel.x - earth.vel.x, gy = body.vel.y - earth.vel.y;
    rate = (gy * x - gx * y) / (x * x + y * y);
  }
  const double delta = std::sqrt(x * x + y * y + z * z);
  lon = std::atan2(y, x) * kRadToDeg - 0.0057683 * delta * rate * kRadToDeg;
  if (isSun) lon += 180;
  lat = std::atan2(z, std::hypot(x, y)) * kRadToDeg;
}

}  // namespace xh::fit
