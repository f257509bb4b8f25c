// 恆星黃道: the chart's bodies and cusps against the library's own sidereal
// positions and houses for several ayanamsas; with the program's own
// ephemeris every longitude is the tropical one less the ayanamsa, the
// declinations stay those of the tropical chart and Whole Sign houses are
// the sidereal signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <swephexp.h>

#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "core/precise/chart_ephemeris.h"
#include "core/precise/library_ephemeris.h"

namespace xh {
namespace {

// fmod keeps the sign of its first argument, so a negative remainder needs a turn added: -10
// becomes 350.
double Wrap(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360 : d;
}
// Signed difference a - b folded into (-180, 180], arc seconds.
double DiffSec(double a, double b) {
  // Without the fold, positions either side of 0° would look a whole turn apart: 359.9999 against
  // 0.0001 wraps to 359.9998, folds to -0.0002 and gives -0.72 seconds.
  double d = Wrap(a - b);
  if (d > 180) d -= 360;
  return d * 3600;
}

// Indexed by the chart's body numbers, which start at 1; slot 0 only fills the place and the loop
// below skips it.
constexpr int kBodyOf[11] = {0,          SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,
                             SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};

TEST(SiderealZodiac, PreciseChartIsTheLibrarysSiderealChart) {
  if (!LibraryFilesFound()) GTEST_SKIP() << "the Swiss Ephemeris files are not installed";
  for (const char* name : {"lahiri", "fagan-bradley", "raman", "krishnamurti", "true-citra"}) {
    const std::optional<int> mode = AyanamsaFromCli(name);
    ASSERT_TRUE(mode) << name;
    ChartState s = testing::Birth1961();
    s.Options.ephemeris = EphemerisChoice::Precise;
    s.Options.houses = HouseSystem::Placidus;
    s.Options.zodiac = {true, *mode};
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(s, t).ok) << name;
    // The same birth and options except for the zodiac, so the declinations can be compared one to
    // one.
    ChartState tropical = testing::Birth1961();
    tropical.Options = s.Options;
    tropical.Options.zodiac = {};
    ASSERT_TRUE(ComputeNatalChart(tropical, t).ok);

    // The sidereal mode is state held inside the library, so it is set after both charts are
    // computed and just before the direct calls that depend on it.
    swe_set_sid_mode(*mode, 0, 0);
    char err[AS_MAXCH] = "";
    for (std::size_t i = 1; i <= 10; ++i) {
      double x[6] = {};
      // SEFLG_SPEED is needed for x[3], the speed in longitude, which is read below; a negative
      // return means failure, with the reason in err.
      ASSERT_GE(swe_calc_ut(s.ChartJD, kBodyOf[i], SEFLG_SWIEPH | SEFLG_SIDEREAL | SEFLG_SPEED, x, err),
                0)
          << err;
      EXPECT_NEAR(DiffSec(s.NatalLon[i], x[0]), 0, 0.001) << name << " body " << i;
      // PlanetLonSigned carries retrograde motion as its sign, so it must be negative exactly when
      // the library's speed is.
      EXPECT_EQ(s.PlanetLonSigned[i] < 0, x[3] < 0) << name << " body " << i;
      // The declination is the body's, whatever the zodiac.
      EXPECT_NEAR(s.PointDecl[i], tropical.PointDecl[i], 1e-9) << name << " body " << i;
    }
    double cusps[13] = {}, ascmc[10] = {};
    // The library takes the latitude first, then the longitude, both in degrees with north and
    // east positive, and fills cusps from index 1.
    ASSERT_GE(
        swe_houses_ex(s.ChartJD, SEFLG_SIDEREAL, 25 + 3.0 / 60, 121 + 31.0 / 60, 'P', cusps, ascmc), 0);
    for (std::size_t i = 1; i <= 12; ++i) {
      EXPECT_NEAR(DiffSec(s.HouseCusp[i], cusps[i]), 0, 0.001) << name << " cusp " << i;
      EXPECT_NEAR(s.NatalCuspDecl[i], tropical.NatalCuspDecl[i], 1e-9) << name << " cusp " << i;
    }
    EXPECT_NEAR(DiffSec(s.PointLon[12], ascmc[SE_ASC]), 0, 0.001) << name;
    EXPECT_NEAR(DiffSec(s.PointLon[11], ascmc[SE_MC]), 0, 0.001) << name;
    // Every page of it says which zodiac.
    const std::vector<std::string> lines = OptionsHeaderLines(s.Options, s.Source, s.HouseNote);
    EXPECT_NE(std::find(lines.begin(), lines.end(), ZodiacLine(s.Options.zodiac)), lines.end()) << name;
  }
}

TEST(SiderealZodiac, OwnEphemerisTakesTheAyanamsaOff) {
  struct Case {
    HouseSystem houses;
    const char* what;
  };
  for (const Case c :
       {Case{HouseSystem::Own, "own Topocentric"}, Case{HouseSystem::WholeSign, "Whole Sign"}}) {
    ChartState tropical = testing::Birth1961();
    tropical.Options.houses = c.houses;
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(tropical, t).ok);
    ChartState s = testing::Birth1961();
    s.Options.houses = c.houses;
    s.Options.zodiac = {true, *AyanamsaFromCli("lahiri")};
    ASSERT_TRUE(ComputeNatalChart(s, t).ok);
    const double aya = LibraryAyanamsaDeg(*AyanamsaFromCli("lahiri"), s.NatalJD);
    // Guards the comparisons below: with an ayanamsa near zero they would pass even if the zodiac
    // were ignored.
    ASSERT_NEAR(aya, 23.3, 0.1);  // Lahiri in 1961
    EXPECT_NE(std::find(t.options.begin(), t.options.end(), ZodiacLine(s.Options.zodiac)),
              t.options.end());
    for (std::size_t i = 1; i <= 11; ++i) {
      // The ayanamsa comes off the magnitude and the sign is put back afterwards. A retrograde
      // body at 100°, held as -100, becomes -76.7 with 23.3 taken off; subtracting from the signed
      // value would give -123.3.
      EXPECT_EQ(s.PlanetLonSigned[i], ToZodiac(std::fabs(tropical.PlanetLonSigned[i]), aya) *
                                          (tropical.PlanetLonSigned[i] < 0 ? -1 : 1))
          << c.what << " body " << i;
      EXPECT_NEAR(s.PlanetDecl[i], tropical.PlanetDecl[i], 1e-9) << c.what << " body " << i;
    }
    EXPECT_EQ(s.PointLon[12], ToZodiac(tropical.PointLon[12], aya)) << c.what;
    // Whole Sign cusps can't be had by shifting the tropical ones: 30° less 23.3 is 6.7, inside a
    // sign and not at its start. They are built again from the sidereal Ascendant.
    if (c.houses == HouseSystem::WholeSign) {
      // The sidereal sign of the Ascendant is house 1.
      const double first = std::floor(s.PointLon[12] / 30) * 30;
      // With the Ascendant at 200, first is 180 and house 8 is 180 + 210 = 390, wrapped to 30.
      for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(s.HouseCusp[i], Wrap(first + 30.0 * static_cast<double>(i - 1))) << i;
    } else {
      // The other system's cusps do move with the zodiac, each by the same ayanamsa as the bodies.
      for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(s.HouseCusp[i], ToZodiac(tropical.HouseCusp[i], aya)) << i;
    }
  }
}

}  // namespace
}  // namespace xh
