// Obliquity, local sidereal angle and precession offset.
#include "core/sidereal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/angle.h"
#include "core/calendar.h"

namespace xh {
namespace {

constexpr double kTrueDegToRad = M_PI / 180;

TEST(Sidereal, ObliquityAtTZeroIsRoundedToSingle) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ChartObliquity(0)),
            std::bit_cast<std::uint64_t>(0.017453292519943334 * double(23.4523f)));
  EXPECT_NEAR(ChartObliquity(1.24) / kTrueDegToRad, 23.4523 - 0.0130125 * 1.24, 2e-6);
}

TEST(Sidereal, SiderealAngleAtTZero) {
  const struct {
    double ut;
    float lonDm;
    double deg;
  } cases[] = {
      {0, 0, 15 * 6.64607},
      {0, 121.31f, 15 * 6.64607 + 121 + 31.0 / 60},
      {-1, 0, 15 * 6.64607 - 15},  // negative UT used unchanged
      {0, -121.31f, 360 + 15 * 6.64607 - 121 - 31.0 / 60},
      {20, 0, 15 * 6.64607 + 300 - 360},  // wraps through Norm360
  };
  for (const auto& c : cases) {
    const double ramc = LocalSiderealAngle(0, c.ut, c.lonDm);
    EXPECT_NEAR(ramc / kTrueDegToRad, c.deg, 5e-5) << "U " << c.ut << " lon " << c.lonDm;
    EXPECT_GE(ramc, 0);
    EXPECT_LT(ramc, kTwoPi);
  }
}

// Greenwich mean sidereal time by the IAU 1982 expression (Aoki et al.),
// degrees, from the Julian day of 0h UT and the hours of UT.
double Gmst1982Deg(double jd0h, double utHours) {
  const double tu = (jd0h - 2451545.0) / 36525;
  const double sec0 = 24110.54841 + tu * (8640184.812866 + tu * (0.093104 - tu * 6.2e-6));
  const double sec = sec0 + 1.002737909350795 * utHours * 3600;
  return std::fmod(std::fmod(sec / 240, 360) + 360, 360);
}

// The chart's sidereal angle is a mean sidereal time of the old (FK4)
// equinox; IAU 1982 GMST refers to the FK5 equinox, 1.44" ahead in 2024
// (the equinox correction 0.035 s + 0.085 s per century from 1950). The
// 6.64607 h constant adds 0.24", the single-precision angle up to 0.06" and
// the single day fraction of the Julian day 0.02". The apparent sidereal time differs from both by
// the equation of the equinoxes (nutation, up to about 17"), which neither
// includes. A truncated rate of 2400.05 would be 84" off in 2024.
TEST(Sidereal, SiderealAngleAgreesWithIau1982Gmst) {
  const struct {
    double y, m, d;
    float ut;
    float lonDm;
  } moments[] = {
      {2024, 3, 20, 3.1f, 121.31f},
      {2024, 7, 15, 8.5f, 0},
      {2024, 12, 31, 23.75f, -73.59f},
      {2024, 1, 1, 0, 151.12f},
  };
  for (const auto& mo : moments) {
    const double jd = JulianDay(mo.y, mo.m, mo.d, mo.ut);
    const double ramcDeg = LocalSiderealAngle(CenturiesSince1900(jd), mo.ut, mo.lonDm) * kRadToDeg;
    const double lonDeg = DmToDeg(mo.lonDm);
    double diff = ramcDeg - (Gmst1982Deg(JulianDay(mo.y, mo.m, mo.d, 0), mo.ut) + lonDeg);
    diff = std::remainder(diff, 360.0);
    EXPECT_NEAR(diff * 3600, -1.2, 0.3)
        << mo.y << "-" << mo.m << "-" << mo.d << " " << mo.ut << "h: RAMC " << ramcDeg << " differs by "
        << diff * 3600 << "\"";
  }
}

TEST(Sidereal, PrecessionAtTZero) {
  const double nodeDeg = 933060.0 / 3600;
  const double twiceSunDeg = 2013816.0 / 3600;
  const double expected = (17.23 * std::sin(nodeDeg * kTrueDegToRad) +
                           1.27 * std::sin(twiceSunDeg * kTrueDegToRad) - 84038.27) /
                          3600;
  EXPECT_NEAR(Precession(0), expected, 1e-8);
  EXPECT_LT(Precession(0), -23.0 - 1.0 / 3);
  EXPECT_GT(Precession(0), -23.4);
}

TEST(Sidereal, PrecessionDecreasesByTheGeneralPrecession) {
  // 5025.64" + 1.11" per century, with the nutation terms bounded by
  // 2 * (17.23 + 1.27)".
  for (double t : {-3.0, 0.0, 1.24}) {
    const double stepArcsec = (Precession(t + 1) - Precession(t)) * 3600;
    const double general = -(5025.64 * (t + 1) + 1.11 * (t + 1) * (t + 1)) +
                           (5025.64 * t + 1.11 * t * t);
    EXPECT_NEAR(stepArcsec, general, 2 * (17.23 + 1.27)) << "T " << t;
  }
}

}  // namespace
}  // namespace xh
