#include "chart/houses.h"

#include <cmath>
#include <numbers>

#include "core/angle.h"
#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"
#include "core/text.h"

namespace xh {

double AscendantAtPole(double p, double eps, double h) {
  const double u = std::tan(p) / std::cos(h);
  const double f = std::atan(u);
  // cos(Atn(u)) for |u| beyond 1e8 (an oblique ascension within about 1e-8
  // of 90 or 270 degrees, as when the RAMC is a whole multiple of 30
  // degrees) keeps only the rounding error of f, which would move the cusp
  // by minutes of arc; 1/sqrt(1 + u*u) is the same value, exactly formed.
  const double cosF = std::fabs(u) > 1e8 ? 1 / std::hypot(1.0, u) : std::cos(f);
  double lambda = std::atan(cosF * std::tan(h) / std::cos(f + eps));
  if (lambda < 0) lambda = lambda + kPi;
  // The half turn of the oblique ascension, independently of the one above.
  if (std::sin(h) < 0) lambda = lambda + kPi;
  return lambda;
}

bool ComputeHouseCusps(double ramc, double eps, double lat, PosArray& cusps) {
  // Midheaven: the ecliptic point of right ascension RAMC.
  double mc = std::atan(std::tan(ramc) / std::cos(eps));
  if (mc < 0) mc = mc + kPi;
  if (ramc > kPi) mc = mc + kPi;
  // The Midheaven lies within a few degrees of the RAMC. The half-turn test
  // above uses the program's pi, 16 units in the last place above the
  // period of the tangent, so a RAMC of exactly 180 degrees would put the
  // Midheaven at 0 and a RAMC rounded up to 360 would put it at 180: turn
  // such a result back to the RAMC's side.
  if (std::cos(mc - ramc) < 0) mc = mc + kPi;
  const double mcDeg = Norm360(RadToDeg(Sng(mc)));

  PosArray rad{};
  rad[4] = Norm2Pi(DegToRad(Sng(mcDeg + 180)));

  const double p1 = std::atan(std::tan(lat) / 3);
  const double p2 = std::atan(2 * (std::tan(lat) / 3));

  const double step = DegToRad(30);
  double oa = Norm2Pi(ramc + step);
  rad[5] = Norm2Pi(AscendantAtPole(p1, eps, oa) + kPi);  // opposite of cusp 11
  oa = Norm2Pi(oa + step);
  rad[6] = Norm2Pi(AscendantAtPole(p2, eps, oa) + kPi);  // opposite of cusp 12
  oa = Norm2Pi(oa + step);
  rad[1] = AscendantAtPole(lat, eps, oa);  // the Ascendant
  oa = Norm2Pi(oa + step);
  rad[2] = AscendantAtPole(p2, eps, oa);
  oa = Norm2Pi(oa + step);
  rad[3] = AscendantAtPole(p1, eps, oa);

  bool finite = true;
  for (int i = 1; i <= 6; ++i) cusps[i] = Norm360(RadToDeg(Sng(rad[i])));
  for (int i = 1; i <= 6; ++i) {
    cusps[i + 6] = Norm360(cusps[i] + 180);
    finite = finite && std::isfinite(cusps[i]);
  }
  return finite;
}

void ShiftHouses(HouseSystem system, double shiftDeg, PosArray& cusps, ChartHouses& h) {
  if (shiftDeg == 0) return;
  h.ascDeg = ToZodiac(h.ascDeg, shiftDeg);
  h.mcDeg = ToZodiac(h.mcDeg, shiftDeg);
  if (system == HouseSystem::WholeSign && std::isfinite(h.ascDeg)) {
    const double first = std::floor(h.ascDeg / 30) * 30;
    for (std::size_t i = 1; i <= 12; ++i) cusps[i] = Norm360(first + 30.0 * static_cast<double>(i - 1));
    return;
  }
  for (std::size_t i = 1; i <= 12; ++i) cusps[i] = ToZodiac(cusps[i], shiftDeg);
}

ChartHouses ComputeChartHouses(HouseSystem system, double ramc, double eps, double lat,
                               PosArray& cusps) {
  ChartHouses h;
  if (system == HouseSystem::Own) {
    h.ok = ComputeHouseCusps(ramc, eps, lat, cusps);
    h.ascDeg = cusps[1];
    h.mcDeg = cusps[10];
    return h;
  }
  if (!std::isfinite(ramc) || !std::isfinite(eps) || !std::isfinite(lat)) {
    h.ok = false;
    return h;
  }
  constexpr double kDeg = 180 / std::numbers::pi;
  PosArray c = cusps;
  if (!LibraryHouses(system, ramc * kDeg, lat * kDeg, eps * kDeg, c, h.ascDeg, h.mcDeg))
    h.note = FillArgs(
        XhTr("xh::Listing", "%1在這個緯度沒有宮位, 改用%2"),
        {XhTr("xh::Terms", NameOf(system).zh), XhTr("xh::Terms", NameOf(HouseSystem::Porphyry).zh)});
  for (std::size_t i = 1; i <= 12; ++i) {
    cusps[i] = c[i];
    h.ok = h.ok && std::isfinite(c[i]);
  }
  return h;
}

}  // namespace xh
