#include "lunation/series.h"

#include <array>
#include <cmath>

#include "core/angle.h"

namespace xh {

namespace {

// x - Int(x): in [0, 1) also for negative x.
double Frac(double x) { return x - Int(x); }

// Degrees (held as single) to radians with the short factor.
double Rad(double deg) { return DegToRadShort(Sng(deg)); }

}  // namespace

void KeplerTrueAnomaly(double e, double M, double& nu) {
  M = M - Int(M / 6.283185308) * 6.283185308;
  double E = M;
  const double f = E - e * std::sin(E) - M;
  if (std::fabs(f) >= 0.000001) E = E - f / (1 - e * std::cos(E));
  nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
}

void LunationSunLongitude(double T, double T2, double& Lon) {
  const double L = 279.69668 + 0.0003025 * T2 + 360 * Frac(100.0021359 * T);
  const double M = 358.47583 - T2 * (0.00015 + 0.0000033 * T) + 360 * Frac(99.99736042 * T);
  const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T2;
  double nu = 0;
  KeplerTrueAnomaly(e, Rad(M), nu);

  const double A = Rad(153.23 + 360 * Frac(62.55209472 * T));
  const double B = Rad(216.57 + 360 * Frac(125.1041894 * T));
  const double C = Rad(312.69 + 360 * Frac(91.56766028 * T));
  const double D = Rad(350.74 - 0.00144 * T2 + 360 * Frac(1236.853095 * T));
  const double E = Rad(231.19 + 20.2 * T);
  const double dL = 0.00134 * std::cos(A) + 0.00154 * std::cos(B) + 0.002 * std::cos(C) +
                    0.00179 * std::sin(D) + 0.00178 * std::sin(E);

  Lon = RadToDegShort(Sng(Norm2Pi(nu + Rad(L - M + dL))));
}

namespace {

// Mean elements of the Moon series, degrees:
// X = X0 +/- 360 * frac(d / P) + c2 * T2 + c3 * T2 * T.
struct MeanElement {
  double x0;
  double period;  // days
  int sign;       // +1: the revolution term is added, -1 subtracted
  double c2, c3;
};

enum Element { kLp, kM, kMp, kD, kF, kOmega };

// clang-format off
constexpr std::array<MeanElement, 6> kMeanElements = {{
    {270.434164, 27.32158213, 1, -0.001133, 0.0000019},   // L'
    {358.475833, 365.2596407, 1, -0.00015, -0.0000033},   // M
    {296.104608, 27.55455094, 1, 0.009192, 0.0000144},    // M'
    {350.737486, 29.53058868, 1, -0.001436, 0.0000019},   // D
    {11.250889, 27.21222039, 1, -0.003211, -0.0000003},   // F
    {259.183275, 6798.363307, -1, 0.002078, 0.0000022},   // Omega
}};
// clang-format on

// A periodic term in longitude: coefficient (degrees) times the eccentricity
// factor (power 0, 1 or 2 of e) times the sine of the argument. The
// argument has up to three parts added left to right as written, each a
// whole multiple of one element.
struct Part {
  int mult;
  Element el;
};
struct LongitudeTerm {
  double coef;
  int ePower;
  int nParts;
  std::array<Part, 3> parts;
};

constexpr std::array<LongitudeTerm, 50> kLongitudeTerms = {{
    {6.28875, 0, 1, {{{1, kMp}}}},
    {1.274018, 0, 2, {{{2, kD}, {-1, kMp}}}},
    {0.658309, 0, 1, {{{2, kD}}}},
    {0.213616, 0, 1, {{{2, kMp}}}},
    {-0.185596, 1, 1, {{{1, kM}}}},
    {-0.114336, 0, 1, {{{2, kF}}}},
    {0.058793, 0, 2, {{{2, kD}, {-2, kMp}}}},
    {0.057212, 1, 3, {{{2, kD}, {-1, kM}, {-1, kMp}}}},
    {0.05332, 0, 2, {{{2, kD}, {1, kMp}}}},
    {0.045874, 1, 2, {{{2, kD}, {-1, kM}}}},
    {0.041024, 1, 2, {{{1, kMp}, {-1, kM}}}},
    {-0.034718, 0, 1, {{{1, kD}}}},
    {-0.030465, 1, 2, {{{1, kM}, {1, kMp}}}},
    {0.015326, 0, 2, {{{2, kD}, {-2, kF}}}},
    {-0.012528, 0, 2, {{{2, kF}, {1, kMp}}}},
    {-0.01098, 0, 2, {{{2, kF}, {-1, kMp}}}},
    {0.010674, 0, 2, {{{4, kD}, {-1, kMp}}}},
    {0.010034, 0, 1, {{{3, kMp}}}},
    {0.008548, 0, 2, {{{4, kD}, {-2, kMp}}}},
    {-0.00791, 1, 3, {{{1, kM}, {-1, kMp}, {2, kD}}}},
    {-0.006783, 1, 2, {{{2, kD}, {1, kM}}}},
    {0.005162, 0, 2, {{{1, kMp}, {-1, kD}}}},
    {0.005, 1, 2, {{{1, kM}, {1, kD}}}},
    {0.003862, 0, 1, {{{4, kD}}}},
    {0.004049, 1, 3, {{{1, kMp}, {-1, kM}, {2, kD}}}},
    {0.003996, 0, 2, {{{2, kMp}, {2, kD}}}},
    {0.003665, 0, 2, {{{2, kD}, {-3, kMp}}}},
    {0.002695, 1, 2, {{{2, kMp}, {-1, kM}}}},
    {0.002602, 0, 3, {{{1, kMp}, {-2, kF}, {-2, kD}}}},
    {0.002396, 1, 3, {{{2, kD}, {-2, kMp}, {-1, kM}}}},
    {-0.002349, 0, 2, {{{1, kMp}, {1, kD}}}},
    {0.002249, 2, 2, {{{2, kD}, {-2, kM}}}},
    {-0.002125, 1, 2, {{{2, kMp}, {1, kM}}}},
    {-0.002079, 2, 1, {{{2, kM}}}},
    {0.002059, 2, 3, {{{2, kD}, {-2, kM}, {-1, kMp}}}},
    {-0.001773, 0, 3, {{{1, kMp}, {2, kD}, {-2, kF}}}},
    {-0.001595, 0, 2, {{{2, kF}, {2, kD}}}},
    {0.00122, 1, 3, {{{4, kD}, {-1, kM}, {-1, kMp}}}},
    {-0.00111, 0, 2, {{{2, kMp}, {2, kF}}}},
    {0.000892, 0, 2, {{{1, kMp}, {-3, kD}}}},
    {-0.000811, 1, 3, {{{1, kM}, {1, kMp}, {2, kD}}}},
    {0.000761, 1, 3, {{{4, kD}, {-1, kM}, {-2, kMp}}}},
    {0.000704, 2, 3, {{{1, kMp}, {-2, kM}, {-2, kD}}}},
    {0.000693, 1, 3, {{{1, kM}, {-2, kMp}, {2, kD}}}},
    {0.000598, 1, 3, {{{2, kD}, {-2, kF}, {-1, kM}}}},
    {0.00055, 0, 2, {{{1, kMp}, {4, kD}}}},
    {0.000538, 0, 1, {{{4, kMp}}}},
    {0.000521, 1, 2, {{{4, kD}, {-1, kM}}}},
    {0.000486, 0, 2, {{{2, kMp}, {-1, kD}}}},
    {0.000717, 2, 2, {{{1, kMp}, {-2, kM}}}},
}};

// Nutation in longitude: (c0 + c1 * T) arcseconds times the sine of an
// argument of up to three parts, each +/-1 times one of the angles below.
enum NutAngle { kOm, kM1, kMp1, k2L, k2Lp, k2Om };
struct NutPart {
  int sign;
  NutAngle angle;
};
struct NutationTerm {
  double c0, c1;
  int nParts;
  std::array<NutPart, 3> parts;
};

// -(0.0497 - 0.00012 T) is written as -0.0497 + 0.00012 T: the same value
// bit for bit, since rounding is symmetric in sign.
constexpr std::array<NutationTerm, 13> kNutationTerms = {{
    {-17.2327, -0.01737, 1, {{{1, kOm}}}},
    {-1.2729, -0.00013, 1, {{{1, k2L}}}},
    {0.2088, 0, 1, {{{1, k2Om}}}},
    {-0.2037, 0, 1, {{{1, k2Lp}}}},
    {0.1261, -0.00031, 1, {{{1, kM1}}}},
    {0.0675, 0, 1, {{{1, kMp1}}}},
    {-0.0497, 0.00012, 2, {{{1, k2L}, {1, kM1}}}},
    {-0.0342, 0, 2, {{{1, k2Lp}, {-1, kOm}}}},
    {-0.0261, 0, 2, {{{1, k2Lp}, {1, kMp1}}}},
    {0.0214, 0, 2, {{{1, k2L}, {-1, kM1}}}},
    {-0.0149, 0, 3, {{{1, k2L}, {-1, k2Lp}, {1, kMp1}}}},
    {0.0124, 0, 2, {{{1, k2L}, {-1, kOm}}}},
    {0.0114, 0, 2, {{{1, k2Lp}, {-1, kMp1}}}},
}};

// pi / 180 and 2 pi / 180 in double, pi being the program's 3.1415926535898.
constexpr double kNutRad = kPi / 180;
constexpr double kNutRad2 = 2 * kPi / 180;

double NutationInLongitude(double T, double T2) {
  const double L = 279.6967 + 0.000303 * T2 + 360 * Frac(100.0021358 * T);
  const double Lp = 270.4342 - 0.001133 * T2 + 360 * Frac(1336.855231 * T);
  const double M = 358.4758 - 0.00015 * T2 + 360 * Frac(99.99736056 * T);
  const double Mp = 296.1046 + 0.009192 * T2 + 360 * Frac(1325.552359 * T);
  const double Om = 259.1833 + 0.002078 * T2 - 360 * Frac(5.372616667 * T);

  std::array<double, 6> angle{};
  angle[kOm] = Om * kNutRad;
  angle[kM1] = M * kNutRad;
  angle[kMp1] = Mp * kNutRad;
  angle[k2L] = L * kNutRad2;
  angle[k2Lp] = Lp * kNutRad2;
  angle[k2Om] = Om * kNutRad2;

  double sum = 0;
  for (const NutationTerm& t : kNutationTerms) {
    double arg = 0;
    for (int i = 0; i < t.nParts; ++i) {
      const double x = angle[t.parts[static_cast<std::size_t>(i)].angle];
      const bool negative = t.parts[static_cast<std::size_t>(i)].sign < 0;
      arg = i == 0 ? (negative ? -x : x) : (negative ? arg - x : arg + x);
    }
    sum = sum + (t.c0 + t.c1 * T) * std::sin(arg);
  }
  return sum / 3600;
}

}  // namespace

void LunationMoonSeries(double T, double& lambda, double& dpsi) {
  const double d = 36525 * T;
  const double T2 = T * T;

  std::array<double, 6> x{};
  for (std::size_t i = 0; i < kMeanElements.size(); ++i) {
    const MeanElement& m = kMeanElements[i];
    const double rev = 360 * Frac(d / m.period);
    const double base = m.sign > 0 ? m.x0 + rev : m.x0 - rev;
    x[i] = base + m.c2 * T2 + m.c3 * T2 * T;
  }

  const double s1 = std::sin(Rad(51.2 + 20.2 * T));
  const double G = 0.003964 * std::sin(Rad(346.56 + 132.87 * T - 0.0091731 * T2));
  const double sOm = std::sin(Rad(x[kOmega]));
  const double s2 = std::sin(Rad(x[kOmega] + 275.05 - 2.3 * T));

  x[kLp] = x[kLp] + 0.000233 * s1 + G + 0.001964 * sOm;
  x[kM] = x[kM] - 0.001778 * s1;
  x[kMp] = x[kMp] + 0.000817 * s1 + G + 0.002541 * sOm;
  x[kF] = x[kF] + G - 0.024691 * sOm - 0.004328 * s2;
  x[kD] = x[kD] + 0.002011 * s1 + G + 0.001964 * sOm;

  const double e = 1 - T * (0.002495 + 0.00000752 * T);
  const double e2 = e * e;

  std::array<double, 6> r{};
  for (Element el : {kLp, kM, kD, kF, kMp}) r[el] = Rad(x[el]);

  double sigma = 0;
  for (const LongitudeTerm& t : kLongitudeTerms) {
    double arg = 0;
    for (int i = 0; i < t.nParts; ++i) {
      const Part& p = t.parts[static_cast<std::size_t>(i)];
      const double v = r[p.el];
      if (i == 0) {
        arg = p.mult == 1 ? v : p.mult * v;
      } else if (p.mult == 1) {
        arg = arg + v;
      } else if (p.mult == -1) {
        arg = arg - v;
      } else if (p.mult > 0) {
        arg = arg + p.mult * v;
      } else {
        arg = arg - (-p.mult) * v;
      }
    }
    const double factor = t.ePower == 0 ? 1 : (t.ePower == 1 ? e : e2);
    sigma = sigma + t.coef * factor * std::sin(arg);
  }

  lambda = Norm2Pi(r[kLp] + Rad(sigma));
  dpsi = NutationInLongitude(T, T2);
}

void LunationMoonLongitude(double T, double& Lon) {
  double lambda = 0;
  double dpsi = 0;
  LunationMoonSeries(T, lambda, dpsi);
  Lon = RadToDegShort(Sng(lambda)) + dpsi;
}

}  // namespace xh
