// House cusps: against the ascendant formula written independently, the
// equator, opposite cusps, the meridian near 180 and 360 degrees, southern
// and polar latitudes.
#include "chart/houses.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/angle.h"
#include "core/calendar.h"
#include "core/sidereal.h"

namespace xh {
namespace {

constexpr double kRad = M_PI / 180;

// Inputs formed as the chart procedures form them: degrees held as singles.
struct Chart {
  double ramcDeg;
  double latDeg;
};
PosArray Cusps(const Chart& c, double epsDeg = 23.4392) {
  PosArray cusps{};
  EXPECT_TRUE(ComputeHouseCusps(DegToRad(Sng(c.ramcDeg)), DegToRad(Sng(epsDeg)), DegToRad(Sng(c.latDeg)),
                                cusps));
  return cusps;
}

// Difference of two longitudes in degrees, in (-180, 180].
double Diff(double a, double b) { return std::remainder(a - b, 360.0); }

// Ecliptic point rising in the east for a sidereal angle of theta under
// pole p (the familiar ascendant formula), degrees.
double StdAscendant(double thetaDeg, double poleDeg, double epsDeg) {
  const double t = thetaDeg * kRad, e = epsDeg * kRad;
  const double y = std::cos(t);
  const double x = -(std::sin(t) * std::cos(e) + std::tan(poleDeg * kRad) * std::sin(e));
  return std::fmod(std::atan2(y, x) / kRad + 360, 360);
}

// Topocentric cusps: the ascendant of RAMC - 60, -30, 0, +30, +60 under the
// poles with tan = tan(lat)/3, 2*tan(lat)/3, tan(lat), 2/3, 1/3; the
// Midheaven from tan(MC) = tan(RAMC)/cos(eps) in the RAMC's quadrant.
TEST(Houses, AgreeWithTheAscendantFormula) {
  const double eps = 23.4392;
  const Chart charts[] = {
      {0.5, 25.05},   {89.9, 25.05}, {180.2, 51.5},  {271.0, 51.5}, {333.3, -33.87},
      {45.0, -33.87}, {120.0, 60.0}, {200.0, -60.0}, {359.5, 10.0}, {10.0, 0.0},
  };
  for (const auto& c : charts) {
    const PosArray cusps = Cusps(c, eps);
    const double tanLat = std::tan(c.latDeg * kRad);
    const double p1 = std::atan(tanLat / 3) / kRad;
    const double p2 = std::atan(2 * tanLat / 3) / kRad;
    const double mc =
        std::atan2(std::sin(c.ramcDeg * kRad), std::cos(c.ramcDeg * kRad) * std::cos(eps * kRad)) / kRad;
    const struct {
      int cusp;
      double expected;
    } rows[] = {
        {10, mc},
        {11, StdAscendant(c.ramcDeg - 60, p1, eps)},
        {12, StdAscendant(c.ramcDeg - 30, p2, eps)},
        {1, StdAscendant(c.ramcDeg, c.latDeg, eps)},
        {2, StdAscendant(c.ramcDeg + 30, p2, eps)},
        {3, StdAscendant(c.ramcDeg + 60, p1, eps)},
    };
    for (const auto& r : rows)
      EXPECT_NEAR(Diff(cusps[r.cusp], r.expected), 0, 1e-4)
          << "RAMC " << c.ramcDeg << " lat " << c.latDeg << " cusp " << r.cusp << ": " << cusps[r.cusp]
          << ", expected " << r.expected;
  }
}

// On the equator every pole is 0 and cusp k lies at right ascension
// RAMC + 30 degrees per house from the Midheaven.
TEST(Houses, OnTheEquatorCuspsAreEvenlySpacedInRightAscension) {
  const double eps = 23.4392;
  for (double ramc : {0.0, 37.5, 179.99, 250.0, 359.9}) {
    const PosArray cusps = Cusps({ramc, 0}, eps);
    for (int k = 0; k < 12; ++k) {
      const int cusp = (10 + k - 1) % 12 + 1;
      const double lon = cusps[cusp] * kRad;
      const double ra = std::atan2(std::sin(lon) * std::cos(eps * kRad), std::cos(lon)) / kRad;
      EXPECT_NEAR(Diff(ra, ramc + 30 * k), 0, 1e-4) << "RAMC " << ramc << " cusp " << cusp;
    }
  }
}

// Over a sweep of RAMC and latitudes up to the poles: cusps in [0, 360),
// cusp n+6 exactly Norm360(cusp n + 180), and every cusp a number.
TEST(Houses, CuspsAreOppositeAndInRangeEverywhere) {
  for (double lat : {-90.0, -80.0, -66.56, -45.0, 0.0, 25.05, 66.56, 67.0, 75.0, 89.99, 90.0}) {
    for (double ramc = 0; ramc < 360; ramc += 7.3) {
      const PosArray cusps = Cusps({ramc, lat});
      for (int n = 1; n <= 12; ++n) {
        EXPECT_TRUE(cusps[n] >= 0 && cusps[n] < 360)
            << "RAMC " << ramc << " lat " << lat << " cusp " << n << " = " << cusps[n];
      }
      for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cusps[n + 6]),
                  std::bit_cast<std::uint64_t>(Norm360(cusps[n] + 180)))
            << "RAMC " << ramc << " lat " << lat << " cusp " << n;
      }
    }
  }
}

// The Midheaven follows the RAMC through 180 and 360 degrees without a jump
// of half a circle, also for a RAMC of exactly 180 and one rounded up to
// 360 as a single.
TEST(Houses, MidheavenHasNoJumpAtTheHalfAndFullCircle) {
  const struct {
    double ramc;
    double mc;
  } cases[] = {
      {179.999, 180}, {180.0, 180},       {180.001, 180}, {0.0, 0},
      {359.999, 360}, {359.9999999, 360}, {0.001, 0},
  };
  for (const auto& c : cases) {
    PosArray cusps{};
    ASSERT_TRUE(ComputeHouseCusps(DegToRad(Sng(c.ramc)), DegToRad(23.4392f), DegToRad(25.05f), cusps));
    EXPECT_NEAR(Diff(cusps[10], c.mc), 0, 0.01) << "RAMC " << c.ramc << ": MC " << cusps[10];
    EXPECT_NEAR(Diff(cusps[4], c.mc + 180), 0, 0.01) << "RAMC " << c.ramc << ": IC " << cusps[4];
  }
}

// The observer at the antipode (RAMC + 180, -latitude) sees every cusp
// turned by half a circle: negative poles go through the same formulas.
TEST(Houses, SouthernLatitudeIsTheAntipodeOfTheNorthern) {
  for (const Chart& c : {Chart{30, 40}, Chart{123.4, 25.05}, Chart{250, 55}, Chart{300, 10}}) {
    const PosArray north = Cusps(c);
    const PosArray south = Cusps({c.ramcDeg + 180 - (c.ramcDeg >= 180 ? 360 : 0), -c.latDeg});
    for (int n = 1; n <= 12; ++n)
      EXPECT_NEAR(Diff(south[n], north[n] + 180), 0, 1e-4)
          << "RAMC " << c.ramcDeg << " lat " << c.latDeg << " cusp " << n << ": south " << south[n]
          << ", north " << north[n];
  }
}

// Greenwich mean sidereal time by the IAU 1982 expression (Aoki et al.),
// degrees, from the Julian day of 0h UT and the hours of UT.
double Gmst1982Deg(double jd0h, double utHours) {
  const double tu = (jd0h - 2451545.0) / 36525;
  const double sec0 = 24110.54841 + tu * (8640184.812866 + tu * (0.093104 - tu * 6.2e-6));
  return std::fmod(std::fmod((sec0 + 1.002737909350795 * utHours * 3600) / 240, 360) + 360, 360);
}

// The Midheaven of a chart in 2024, from the chart's sidereal angle and
// obliquity, lies where an independent mean sidereal time puts it: 1.2"
// behind (the FK4 equinox of the sidereal-time constants against the FK5
// one of IAU 1982), scaled by the slope of the Midheaven against the RAMC
// (cos eps to 1/cos eps), within the single-precision steps. Nutation, up
// to 17" in apparent sidereal time, is in neither. The sidereal rate
// truncated to 2400.05 hours per century would put it about 84" behind.
TEST(Houses, MidheavenOf2024AgreesWithIndependentSiderealTime) {
  const struct {
    double y, m, d;
    float ut, lonDm, latDm;
  } charts[] = {
      {2024, 3, 20, 3.1f, 121.31f, 25.03f},
      {2024, 7, 15, 8.5f, 0, 51.3f},
      {2024, 12, 31, 23.75f, -73.59f, 40.43f},
      {2024, 1, 1, 0, 151.12f, -33.52f},
  };
  for (const auto& c : charts) {
    const double t = CenturiesSince1900(JulianDay(c.y, c.m, c.d, c.ut));
    const double eps = ChartObliquity(t);
    PosArray cusps{};
    ASSERT_TRUE(
        ComputeHouseCusps(LocalSiderealAngle(t, c.ut, c.lonDm), eps, DegToRad(DmToDeg(c.latDm)), cusps));
    const double lst = (Gmst1982Deg(JulianDay(c.y, c.m, c.d, 0), c.ut) + DmToDeg(c.lonDm)) * kRad;
    const double mc = std::atan2(std::sin(lst), std::cos(lst) * std::cos(eps)) / kRad;
    EXPECT_NEAR(Diff(cusps[10], mc) * 3600, -1.2, 0.6)
        << c.y << "-" << c.m << "-" << c.d << " " << c.ut << "h lon " << c.lonDm << ": MC " << cusps[10]
        << ", independent " << mc;
  }
}

TEST(Houses, InputThatIsNotANumberIsReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double ramc, eps, lat;
  } cases[] = {{1, 0.4, nan}, {nan, 0.4, 0.4}, {1, nan, 0.4}, {1, 0.4, inf}, {inf, 0.4, 0.4}};
  for (const auto& c : cases) {
    PosArray cusps{};
    EXPECT_FALSE(ComputeHouseCusps(c.ramc, c.eps, c.lat, cusps))
        << c.ramc << " " << c.eps << " " << c.lat;
  }
}

}  // namespace
}  // namespace xh
