// The house systems of the library checked against cusps computed here
// from their definitions, independently of the library: the house circles
// of Regiomontanus and Campanus as great circles through the north and
// south points of the horizon intersected with the ecliptic, Placidus by
// trisecting each cusp's own semi-arcs (iterated), Koch from the
// Midheaven's semi-arc, Alcabitius by trisecting the Ascendant's semi-arc
// in right ascension, the Topocentric poles, Porphyry, Equal and Whole
// Sign from the angles. A table of charts with the tropics, middle and
// high latitudes of both hemispheres; beyond the polar circles Placidus
// and Koch give Porphyry's cusps and say so.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include <swephexp.h>

#include "chart/houses.h"
#include "chart/natal.h"

namespace xh {
namespace {

constexpr double kPi = std::numbers::pi;
double Rad(double d) { return d * kPi / 180; }
double Deg(double r) { return r * 180 / kPi; }
double Wrap(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360 : d;
}
// Signed difference a - b folded into (-180, 180].
double Diff(double a, double b) {
  double d = Wrap(a - b);
  return d > 180 ? d - 360 : d;
}

using Vec = std::array<double, 3>;
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Add(const Vec& a, double k, const Vec& b) {
  return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]};
}

struct Sky {
  double ramc, lat, eps;  // degrees
  // Equatorial unit vectors: ecliptic pole, equinox, the ecliptic's 90
  // degree point; zenith, east point, north point of the horizon.
  Vec k, xe, ye, zenith, east, north;
  Sky(double r, double l, double e) : ramc(r), lat(l), eps(e) {
    const double R = Rad(r), L = Rad(l), E = Rad(e);
    k = {0, -std::sin(E), std::cos(E)};
    xe = {1, 0, 0};
    ye = {0, std::cos(E), std::sin(E)};
    zenith = {std::cos(L) * std::cos(R), std::cos(L) * std::sin(R), std::sin(L)};
    east = {-std::sin(R), std::cos(R), 0};
    north = Add({0, 0, 1}, -std::sin(L), zenith);
  }
  double Longitude(const Vec& d) const { return Wrap(Deg(std::atan2(Dot(d, ye), Dot(d, xe)))); }
  // Ecliptic longitude of right ascension a (degrees).
  double LonOfRa(double a) const {
    return Wrap(Deg(std::atan2(std::sin(Rad(a)), std::cos(Rad(a)) * std::cos(Rad(eps)))));
  }
  double Decl(double lon) const { return Deg(std::asin(std::sin(Rad(eps)) * std::sin(Rad(lon)))); }
  double Ra(double lon) const {
    return Wrap(Deg(std::atan2(std::sin(Rad(lon)) * std::cos(Rad(eps)), std::cos(Rad(lon)))));
  }
  // The ecliptic point rising at oblique ascension oa under pole p.
  double AscAtPole(double oa, double tanPole) const {
    return Wrap(Deg(std::atan2(std::sin(Rad(oa)),
                               std::cos(Rad(oa)) * std::cos(Rad(eps)) - tanPole * std::sin(Rad(eps)))));
  }
  double Mc() const { return LonOfRa(ramc); }
  double Asc() const { return AscAtPole(ramc + 90, std::tan(Rad(lat))); }
  // Where the ecliptic meets the half of the great circle through the
  // horizon's north and south points that holds q.
  double ThroughHorizonPoles(const Vec& q) const {
    const Vec n = Cross(north, q);
    Vec d = Cross(n, k);
    const Vec qPerp = Add(q, -Dot(q, north) / Dot(north, north), north);
    if (Dot(d, qPerp) < 0) d = {-d[0], -d[1], -d[2]};
    return Longitude(d);
  }
  // Semi-diurnal arc of declination d, degrees.
  double DiurnalArc(double d) const {
    return 90 + Deg(std::asin(std::tan(Rad(lat)) * std::tan(Rad(d))));
  }
};

using Cusps = std::array<double, 13>;

// Cusps 1..12 from cusps 10, 11, 12, 1, 2, 3 (the others opposite).
Cusps FromSix(double c10, double c11, double c12, double c1, double c2, double c3) {
  Cusps c{};
  c[10] = c10;
  c[11] = c11;
  c[12] = c12;
  c[1] = c1;
  c[2] = c2;
  c[3] = c3;
  for (int i : {10, 11, 12, 1, 2, 3})
    c[static_cast<std::size_t>((i + 5) % 12 + 1)] = Wrap(c[static_cast<std::size_t>(i)] + 180);
  return c;
}

Cusps Porphyry(const Sky& s) {
  const double mc = s.Mc(), asc = s.Asc();
  const double upper = Wrap(asc - mc), lower = 180 - upper;
  return FromSix(mc, Wrap(mc + upper / 3), Wrap(mc + 2 * upper / 3), asc, Wrap(asc + lower / 3),
                 Wrap(asc + 2 * lower / 3));
}

Cusps Regiomontanus(const Sky& s) {
  const auto at = [&](double h) {
    return s.ThroughHorizonPoles({std::cos(Rad(s.ramc + h)), std::sin(Rad(s.ramc + h)), 0});
  };
  return FromSix(s.Mc(), at(30), at(60), s.Asc(), at(120), at(150));
}

Cusps Campanus(const Sky& s) {
  const auto at = [&](double h) {
    return s.ThroughHorizonPoles(Add(Vec{std::cos(Rad(h)) * s.zenith[0], std::cos(Rad(h)) * s.zenith[1],
                                         std::cos(Rad(h)) * s.zenith[2]},
                                     std::sin(Rad(h)), s.east));
  };
  return FromSix(s.Mc(), at(30), at(60), s.Asc(), at(120), at(150));
}

// Placidus: the cusp whose right ascension lies the given fraction of its
// own semi-arc from the meridian (upper houses) or of its nocturnal arc
// from the Ascendant's side (lower houses), found by iteration.
Cusps Placidus(const Sky& s) {
  const auto upper = [&](double f) {
    double lon = s.LonOfRa(s.ramc + 90 * f);
    for (int i = 0; i < 200; ++i) lon = s.LonOfRa(s.ramc + f * s.DiurnalArc(s.Decl(lon)));
    return lon;
  };
  const auto lower = [&](double f) {
    double lon = s.LonOfRa(s.ramc + 90 + 90 * f);
    for (int i = 0; i < 200; ++i) {
      const double sa = s.DiurnalArc(s.Decl(lon));
      lon = s.LonOfRa(s.ramc + sa + f * (180 - sa));
    }
    return lon;
  };
  return FromSix(s.Mc(), upper(1.0 / 3), upper(2.0 / 3), s.Asc(), lower(1.0 / 3), lower(2.0 / 3));
}

// Koch: the Ascendants of the moments at which the Midheaven's degree has
// run a third and two thirds of its semi-arc since rising (upper houses),
// or of its nocturnal arc towards the lower meridian (lower houses).
Cusps Koch(const Sky& s) {
  const double sa = s.DiurnalArc(s.Decl(s.Mc()));
  const double tanLat = std::tan(Rad(s.lat));
  const auto asc = [&](double ramc) { return s.AscAtPole(ramc + 90, tanLat); };
  return FromSix(s.Mc(), asc(s.ramc - 2 * sa / 3), asc(s.ramc - sa / 3), s.Asc(), asc(s.ramc + sa / 3),
                 asc(s.ramc + 2 * sa / 3));
}

// Alcabitius: the Ascendant's semi-arcs trisected in right ascension.
Cusps Alcabitius(const Sky& s) {
  const double asc = s.Asc();
  const double sa = s.DiurnalArc(s.Decl(asc));
  const double na = 180 - sa;
  return FromSix(s.Mc(), s.LonOfRa(s.ramc + sa / 3), s.LonOfRa(s.ramc + 2 * sa / 3), asc,
                 s.LonOfRa(s.ramc + sa + na / 3), s.LonOfRa(s.ramc + sa + 2 * na / 3));
}

Cusps Topocentric(const Sky& s) {
  const double t = std::tan(Rad(s.lat));
  return FromSix(s.Mc(), s.AscAtPole(s.ramc + 30, t / 3), s.AscAtPole(s.ramc + 60, 2 * t / 3), s.Asc(),
                 s.AscAtPole(s.ramc + 120, 2 * t / 3), s.AscAtPole(s.ramc + 150, t / 3));
}

Cusps Equal(const Sky& s) {
  Cusps c{};
  for (int i = 1; i <= 12; ++i) c[static_cast<std::size_t>(i)] = Wrap(s.Asc() + 30 * (i - 1));
  return c;
}

Cusps WholeSign(const Sky& s) {
  Cusps c{};
  const double first = std::floor(s.Asc() / 30) * 30;
  for (int i = 1; i <= 12; ++i) c[static_cast<std::size_t>(i)] = Wrap(first + 30 * (i - 1));
  return c;
}

struct Chart {
  const char* place;
  double ramc, lat, eps;
};

// RAMC, latitude and obliquity of charts from the tropics to beyond the
// polar circles, north and south.
constexpr Chart kCharts[] = {
    {"Taipei", 187.3, 25.05, 23.4393},     {"Singapore", 12.8, 1.29, 23.4405},
    {"London", 301.9, 51.5, 23.4457},      {"Sydney", 95.4, -33.87, 23.4368},
    {"Reykjavik", 44.0, 64.15, 23.4420},   {"Ushuaia", 233.7, -54.8, 23.4380},
    {"Cape Town", 359.2, -33.92, 23.4400}, {"Anchorage", 160.5, 61.2, 23.4410},
    {"Tromso", 77.7, 69.65, 23.4390},      {"McMurdo", 268.2, -77.85, 23.4399},
};

constexpr double kToleranceDeg = 1e-6;  // 0.0036 of an arc second

TEST(HouseSystems, LibraryCuspsAgreeWithTheirDefinitions) {
  struct System {
    HouseSystem h;
    Cusps (*cusps)(const Sky&);
    bool polarFallback;  // no cusps beyond the polar circles
  };
  const System systems[] = {
      {HouseSystem::Placidus, Placidus, true},
      {HouseSystem::Koch, Koch, true},
      {HouseSystem::Regiomontanus, Regiomontanus, false},
      {HouseSystem::Campanus, Campanus, false},
      {HouseSystem::Porphyry, Porphyry, false},
      {HouseSystem::Equal, Equal, false},
      {HouseSystem::WholeSign, WholeSign, false},
      {HouseSystem::Alcabitius, Alcabitius, false},
      {HouseSystem::LibraryTopocentric, Topocentric, false},
  };
  for (const Chart& c : kCharts) {
    const Sky sky(c.ramc, c.lat, c.eps);
    const bool polar = std::fabs(c.lat) > 90 - c.eps;
    for (const System& sys : systems) {
      PosArray got{};
      const ChartHouses h = ComputeChartHouses(sys.h, Rad(c.ramc), Rad(c.eps), Rad(c.lat), got);
      const std::string what = std::string(c.place) + " " + NameOf(sys.h).en;
      ASSERT_TRUE(h.ok) << what;
      const bool fallsBack = polar && sys.polarFallback;
      EXPECT_EQ(!h.note.empty(), fallsBack) << what << ": " << h.note;
      const Cusps want = fallsBack ? Porphyry(sky) : sys.cusps(sky);
      for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_NEAR(Diff(got[i], want[i]), 0, kToleranceDeg) << what << " cusp " << i;
      EXPECT_NEAR(Diff(h.ascDeg, sky.Asc()), 0, kToleranceDeg) << what;
      EXPECT_NEAR(Diff(h.mcDeg, sky.Mc()), 0, kToleranceDeg) << what;
    }
  }
}

// The program's own Topocentric cusps (single-precision steps) stay within
// a few hundredths of an arc minute of the same cusps in double precision.
TEST(HouseSystems, TheProgramsTopocentricIsTheSameSystem) {
  for (const Chart& c : kCharts) {
    const Sky sky(c.ramc, c.lat, c.eps);
    PosArray got{};
    const ChartHouses h = ComputeChartHouses(HouseSystem::Own, Rad(c.ramc), Rad(c.eps), Rad(c.lat), got);
    ASSERT_TRUE(h.ok) << c.place;
    EXPECT_TRUE(h.note.empty());
    const Cusps want = Topocentric(sky);
    for (std::size_t i = 1; i <= 12; ++i)
      EXPECT_NEAR(Diff(got[i], want[i]), 0, 0.02 / 60) << c.place << " cusp " << i;
  }
}

// 精密星曆 computes the houses of the birth data in double precision (the
// moment, the latitude and the longitude as typed): the cusps are the
// library's own answer for the same birth (swe_houses, asked here
// directly). Near the polar circles Koch and Placidus magnify any rounding
// (a single-precision latitude or day fraction moved Koch's cusps by 23″).
TEST(HouseSystems, PreciseChartsHaveTheLibrarysOwnCusps) {
  struct Birth {
    const char *lat, *lon, *hour, *minute;
    float zone;
    HouseSystem houses;
    int letter;
    double latDeg, lonDeg;
  } births[] = {
      // clang-format off
      {"66.10", "18.57", "23", "28", 1, HouseSystem::Koch, 'K', 66 + 10.0 / 60, 18 + 57.0 / 60},
      {"66.10", "18.57", "0", "28", 1, HouseSystem::Placidus, 'P', 66 + 10.0 / 60, 18 + 57.0 / 60},
      {"-66.20", "-68.49", "17", "09", -4, HouseSystem::Koch, 'K', -(66 + 20.0 / 60),
       -(68 + 49.0 / 60)},
      {"25.03", "121.31", "7", "09", 8, HouseSystem::Regiomontanus, 'R', 25 + 3.0 / 60,
       121 + 31.0 / 60},
  };
  // clang-format on
  for (const Birth& b : births) {
    ChartState s;
    s.BirthYear = FieldValue::Text("1990");
    s.BirthMonth = FieldValue::Text("6");
    s.BirthDay = FieldValue::Text("15");
    s.BirthHour = FieldValue::Text(b.hour);
    s.BirthMinute = FieldValue::Text(b.minute);
    s.BirthZone = b.zone;
    s.BirthLong = FieldValue::Text(b.lon);
    s.BirthLat = FieldValue::Text(b.lat);
    s.Options.ephemeris = EphemerisChoice::Precise;
    s.Options.houses = b.houses;
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(s, t).ok) << b.lat;
    const double hours = std::atof(b.hour) + std::atof(b.minute) / 60 - b.zone;
    const double jd = swe_julday(1990, 6, 15, hours, SE_GREG_CAL);
    EXPECT_NEAR(s.ChartJD, jd, 1e-9) << b.lat;
    double cusps[13] = {}, ascmc[10] = {};
    ASSERT_GE(swe_houses(jd, b.latDeg, b.lonDeg, b.letter, cusps, ascmc), 0);
    for (std::size_t i = 1; i <= 12; ++i)
      EXPECT_NEAR(Diff(s.HouseCusp[i], cusps[i]) * 3600, 0, 0.001)
          << b.lat << " " << NameOf(b.houses).zh << " cusp " << i;
    EXPECT_NEAR(Diff(s.AscendantDeg, ascmc[SE_ASC]) * 3600, 0, 0.001) << b.lat;
    EXPECT_NEAR(Diff(s.MidheavenDeg, ascmc[SE_MC]) * 3600, 0, 0.001) << b.lat;
  }
}

}  // namespace
}  // namespace xh
