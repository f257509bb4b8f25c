#include "chart/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/utf8.h"

namespace xh {
namespace {

struct PositionCase {
  int index;
  double value;
  const char* full;
  const char* shortText;
};

TEST(FormatPosition, SignDegreesMinutesAndMarks) {
  const PositionCase cases[] = {
      {1, 15 + 5.0 / 60, "太陽   白羊戌15度05分    ", "+15 05"},
      {3, -(62.5), "水星   雙子申02度30分 逆 ", "-62 30"},
      {1, 0, "太陽   白羊戌00度00分    ", "+00 00"},
      {8, 30, "天王   金牛酉00度00分    ", "+30 00"},
      // 59.7 minutes round to 60 and show as 59 of the same degree and sign.
      {2, 59 + 59.7 / 60, "太陰   金牛酉29度59分    ", "+59 59"},
      {2, 359 + 59.7 / 60, "太陰   雙魚亥29度59分    ", "+29 59"},
      {4, 5 + 59.5 / 60, "金星   白羊戌05度59分    ", "+05 59"},
      {4, 10.375, "金星   白羊戌10度23分    ", "+10 23"},  // 22.5 minutes, half up
      {5, -0.3, "火星   白羊戌00度18分 逆 ", "-00 18"},
      // Exactly 360 (a normalisation that rounds up) is 0 of 白羊.
      {6, 360, "木星   白羊戌00度00分    ", "+00 00"},
      {12, 200.25, "   天秤辰20度15分    ", "+20 15"},
      {0, 200.25, "   天秤辰20度15分    ", "+20 15"},
  };
  for (const auto& c : cases) {
    const PositionText t = FormatPosition(c.index, c.value);
    EXPECT_EQ(t.full, c.full) << "index " << c.index << " value " << c.value;
    EXPECT_EQ(t.short_, c.shortText) << "index " << c.index << " value " << c.value;
    EXPECT_EQ(t.tail, Utf8Right(t.full, 16)) << "value " << c.value;
  }
  EXPECT_EQ(FormatPosition(1, 15.5).tail, "   白羊戌15度30分    ");
}

TEST(FormatPosition, DeclinationsOfThirtyDegreesAndMoreKeepTheirDegrees) {
  const struct {
    double decl;
    const char* shortText;
  } cases[] = {
      {29 + 59.0 / 60, "+29 59"},
      {30, "+30 00"},
      {31 + 1.0 / 60, "+31 01"},
      {-(31 + 1.0 / 60), "-31 01"},
      {-(41 + 30.0 / 60), "-41 30"},
      {89 + 59.0 / 60, "+89 59"},
      {90, "+90 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPosition(10, c.decl).short_, c.shortText) << c.decl;
  // The body and cusp lines and the added points' lines carry the same text.
  PosArray lon{}, decl{};
  lon[10] = 200;
  decl[10] = -(31 + 1.0 / 60);
  EXPECT_EQ(FormatPlanetList(lon, decl)[10], "冥王   天秤辰20度00分    -31 01");
  EXPECT_EQ(ListCusps(lon, decl)[10], "第 10宮    天秤辰20度00分    -31 01");
  EXPECT_EQ(FormatNamedPosition("凱龍", 200, 33.5), "凱龍   天秤辰20度00分    +33 30");
}

TEST(FormatPosition, NotFiniteGivesPlaceholderOfSameWidth) {
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1e300};
  const PositionText good = FormatPosition(1, 100);
  const PositionText goodRetro = FormatPosition(1, -100);
  for (double v : bad) {
    const PositionText t = FormatPosition(1, v);
    EXPECT_EQ(Utf8Length(t.full), Utf8Length(v < 0 ? goodRetro.full : good.full)) << v << ": " << t.full;
    EXPECT_EQ(Utf8Length(t.short_), 6u) << v;
    EXPECT_EQ(Utf8Length(t.tail), 16u) << v;
    EXPECT_NE(t.full.find("－－－--度--分"), std::string::npos) << t.full;
  }
}

TEST(PositionLists, BodyAndCuspLines) {
  PosArray lon{}, decl{};
  lon[1] = 15 + 5.0 / 60;
  decl[1] = 6;
  lon[3] = -(60 + 2.5);
  decl[3] = -(1 + 5.0 / 60);
  const TextArray p = FormatPlanetList(lon, decl);
  EXPECT_EQ(p[1], "太陽   白羊戌15度05分    +06 00");
  EXPECT_EQ(p[3], "水星   雙子申02度30分 逆 -01 05");
  EXPECT_EQ(p[11], "羅喉   白羊戌00度00分    +00 00");
  EXPECT_TRUE(p[12].empty());

  PosArray cusps{}, cuspDecl{};
  cusps[1] = 90 + 21 + 40.0 / 60;
  cuspDecl[1] = 21 + 58.0 / 60;
  cusps[10] = 330 + 3 + 12.0 / 60;
  cuspDecl[10] = -(10 + 41.0 / 60);
  const TextArray c = ListCusps(cusps, cuspDecl);
  EXPECT_EQ(c[1], "第 1宮    巨蟹未21度40分    +21 58");
  EXPECT_EQ(c[10], "第 10宮    雙魚亥03度12分    -10 41");
  EXPECT_EQ(c[12], "第 12宮    白羊戌00度00分    +00 00");
  EXPECT_EQ(Utf8Length(c[10]), Utf8Length(c[1]) + 1);
}

}  // namespace
}  // namespace xh
