// The ephemeris choice: the default is the program's own ephemeris bit for
// bit; the library answers from its files within 1800-2400, from its
// analytic ephemeris outside them, and refuses moments beyond both; its
// house systems fall back to Porphyry where they have no cusps.
#include "core/precise/library_ephemeris.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/ephemeris/refine.h"
#include "core/precise/chart_ephemeris.h"

namespace xh {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(ChartEphemeris, DefaultIsTheProgramsOwnBitForBit) {
  for (double jd : {2437572.458, 2451545.0, 2415020.5, 2378497.25}) {
    PosArray lon{}, lat{}, lon2{}, lat2{};
    double motion = 0, motion2 = 0;
    EphemerisSource source = EphemerisSource::LibraryFiles;
    ASSERT_TRUE(BodiesAt(EphemerisChoice::Own, jd, lon, lat, motion, source).ok);
    ASSERT_TRUE(ComputePlanets((jd - 2415020) / 36525, lon2, lat2).ok);
    RefinePositions(jd, lon2, lat2, motion2);
    EXPECT_EQ(source, EphemerisSource::Own);
    for (std::size_t i = 1; i <= 11; ++i) {
      EXPECT_EQ(Bits(lon[i]), Bits(lon2[i])) << jd << " body " << i;
      EXPECT_EQ(Bits(lat[i]), Bits(lat2[i])) << jd << " body " << i;
    }
    EXPECT_EQ(Bits(motion), Bits(motion2));
  }
}

struct SourceCase {
  const char* what;
  double jd;
  bool ok;
  EphemerisSource source;
};

TEST(LibraryEphemeris, FilesWithinTheirYearsAnalyticBeyondNothingFurther) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  // Outside 1800-2400 the files of swe-standard-data answer where that
  // package is installed (to 5400 BC), the analytic ephemeris (to 3000 BC)
  // where it is not.
  const bool longFiles = LongFilesInstalled();
  const EphemerisSource beyond = longFiles ? EphemerisSource::LibraryLongFiles
                                           : EphemerisSource::LibraryAnalytic;
  const SourceCase cases[] = {
      {"1961", 2437572.458, true, EphemerisSource::LibraryFiles},
      {"1800-01-02", 2378497.5, true, EphemerisSource::LibraryFiles},
      {"1700", 2341972.5, true, beyond},
      {"2500", 2634166.5, true, beyond},
      {"-4000", 260000.5, longFiles, longFiles ? beyond : EphemerisSource::Own},
      {"-6000", -470442.5, false, EphemerisSource::Own},
  };
  for (const SourceCase& c : cases) {
    PosArray lon{}, lat{};
    lon[12] = 7;  // not a body: left alone
    double motion = -1;
    EphemerisSource source = EphemerisSource::Own;
    const EphemerisStatus st = LibraryBodies(c.jd, lon, lat, motion, source);
    EXPECT_EQ(st.ok, c.ok) << c.what << ": " << st.message;
    EXPECT_EQ(source, c.source) << c.what;
    EXPECT_EQ(lon[12], 7) << c.what;
    if (!c.ok) {
      EXPECT_TRUE(st.momentOutOfReach) << c.what;
      EXPECT_EQ(motion, -1) << c.what << ": nothing written";
      continue;
    }
    for (std::size_t i = 1; i <= 11; ++i) {
      EXPECT_TRUE(std::fabs(lon[i]) < 360) << c.what << " body " << i;
      EXPECT_TRUE(std::fabs(lat[i]) < 18) << c.what << " body " << i;
    }
    EXPECT_NEAR(motion, 0.9856, 0.045) << c.what;
  }
}

TEST(LibraryEphemeris, RetrogradeBodiesAreMarkedTheNodeNever) {
  // 2023-05-01 0h UT: Mercury retrograde (21 April to 14 May), Venus and
  // Mars direct; the mean node always moves backward but carries no mark.
  PosArray lon{}, lat{};
  double motion = 0;
  EphemerisSource source{};
  ASSERT_TRUE(LibraryBodies(2460065.5, lon, lat, motion, source).ok);
  EXPECT_LT(lon[3], 0);
  EXPECT_GT(lon[4], 0);
  EXPECT_GT(lon[5], 0);
  EXPECT_GT(lon[11], 0);
  // The Sun of 2023-05-01 stands near Taurus 10 degrees.
  EXPECT_NEAR(lon[1], 40.5, 0.5);
}

TEST(LibraryEphemeris, AddedPointsAndChironOnlyFromTheFiles) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  LibraryPointPosition p;
  EphemerisSource source{};
  EXPECT_TRUE(LibraryPointAt(AddedPoint::Chiron, 2437572.458, p, source).ok);
  EXPECT_EQ(source, EphemerisSource::LibraryFiles);
  // Chiron in 1961 stood in Aquarius, near 2 degrees below Pisces.
  EXPECT_NEAR(p.lonDeg, 333, 3);
  // Chiron of 1700 is in swe-standard-data's files; that of AD 500 in none.
  EXPECT_EQ(LibraryPointAt(AddedPoint::Chiron, 2341972.5, p, source).ok, LongFilesInstalled());
  EXPECT_FALSE(LibraryPointAt(AddedPoint::Chiron, 1903682.5, p, source).ok);
  EXPECT_TRUE(LibraryPointAt(AddedPoint::Lilith, 2341972.5, p, source).ok);
  EXPECT_TRUE(LibraryPointAt(AddedPoint::TrueNode, 2437572.458, p, source).ok);
}

TEST(LibraryHouses, PolarLatitudesFallBackToPorphyry) {
  PosArray cusps{}, porphyry{};
  double asc = 0, mc = 0, asc2 = 0, mc2 = 0;
  for (HouseSystem h : {HouseSystem::Placidus, HouseSystem::Koch}) {
    EXPECT_TRUE(LibraryHouses(h, 100, 60, 23.44, cusps, asc, mc));
    EXPECT_FALSE(LibraryHouses(h, 100, 70, 23.44, cusps, asc, mc));
    EXPECT_TRUE(LibraryHouses(HouseSystem::Porphyry, 100, 70, 23.44, porphyry, asc2, mc2));
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(cusps[i], porphyry[i]) << i;
    EXPECT_EQ(asc, asc2);
    EXPECT_EQ(mc, mc2);
  }
  // Regiomontanus and Campanus have cusps at every latitude short of the pole.
  EXPECT_TRUE(LibraryHouses(HouseSystem::Regiomontanus, 100, 80, 23.44, cusps, asc, mc));
  EXPECT_TRUE(LibraryHouses(HouseSystem::Campanus, 100, -80, 23.44, cusps, asc, mc));
}

}  // namespace
}  // namespace xh
