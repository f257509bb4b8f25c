#include "lunation/finder.h"

#include <array>
#include <cmath>

#include "core/angle.h"

namespace xh {

double FloorMod(double x, float m) { return x - m * IntFloor(Sng(x / m)); }

namespace {

// One periodic term of the phase correction: coefficient (days) times the
// sine of cM*M + cMp*M' + cPhi*Phi, the terms added in that order.
struct PhaseTerm {
  double coef;
  int cM, cMp, cPhi;
};

// The first term's coefficient also has -0.000393 T (added in FindLunation).
// 2Phi + M' carries 0.0006000001, not 0.0006.
constexpr std::array<PhaseTerm, 13> kPhaseTerms = {{
    {0.1734, 1, 0, 0},
    {0.0021, 2, 0, 0},
    {-0.4068, 0, 1, 0},
    {0.0161, 0, 2, 0},
    {-0.0004, 0, 3, 0},
    {0.0104, 0, 0, 2},
    {-0.0051, 1, 1, 0},
    {-0.0074, 1, -1, 0},
    {0.0004, 1, 0, 2},
    {-0.0004, -1, 0, 2},
    {-0.0006000001, 0, 1, 2},
    {0.001, 0, -1, 2},
    {0.0005, 1, 2, 0},
}};

// Every argument has at most two non-zero parts, so the sum below (with
// exact zeros and exact +/-1 multiples) is the two-part sum as written.
double PhaseArgument(const PhaseTerm& t, double m, double mp, double phi) {
  return t.cM * m + t.cMp * mp + t.cPhi * phi;
}

// Degrees (held as single) to radians with the short factor.
double Rad(double deg) { return DegToRadShort(Sng(deg)); }

}  // namespace

void FindLunation(double T, double k, double& W, double& F) {
  const double T2 = T * T;
  W = 29.53 * k;
  const double A = Rad(166.56 + T * (132.87 - 0.009173 * T));
  F = 0.00058868 * k + T2 * (0.0001178 - 0.000000155 * T) + 0.00033 * std::sin(A) + 0.75933;

  const double M = Rad(
      FloorMod(359.2242 + 360 * FloorMod(k / 12.36886, 1) - T2 * (0.0000333 + 0.00000347 * T), 360));
  const double Mp = Rad(
      FloorMod(306.0253 + 360 * FloorMod(k / 0.9330851, 1) + T2 * (0.0107306 + 0.00001236 * T), 360));
  const double Phi = Rad(
      FloorMod(21.2964 + 360 * FloorMod(k / 0.9214926, 1) - T2 * (0.0016528 + 0.00000239 * T), 360));

  double C = 0;
  for (std::size_t i = 0; i < kPhaseTerms.size(); ++i) {
    const PhaseTerm& t = kPhaseTerms[i];
    const double coef = i == 0 ? t.coef - 0.000393 * T : t.coef;
    const double term = coef * std::sin(PhaseArgument(t, M, Mp, Phi));
    C = C + term;
  }

  const double i0 = Int(W);
  F = F + C + (W - i0);
  const double i1 = Int(F);
  W = i0 + i1;
  F = F - i1;
}

}  // namespace xh
