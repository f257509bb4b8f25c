#include "lunation/series.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/angle.h"

namespace xh {
namespace {

TEST(KeplerTrueAnomaly, CircularOrbitAndOneNewtonCorrection) {
  struct Case {
    double M, expected;
  };
  // e = 0: M reduced to one turn, minus 2 pi above pi.
  const Case circular[] = {
      {1.0, 1.0}, {7.5, 7.5 - 6.283185308}, {4.0, 4.0 - 2 * M_PI}, {-1.0, -1.0}, {0.0, 0.0}};
  for (const Case& c : circular) {
    double nu = 0;
    KeplerTrueAnomaly(0, c.M, nu);
    EXPECT_NEAR(nu, c.expected, 1e-9) << "M = " << c.M;
  }
  // e of the Earth's orbit: one correction is far below the classifier's
  // resolution (0.02 degrees, 3.5e-4 rad) against the fully solved equation.
  const double e = 0.0167;
  for (double M = 0.05; M < 6.28; M += 0.3) {
    double E = M;
    for (int i = 0; i < 50; ++i) E = E - (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    double exact = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    double nu = 0;
    KeplerTrueAnomaly(e, M, nu);
    EXPECT_NEAR(nu, exact, 1e-5) << "M = " << M;
  }
}

// Independent values of the chart series (apparent Sun with aberration and
// nutation; Moon), 1600 to 2100. The lunation Sun is geometric, so the two
// agree to about 0.012 degrees; the Moons to a few thousandths.
struct SunMoonRow {
  double jd, sun, moon;
};
constexpr SunMoonRow kChartSeries[] = {
    {2415020.0, 279.6438100193071, 265.293594075276},
    {2415020.5, 280.1537002677921, 272.41262599378666},
    {2433282.5, 280.0040481391593, 61.41186012805501},
    {2437572.96458333, 187.0462702894883, 84.16704488003478},
    {2444239.5, 279.71446015140003, 83.15177304920508},
    {2451545.0, 280.3679646143599, 223.31848080848795},
    {2451623.0, 359.1886853801054, 170.34599263290553},
    {2455197.75, 280.7047116070688, 106.98928518880037},
    {2460320.99911858, 290.74013586030355, 290.7432866111655},
    {2469807.25, 280.4923045944498, 15.276243826054365},
    {2305447.5, 279.9851598521202, 104.77547970133313},
    {2488069.5, 280.6023351871704, 157.40019825182318},
};

TEST(LunationSeries, AgreeWithTheChartSeries) {
  for (const SunMoonRow& r : kChartSeries) {
    const double T = (r.jd - 2415020) / 36525;
    double sun = 0, moon = 0;
    LunationSunLongitude(T, T * T, sun);
    LunationMoonLongitude(T, moon);
    EXPECT_TRUE(sun >= 0 && sun < 360) << "JD " << r.jd << ": " << sun;
    EXPECT_NEAR(sun, r.sun, 0.015) << "JD " << r.jd;
    EXPECT_NEAR(moon, r.moon, 0.008) << "JD " << r.jd;
  }
}

TEST(LunationSeries, MoonSeriesRangesAndNutation) {
  for (double T = -3; T <= 2; T += 0.0731) {
    double lambda = 0, dpsi = 0;
    LunationMoonSeries(T, lambda, dpsi);
    EXPECT_TRUE(lambda >= 0 && lambda < kTwoPi) << "T = " << T;
    EXPECT_LT(std::fabs(dpsi), 20.0 / 3600) << "T = " << T;
  }
  // 2000 January 1.5: the nutation in longitude is -13.9 arcseconds.
  double lambda = 0, dpsi = 0;
  LunationMoonSeries((2451545.0 - 2415020) / 36525, lambda, dpsi);
  EXPECT_NEAR(dpsi * 3600, -13.9, 0.3);
}

}  // namespace
}  // namespace xh
