// Solar terms from the chart's own Sun: the term a longitude stands in, the
// moment it began, and the days since.
#include "civil/solar_term.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

#include "core/ephemeris/refine.h"

namespace xh {
namespace {

double SunLon(double jd) {
  PosArray lon{};
  PosArray lat{};
  double motion = 0;
  RefinePositions(jd, lon, lat, motion);
  return lon[1];
}

struct TermCase {
  double lonDeg;
  const char* name;
  double startJD;  // UT, from a precise ephemeris (astronomy-engine)
};

// The chart's Sun takes universal time for dynamical time, so its terms come
// later than the true ones by Delta T (1 minute in 2024, 3 to 4 minutes by
// 2100 as predicted) besides the series' own error of under 20 seconds.
constexpr double kStartTolSeconds = 300;

TEST(SolarTerm, FindsTheStartOfTheTermFromTheChartSun) {
  const TermCase cases[] = {
      {0, "春分", 2460389.629445},   {45, "立夏", 2460435.507042},  {90, "夏至", 2460482.368731},
      {135, "立秋", 2460529.506599}, {180, "秋分", 2460576.030503}, {225, "立冬", 2460621.430504},
      {270, "冬至", 2460665.889105}, {315, "立春", 2460344.851963}, {345, "驚蟄", 2460374.598945},
      {270, "冬至", 2415375.778850}, {180, "秋分", 2323975.503603}, {270, "冬至", 2488424.326969},
  };
  for (const TermCase& c : cases) {
    // Several days into the term, where a chart would be.
    const double jd = c.startJD + 6.25;
    SolarTerm t;
    ASSERT_EQ(SolarTermAt(jd, SunLon(jd), t), SolarTermStatus::kOk) << c.name;
    EXPECT_EQ(t.name, c.name);
    EXPECT_EQ(t.index * 15.0, c.lonDeg);
    EXPECT_NEAR((t.startJD - c.startJD) * 86400, 0, kStartTolSeconds)
        << c.name << " started " << std::setprecision(15) << c.startJD;
    // The start is where the program's own Sun reaches the term.
    EXPECT_NEAR(std::remainder(SunLon(t.startJD) - c.lonDeg, 360.0), 0, 1e-6) << c.name;
    EXPECT_NEAR(t.days, jd - t.startJD, 1e-9);
    EXPECT_NEAR(t.days, 6.25, kStartTolSeconds / 86400);
  }
}

TEST(SolarTerm, AtTheVeryStartAndTheLastMinuteOfATerm) {
  SolarTerm t;
  ASSERT_EQ(SolarTermAt(2460389.70, SunLon(2460389.70), t), SolarTermStatus::kOk);
  const double start = t.startJD;
  ASSERT_EQ(t.name, "春分");
  // A hair into the term: no negative days.
  const double hair = start + 1e-6;
  ASSERT_EQ(SolarTermAt(hair, SunLon(hair), t), SolarTermStatus::kOk);
  EXPECT_EQ(t.name, "春分");
  EXPECT_GE(t.days, 0);
  EXPECT_LT(t.days, 1e-4);
  // Just before it the Sun is still in 驚蟄, about 15 days in.
  const double before = start - 1.0 / 1440;
  ASSERT_EQ(SolarTermAt(before, SunLon(before), t), SolarTermStatus::kOk);
  EXPECT_EQ(t.name, "驚蟄");
  EXPECT_GT(t.days, 14.5);
  EXPECT_LT(t.days, 16);
}

TEST(SolarTerm, IndexOfALongitude) {
  struct Row {
    double lon;
    int index;
  };
  const Row rows[] = {{0, 0},      {14.999999, 0}, {15, 1},       {314.9, 20}, {315, 21},
                      {359.9999, 23}, {360, 0},    {-0.5, 23},    {725, 0}};
  for (const Row& r : rows) EXPECT_EQ(SolarTermIndex(r.lon), r.index) << r.lon;
  EXPECT_EQ(SolarTermName(21), "立春");
  EXPECT_EQ(SolarTermName(24), "");
  EXPECT_EQ(SolarTermIndex(std::numeric_limits<double>::quiet_NaN()), -1);
}

TEST(SolarTerm, RefusesNumbersThatAreNotAMoment) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  SolarTerm t;
  t.index = 99;
  EXPECT_EQ(SolarTermAt(nan, 10, t), SolarTermStatus::kBadInput);
  EXPECT_EQ(SolarTermAt(2460389.7, nan, t), SolarTermStatus::kBadInput);
  EXPECT_EQ(SolarTermAt(inf, 10, t), SolarTermStatus::kBadInput);
  EXPECT_EQ(t.index, 99);
}

}  // namespace
}  // namespace xh
