// Position refinement: the Sun's apparent longitude, its daily motion, the
// Moon through the refinement, the fundamental arguments and the full-circle
// arc tangent.
#include "core/ephemeris/refine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

namespace xh {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Refined {
  double sun, moon, moonLat, motion;
};

Refined Refine(double jd) {
  PosArray lon{};
  PosArray lat{};
  Refined r{};
  RefinePositions(jd, lon, lat, r.motion);
  r.sun = lon[1];
  r.moon = lon[2];
  r.moonLat = lat[2];
  return r;
}

// An independent computation of the same steps, with the same single
// precision arguments of every sine and cosine, 1600 to 2100.
struct ReferenceRow {
  double jd;
  double sun, moon, moonLat, motion;
};
constexpr ReferenceRow kReference[] = {
    {2415020.0, 279.6438100193071, 265.293594075276, 0.4620195673361499, 1.0192238103280715},
    {2415020.5, 280.1537002677921, 272.41262599378666, 1.107943802545859, 1.0192307104692873},
    {2433282.5, 280.0040481391593, 61.41186012805501, 3.769070518751257, 1.0191709058991023},
    {2437572.96458333, 187.0462702894883, 84.16704488003478, -4.575361932565367, 0.9832028121021494},
    {2444239.5, 279.71446015140003, 83.15177304920508, -4.714608814701301, 1.019131988476488},
    {2451545.0, 280.3679646143599, 223.31848080848795, 5.187825940256829, 1.019110327278213},
    {2451623.0, 359.1886853801054, 170.34599263290553, 3.793275917745116, 0.9935012347165184},
    {2455197.75, 280.7047116070688, 106.98928518880037, 0.37950125249529404, 1.0191088807625874},
    {2460320.99911858, 290.74013586030355, 290.7432866111655, -4.996057186794494, 1.0187983041062694},
    {2469807.25, 280.4923045944498, 15.276243826054365, 3.614007575649163, 1.019061226582835},
    {2305447.5, 279.9851598521202, 104.77547970133313, 1.408172211501255, 1.0193836114226542},
    {2488069.5, 280.6023351871704, 157.40019825182318, 1.0975911530156, 1.0189983823145212},
};

// The two computations agree to the last bit with the same libm. 1e-11
// degree leaves room only for last-place differences of another sine or
// arc tangent; a wrong coefficient digit, a term summed twice or a narrowing
// moved or left out shifts these values by 1e-9 to 1e-5 degree.
constexpr double kReferenceTol = 1e-11;

TEST(RefinePositions, AgreesWithTheReferenceSunAndMoon) {
  for (const ReferenceRow& row : kReference) {
    const Refined r = Refine(row.jd);
    SCOPED_TRACE(testing::Message() << "JD " << std::setprecision(17) << row.jd);
    EXPECT_NEAR(r.sun, row.sun, kReferenceTol);
    EXPECT_NEAR(r.moon, row.moon, kReferenceTol);
    EXPECT_NEAR(r.moonLat, row.moonLat, kReferenceTol);
    EXPECT_NEAR(r.motion, row.motion, kReferenceTol);
  }
}

TEST(RefinePositions, FundamentalArgumentsAtTheOrigin) {
  const FundamentalArgs f = FundamentalArguments(0, 0, 0);
  EXPECT_EQ(Bits(f.Lp), Bits(270.4341639));
  EXPECT_EQ(Bits(f.Omega), Bits(259.183275));
  EXPECT_EQ(Bits(f.D), Bits(350.7374861));
  EXPECT_EQ(Bits(f.Mp), Bits(296.1046083));
  EXPECT_EQ(Bits(f.F), Bits(270.4341639 - 259.183275));
  EXPECT_EQ(Bits(f.L), Bits(279.6966778));
  EXPECT_EQ(Bits(f.M), Bits(358.4758444));
  EXPECT_EQ(Bits(f.e), Bits(0.016751));
}

TEST(RefinePositions, WritesOnlyTheSunAndTheMoon) {
  PosArray lon;
  PosArray lat;
  lon.fill(-123.5);
  lat.fill(std::numeric_limits<double>::quiet_NaN());
  double motion = std::numeric_limits<double>::quiet_NaN();
  RefinePositions(2451545.0, lon, lat, motion);
  EXPECT_EQ(Bits(lat[1]), Bits(0.0));  // +0, whatever was there
  EXPECT_FALSE(std::isnan(lat[2]));
  EXPECT_FALSE(std::isnan(motion));
  for (std::size_t i = 0; i < lon.size(); ++i) {
    if (i == 1 || i == 2) continue;
    EXPECT_EQ(lon[i], -123.5) << "lon(" << i << ")";
    EXPECT_TRUE(std::isnan(lat[i])) << "lat(" << i << ")";
  }
}

// The Julian day, within [lo, hi], where the Sun (body 1) or the Moon (2)
// passes 0 degrees; lo must see it before 360 and hi after 0.
double Crossing(int body, double lo, double hi) {
  auto past = [body](double jd) {
    PosArray lon{};
    PosArray lat{};
    double motion = 0;
    RefinePositions(jd, lon, lat, motion);
    return lon[static_cast<std::size_t>(body)] < 180;
  };
  EXPECT_FALSE(past(lo));
  EXPECT_TRUE(past(hi));
  for (int i = 0; i < 200 && lo < hi; ++i) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    (past(mid) ? hi : lo) = mid;
  }
  return hi;
}

struct CrossingCase {
  const char* what;
  int body;
  double lo, hi;  // a bracket of the passage through 0 degrees
};
constexpr CrossingCase kCrossings[] = {
    {"Sun 1600", 1, 2305524.0, 2305529.0},  {"Sun 1900", 1, 2415097.0, 2415102.0},
    {"Sun 2000", 1, 2451621.0, 2451626.0},  {"Sun 2100", 1, 2488146.0, 2488151.0},
    {"Moon 1900", 2, 2415020.0, 2415050.0}, {"Moon 2000", 2, 2451545.0, 2451575.0},
    {"Moon 2100", 2, 2488069.5, 2488099.5},
};

// Whole and Julian-day-ulp steps around the moment of passage: never
// negative, never 360.
TEST(RefinePositions, SunAndMoonStayInTheCircleAtZero) {
  for (const CrossingCase& c : kCrossings) {
    SCOPED_TRACE(c.what);
    double lo = c.lo;
    // The Moon comes round every 27 days: start the bracket at its last
    // time near 350 degrees before the passage.
    if (c.body == 2) {
      for (double jd = c.lo; jd < c.hi; jd += 0.25) {
        const Refined r = Refine(jd);
        const Refined next = Refine(jd + 0.25);
        if (r.moon > 180 && next.moon < 180) {
          lo = jd;
          break;
        }
      }
    }
    const double t0 = Crossing(c.body, lo, c.body == 1 ? c.hi : lo + 0.25);
    double jd = t0;
    for (int i = 0; i < 300; ++i) jd = std::nextafter(jd, 0.0);
    for (int i = 0; i < 600; ++i, jd = std::nextafter(jd, 1e9)) {
      const Refined r = Refine(jd);
      const double v = c.body == 1 ? r.sun : r.moon;
      ASSERT_GE(v, 0) << std::setprecision(17) << "JD " << jd;
      ASSERT_LT(v, 360) << std::setprecision(17) << "JD " << jd;
    }
    for (double step = -0.5; step <= 0.5; step += 1.0 / 64) {
      const Refined r = Refine(t0 + step);
      const double v = c.body == 1 ? r.sun : r.moon;
      EXPECT_GE(v, 0) << "step " << step;
      EXPECT_LT(v, 360) << "step " << step;
    }
  }
}

// Across 0/360 the raw difference is near -359 and comes back as the small
// positive motion; it also matches the day's change of the apparent
// longitude (which adds slowly varying nutation and aberration) to 5e-4.
TEST(RefinePositions, SunDailyMotionAcrossZero) {
  for (const CrossingCase& c : kCrossings) {
    if (c.body != 1) continue;
    SCOPED_TRACE(c.what);
    const double t0 = Crossing(1, c.lo, c.hi);
    for (double before : {0.001, 0.25, 0.5, 0.99}) {
      const double jd = t0 - before;
      const Refined now = Refine(jd);
      const Refined next = Refine(jd + 1);
      ASSERT_GT(now.sun, 359);
      ASSERT_LT(next.sun, 1);
      const double change = next.sun + 360 - now.sun;
      EXPECT_NEAR(now.motion, change, 5e-4) << "days before " << before;
      EXPECT_GT(now.motion, 0.98);
      EXPECT_LT(now.motion, 1.0);
    }
  }
}

TEST(RefinePositions, SunDailyMotionOverTheYear) {
  // Perihelion in January about 1.019, aphelion in July about 0.953.
  double lowest = 2;
  double highest = 0;
  for (double jd = 2451545.0; jd < 2451545.0 + 366; jd += 3) {
    const double m = Refine(jd).motion;
    lowest = std::min(lowest, m);
    highest = std::max(highest, m);
  }
  EXPECT_NEAR(highest, 1.0194, 1e-3);
  EXPECT_NEAR(lowest, 0.9531, 1e-3);
}

struct AtanCase {
  double y, x;
  double deg;
};

TEST(ArcTan2Deg, PlacesEachQuadrantAndTheAxes) {
  const double r = 1 / std::sqrt(3.0);  // 30 degrees
  const AtanCase quadrants[] = {
      {r, 1, 30},     {1, r, 60},        {1, -r, 120},      {r, -1, 150},
      {-r, -1, 210},  {-1, -r, 240},     {-1, r, 300},      {-r, 1, 330},
      {1e-300, 1, 0}, {-1e-300, 1, 360}, {1e-300, -1, 180}, {-1e-300, -1, 180},
  };
  for (const AtanCase& c : quadrants) {
    const double got = ArcTan2Deg(c.y, c.x);
    EXPECT_NEAR(got, c.deg, 1e-9) << "y " << c.y << " x " << c.x;
    EXPECT_GE(got, 0);
  }
  // The program's pi lies a hair above the true one: the angles run a hair short.
  EXPECT_LT(ArcTan2Deg(1, 1), 45);
  const AtanCase axes[] = {
      {0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {0, 0, 0}, {-0.0, 1, 0}, {-0.0, -1, 180},
  };
  for (const AtanCase& c : axes) {
    EXPECT_EQ(ArcTan2Deg(c.y, c.x), c.deg) << "y " << c.y << " x " << c.x;
  }
}

}  // namespace
}  // namespace xh
