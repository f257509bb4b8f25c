#include "core/ephemeris/refine.h"

#include <cmath>

#include "core/angle.h"
#include "core/ephemeris/moon.h"
#include "core/single.h"

namespace xh {
namespace {

// Semi-major axis of the Earth's orbit, astronomical units.
constexpr double kEarthA = 1.00000023;

// One planetary perturbation of the Sun: coef (arc seconds) times the cosine
// of ((k * planet argument) + kM * M) + c, degrees, added in that order.
struct PlanetTerm {
  double coef;
  double k;
  double kM;
  double c;
};

// 91.08999 and 90.33999 are the series' own constants.
// clang-format off
static constexpr PlanetTerm kVenusTerms[] = {
    {4.838, 1, 0, 90},      {5.526, 2, 0, 90.12},   {2.497, 2, -1, 257.75},
    {1.559, 3, -1, 77.96},  {1.024, 3, -2, 50.85},  {0.666, 3, 0, 270.41},
    {0.21, 4, 0, 89.8},     {0.154, 5, -3, 34.1},   {0.152, 4, -2, 227.4},
    {0.144, 4, -1, 79},
};
// clang-format on
static constexpr PlanetTerm kMarsTerms[] = {
    {2.043, 2, 0, 89.76}, {1.77, 2, -1, 306.27}, {0.585, 4, -2, 185.82},
    {0.5, 4, -1, 317.7},  {0.425, 3, -1, 317.7}, {0.204, 5, -2, 185.5},
};
static constexpr PlanetTerm kJupiterTerms[] = {
    {7.208, 1, 0, 91.08999}, {2.731, 2, 0, 270.25},  {2.6, 1, -1, 174.77},
    {1.61, 2, -1, 292.6},    {0.556, 3, -1, 177.31},
};
static constexpr PlanetTerm kSaturnTerms[] = {
    {0.419, 1, 0, 90.33999},
    {0.32, 1, -1, 259.22},
};

// One group in degrees: the terms in table order, divided by 3600.
template <std::size_t N>
double PlanetGroup(const PlanetTerm (&terms)[N], double X, double M) {
  double sum = 0;
  for (const PlanetTerm& t : terms) {
    double x = t.k * X;
    if (t.kM != 0) x = x + t.kM * M;
    x = x + t.c;
    sum = sum + t.coef * CosDeg(Sng(x));
  }
  return sum / 3600;
}

}  // namespace

double ArcTan2Deg(double y, double x) {
  // On an axis the quadrant rule below has nothing to go by.
  if (x == 0) return y > 0 ? 90 : (y < 0 ? 270 : (y == 0 ? 0 : y));
  if (y == 0) return x < 0 ? 180 : 0;
  double A = (std::atan(y / x) * 180) / kPi;
  if (x * y < 0) A = A + 180;
  if (y < 0) A = A + 180;
  return A;
}

FundamentalArgs FundamentalArguments(double d, double T, double T2) {
  FundamentalArgs f{};
  f.Lp = Norm360(270.4341639 + (Norm360(13.1763965268 * d) + ((1.9e-6 * T) - 0.001133) * T2));
  f.Omega = Norm360(259.183275 + Norm360(((2e-6 * T) + 0.002078) * T2 - 0.0529539222000001 * d));
  f.D = Norm360(350.7374861 + (Norm360(445267.114166 * T) - 0.00143611 * T2));
  f.Mp = Norm360(296.1046083 + (Norm360(477198.8489 * T) + 0.00919166666 * T2));
  f.F = f.Lp - f.Omega;
  f.L = Norm360(279.6966778 + (Norm360(36000.76892 * T) + 0.0003025 * T2));
  f.M = Norm360(358.4758444 + (Norm360(35999.04975 * T) - 0.00015 * T2));
  f.e = 0.016751 - ((0.0000418 * T) + 1.26e-7 * T2);
  return f;
}

namespace {

// What the Sun and the Moon of a moment share: the fundamental arguments,
// the long-period term and the Sun's mean anomaly with it.
struct Shared {
  double d, T, T2;
  FundamentalArgs f;
  double LP;  // the long-period term, degrees
  double M;   // f.M + LP
};

Shared SharedAt(double jd) {
  Shared h{};
  h.d = jd - 2415020;
  h.T = h.d / 36525;
  h.T2 = h.T * h.T;
  h.f = FundamentalArguments(h.d, h.T, h.T2);
  const double T = h.T;
  // Long-period term: enters the anomaly now, the longitude below.
  h.LP = (6.4 * SinDeg(Sng(231.19 + 20.2 * T)) + (1.882 - 0.016 * T) * SinDeg(Sng(57.24 + 150.27 * T)) +
          0.266 * SinDeg(Sng(31.8 + 119 * T)) + 0.202 * SinDeg(Sng(315.6 + 893.3 * T))) /
         3600;
  h.M = h.f.M + h.LP;
  return h;
}

// The Sun's anomaly as the Moon's series takes it: back to degrees through
// the radian round trip of Kepler's equation.
double MoonSunAnomaly(const Shared& h) { return (h.M * kDegToRad) * kRadToDeg; }

void MoonFrom(const Shared& h, PosArray& lon, PosArray& planetLat) {
  const FundamentalArgs& f = h.f;
  double moonLon = 0;
  double moonLat = 0;
  MoonPosition(h.T, h.T2, f.Lp, f.Omega, f.D, f.Mp, f.F, MoonSunAnomaly(h), moonLon, moonLat);
  lon[2] = moonLon;
  planetLat[2] = moonLat;
}

void SunFrom(const Shared& h, PosArray& lon, PosArray& planetLat, double& sunDailyMotion) {
  const double d = h.d;
  const double T = h.T;
  const double T2 = h.T2;
  const FundamentalArgs& f = h.f;
  const double L = f.L;
  const double e = f.e;
  const double a = kEarthA;
  const double LP = h.LP;
  double M = h.M;

  // Nutation in longitude.
  const double dPsi = ((-(17.2327 + 0.01737 * T)) * SinDeg(Sng(f.Omega)) - 1.273 * SinDeg(Sng(2 * L))) /
                      3600;

  // Planetary and lunar perturbations.
  const double V = Norm360(63.0704 + Norm360(22518.442986 * T));
  const double R = Norm360(165.94905 + Norm360(16859.069667 * T));
  const double J = Norm360(221.64742 + Norm360(32964.466939 * T));
  const double S = Norm360(193.132 + Norm360(34777.259042 * T));
  const double PV = PlanetGroup(kVenusTerms, V, M);
  const double PR = PlanetGroup(kMarsTerms, R, M);
  const double PJ = PlanetGroup(kJupiterTerms, J, M);
  const double PS = PlanetGroup(kSaturnTerms, S, M);
  const double PM = (6.454 * SinDeg(Sng(f.D)) + 0.424 * SinDeg(Sng(f.D - f.Mp))) / 3600;

  // Kepler's equation, five fixed iterations; M comes back to degrees
  // through the radian round trip and goes on to the Moon in that form.
  const double Mr = M * kDegToRad;
  double E = Mr;
  for (int i = 0; i < 5; ++i) E = Mr + e * std::sin(E);
  M = Mr * kRadToDeg;

  // True anomaly and geometric longitude with the perturbations (not reduced).
  const double nu = (2 * std::atan(std::sqrt((1 + e) / (1 - e)) * TanRad(E / 2))) * kRadToDeg;
  const double lambda0 = Norm360((nu - M) + L);
  const double lambda = (((((lambda0 + LP) + PV) + PR) + PJ) + PS) + PM;

  const double Rv = a - (a * e) * std::cos(E);

  // Daily motion: direction of the Sun seen from where the Earth is one day
  // later, less the geometric longitude now.
  const double varpi = (101.220833 + 0.0000470684 * d) + (0.000453333333 + 3.33333e-6 * T) * T2;
  const double c = CosDeg(Sng(varpi));
  const double s = SinDeg(Sng(varpi));
  const double b = a * std::sqrt(1 - e * e);
  const double n = (360 / (365.25636042 + 1.1e-7 * T)) * kDegToRad;
  const double k = 1 / (1 - e * std::cos(E));
  const double u = ((-n) * std::sin(E)) * k;
  const double v = (std::cos(E) * k) * n;
  const double VX = (a * c) * u + (b * (-s)) * v;
  const double VY = (a * s) * u + (b * c) * v;
  const double X = CosDeg(Sng(lambda + 180)) * Rv;
  const double Y = SinDeg(Sng(lambda + 180)) * Rv;
  double motion = ArcTan2Deg(-Y - VY, -X - VX) - lambda;
  if (motion < -180) motion = motion + 360;
  sunDailyMotion = motion;

  // Apparent Sun: nutation added, aberration subtracted.
  double sun = Norm360((lambda + dPsi) - (20.47 / Rv) / 3600);
  if (sun == 360) sun = 0;
  lon[1] = sun;
  planetLat[1] = 0;
}

}  // namespace

void RefinePositions(double jd, PosArray& lon, PosArray& planetLat, double& sunDailyMotion) {
  const Shared h = SharedAt(jd);
  SunFrom(h, lon, planetLat, sunDailyMotion);
  MoonFrom(h, lon, planetLat);
}

void RefineSun(double jd, PosArray& lon, PosArray& planetLat, double& sunDailyMotion) {
  SunFrom(SharedAt(jd), lon, planetLat, sunDailyMotion);
}

void RefineMoon(double jd, PosArray& lon, PosArray& planetLat) {
  MoonFrom(SharedAt(jd), lon, planetLat);
}

}  // namespace xh
