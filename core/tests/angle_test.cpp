// Angle and number helpers: the constants, the degrees.minutes notation,
// the rounding helpers and the normalisations.
#include "core/angle.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace xh {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

TEST(Angle, DegToRadOf180IsTheProgramsPi) {
  EXPECT_EQ(Bits(DegToRad(180)), Bits(3.1415926535898));
  // 3.1415926535898 lies above the double nearest to pi.
  EXPECT_GT(kPi, M_PI);
  // The single nearest to pi lies above pi, so its degrees exceed 180 by
  // a few millionths.
  const double deg = RadToDeg(Sng(M_PI));
  EXPECT_GT(deg, 180.000001);
  EXPECT_LT(deg, 180.00001);
}

TEST(Angle, ShortFactorsDifferFromFullOnes) {
  EXPECT_EQ(Bits(DegToRadShort(1)), Bits(0.01745329252));
  EXPECT_EQ(Bits(RadToDegShort(1)), Bits(57.29577951));
  EXPECT_NE(Bits(DegToRad(1)), Bits(DegToRadShort(1)));
}

struct DmCase {
  float dm;
  float deg;
};

TEST(Angle, DmToDegReadsTheFractionAsMinutes) {
  const DmCase cases[] = {
      {-0.30f, -0.5f},
      {-1.15f, -1.25f},
      {0.0f, 0.0f},
      {8.0f, 8.0f},
      {5.75f, 6.25f},
      {0.5f, Sng(50.0 / 60)},
      {23.27f, Sng(23 + 27.0 / 60)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bits(DmToDeg(c.dm)), Bits(c.deg))
        << "DmToDeg(" << c.dm << ") = " << DmToDeg(c.dm) << ", expected " << c.deg;
}

TEST(Angle, DmToDegCarriesTheErrorOfTheSingleInput) {
  // 121.31 as a single is 121.30999755..., so the minutes are 30.99985'.
  EXPECT_NE(Bits(DmToDeg(121.31f)), Bits(Sng(121 + 31.0 / 60)));
  EXPECT_NEAR(DmToDeg(121.31f), 121 + 31.0 / 60, 1e-5);
}

TEST(Angle, DmToDegDoubleReadsTheValueAsTyped) {
  // The shortest decimal of the single, its fraction minutes, in double.
  const struct {
    float dm;
    double deg;
  } cases[] = {{121.31f, 121 + 31.0 / 60},  {66.30f, 66.5},
               {-25.03f, -(25 + 3.0 / 60)}, {8.06f, 8 + 6.0 / 60},
               {25.595f, 25 + 59.5 / 60},   {0, 0}};
  for (const auto& c : cases) EXPECT_NEAR(DmToDegDouble(c.dm), c.deg, 1e-12) << c.dm;
  EXPECT_TRUE(std::isnan(DmToDegDouble(std::nanf(""))));
}

struct DegDmCase {
  float deg;
  double dm;
};

TEST(Angle, DegToDmRoundsToTheMinuteWithoutCarry) {
  const DegDmCase unsignedCases[] = {
      {12.5f, 12.3}, {0.999f, 0.6}, {29.99999f, 29.6}, {0.0f, 0.0}, {45.0f, 45.0},
  };
  for (const auto& c : unsignedCases)
    EXPECT_DOUBLE_EQ(DegToDm(c.deg), c.dm) << "DegToDm(" << c.deg << ")";
  const DegDmCase signedCases[] = {
      {-23.5f, -23.3},
      {0.0f, 0.0},
      {-0.3f, -0.18},
      {5.3f, 5.18},
  };
  for (const auto& c : signedCases)
    EXPECT_DOUBLE_EQ(SignedDegToDm(c.deg), c.dm) << "SignedDegToDm(" << c.deg << ")";
}

TEST(Angle, Round2TiesToEvenOnTheDoubleProduct) {
  const DegDmCase cases[] = {
      {0.125f, 0.12},  // exact tie: even
      {0.375f, 0.38},  // exact tie: even
      {0.135f, 0.14},  // the single lies just above the tie
      // The single 0.165 lies above the tie; formed in single, x*100 would
      // round to exactly 16.5 and give 0.16.
      {0.165f, 0.17},
      {29.995f, 30.0},  // the single lies above the tie
      {29.994f, 29.99},
      {0.0f, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bits(Round2(c.deg)), Bits(c.dm))
        << "Round2(" << c.deg << ") = " << Round2(c.deg) << ", expected " << c.dm;
}

TEST(Angle, Norm360UsesTheFloor) {
  const struct {
    double in;
    double out;
  } cases[] = {
      {725, 5},  {360, 0},       {0, 0},        {-30, 330},
      {-720, 0}, {359.5, 359.5}, {-1e-14, 360},  // rounding gives the full circle for a tiny negative
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bits(Norm360(c.in)), Bits(c.out)) << "Norm360(" << c.in << ") = " << Norm360(c.in);
}

TEST(Angle, Norm2PiUsesTheProgramsTwoPi) {
  EXPECT_EQ(Bits(Norm2Pi(kTwoPi)), Bits(0.0));
  EXPECT_DOUBLE_EQ(Norm2Pi(-1), kTwoPi - 1);
  EXPECT_DOUBLE_EQ(Norm2Pi(3 * kTwoPi + 0.5), 0.5);
}

TEST(Angle, IntFloorGoesTowardMinusInfinity) {
  EXPECT_EQ(IntFloor(-1.5f), -2.0f);
  EXPECT_EQ(IntFloor(1.5f), 1.0f);
  EXPECT_EQ(Int(-1.5), -2.0);
}

TEST(Angle, ArcSinIsFiniteAtPlusMinusOne) {
  EXPECT_DOUBLE_EQ(ArcSin(0.5f), std::asin(0.5));
  EXPECT_EQ(Bits(ArcSin(1.0f)), Bits(M_PI / 2));
  EXPECT_EQ(Bits(ArcSin(-1.0f)), Bits(-M_PI / 2));
  EXPECT_EQ(Bits(ArcSin(0.0f)), Bits(0.0));
  EXPECT_TRUE(std::isnan(ArcSin(1.5f)));
  EXPECT_TRUE(std::isnan(ArcSin(std::nanf(""))));
}

TEST(Angle, SinAndCosOfDegreesUseTheFullFactor) {
  EXPECT_EQ(Bits(SinDeg(30)), Bits(std::sin(0.017453292519943334 * 30)));
  EXPECT_EQ(Bits(CosDeg(60)), Bits(std::cos(0.017453292519943334 * 60)));
  EXPECT_DOUBLE_EQ(TanRad(0.5), std::sin(0.5) / std::cos(0.5));
}

}  // namespace
}  // namespace xh
