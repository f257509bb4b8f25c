// Solar and lunar returns: convergence on the natal longitude, the
// sidereal shift, the 0/360 boundary, the year chosen by the date, and a
// search that cannot converge.
#include "predict/return.h"
#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "core/precise/chart_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/angle.h"
#include "core/calendar.h"
#include "predict/tests/natal_fixture.h"

namespace xh {
namespace {

// Signed difference a - b of two longitudes, in (-180, 180].
double LonDiff(double a, double b) {
  double d = Norm360(a - b);
  return d > 180 ? d - 360 : d;
}

void SetDate(ChartState& s, float y, float m, float d) {
  s.ReturnYear = y;
  s.ReturnMonth = m;
  s.ReturnDay = d;
  s.ReturnLong = 121.31f;
  s.ReturnLat = 25.03f;
}

struct ReturnCase {
  int solar;
  bool sidereal;
  float year, month, day;
  double expectedYear;  // year of the return found
};

TEST(Return, ConvergesOnTheNatalLongitude) {
  const ReturnCase cases[] = {
      {1, false, 2003, 10, 5, 2003},  // shortly after the birthday: this year's
      {1, false, 2003, 9, 20, 2002},  // before it: the previous birthday's
      {0, false, 2003, 10, 5, 2003},
  };
  for (const ReturnCase& c : cases) {
    ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
    SetDate(s, c.year, c.month, c.day);
    ReturnSearch info;
    const PredictStatus st = FindReturn(s, c.solar, c.sidereal, info);
    ASSERT_TRUE(st.ok()) << st.message;
    const std::size_t b = c.solar == 1 ? 1 : 2;
    EXPECT_LE(std::fabs(LonDiff(s.PlanetLon[b], s.NatalLon[b])), 0.001)
        << "solar " << c.solar << " date " << c.year << "-" << c.month << "-" << c.day;
    const double chosenNoon = JulianDay(c.year, c.month, c.day, 12);
    EXPECT_LT(s.ChartJD, chosenNoon + 1);
    EXPECT_GT(s.ChartJD, chosenNoon - (c.solar == 1 ? 367 : 29));
    EXPECT_EQ(CalendarDate(s.ChartJD).year, c.expectedYear);
    EXPECT_LE(info.passes, c.solar == 1 ? 6 : 20);
  }
}

TEST(Return, SiderealShiftIsThePrecessionSinceBirth) {
  ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
  SetDate(s, 2001, 12, 31);  // age 40
  ReturnSearch info;
  ASSERT_TRUE(FindReturn(s, 1, true, info).ok());
  const double shift = LonDiff(s.PlanetLon[1], s.NatalLon[1]);
  EXPECT_NEAR(shift, std::fabs(s.PrecessionValue - s.NatalPrecession), 0.001);
  EXPECT_NEAR(shift / 40, 0.014, 0.0005) << "shift " << shift;
}

// In the sidereal zodiac the Sun returns to its sidereal place: later
// than to its tropical one by the ayanamsa gained since birth.
TEST(Return, InTheSiderealZodiacToTheSiderealPlace) {
  ChartState s = testing::Natal({"1961", "9", "30", "7", "09", 8});
  s.Options.zodiac = {true, *AyanamsaFromCli("lahiri")};
  NatalTexts texts;
  ASSERT_TRUE(ComputeNatalChart(s, texts).ok);
  SetDate(s, 2001, 12, 31);  // age 40
  ReturnSearch info;
  ASSERT_TRUE(FindReturn(s, 1, false, info).ok());
  EXPECT_LE(std::fabs(LonDiff(s.PlanetLon[1], s.NatalLon[1])), 0.001);
  const double gained = ZodiacShiftDeg(s.Options, s.ChartJD) - ZodiacShiftDeg(s.Options, s.NatalJD);
  EXPECT_NEAR(gained / 40, 50.3 / 3600, 0.3 / 3600);
  ChartState tropical = s;
  tropical.Options.zodiac = {};
  ASSERT_TRUE(ComputeBodiesAt(tropical, s.ChartJD).ok);
  ChartState natalTropical = testing::Natal({"1961", "9", "30", "7", "09", 8});
  EXPECT_NEAR(LonDiff(tropical.PlanetLon[1], natalTropical.NatalLon[1]), gained, 0.001);
}

TEST(Return, NatalSunJustBelow360ConvergesAcrossTheBoundary) {
  ChartState s = testing::NatalMoment(1990, 3, 20, 12.0f, 0);
  ASSERT_GT(s.NatalLon[1], 359.0);
  ASSERT_LT(s.NatalLon[1], 360.0);
  SetDate(s, 2003, 6, 1);
  ReturnSearch info;
  ASSERT_TRUE(FindReturn(s, 1, false, info).ok());
  EXPECT_LE(std::fabs(LonDiff(s.PlanetLon[1], s.NatalLon[1])), 0.001);
  EXPECT_EQ(CalendarDate(s.ChartJD).year, 2003);
}

TEST(Return, SearchThatCannotConvergeStopsAndSaysSo) {
  // A NaN correction fails the loop test at once; it must not count as
  // converged, and the state stays as it was.
  ChartState s = testing::NatalMoment(1961, 9, 30, 7.09f, 8);
  SetDate(s, 2003, 10, 5);
  s.NatalLon[1] = std::numeric_limits<double>::quiet_NaN();
  const ChartState before = s;
  ReturnSearch info;
  EXPECT_EQ(FindReturn(s, 1, false, info).code, PredictStatus::Code::NotConverged);
  EXPECT_FALSE(info.converged);
  EXPECT_EQ(s.ChartJD, before.ChartJD);
  EXPECT_EQ(s.PlanetLon, before.PlanetLon);
}

TEST(Return, HeaderInUniversalTime) {
  ChartState s;
  s.ChartJD = JulianDay(2003, 9, 30, Sng(21 + 9 / 60.0 + 59 / 3600.0));
  s.ReturnLong = 121.31f;
  s.ReturnLat = 25.03f;
  const auto header = ReturnHeader(s, 1);
  EXPECT_EQ(header, (std::vector<std::string>{" 2003 / 9 / 30    21 : 9 : 59 GMT", " 121.31   25.03 ",
                                              "太陽返照", "內圈本命星"}));
  EXPECT_EQ(ReturnHeader(s, 0).at(2), "太陰返照");
}

TEST(Return, BadFields) {
  EXPECT_FALSE(CheckReturnFields("2003", "9", "30", "121.31", "25.03"));
  EXPECT_FALSE(CheckReturnFields("2003", "9", "30", "-118.15", "-89.59"));
  const auto empty = CheckReturnFields("2003", "9", "30", "", "25.03");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->field, "經度");
  EXPECT_EQ(CheckReturnFields("2003", "9", "30", "1213.1", "25.03")->field, "經度");
  EXPECT_FALSE(CheckReturnFields("2003", "9", "30", "-180", "25.03"));
  EXPECT_EQ(CheckReturnFields("2003", "13", "30", "121.31", "25.03")->field, "輸入 月");
  for (const char* lat : {"90", "-90", "89.75", "95.5", "abc"}) {
    const auto p = CheckReturnFields("2003", "9", "30", "121.31", lat);
    ASSERT_TRUE(p) << lat;
    EXPECT_EQ(p->field, "緯度") << lat;
  }
}

}  // namespace
}  // namespace xh
