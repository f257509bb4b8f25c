#include "predict/time_lords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xh {
namespace {

// The domicile rulers (Ptolemy, Tetrabiblos I.17) and the yearly step of one
// sign from the Ascendant (Vettius Valens, Anthology IV.11): for an Aries
// Ascendant the years 0, 12, 24 return to 白羊 and the first house; for
// Scorpio rising the fourth year of life is 水瓶, ruled by 土星.
TEST(Profections, YearsStepOneSignFromTheAscendant) {
  struct Case {
    double asc;
    int age;
    const char* sign;
    const char* lord;
    int house;
  };
  // clang-format off
  const Case cases[] = {{0.5, 0, "白羊", "火星", 1},   {0.5, 1, "金牛", "金星", 2},
                        {0.5, 2, "雙子", "水星", 3},   {0.5, 3, "巨蟹", "太陰", 4},
                        {0.5, 4, "獅子", "太陽", 5},   {0.5, 5, "處女", "水星", 6},
                        {0.5, 6, "天秤", "金星", 7},   {0.5, 7, "天蠍", "火星", 8},
                        {0.5, 8, "射手", "木星", 9},   {0.5, 9, "摩羯", "土星", 10},
                        {0.5, 10, "水瓶", "土星", 11}, {0.5, 11, "雙魚", "木星", 12},
                        {0.5, 12, "白羊", "火星", 1},  {0.5, 29, "處女", "水星", 6},
                        {215, 0, "天蠍", "火星", 1},   {215, 3, "水瓶", "土星", 4},
                        {359.99, 1, "白羊", "火星", 2}};
  // clang-format on
  const DayDate birth{1961, 9, 30};
  for (const Case& c : cases) {
    const std::vector<ProfectionPeriod> p = AnnualProfections(c.asc, birth, c.age, c.age);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(SignName(p[0].sign), c.sign) << c.asc << " age " << c.age;
    EXPECT_EQ(LordName(p[0].lord), c.lord) << c.asc << " age " << c.age;
    EXPECT_EQ(p[0].house, c.house);
  }
}

TEST(Profections, BirthdaysAndMonths) {
  // A leap-day birth has its birthday on 28 February in common years.
  const std::vector<ProfectionPeriod> y = AnnualProfections(100, {2000, 2, 29}, 0, 4);
  EXPECT_EQ(IsoDate(y[1].start), "2001-02-28");
  EXPECT_EQ(IsoDate(y[4].start), "2004-02-29");
  EXPECT_EQ(y[0].end, y[1].start);
  // The months of a year begin on the birthday's day, kept within shorter
  // months, and step on one sign from the year's.
  const std::vector<ProfectionPeriod> m = MonthlyProfections(0.5, {1990, 1, 31}, 1);
  ASSERT_EQ(m.size(), 12u);
  EXPECT_EQ(IsoDate(m[0].start), "1991-01-31");
  EXPECT_EQ(IsoDate(m[1].start), "1991-02-28");
  EXPECT_EQ(IsoDate(m[2].start), "1991-03-31");
  EXPECT_EQ(IsoDate(m[11].end), "1992-01-31");
  EXPECT_EQ(SignName(m[0].sign), "金牛");
  EXPECT_EQ(SignName(m[11].sign), "白羊");
  EXPECT_EQ(m[11].house, 1);
  EXPECT_EQ(ProfectionLine(m[1], true), "第 2月  1991-02-28  雙子  水星  第 3宮");
  EXPECT_EQ(ProfectionLine(y[3]), "  3歲  2003-02-28  天秤  金星  第 4宮");
}

TEST(Firdaria, DayAndNightBirth) {
  // A day birth has the Sun between the Descendant and the Ascendant through
  // the Midheaven (houses 7 to 12).
  EXPECT_TRUE(IsDayBirth(190, 0));
  EXPECT_TRUE(IsDayBirth(350, 0));
  EXPECT_FALSE(IsDayBirth(10, 0));
  EXPECT_FALSE(IsDayBirth(170, 0));
  EXPECT_TRUE(IsDayBirth(5, 20));
}

// The periods and years of Abu Ma'shar's firdaria as tabled in his On the
// Revolutions of the Years of Nativities (B. Dykes, Persian Nativities III):
// diurnal Sun 10, Venus 8, Mercury 13, Moon 9, Saturn 11, Jupiter 12, Mars 7,
// North Node 3, South Node 2; nocturnal Moon 9, Saturn 11, Jupiter 12, Mars
// 7, Sun 10, Venus 8, Mercury 13, North Node 3, South Node 2; each planet's
// period in seven sevenths from its own lord in the Chaldean order.
TEST(Firdaria, SequencesYearsAndSubPeriods) {
  struct Expected {
    const char* lord;
    int years;
  };
  const std::vector<Expected> day = {{"太陽", 10}, {"金星", 8}, {"水星", 13}, {"太陰", 9}, {"土星", 11},
                                     {"木星", 12}, {"火星", 7}, {"羅喉", 3},  {"計都", 2}};
  const std::vector<Expected> night = {{"太陰", 9},  {"土星", 11}, {"木星", 12},
                                       {"火星", 7},  {"太陽", 10}, {"金星", 8},
                                       {"水星", 13}, {"羅喉", 3},  {"計都", 2}};
  const DayDate birth{2000, 1, 1};
  for (const bool isDay : {true, false}) {
    const std::vector<FirdariaPeriod> f = Firdaria(isDay, birth);
    const std::vector<Expected>& e = isDay ? day : night;
    ASSERT_EQ(f.size(), 9u);
    int years = 0;
    for (std::size_t i = 0; i < 9; ++i) {
      SCOPED_TRACE(std::string(isDay ? "day " : "night ") + e[i].lord);
      EXPECT_EQ(LordName(f[i].lord), e[i].lord);
      EXPECT_EQ(f[i].start, (DayDate{2000 + years, 1, 1}));
      years += e[i].years;
      EXPECT_EQ(f[i].end, (DayDate{2000 + years, 1, 1}));
      EXPECT_EQ(f[i].sub.size(), i < 7 ? 7u : 0u);
      if (f[i].sub.empty()) continue;
      EXPECT_EQ(f[i].sub.front().lord, f[i].lord);
      EXPECT_EQ(f[i].sub.front().start, f[i].start);
      EXPECT_EQ(f[i].sub.back().end, f[i].end);
      for (std::size_t k = 1; k < 7; ++k) EXPECT_EQ(f[i].sub[k].start, f[i].sub[k - 1].end);
    }
    EXPECT_EQ(years, 75);
  }
  // The Sun's period of a day birth: 3653 days in sevenths of 521.86 days.
  const std::vector<FirdariaPeriod> f = Firdaria(true, birth);
  const std::vector<std::string> sunSubs = {"太陽", "金星", "水星", "太陰", "土星", "木星", "火星"};
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(LordName(f[0].sub[k].lord), sunSubs[k]);
  EXPECT_EQ(IsoDate(f[0].sub[1].start), "2001-06-06");
  const std::vector<std::string> lines = FirdariaLines(f);
  EXPECT_EQ(lines[0], "太陽  2000-01-01 至 2010-01-01");
  EXPECT_EQ(lines[1], "    太陽  2000-01-01 至 2001-06-06");
  EXPECT_EQ(lines.size(), 9u + 7 * 7);
}

}  // namespace
}  // namespace xh
