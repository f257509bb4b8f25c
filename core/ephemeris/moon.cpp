#include "core/ephemeris/moon.h"

#include <array>

#include "core/angle.h"
#include "core/single.h"

namespace xh {
namespace {

// The corrected arguments a series term can combine.
enum Var : unsigned char { kNone, kMp, kM, kD, kF };

// One multiple k of an argument; kNone ends the list.
struct Factor {
  double k = 0;
  Var v = kNone;
};

// Coefficient (arc seconds) times the sine of the sum of up to three factors.
// The factors are added left to right as they are written, which fixes the
// rounding of the double argument before it is narrowed to single.
struct SineTerm {
  double coef;
  std::array<Factor, 3> arg;
};

// Longitude, 71 terms. -8.465999 is the series' own constant. Rows 17 and 63
// share the argument M' - 4D with different coefficients; both are summed.
// clang-format off
static constexpr SineTerm kLonTerms[] = {
    {22639.6, {{{1, kMp}}}},                        // 1  M'
    {-4586.47, {{{1, kMp}, {-2, kD}}}},             // 2  M' - 2D
    {2369.91, {{{2, kD}}}},                         // 3  2D
    {769.016, {{{2, kMp}}}},                        // 4  2M'
    {-668.147, {{{1, kM}}}},                        // 5  M
    {-411.608, {{{2, kF}}}},                        // 6  2F
    {-211.656, {{{2, kMp}, {-2, kD}}}},             // 7  2M' - 2D
    {-205.962, {{{1, kMp}, {1, kM}, {-2, kD}}}},    // 8  M' + M - 2D
    {191.953, {{{1, kMp}, {2, kD}}}},               // 9  M' + 2D
    {-165.145, {{{1, kM}, {-2, kD}}}},              // 10 M - 2D
    {147.687, {{{1, kMp}, {-1, kM}}}},              // 11 M' - M
    {-125.154, {{{1, kD}}}},                        // 12 D
    {-109.673, {{{1, kMp}, {1, kM}}}},              // 13 M' + M
    {-55.173, {{{2, kF}, {-2, kD}}}},               // 14 2F - 2D
    {-45.099, {{{1, kMp}, {2, kF}}}},               // 15 M' + 2F
    {39.529, {{{1, kMp}, {-2, kF}}}},               // 16 M' - 2F
    {-38.428, {{{1, kMp}, {-4, kD}}}},              // 17 M' - 4D
    {36.124, {{{3, kMp}}}},                         // 18 3M'
    {-30.773, {{{2, kMp}, {-4, kD}}}},              // 19 2M' - 4D
    {28.475, {{{1, kMp}, {-1, kM}, {-2, kD}}}},     // 20 M' - M - 2D
    {-24.42, {{{1, kM}, {2, kD}}}},                 // 21 M + 2D
    {18.609, {{{1, kMp}, {-1, kD}}}},               // 22 M' - D
    {18.023, {{{1, kM}, {1, kD}}}},                 // 23 M + D
    {14.577, {{{1, kMp}, {-1, kM}, {2, kD}}}},      // 24 M' - M + 2D
    {14.387, {{{2, kMp}, {2, kD}}}},                // 25 2M' + 2D
    {13.902, {{{4, kD}}}},                          // 26 4D
    {-13.193, {{{3, kMp}, {-2, kD}}}},              // 27 3M' - 2D
    {9.703, {{{2, kMp}, {-1, kM}}}},                // 28 2M' - M
    {9.366, {{{1, kMp}, {-2, kF}, {-2, kD}}}},      // 29 M' - 2F - 2D
    {-8.627, {{{2, kMp}, {1, kM}, {-2, kD}}}},      // 30 2M' + M - 2D
    {-8.465999, {{{1, kMp}, {1, kD}}}},             // 31 M' + D
    {-8.096, {{{2, kM}, {-2, kD}}}},                // 32 2M - 2D
    {-7.649, {{{2, kMp}, {1, kM}}}},                // 33 2M' + M
    {-7.486, {{{2, kM}}}},                          // 34 2M
    {-7.412, {{{1, kMp}, {2, kM}, {-2, kD}}}},      // 35 M' + 2M - 2D
    {-6.382, {{{1, kMp}, {-2, kF}, {2, kD}}}},      // 36 M' - 2F + 2D
    {-5.741, {{{2, kF}, {2, kD}}}},                 // 37 2F + 2D
    {-4.391, {{{1, kMp}, {1, kM}, {-4, kD}}}},      // 38 M' + M - 4D
    {-3.996, {{{2, kMp}, {2, kF}}}},                // 39 2M' + 2F
    {3.215, {{{1, kMp}, {-3, kD}}}},                // 40 M' - 3D
    {-2.921, {{{1, kMp}, {1, kM}, {2, kD}}}},       // 41 M' + M + 2D
    {-2.74, {{{2, kMp}, {1, kM}, {-4, kD}}}},       // 42 2M' + M - 4D
    {-2.494, {{{2, kMp}, {-1, kM}, {-2, kD}}}},     // 43 2M' - M - 2D
    {2.58, {{{1, kMp}, {-2, kM}}}},                 // 44 M' - 2M
    {2.533, {{{1, kMp}, {-2, kM}, {-2, kD}}}},      // 45 M' - 2M - 2D
    {-2.152, {{{1, kM}, {2, kF}, {-2, kD}}}},       // 46 M + 2F - 2D
    {1.979, {{{1, kMp}, {4, kD}}}},                 // 47 M' + 4D
    {1.938, {{{4, kMp}}}},                          // 48 4M'
    {-1.877, {{{1, kM}, {-4, kD}}}},                // 49 M - 4D
    {1.75, {{{2, kMp}, {-1, kD}}}},                 // 50 2M' - D
    {-1.44, {{{1, kM}, {-2, kF}, {2, kD}}}},        // 51 M - 2F + 2D
    {-1.298, {{{2, kMp}, {-2, kF}}}},               // 52 2M' - 2F
    {1.267, {{{1, kMp}, {1, kM}, {1, kD}}}},        // 53 M' + M + D
    {1.225, {{{2, kMp}, {-3, kD}}}},                // 54 2M' - 3D
    {-1.187, {{{3, kMp}, {-4, kD}}}},               // 55 3M' - 4D
    {1.181, {{{2, kMp}, {-1, kM}, {2, kD}}}},       // 56 2M' - M + 2D
    {-1.167, {{{1, kMp}, {2, kM}}}},                // 57 M' + 2M
    {-1.089, {{{1, kMp}, {-1, kM}, {-1, kD}}}},     // 58 M' - M - D
    {1.06, {{{3, kMp}, {2, kD}}}},                  // 59 3M' + 2D
    {-0.992, {{{1, kMp}, {2, kF}, {2, kD}}}},       // 60 M' + 2F + 2D
    {-0.952, {{{4, kMp}, {-2, kD}}}},               // 61 4M' - 2D
    {-0.57, {{{2, kMp}, {-6, kD}}}},                // 62 2M' - 6D
    {0.636, {{{1, kMp}, {-4, kD}}}},                // 63 M' - 4D
    {0.56, {{{1, kM}, {-1, kD}}}},                  // 64 M - D
    {0.757, {{{1, kMp}, {-2, kM}, {2, kD}}}},       // 65 M' - 2M + 2D
    {-0.586, {{{2, kMp}, {1, kD}}}},                // 66 2M' + D
    {0.584, {{{2, kF}, {-1, kD}}}},                 // 67 2F - D
    {-0.551, {{{3, kMp}, {1, kM}}}},                // 68 3M' + M
    {0.681, {{{3, kMp}, {-1, kM}}}},                // 69 3M' - M
    {0.557, {{{2, kMp}, {2, kF}, {-2, kD}}}},       // 70 2M' + 2F - 2D
    {0.538, {{{2, kMp}, {-2, kF}, {-2, kD}}}},      // 71 2M' - 2F - 2D
};
// clang-format on

// Argument of latitude carried along with the longitude perturbations, 17 terms.
// clang-format off
static constexpr SineTerm kArgLatTerms[] = {
    {22609, {{{1, kMp}}}},                          // 1  M'
    {-4578.1, {{{1, kMp}, {-2, kD}}}},              // 2  M' - 2D
    {2373.4, {{{2, kD}}}},                          // 3  2D
    {768, {{{2, kMp}}}},                            // 4  2M'
    {192.7, {{{1, kMp}, {2, kD}}}},                 // 5  M' + 2D
    {-182.4, {{{1, kMp}, {1, kM}, {-2, kD}}}},      // 6  M' + M - 2D
    {-165.1, {{{1, kM}, {-2, kD}}}},                // 7  M - 2D
    {-152.5, {{{2, kMp}, {-2, kD}}}},               // 8  2M' - 2D
    {-138.8, {{{1, kM}, {-1, kMp}}}},               // 9  M - M'
    {-127, {{{1, kM}}}},                            // 10 M
    {-115.2, {{{1, kMp}, {1, kM}}}},                // 11 M' + M
    {-112.8, {{{1, kD}}}},                          // 12 D
    {-85.1, {{{2, kF}, {-1, kMp}}}},                // 13 2F - M'
    {-52.1, {{{2, kF}, {-2, kD}}}},                 // 14 2F - 2D
    {50.64, {{{3, kMp}}}},                          // 15 3M'
    {-38.6, {{{1, kMp}, {-4, kD}}}},                // 16 M' - 4D
    {-34.1, {{{2, kMp}, {-4, kD}}}},                // 17 2M' - 4D
};
// clang-format on

// Latitude terms added to the main term, 8. Rows 4 and 6 share the argument
// -M' + F; row 7 has no F. Both as the series has them.
// clang-format off
static constexpr SineTerm kLatTerms[] = {
    {-526.1, {{{1, kF}, {-2, kD}}}},                // 1  F - 2D
    {44.3, {{{1, kMp}, {1, kF}, {-2, kD}}}},        // 2  M' + F - 2D
    {-30.6, {{{-1, kMp}, {1, kF}, {2, kD}}}},       // 3  -M' + F + 2D
    {-24.6, {{{-1, kMp}, {1, kF}}}},                // 4  -M' + F
    {-22.6, {{{1, kM}, {1, kF}, {-2, kD}}}},        // 5  M + F - 2D
    {20.6, {{{-1, kMp}, {1, kF}}}},                 // 6  -M' + F
    {11, {{{-1, kM}, {-2, kD}}}},                   // 7  -M - 2D
    {-6, {{{1, kMp}, {1, kF}, {-4, kD}}}},          // 8  M' + F - 4D
};
// clang-format on

static_assert(std::size(kLonTerms) == 71);
static_assert(std::size(kArgLatTerms) == 17);
static_assert(std::size(kLatTerms) == 8);

struct Args {
  double Mp, M, D, F;
  double Of(Var v) const {
    switch (v) {
      case kMp: return Mp;
      case kM: return M;
      case kD: return D;
      case kF: return F;
      case kNone: break;
    }
    return 0;
  }
};

// The sine of a term's argument, its factors added left to right.
double TermSine(const SineTerm& t, const Args& a) {
  double x = t.arg[0].k * a.Of(t.arg[0].v);
  for (std::size_t i = 1; i < t.arg.size() && t.arg[i].v != kNone; ++i) {
    x = x + t.arg[i].k * a.Of(t.arg[i].v);
  }
  return SinDeg(Sng(x));
}

// Whether two terms form their argument alike (the same factors in the same
// order): then their sines are the same, bit for bit.
constexpr bool SameArgument(const SineTerm& a, const SineTerm& b) {
  for (std::size_t i = 0; i < a.arg.size(); ++i)
    if (a.arg[i].k != b.arg[i].k || a.arg[i].v != b.arg[i].v) return false;
  return true;
}

// For each term, the first longitude term with the same argument (for the
// longitude terms themselves, the first one before it), or -1.
template <std::size_t N>
constexpr std::array<int, N> LonTermsAlike(const SineTerm (&terms)[N], bool sameTable) {
  std::array<int, N> rows{};
  for (std::size_t i = 0; i < N; ++i) {
    rows[i] = -1;
    const std::size_t limit = sameTable ? i : std::size(kLonTerms);
    for (std::size_t j = 0; j < limit && rows[i] < 0; ++j)
      if (SameArgument(terms[i], kLonTerms[j])) rows[i] = static_cast<int>(j);
  }
  return rows;
}

// The argument of latitude has 15 of its 17 arguments in common with the
// longitude, and the longitude one twice (M' - 4D): their sines are taken
// once.
constexpr std::array<int, std::size(kLonTerms)> kLonAlike = LonTermsAlike(kLonTerms, true);
constexpr std::array<int, std::size(kArgLatTerms)> kArgLatAlike = LonTermsAlike(kArgLatTerms, false);

using LonSines = std::array<double, std::size(kLonTerms)>;

// Sum of the longitude terms in table order, arc seconds; each sine kept.
double SumLonSeries(const Args& a, LonSines& sines) {
  double sum = 0;
  for (std::size_t i = 0; i < std::size(kLonTerms); ++i) {
    const int alike = kLonAlike[i];
    sines[i] = alike >= 0 ? sines[static_cast<std::size_t>(alike)] : TermSine(kLonTerms[i], a);
    sum = sum + kLonTerms[i].coef * sines[i];
  }
  return sum;
}

// Sum of the terms in table order, arc seconds; a sine the longitude terms
// already took (alike >= 0) is taken from them.
template <std::size_t N>
double SumSeries(const SineTerm (&terms)[N], const Args& a, const std::array<int, N>* alike = nullptr,
                 const LonSines* lonSines = nullptr) {
  double sum = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const int row = alike != nullptr ? (*alike)[i] : -1;
    const double sine = row >= 0 ? (*lonSines)[static_cast<std::size_t>(row)] : TermSine(terms[i], a);
    sum = sum + terms[i].coef * sine;
  }
  return sum;
}

}  // namespace

void MoonPosition(double T, double T2, double Lp, double Omega, double D, double Mp, double F,
                  double Msun, double& lambda, double& beta) {
  // Additive terms of the arguments.
  const double s1 = SinDeg(Sng(51.2 + 20.2 * T));
  const double s2 = SinDeg(Sng((193.44 - 132.87 * T) - 0.0091731 * T2)) * 14.27;
  const double s3 = SinDeg(Sng(Omega));
  const double s4 = SinDeg(Sng((Omega + 275.05) - 2.3 * T));

  // Corrected in this order; F from its own value, Omega not at all, and
  // none of them reduced to [0, 360).
  Lp = ((0.84 * s1 + s2) + 7.261 * s3) / 3600 + Lp;
  D = ((7.24 * s1 + s2) + 7.261 * s3) / 3600 + D;
  Mp = ((2.94 * s1 + s2) + 9.337 * s3) / 3600 + Mp;
  const double M = Msun - (6.4 * s1) / 3600;
  F = ((((0.21 * s1 + s2) - 88.699 * s3) - 15.58 * s4) / 3600) + F;

  const Args a{Mp, M, D, F};

  // Longitude.
  LonSines lonSines{};
  lambda = Norm360(Lp + SumLonSeries(a, lonSines) / 3600);
  if (lambda == 360) lambda = 0;

  // Latitude: main term on the perturbed argument of latitude S with the
  // slowly varying amplitude g, plus the further terms.
  const double S = F + SumSeries(kArgLatTerms, a, &kArgLatAlike, &lonSines) / 3600;
  const double g = (1 - 0.00004664 * CosDeg(Sng(Omega))) -
                   0.0000754 * CosDeg(Sng((Omega + 275.05) - 2.3 * T));
  const double B = ((18519.7 * (g * SinDeg(Sng(S)))) - 6.2 * SinDeg(Sng(3 * S))) / 3600;
  const double N = SumSeries(kLatTerms, a);
  beta = B + N / 3600;
}

}  // namespace xh
