#include "lunation/finder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/calendar.h"

namespace xh {
namespace {

TEST(FindLunation, NewMoonOf1900January1) {
  double W = 0, F = 0;
  FindLunation(0, 0, W, F);
  EXPECT_EQ(W, 1);
  // 2415021.0767: 1900 January 1 at about 13:50 Greenwich.
  EXPECT_NEAR(F, 0.0767, 0.0001);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(F), std::bit_cast<std::uint64_t>(0.076720736849665627)) << F;
}

// Whatever the sign of k and of the correction, W is whole and F in [0, 1);
// known phases before and after 1900 land on their dates.
struct KnownPhase {
  double k;
  int year, month, day;   // Greenwich date
  double hourLo, hourHi;  // the moment lies between these hours
  const char* what;
};

TEST(FindLunation, WholeDaysAndFractionForEverySign) {
  const KnownPhase cases[] = {
      {-388, 1868, 8, 18, 4.5, 6.0, "new moon of the solar eclipse of 1868 August 18"},
      {954, 1977, 2, 18, 3.3, 3.9, "new moon of 1977 February 18, 3:37"},
  };
  for (const KnownPhase& c : cases) {
    double W = 0, F = 0;
    FindLunation(c.k / 1236.85, c.k, W, F);
    EXPECT_EQ(W, std::floor(W)) << c.what;
    EXPECT_GE(F, 0) << c.what;
    EXPECT_LT(F, 1) << c.what;
    if (c.k < 0) {
      EXPECT_LT(W, 0) << c.what;
    }
    const CivilDate d = CalendarDate(2415020 + W + F);
    EXPECT_EQ(d.year, c.year) << c.what;
    EXPECT_EQ(d.month, c.month) << c.what;
    EXPECT_EQ(d.day, c.day) << c.what;
    EXPECT_GE(d.hours, c.hourLo) << c.what;
    EXPECT_LE(d.hours, c.hourHi) << c.what;
  }
  // A long run of quarter steps on both sides of 1900.
  for (double k = -30000; k <= 30000; k += 97.25) {
    double W = 0, F = 0;
    FindLunation(k / 1236.85, k, W, F);
    ASSERT_EQ(W, std::floor(W)) << "k = " << k;
    ASSERT_TRUE(F >= 0 && F < 1) << "k = " << k << " F = " << F;
  }
}

TEST(FloorMod, ReducesWithTheQuotientHeldAsSingle) {
  EXPECT_EQ(FloorMod(725, 360), 5);
  EXPECT_EQ(FloorMod(-30, 360), 330);
  EXPECT_DOUBLE_EQ(FloorMod(-1.25, 1), 0.75);
  // 2.99999999 / 1 rounds to the single 3: the result lies a hair below 0.
  EXPECT_LT(FloorMod(2.99999999, 1), 0);
  EXPECT_GT(FloorMod(2.99999999, 1), -1e-7);
}

}  // namespace
}  // namespace xh
