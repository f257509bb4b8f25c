// Solar arc directions: the directed chart against positions asked of the
// library directly at the same moments, the arc at birth, and the list of
// the years, each of whose moments is checked against the arc computed
// there.
#include "predict/solar_arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include <swephexp.h>

#include "predict/tests/natal_fixture.h"

namespace xh {
namespace {

double Diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

TransitRequest Moment(const char* y, const char* mo, const char* d, bool converse) {
  return TransitDialogRequest(y, mo, d, "7", "9", "8", kTechniqueSolarArc, converse);
}

// The library asked here directly, at the moments the chart names: the
// natal bodies at NatalJD, the Sun at the progressed moment.
TEST(SolarArc, PreciseDirectionsAreTheLibrarysNatalBodiesMovedByTheSunsTravel) {
  for (const bool converse : {false, true}) {
    ChartState s;
    s.Options.ephemeris = EphemerisChoice::Precise;
    s.Options.houses = HouseSystem::Placidus;
    s.BirthYear = FieldValue::Text("1961");
    s.BirthMonth = FieldValue::Text("9");
    s.BirthDay = FieldValue::Text("30");
    s.BirthHour = FieldValue::Text("7");
    s.BirthMinute = FieldValue::Text("09");
    s.BirthZone = 8;
    s.BirthLong = FieldValue::Text("121.31");
    s.BirthLat = FieldValue::Text("25.03");
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(s, t).ok);
    SolarArc arc;
    ASSERT_TRUE(ComputeSolarArcPositions(s, Moment("2001", "9", "30", converse), arc).ok());

    const double target = TransitMomentJD(2001, 9, 30, 7, 9, 8);
    const double prog = converse ? s.NatalJD - (target - s.NatalJD) / 366.2423
                                 : s.NatalJD + (target - s.NatalJD) / 366.2423;
    EXPECT_NEAR(s.ChartJD, prog, 1e-9);
    double x[6] = {}, sun0[6] = {}, sun1[6] = {};
    char err[AS_MAXCH] = "";
    ASSERT_GE(swe_calc_ut(s.NatalJD, SE_SUN, SEFLG_SWIEPH, sun0, err), 0) << err;
    ASSERT_GE(swe_calc_ut(prog, SE_SUN, SEFLG_SWIEPH, sun1, err), 0) << err;
    // Direct: the Sun 40 days after birth, about +39 degrees; converse: the
    // Sun 40 days before, its way to the natal Sun taken off.
    EXPECT_NEAR(arc.arcDeg, Diff(sun1[0], sun0[0]), 1e-8);
    EXPECT_EQ(arc.arcDeg < 0, converse);
    EXPECT_GT(std::fabs(arc.arcDeg), 38);
    EXPECT_LT(std::fabs(arc.arcDeg), 41);
    const int bodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,     SE_JUPITER,
                          SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
    for (std::size_t i = 1; i <= 11; ++i) {
      ASSERT_GE(swe_calc_ut(s.NatalJD, bodies[i - 1], SEFLG_SWIEPH, x, err), 0) << err;
      EXPECT_NEAR(Diff(s.PlanetLonSigned[i], x[0] + arc.arcDeg) * 3600, 0, 0.01)
          << "body " << i << (converse ? " converse" : "");
    }
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses(s.NatalJD, 25 + 3.0 / 60, 121 + 31.0 / 60, 'P', cusps, ascmc);
    EXPECT_NEAR(Diff(arc.mcDeg, ascmc[SE_MC] + arc.arcDeg) * 3600, 0, 0.01);
    EXPECT_NEAR(Diff(arc.ascDeg, ascmc[SE_ASC] + arc.arcDeg) * 3600, 0, 0.01);
  }
}

TEST(SolarArc, AtBirthEveryBodyStaysOnItsNatalPlace) {
  ChartState s = testing::Natal1961();
  SolarArc arc;
  ASSERT_TRUE(ComputeSolarArcPositions(s, Moment("1961", "9", "30", false), arc).ok());
  EXPECT_EQ(arc.arcDeg, 0);
  for (std::size_t i = 1; i <= 11; ++i) EXPECT_NEAR(s.PlanetLon[i], s.NatalLon[i], 1e-12) << i;
  EXPECT_EQ(SolarArcHeader(Moment("1961", "9", "30", true), arc).at(2), "太陽弧 逆向 0度00分");
}

// Every row of the list is exact at its moment: the arc computed there
// puts the directed point at its aspect's angle from the natal point.
TEST(SolarArc, EveryListedYearIsExactAtItsMoment) {
  ChartState s = testing::Natal1961();
  for (const bool converse : {false, true}) {
    std::vector<SolarArcContact> rows;
    ASSERT_TRUE(ListSolarArcContacts(s, converse, 10, 60, rows).ok());
    ASSERT_GT(rows.size(), 100u);
    double last = 0;
    for (const SolarArcContact& c : rows) {
      EXPECT_GE(c.jd, last);
      last = c.jd;
      EXPECT_GE(c.ageYears, 10 - 1e-9);
      EXPECT_LE(c.ageYears, 60 + 1e-9);
      double arc = 0, prog = 0;
      ASSERT_TRUE(SolarArcAt(s, c.jd, converse, arc, prog).ok());
      EXPECT_NEAR(arc, c.arcDeg, 1.0 / 3600) << SolarArcContactLine(s, c);
      const double directed = s.PointLon[static_cast<std::size_t>(c.p)] + arc;
      const double sep = std::fabs(Diff(directed, s.PointLon[static_cast<std::size_t>(c.q)]));
      EXPECT_NEAR(sep, TransitAspectAngle(c.k), 1.0 / 3600) << SolarArcContactLine(s, c);
    }
  }
}

TEST(SolarArc, ListLinesAndAges) {
  ChartState s = testing::Natal1961();
  std::vector<SolarArcContact> rows;
  ASSERT_TRUE(ListSolarArcContacts(s, false, 0, 2, rows).ok());
  ASSERT_FALSE(rows.empty());
  // No point is listed on its own natal place at birth.
  for (const SolarArcContact& c : rows) EXPECT_GT(std::fabs(c.arcDeg), 0);
  // Directed Uranus sextile natal Mars, 8' of arc: about two months after the
  // birth in September 1961.
  EXPECT_EQ(SolarArcContactLine(s, rows.front()), "1961/11  0歲1月  弧天王星  半合  本命火星  0度08分");

  struct Bad {
    const char *from, *to;
  } bad[] = {{"", "90"}, {"x", "90"}, {"-1", "90"}, {"0", "121"}, {"50", "40"}, {"1.5", "9"}};
  for (const Bad& b : bad) EXPECT_TRUE(CheckSolarArcAges(b.from, b.to)) << b.from << " " << b.to;
  EXPECT_FALSE(CheckSolarArcAges("0", "90"));
  EXPECT_FALSE(CheckSolarArcAges("40", "40"));
  rows.assign(3, {});
  EXPECT_EQ(ListSolarArcContacts(s, false, 50, 40, rows).code, PredictStatus::Code::BadInput);
  EXPECT_EQ(ListSolarArcContacts(s, false, 0, NAN, rows).code, PredictStatus::Code::BadInput);
  EXPECT_EQ(rows.size(), 3u);
}

}  // namespace
}  // namespace xh
