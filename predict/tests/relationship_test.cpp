// Relationship charts checked against the tests' own formulas and the
// library asked directly: composite midpoints as the direction of the sum
// of the two unit vectors, its Ascendant from the Midheaven's right
// ascension at the mean latitude; the Davison and Marks moments, places
// (the midpoint by the spherical formula of navigation) and positions.
#include "predict/relationship.h"

#include <gtest/gtest.h>

#include <cmath>

#include <swephexp.h>

#include "predict/tests/natal_fixture.h"

namespace xh {
namespace {

constexpr double kPi = 3.14159265358979323846;
double R(double d) { return d * kPi / 180; }
double D(double r) { return r * 180 / kPi; }
double Diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

ChartState Birth(const char* y, const char* mo, const char* d, const char* h, const char* mi, float zone,
                 const char* lon, const char* lat, const char* name) {
  ChartState s;
  s.Options.ephemeris = EphemerisChoice::Precise;
  s.Options.houses = HouseSystem::Placidus;
  s.BirthYear = FieldValue::Text(y);
  s.BirthMonth = FieldValue::Text(mo);
  s.BirthDay = FieldValue::Text(d);
  s.BirthHour = FieldValue::Text(h);
  s.BirthMinute = FieldValue::Text(mi);
  s.BirthZone = zone;
  s.BirthLong = FieldValue::Text(lon);
  s.BirthLat = FieldValue::Text(lat);
  s.PersonName = name;
  s.BirthPlace = FieldValue::Text("x");
  return s;
}

// Taipei 1961 and London 1975: far apart, so the great circle differs
// from the mean of the coordinates.
const ChartState kA = Birth("1961", "9", "30", "7", "09", 8, "121.31", "25.03", "甲");
const ChartState kB = Birth("1975", "3", "21", "14", "05", 0, "-0.07", "51.30", "乙");
const double kJdA = swe_julday(1961, 9, 29, 23 + 9.0 / 60, SE_GREG_CAL);
const double kJdB = swe_julday(1975, 3, 21, 14 + 5.0 / 60, SE_GREG_CAL);

// The midpoint of two places by the navigators' formula.
void Midpoint(double lat1, double lon1, double lat2, double lon2, double& lat, double& lon) {
  const double bx = std::cos(R(lat2)) * std::cos(R(lon2 - lon1));
  const double by = std::cos(R(lat2)) * std::sin(R(lon2 - lon1));
  lat = D(std::atan2(std::sin(R(lat1)) + std::sin(R(lat2)), std::hypot(std::cos(R(lat1)) + bx, by)));
  lon = lon1 + D(std::atan2(by, std::cos(R(lat1)) + bx));
}

TEST(Relationship, NearerMidpoints) {
  struct Case {
    double a, b, mid;
  } cases[] = {{350, 10, 0}, {10, 350, 0}, {90, 100, 95}, {200, 10, 285}, {0, 180, 90}, {30, 30, 30}};
  for (const Case& c : cases)
    EXPECT_NEAR(Diff(NearerMidpoint(c.a, c.b), c.mid), 0, 1e-12) << c.a << " " << c.b;
}

TEST(Relationship, CompositeIsTheMidpointOfEachPairWithHousesFromTheMidheavens) {
  ChartState a = kA, b = kB;
  NatalTexts t;
  ASSERT_TRUE(ComputeNatalChart(a, t).ok);
  ASSERT_TRUE(ComputeNatalChart(b, t).ok);
  RelationshipChart r;
  ASSERT_TRUE(ComputeRelationshipChart(RelationshipKind::Composite, kA, kB, r).ok());
  const ChartState& c = r.chart;
  for (std::size_t i = 1; i <= 11; ++i) {
    const double mid = D(std::atan2(std::sin(R(a.NatalLon[i])) + std::sin(R(b.NatalLon[i])),
                                    std::cos(R(a.NatalLon[i])) + std::cos(R(b.NatalLon[i]))));
    EXPECT_NEAR(Diff(c.NatalLon[i], mid) * 3600, 0, 1e-6) << "body " << i;
  }
  const double mc = D(std::atan2(std::sin(R(a.PointLon[11])) + std::sin(R(b.PointLon[11])),
                                 std::cos(R(a.PointLon[11])) + std::cos(R(b.PointLon[11]))));
  EXPECT_NEAR(Diff(c.PointLon[11], mc) * 3600, 0, 1e-3);
  // The Ascendant of that meridian at the mean latitude, with the true
  // obliquity of the mean moment.
  double x[6] = {};
  char err[AS_MAXCH] = "";
  ASSERT_GE(swe_calc_ut((kJdA + kJdB) / 2, SE_ECL_NUT, 0, x, err), 0);
  const double eps = R(x[0]), phi = R((25 + 3.0 / 60 + 51 + 30.0 / 60) / 2);
  const double ramc = std::atan2(std::sin(R(mc)) * std::cos(eps), std::cos(R(mc)));
  const double asc = D(
      std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(eps) + std::tan(phi) * std::sin(eps))));
  EXPECT_NEAR(Diff(c.PointLon[12], asc) * 3600, 0, 1e-3);
  EXPECT_EQ(c.HouseCusp[1], c.PointLon[12]);
  EXPECT_EQ(r.texts.options.at(0), "宮位: 兩中天的中點");
}

TEST(Relationship, DavisonAndMarksAreTheLibrarysChartsOfTheirMomentsAndPlaces) {
  double latD = 0, lonD = 0, latM = 0, lonM = 0;
  Midpoint(25 + 3.0 / 60, 121 + 31.0 / 60, 51 + 30.0 / 60, -7.0 / 60, latD, lonD);
  Midpoint(25 + 3.0 / 60, 121 + 31.0 / 60, latD, lonD, latM, lonM);
  struct Case {
    RelationshipKind kind;
    double jd, lat, lon;
  } cases[] = {{RelationshipKind::Davison, (kJdA + kJdB) / 2, latD, lonD},
               {RelationshipKind::Marks, (3 * kJdA + kJdB) / 4, latM, lonM}};
  for (const Case& k : cases) {
    RelationshipChart r;
    ASSERT_TRUE(ComputeRelationshipChart(k.kind, kA, kB, r).ok());
    const ChartState& c = r.chart;
    const std::string name = RelationshipName(k.kind);
    EXPECT_NEAR(c.ChartJD, k.jd, 1e-8) << name;
    EXPECT_NEAR(r.place.latDeg, k.lat, 1e-9) << name;
    EXPECT_NEAR(Diff(r.place.lonDeg, k.lon), 0, 1e-9) << name;
    const int bodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,     SE_JUPITER,
                          SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
    double x[6] = {};
    char err[AS_MAXCH] = "";
    for (std::size_t i = 1; i <= 11; ++i) {
      ASSERT_GE(swe_calc_ut(k.jd, bodies[i - 1], SEFLG_SWIEPH, x, err), 0) << err;
      EXPECT_NEAR(Diff(c.NatalLon[i], x[0]) * 3600, 0, 0.01) << name << " body " << i;
    }
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses(k.jd, k.lat, k.lon, 'P', cusps, ascmc);
    // The place is held as ddd.mm in single precision (0.06″ of longitude).
    EXPECT_NEAR(Diff(c.PointLon[11], ascmc[SE_MC]) * 3600, 0, 0.5) << name;
    EXPECT_NEAR(Diff(c.PointLon[12], ascmc[SE_ASC]) * 3600, 0, 0.5) << name;
  }
}

TEST(Relationship, WhatCannotBeComputedIsRefused) {
  // Birthplaces at the two ends of the earth have no one midpoint.
  const ChartState far = Birth("1975", "3", "21", "14", "05", 0, "-58.29", "-25.03", "丙");
  RelationshipChart r;
  r.chart.PersonName = "unchanged";
  EXPECT_EQ(ComputeRelationshipChart(RelationshipKind::Davison, kA, far, r).code,
            PredictStatus::Code::BadInput);
  // The composite has no place of its own: it is computed.
  EXPECT_TRUE(ComputeRelationshipChart(RelationshipKind::Composite, kA, far, r).ok());
  ChartState bad = kB;
  bad.BirthMonth = FieldValue::Text("13");
  r.chart.PersonName = "unchanged";
  const PredictStatus st = ComputeRelationshipChart(RelationshipKind::Marks, kA, bad, r);
  EXPECT_EQ(st.code, PredictStatus::Code::BadInput);
  EXPECT_NE(st.message.find("第二張命盤"), std::string::npos) << st.message;
  EXPECT_EQ(r.chart.PersonName, "unchanged");
}

}  // namespace
}  // namespace xh
