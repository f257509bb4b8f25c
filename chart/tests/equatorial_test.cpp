// Ecliptic to equatorial coordinates against the closed formulas.
#include "chart/equatorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/angle.h"

namespace xh {
namespace {

constexpr double kRad = M_PI / 180;
constexpr double kEpsDeg = 23.4392;

struct Point {
  double lon, lat;
};

PosArray Fill(double v) {
  PosArray a{};
  a.fill(v);
  return a;
}

TEST(Equatorial, AgreesWithTheClosedFormulas) {
  const Point points[] = {
      {0, 0},      {90, 0},     {180, 0}, {270, 0},   {45, 5},   {300, -5.1},
      {123.4, -3}, {359.99, 0}, {0, 10},  {0.001, 0}, {200, 80}, {90, 66.5608},
  };
  const double e = kEpsDeg * kRad;
  PosArray lon{}, lat{}, ra{}, decl{};
  for (const auto& p : points) {
    lon.fill(p.lon);
    lat.fill(p.lat);
    ASSERT_TRUE(EclipticToEquatorial(DegToRad(Sng(kEpsDeg)), lon, lat, ra, decl));
    const double l = p.lon * kRad, b = p.lat * kRad;
    const double raExp = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)) /
                         kRad;
    const double declExp =
        std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kRad;
    for (int i = 1; i <= 12; ++i) {
      // Near the celestial pole (the last row) the right ascension is
      // ill-defined; the declination still holds.
      if (p.lat < 60) {
        EXPECT_NEAR(std::remainder(ra[i] - raExp, 360.0), 0, 1e-4)
            << "lon " << p.lon << " lat " << p.lat << ": RA " << ra[i] << ", expected " << raExp;
      }
      EXPECT_NEAR(decl[i], declExp, 1e-4)
          << "lon " << p.lon << " lat " << p.lat << ": decl " << decl[i] << ", expected " << declExp;
    }
  }
}

TEST(Equatorial, SolsticesAndEquinoxes) {
  const double eps = DegToRad(Sng(kEpsDeg));
  const struct {
    double lon, ra, decl;
  } cases[] = {{0, 0, 0}, {90, 90, kEpsDeg}, {180, 180, 0}, {270, 270, -kEpsDeg}};
  for (const auto& c : cases) {
    PosArray ra{}, decl{};
    ASSERT_TRUE(EclipticToEquatorial(eps, Fill(c.lon), Fill(0), ra, decl));
    EXPECT_NEAR(std::remainder(ra[1] - c.ra, 360.0), 0, 1e-5) << "lon " << c.lon;
    EXPECT_NEAR(decl[1], c.decl, 1e-5) << "lon " << c.lon;
  }
}

TEST(Equatorial, RetrogradeMarkIsIgnored) {
  const double eps = DegToRad(Sng(kEpsDeg));
  PosArray ra1{}, decl1{}, ra2{}, decl2{};
  ASSERT_TRUE(EclipticToEquatorial(eps, Fill(123.4), Fill(1.5), ra1, decl1));
  ASSERT_TRUE(EclipticToEquatorial(eps, Fill(-123.4), Fill(1.5), ra2, decl2));
  EXPECT_EQ(ra1, ra2);
  EXPECT_EQ(decl1, decl2);
}

TEST(Equatorial, RightAscensionStaysInRange) {
  const double eps = DegToRad(Sng(kEpsDeg));
  for (double lon : {0.0, -0.0, 1e-7, 89.99999, 179.99999, 180.00001, 359.99999, 359.9999999}) {
    for (double lat : {-5.0, 0.0, 5.0}) {
      PosArray ra{}, decl{};
      ASSERT_TRUE(EclipticToEquatorial(eps, Fill(lon), Fill(lat), ra, decl));
      EXPECT_TRUE(ra[1] >= 0 && ra[1] < 360) << "lon " << lon << " lat " << lat << ": " << ra[1];
    }
  }
}

// The ecliptic pole and the celestial pole: no division gives NaN.
TEST(Equatorial, PolesGiveNumbers) {
  const double eps = DegToRad(Sng(kEpsDeg));
  const Point points[] = {{0, 90}, {0, -90}, {90, 90 - kEpsDeg}, {270, -(90 - kEpsDeg)}};
  for (const auto& p : points) {
    PosArray ra{}, decl{};
    EXPECT_TRUE(EclipticToEquatorial(eps, Fill(p.lon), Fill(p.lat), ra, decl))
        << "lon " << p.lon << " lat " << p.lat << ": " << ra[1] << " " << decl[1];
    EXPECT_LE(std::fabs(decl[1]), 90.00001);
  }
}

TEST(Equatorial, InputThatIsNotANumberIsReported) {
  PosArray lat = Fill(0);
  lat[3] = std::numeric_limits<double>::quiet_NaN();
  PosArray ra{}, decl{};
  EXPECT_FALSE(EclipticToEquatorial(DegToRad(Sng(kEpsDeg)), Fill(10), lat, ra, decl));
  EXPECT_TRUE(std::isfinite(decl[2]) && std::isfinite(decl[4]) && std::isfinite(decl[12]));
}

}  // namespace
}  // namespace xh
