// Essential dignities, almutens and house rulers against the table of
// essential dignities (Ptolemy, Tetrabiblos I.17-24, with the Egyptian terms
// of I.21; Lilly, Christian Astrology p. 104) and constructed charts.
#include <gtest/gtest.h>

#include "reading/dignities.h"
#include "reading/rulers.h"

namespace xh::reading {
namespace {

// A chart with equal houses from the Ascendant and the bodies placed at the
// given longitudes (Sun .. Pluto).
ReadingChart Chart(std::array<double, 10> lon, double asc, bool day) {
  ReadingChart c;
  for (std::size_t i = 0; i < 10; ++i) c.lon[i + 1] = lon[i];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(asc + 30.0 * (h - 1));
  c.asc = asc;
  c.mc = Fold360(asc + 270);
  c.day = day;
  return c;
}

TEST(Dignities, TableOfTheLiterature) {
  // Domicile and exaltation of the seven (Tetrabiblos I.17, I.19).
  const std::array<int, 12> domicile = {kMars,  kVenus, kMercury, kMoon,   kSun,    kMercury,
                                        kVenus, kMars,  kJupiter, kSaturn, kSaturn, kJupiter};
  for (int s = 0; s < 12; ++s) EXPECT_EQ(DomicileRuler(s), domicile[static_cast<std::size_t>(s)]) << s;
  EXPECT_EQ(DomicileRuler(7, Rulers::Modern), kPluto);
  EXPECT_EQ(DomicileRuler(10, Rulers::Modern), kUranus);
  EXPECT_EQ(DomicileRuler(11, Rulers::Modern), kNeptune);
  EXPECT_EQ(DomicileRuler(0, Rulers::Modern), kMars);
  const std::array<int, 8> exalt = {-1, 0, 1, 5, 11, 9, 3, 6};
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(ExaltationSign(b), exalt[static_cast<std::size_t>(b)]) << b;
  EXPECT_EQ(ExaltationSign(kUranus), -1);

  // Triplicities of Dorotheus: fire Sun/Jupiter/Saturn, earth Venus/Moon/Mars,
  // air Saturn/Mercury/Jupiter, water Venus/Mars/Moon.
  EXPECT_EQ(Triplicity(8).day, kSun);
  EXPECT_EQ(Triplicity(4).night, kJupiter);
  EXPECT_EQ(Triplicity(9).participating, kMars);
  EXPECT_EQ(Triplicity(6).night, kMercury);
  EXPECT_EQ(Triplicity(11).night, kMars);

  // Egyptian terms at their edges (a term ends before its last degree) and
  // the Chaldean faces.
  struct Case {
    double lon;
    int term, face;
  } cases[] = {
      // clang-format off
      {0.0, kJupiter, kMars},        // 白羊 0: Jupiter's term, Mars's face
      {5.99, kJupiter, kMars},       {6.0, kVenus, kMars},
      {10.0, kVenus, kSun},          {29.99, kSaturn, kVenus},
      {30 + 8.0, kMercury, kMercury},     // 金牛 8
      {120 + 17.5, kSaturn, kJupiter},    // 獅子 17°30'
      {180 + 27.0, kVenus, kJupiter},     // 天秤 27
      {270 + 25.0, kSaturn, kSun},        // 摩羯 25
      {359.99, kSaturn, kMars},           // 雙魚 29°59'
  };
  // clang-format on
  for (const Case& k : cases) {
    EXPECT_EQ(TermLord(k.lon), k.term) << k.lon;
    EXPECT_EQ(FaceLord(k.lon), k.face) << k.lon;
  }
}

TEST(Dignities, ScoresOfBodies) {
  // Sun 白羊 19 by day: exaltation 4, triplicity 3, face (白羊 10-20 Sun) 1 = 8.
  // Moon 天蠍 3 (fall -4), by day water's participating lord: no points.
  // Mercury 雙魚 20 (detriment -5 and fall -4; term and face of Mars): -9.
  // Venus 金牛 10 by day: domicile 5, earth's day lord 3 = 8.
  // Mars 巨蟹 2: fall -4, term of Mars +2, face of Venus: -2 (water by day:
  // Venus; Mars is the night lord).
  // Jupiter 雙子 1: detriment -5, air's participating lord (no points),
  // face +1: -4.
  // Saturn 處女 10: nothing: peregrine.
  const ReadingChart c = Chart({19.2, 213, 350, 40, 92, 61, 160, 300, 330, 220}, 90, true);
  const std::vector<BodyDignities> d = EssentialDignities(c);
  ASSERT_EQ(d.size(), 10u);
  const int expected[] = {8, -4, -9, 8, -2, -4, 0, 0, 0, 0};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(d[i].score, expected[i]) << BodyName(d[i].body);
  EXPECT_TRUE(d[1].participatingTriplicity);
  EXPECT_FALSE(d[1].peregrine);
  EXPECT_TRUE(d[6].peregrine);
  EXPECT_TRUE(d[2].peregrine);  // in detriment and fall, and in nothing of its own
  // The outer bodies take no dignity by the traditional rulers; Uranus in
  // 水瓶 and Pluto in 天蠍 are in their domiciles by the modern ones.
  EXPECT_TRUE(d[7].dignities.empty());
  const std::vector<BodyDignities> m = EssentialDignities(c, Rulers::Modern);
  EXPECT_EQ(m[7].score, 5);
  EXPECT_EQ(m[9].score, 5);  // Pluto 天蠍 10
  EXPECT_EQ(DignityLines(d)[0], "太陽 白羊 19°12'  旺 +4  三分性 +3  面 +1  計 +8");
  EXPECT_EQ(DignityLines(d)[6], "土星 處女 10°00'  外來  計 0");

  // By night the Moon in 天蠍 is water's participating lord still, Mars the
  // sect's lord: Mars 巨蟹 gains 3.
  const std::vector<BodyDignities> n = EssentialDignities(
      Chart({19.2, 213, 350, 40, 92, 61, 160, 300, 330, 220}, 90, false));
  EXPECT_EQ(n[4].score, 1);
}

TEST(Dignities, Almutens) {
  // Ascendant 白羊 19 by day: Mars domicile 5; the Sun exaltation 4,
  // triplicity 3 and face 1 = 8; Mercury's term 2.
  // Midheaven 摩羯 19: Saturn domicile 5; Mars exaltation 4 and face 1 = 5;
  // Venus earth's day lord 3 and term 2 = 5: three tie.
  const ReadingChart c = Chart({135, 45, 100, 200, 250, 10, 300, 0, 0, 0}, 19, true);
  const std::vector<Almuten> a = Almutens(c);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].bodies, std::vector<int>{kSun});
  EXPECT_EQ(a[0].points, 8);
  EXPECT_EQ(a[1].bodies, (std::vector<int>{kVenus, kMars, kSaturn}));
  EXPECT_EQ(a[1].points, 5);
  EXPECT_EQ(AlmutenLines(a)[1], "中天 摩羯 19°00'  勝利星 金星、火星、土星 (5)");
  // The Part of Fortune by day: Asc + Moon - Sun = 19 + 45 - 135 = 289; by
  // night 19 + 135 - 45 = 109.
  EXPECT_DOUBLE_EQ(a[4].lon, 289);
  EXPECT_DOUBLE_EQ(PartOfFortune(Chart({135, 45, 0, 0, 0, 0, 0, 0, 0, 0}, 19, false)), 109);
}

TEST(Rulers, RulersReceptionsAndDispositors) {
  // Asc 白羊 0 (equal houses = signs): Mars in 金牛 (2nd), Venus in 白羊
  // (1st): mutual reception by domicile. Sun in 天秤 0 and Saturn in 白羊:
  // mutual reception by exaltation (Sun exalted in 白羊, Saturn in 天秤).
  const ReadingChart c = Chart({181, 100, 95, 5, 35, 250, 15, 0, 0, 0}, 0, true);
  const RulerReading r = HouseRulers(c);
  EXPECT_EQ(r.chartRuler, kMars);
  ASSERT_EQ(r.houses.size(), 12u);
  EXPECT_EQ(r.houses[0].ruler, kMars);
  EXPECT_EQ(r.houses[0].fallsIn, 2);
  EXPECT_EQ(r.houses[6].ruler, kVenus);  // 天秤 on the 7th
  EXPECT_EQ(r.houses[6].fallsIn, 1);
  ASSERT_EQ(r.receptions.size(), 2u);
  EXPECT_EQ(r.receptions[0].a, kSun);
  EXPECT_EQ(r.receptions[0].b, kSaturn);
  EXPECT_EQ(r.receptions[0].by, Reception::Exaltation);
  EXPECT_EQ(r.receptions[1].a, kVenus);
  EXPECT_EQ(r.receptions[1].by, Reception::Domicile);
  // Chains end in the Venus-Mars loop and in the Moon (巨蟹, her own): no
  // final dispositor.
  EXPECT_EQ(r.finalDispositor, 0);
  const std::vector<std::string> lines = RulerLines(r, c);
  EXPECT_EQ(lines[0], "命主星 火星 (白羊上升) 飛入 第2宮");
  EXPECT_EQ(lines[1], "第1宮主 火星 飛入 第2宮");
  EXPECT_EQ(lines.back(), "無最終定位星");

  // Every body in signs leading to Jupiter in 射手: Jupiter is the final
  // dispositor. Sun 雙魚, Moon 射手, Mercury 射手, Venus 雙魚, Mars 雙魚,
  // Jupiter 射手, Saturn 雙魚.
  const ReadingChart f = Chart({340, 250, 245, 345, 350, 255, 335, 0, 0, 0}, 0, false);
  const RulerReading fr = HouseRulers(f);
  EXPECT_EQ(fr.finalDispositor, kJupiter);
  EXPECT_EQ(fr.chains[0], (std::vector<int>{kSun, kJupiter, kJupiter}));
  // With the modern rulers Neptune rules 雙魚: a body of its own only when
  // Neptune stands in 雙魚 too (here in 白羊 0: its chain goes to Mars).
  const RulerReading mr = HouseRulers(f, Rulers::Modern);
  EXPECT_EQ(mr.chains.size(), 10u);
  EXPECT_EQ(mr.chains[0][1], kNeptune);
  EXPECT_EQ(mr.finalDispositor, 0);
}

TEST(Rulers, HouseAcrossAries) {
  // Unequal cusps across 0 白羊: a body at 359 falls in the house from 350.
  ReadingChart c;
  const double cusps[] = {350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320};
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = cusps[h - 1];
  EXPECT_EQ(HouseOf(c, 359), 1);
  EXPECT_EQ(HouseOf(c, 5), 1);
  EXPECT_EQ(HouseOf(c, 20), 2);
  EXPECT_EQ(HouseOf(c, 349.99), 12);
}

}  // namespace
}  // namespace xh::reading

namespace xh::reading {
namespace {

// The Thema Mundi, the chart of the world's birth as Firmicus Maternus
// gives it (Mathesis III.1.1): the Ascendant at 15° 巨蟹, the Moon at 15°
// 巨蟹, the Sun at 15° 獅子, Mercury at 15° 處女, Venus at 15° 天秤, Mars at
// 15° 天蠍, Jupiter at 15° 射手 and Saturn at 15° 摩羯, "each in its own
// house": every planet in its domicile, the Moon, lady of the rising sign,
// the chart's ruler, and the signs counted as houses from 巨蟹 (Firmicus
// has no other houses). The Sun below the horizon: a chart of the night.
// The outer planets are not in it; they stand in signs of their own here,
// which the traditional rulers give no lordship.
TEST(PublishedChart, ThemaMundiDomicilesAndRulers) {
  ReadingChart c;
  const double lon[] = {0, 135, 105, 165, 195, 225, 255, 285, 40, 50, 60};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(90.0 + 30.0 * (h - 1));
  c.asc = 105;
  c.mc = 15;  // the tenth sign, 白羊
  c.day = IsDayChart(c.lon[kSun], c.asc);
  EXPECT_FALSE(c.day);

  for (const BodyDignities& d : EssentialDignities(c)) {
    if (d.body > 7) continue;
    ASSERT_FALSE(d.dignities.empty()) << BodyName(d.body);
    EXPECT_EQ(d.dignities.front(), Dignity::Domicile) << BodyName(d.body);
    for (Dignity x : d.dignities) {
      EXPECT_NE(x, Dignity::Detriment) << BodyName(d.body);
      EXPECT_NE(x, Dignity::Fall) << BodyName(d.body);
    }
    EXPECT_FALSE(d.peregrine) << BodyName(d.body);
    EXPECT_GE(d.score, 5) << BodyName(d.body);
  }

  const RulerReading r = HouseRulers(c);
  EXPECT_EQ(r.chartRuler, kMoon);
  // House by house from 巨蟹: its lord and the house it falls in (each
  // planet in the house of its own sign).
  const int lord[13] = {0,       kMoon,   kSun,     kMercury, kVenus, kMars,   kJupiter,
                        kSaturn, kSaturn, kJupiter, kMars,    kVenus, kMercury};
  const int fallsIn[13] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3};
  ASSERT_EQ(r.houses.size(), 12u);
  for (const HouseRuler& h : r.houses) {
    EXPECT_EQ(h.ruler, lord[h.house]) << "house " << h.house;
    EXPECT_EQ(h.fallsIn, fallsIn[h.house]) << "house " << h.house;
  }
  // No planet in another's sign: no reception, each chain ends where it
  // starts, and no one final dispositor.
  EXPECT_TRUE(r.receptions.empty());
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(r.chains[static_cast<std::size_t>(b - 1)].front(), b);
  EXPECT_EQ(r.finalDispositor, 0);
}

}  // namespace
}  // namespace xh::reading
