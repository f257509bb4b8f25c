// 速度與界外: the daily motions against the library's own speeds at the
// same moment, 界外 against declinations and the true obliquity the library
// gives (a test's own check: |δ| > ε), with both ephemerides, and the text
// after a body's line.
#include "chart/motions.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <array>
#include <cmath>

#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "core/precise/library_ephemeris.h"

namespace xh {
namespace {

ChartState Birth(const char* year, const char* month, const char* day, EphemerisChoice e) {
  ChartState s = testing::Birth1961();
  s.BirthYear = FieldValue::Text(year);
  s.BirthMonth = FieldValue::Text(month);
  s.BirthDay = FieldValue::Text(day);
  s.BirthHour = FieldValue::Text("12");
  s.BirthMinute = FieldValue::Text("00");
  s.Options.ephemeris = e;
  NatalTexts texts;
  EXPECT_TRUE(ComputeNatalChart(s, texts).ok);
  return s;
}

TEST(Motions, SpeedsAndBoundsAgainstTheLibrary) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  // 1961/9/30: nothing out of bounds; 2024/12/15: the Moon at +28° (the
  // major lunar standstill), 2024/12/19 back within at +19°; 2024/12/3 at
  // -28° to the south.
  const int bodies[] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,
                        SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
  const struct {
    const char *y, *m, *d;
    bool moonOut;
  } cases[] = {{"1961", "9", "30", false},
               {"2024", "12", "15", true},
               {"2024", "12", "19", false},
               {"2024", "12", "3", true}};
  for (const auto& k : cases) {
    const ChartState s = Birth(k.y, k.m, k.d, EphemerisChoice::Precise);
    std::array<BodyMotion, 12> m{};
    double eps = 0;
    ASSERT_TRUE(NatalMotions(s, m, eps).ok);
    double nut[6];
    char err[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(s.NatalJD, SE_ECL_NUT, 0, nut, err), 0);
    EXPECT_NEAR(eps, nut[0], 1e-6) << k.y << "/" << k.m << "/" << k.d;
    for (std::size_t b = 1; b <= 11; ++b) {
      double x[6], q[6];
      ASSERT_GE(swe_calc_ut(s.NatalJD, bodies[b], SEFLG_SWIEPH | SEFLG_SPEED, x, err), 0) << err;
      // A day's motion about the moment against the motion at it: the
      // Moon's changes most, by well under a minute a day.
      EXPECT_NEAR(m[b].speedDegPerDay, x[3], 0.01)
          << "body " << b << " " << k.y << "/" << k.m << "/" << k.d;
      ASSERT_GE(swe_calc_ut(s.NatalJD, bodies[b], SEFLG_SWIEPH | SEFLG_EQUATORIAL, q, err), 0) << err;
      const bool out = b <= 10 && std::fabs(q[1]) > nut[0];
      EXPECT_EQ(m[b].outOfBounds, out)
          << "body " << b << " decl " << q[1] << " " << k.y << "/" << k.m << "/" << k.d;
    }
    EXPECT_EQ(m[2].outOfBounds, k.moonOut);
  }
}

TEST(Motions, TheProgramsOwnEphemerisToo) {
  // The program's own chart: its declinations and its obliquity (23.4523°
  // less 0.0130125° a century).
  const ChartState s = Birth("2024", "12", "15", EphemerisChoice::Own);
  std::array<BodyMotion, 12> m{};
  double eps = 0;
  ASSERT_TRUE(NatalMotions(s, m, eps).ok);
  EXPECT_NEAR(eps, 23.4523 - 0.0130125 * (s.NatalJD - 2415020) / 36525, 1e-5);
  EXPECT_TRUE(m[2].outOfBounds);
  EXPECT_DOUBLE_EQ(m[2].declDeg, s.PointDecl[2]);
  EXPECT_GT(m[2].speedDegPerDay, 13);
  EXPECT_LT(m[11].speedDegPerDay, 0);  // the mean node goes back
  for (std::size_t b = 1; b <= 10; ++b)
    EXPECT_EQ(m[b].outOfBounds, std::fabs(s.PointDecl[b]) > eps) << b;
}

TEST(Motions, SuffixText) {
  const struct {
    BodyMotion m;
    const char* text;
  } rows[] = {
      {{0.9856, 0, false}, "  +00°59'"},     {{-0.0529, 0, false}, "  -00°03'"},
      {{13.2, 28, true}, "  +13°12'  界外"}, {{0.99999, 0, false}, "  +01°00'"},  // 60 minutes carried
      {{NAN, 0, false}, "  --°--'"},
  };
  for (const auto& r : rows) EXPECT_EQ(MotionSuffix(r.m), r.text) << r.m.speedDegPerDay;
}

}  // namespace
}  // namespace xh
