// PowHalf gives std::pow(x, 0.5) bit for bit: on the roots that lie near
// the middle between two doubles (where std::sqrt and std::pow part), on
// the kinds of argument the chart computations take (1 - e^2 of an orbit,
// x^2 + y^2 of unit vectors), on any positive bit pattern, and at the ends.
#include "core/square_root.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace xh {
namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Counts the arguments where PowHalf and pow differ, and where sqrt and
// pow do (to show the cases reach the places where they part).
struct Tally {
  long differ = 0;
  long sqrtDiffers = 0;
  void Check(double x) {
    const double p = std::pow(x, 0.5);
    if (Bits(PowHalf(x)) != Bits(p)) {
      if (++differ <= 5)
        ADD_FAILURE() << std::hexfloat << "x = " << x << ": pow " << p << ", PowHalf " << PowHalf(x);
    }
    if (Bits(std::sqrt(x)) != Bits(p)) ++sqrtDiffers;
  }
};

TEST(PowHalf, RootsNearTheMiddleBetweenTwoDoubles) {
  // x = (s + ulp/2)^2 rounded, and its neighbours: the exact root lies
  // within a few 1e-16 units of the middle above s.
  std::mt19937_64 gen(20240115);
  std::uniform_real_distribution<double> root(0.25, 8);
  Tally t;
  for (int i = 0; i < 400000; ++i) {
    const double s = root(gen);
    const long double mid = static_cast<long double>(s) + (std::nextafter(s, 16.0) - s) / 2.0L;
    const double x = static_cast<double>(mid * mid);
    for (int k = -4; k <= 4; ++k)
      t.Check(std::bit_cast<double>(Bits(x) + static_cast<std::uint64_t>(k)));
  }
  EXPECT_EQ(t.differ, 0);
  EXPECT_GT(t.sqrtDiffers, 1000) << "the cases must include roots where sqrt and pow part";
}

TEST(PowHalf, TheArgumentsOfTheChartComputations) {
  std::mt19937_64 gen(1961);
  std::uniform_real_distribution<double> eccentricity(0, 0.3), unit(-1, 1), wide(0, 2);
  Tally t;
  for (int i = 0; i < 1000000; ++i) {
    const double e = eccentricity(gen);
    t.Check(1 - e * e);
    const double x = unit(gen), y = unit(gen);
    t.Check(x * x + y * y);
    t.Check(wide(gen));
  }
  EXPECT_EQ(t.differ, 0);
  EXPECT_GT(t.sqrtDiffers, 100);
}

TEST(PowHalf, AnyPositiveDoubleAndTheEnds) {
  std::mt19937_64 gen(7);
  Tally t;
  for (int i = 0; i < 1000000; ++i) {
    const double x = std::bit_cast<double>(gen() & 0x7fffffffffffffffu);
    if (!std::isnan(x)) t.Check(x);
  }
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double x :
       {0.0, -0.0, 1.0, 4.0, 0.25, 2.0, 0x1p-900, 0x1p900, 0x1.fffffffffffffp-901, 0x1p-1074,
        std::numeric_limits<double>::max(), kInf, -1.0, -kInf, std::numeric_limits<double>::quiet_NaN()})
    t.Check(x);
  EXPECT_EQ(t.differ, 0);
}

}  // namespace
}  // namespace xh
