// The planet ephemeris: reading planet.dat (layout, errors, the bytes it
// never reads), the retrograde mark, the mean node and the light time.
#include "core/ephemeris/planets.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/angle.h"

namespace xh {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// `count` numbers 1, 2, 3, ... five to a line.
std::string Numbers(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += std::to_string(i) + (i % 5 == 0 ? "\n" : ",");
  return s;
}

PlanetNumbers ReadOurFile() {
  PlanetNumbers n{};
  std::ifstream in(kPlanetDatName, std::ios::binary);
  const EphemerisStatus s = ParsePlanetDat(in, kPlanetDatName, n);
  EXPECT_TRUE(s.ok) << s.message;
  return n;
}

// Offsets in the file: Earth record 0, Jupiter record 64, its block 80.
constexpr std::size_t kEarth = 0;
constexpr std::size_t kJupiter = 64;
constexpr std::size_t kJupiterBlock = 80;

TEST(PlanetDat, ReadsEveryFormOfNumberAndStopsAfterTheLast) {
  std::string text =
      " +1.5 ,-.5,\t5. \r\n\r\n1E+3,2e-2,\n";  // blanks, CRLF, a blank line, a trailing comma
  text += Numbers(387);
  text += "7\nnot read, nor this\n";
  std::istringstream in(text);
  PlanetNumbers n{};
  const EphemerisStatus s = ParsePlanetDat(in, "x.dat", n);
  ASSERT_TRUE(s.ok) << s.message;
  const double expected[] = {1.5, -0.5, 5, 1000, 0.02};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Bits(n[i]), Bits(expected[i])) << "number " << i + 1;
  EXPECT_EQ(n[392], 7);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "not read, nor this");
}

struct BadFileCase {
  std::string text;
  std::string message;  // part of the expected message
};

TEST(PlanetDat, ReportsTheFileAndWhichNumber) {
  const BadFileCase cases[] = {
      {"", "x.dat 只有 0 個數字，少於 393 個：第 1 個數字缺少（檔案在第 1 行結束）"},
      {Numbers(392), "x.dat 只有 392 個數字，少於 393 個：第 393 個數字缺少（檔案在第 79 行結束）"},
      {Numbers(390), "x.dat 只有 390 個數字，少於 393 個：第 391 個數字缺少（檔案在第 78 行結束）"},
      {Numbers(390) + "\n\n", "（檔案在第 80 行結束）"},
      {"1,2,3\n4,x,6\n", "x.dat 第 2 行的第 5 個數字「x」不是數字"},
      {"1,,3\n", "第 1 行的第 2 個數字是空的"},
      {",1\n", "第 1 行的第 1 個數字是空的"},
      {"1\n2 3\n", "第 2 行的第 2 個數字「2 3」不是數字"},
      {"nan\n", "「nan」不是數字"},
      {"inf\n", "「inf」不是數字"},
      {"0x10\n", "「0x10」不是數字"},
      {"1.2.3\n", "不是數字"},
      {"--1\n", "不是數字"},
      {"1e\n", "不是數字"},
      {".\n", "不是數字"},
      {"\xEF\xBB\xBF"
       "1\n",
       "「???1」不是數字"},
      {"1\n\x01\xff\n", "第 2 行的第 2 個數字「??」不是數字"},
      {"1e999\n", "「1e999」超出範圍"},
      {std::string(300, '1') + "\n", "第 1 行的第 1 個數字「111111111111111111111111...」不是數字"},
  };
  for (const BadFileCase& c : cases) {
    std::istringstream in(c.text);
    PlanetNumbers n{};
    const EphemerisStatus s = ParsePlanetDat(in, "x.dat", n);
    EXPECT_FALSE(s.ok) << "input: " << c.text.substr(0, 40);
    EXPECT_NE(s.message.find(c.message), std::string::npos)
        << "input: " << c.text.substr(0, 40) << "\nexpected: " << c.message
        << "\nresult:   " << s.message;
  }
}

// Runs each test in an empty temporary directory as the current directory.
class PlanetsInTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = std::filesystem::current_path();
    ourFile_ = original_ / kPlanetDatName;
    dir_ = std::filesystem::temp_directory_path() /
           ("xh_planets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(original_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& text) { std::ofstream(kPlanetDatName, std::ios::binary) << text; }
  std::filesystem::path original_, ourFile_, dir_;
};

TEST_F(PlanetsInTempDir, MissingShortOrBadFileWritesNothing) {
  PosArray lon{}, lat{};
  lon.fill(-7);
  lat.fill(-7);
  const PosArray before = lon;

  EphemerisStatus s = ComputePlanets(1, lon, lat);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("找不到 planet.dat"), std::string::npos) << s.message;

  Write(Numbers(100));
  s = ComputePlanets(1, lon, lat);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("planet.dat 只有 100 個數字"), std::string::npos) << s.message;

  Write("1,2\n3,abc\n");
  s = ComputePlanets(1, lon, lat);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("planet.dat 第 2 行的第 4 個數字「abc」不是數字"), std::string::npos)
      << s.message;

  // 393 numbers that are no orbits (a = -1 everywhere): no position results.
  std::string absurd;
  for (std::size_t i = 0; i < kPlanetDatCount; ++i) absurd += "-1\n";
  Write(absurd);
  s = ComputePlanets(1, lon, lat);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("planet.dat 的數值算不出位置"), std::string::npos) << s.message;
  EXPECT_FALSE(s.momentOutOfReach);

  EXPECT_EQ(lon, before);
  EXPECT_EQ(lat, before);
}

TEST_F(PlanetsInTempDir, TheCurrentDirectoryComesFirst) {
  std::filesystem::copy_file(ourFile_, kPlanetDatName);
  PosArray lon{}, lat{};
  const EphemerisStatus s = ComputePlanets(1, lon, lat);
  EXPECT_TRUE(s.ok) << s.message;
  EXPECT_NE(lon[3], 0);
}

// Far from the fitted years the elements give no orbit: the status blames
// the moment, not planet.dat, and nothing is written.
TEST(Planets, MomentBeyondTheElementsIsNotReportedAsABadFile) {
  for (const double t : {-60.0, 75.0}) {  // about 4100 BC and AD 9400
    PosArray lon, lat;
    lon.fill(-7);
    lat.fill(-7);
    const EphemerisStatus s = ComputePlanets(t, lon, lat);
    EXPECT_FALSE(s.ok) << "T " << t;
    EXPECT_NE(s.message.find("離現代太遠"), std::string::npos) << "T " << t << ": " << s.message;
    EXPECT_TRUE(s.momentOutOfReach) << "T " << t;
    EXPECT_EQ(lon[3], -7) << "T " << t;
  }
}

TEST(Planets, MeanNodeAndItsRange) {
  struct Case {
    double t;
    double node;
  };
  // 933060" at T = 0; (933060 - 6962910 + 7.5)" = -1674.95625 deg at T = 1.
  const Case cases[] = {{0, 259.18333333333334}, {1, 125.04375000000005}};
  const PlanetNumbers n = ReadOurFile();
  for (const Case& c : cases) {
    PosArray lon{}, lat{};
    ComputePlanetsFrom(n, c.t, lon, lat);
    EXPECT_EQ(Bits(lon[11]), Bits(c.node)) << "T " << c.t << " result " << lon[11];
  }
  // At this T the sum is a hair below a whole number of turns, where Norm360
  // alone would give exactly 360.
  {
    PosArray lon{}, lat{};
    ComputePlanetsFrom(n, 0.13400433650280077, lon, lat);
    EXPECT_EQ(Bits(lon[11]), Bits(0.0)) << lon[11];
  }
  for (double t = -5; t < 5; t += 0.0137) {
    PosArray lon{}, lat{};
    ComputePlanetsFrom(n, t, lon, lat);
    EXPECT_TRUE(lon[11] >= 0 && lon[11] < 360) << "T " << t << " node " << lon[11];
  }
}

// The retrograde mark follows the body's geocentric motion: over two years
// (daily steps) each planet is marked exactly when its longitude decreases
// from one day to the next (days at a station excepted), and the Sun and
// the node are never marked.
TEST(Planets, LatitudesAreSingles) {
  const PlanetNumbers n = ReadOurFile();
  for (double t = -3; t < 3; t += 0.37) {
    PosArray lon{}, lat{};
    ComputePlanetsFrom(n, t, lon, lat);
    for (std::size_t i : {1, 3, 4, 5, 6, 7, 8, 9, 10})
      EXPECT_EQ(Bits(lat[i]), Bits(static_cast<double>(static_cast<float>(lat[i]))))
          << "T " << t << " body " << i << " lat " << lat[i];
  }
}

TEST(Planets, RetrogradeMarkFollowsTheGeocentricMotion) {
  const PlanetNumbers n = ReadOurFile();
  int retrogradeDays[11] = {};
  for (int day = 0; day < 730; ++day) {
    const double t = (36525.0 + day) / 36525;
    PosArray lon{}, lat{}, before{}, after{};
    ComputePlanetsFrom(n, t, lon, lat);
    ComputePlanetsFrom(n, t - 0.5 / 36525, before, lat);
    ComputePlanetsFrom(n, t + 0.5 / 36525, after, lat);
    EXPECT_GE(lon[1], 0);
    EXPECT_GE(lon[11], 0);
    for (std::size_t b = 3; b <= 10; ++b) {
      double motion = std::fabs(after[b]) - std::fabs(before[b]);
      if (motion > 180) motion -= 360;
      if (motion < -180) motion += 360;
      // About a station (under 3.6" a day) the rate, taken from the ellipse
      // without the corrections, may differ in sign from the motion.
      if (std::fabs(motion) < 1e-3) continue;
      EXPECT_EQ(lon[b] < 0, motion < 0)
          << "body " << b << " day " << day << " lon " << lon[b] << " motion " << motion;
      if (lon[b] < 0) ++retrogradeDays[b];
    }
  }
  for (std::size_t b = 3; b <= 10; ++b) EXPECT_GT(retrogradeDays[b], 0) << "body " << b;
}

// A body that moves exactly with the Earth: Jupiter's record is made the
// Earth's and its Y correction moves it one unit away. Its geocentric
// velocity is exactly zero, so the rate is exactly 0 (or -0): a stationary
// body is shown direct. The correction goes to Y and Jupiter has no Z part.
TEST(Planets, StationaryBodyIsDirect) {
  PlanetNumbers n = ReadOurFile();
  for (std::size_t i = 0; i < 16; ++i) n[kJupiter + i] = n[kEarth + i];
  for (std::size_t i = kJupiterBlock; i < kJupiterBlock + 72; ++i) n[i] = 0;
  n[kJupiterBlock] = 1;  // part 1 base: Y + 1 (the following Saturn record is untouched)
  for (double t : {-2.0, 0.3, 1.0, 1.7}) {
    PosArray lon{}, lat{};
    HelioArray helio{};
    ComputePlanetsFrom(n, t, lon, lat, &helio);
    EXPECT_EQ(helio[6].z, helio[1].z) << "T " << t;
    EXPECT_NEAR(helio[6].y - helio[1].y, 1, 1e-6) << "T " << t;
    EXPECT_EQ(helio[6].x, helio[1].x) << "T " << t;
    // Seen one unit north along +Y: longitude 90 degrees, shown direct.
    EXPECT_NEAR(lon[6], 90, 1e-4) << "T " << t;
  }
}

// Light time: a body is seen where it was; the shown longitude lies behind
// the geometric direction of the moment by its motion during the light
// time (Mercury and Venus: up to a few minutes of arc).
TEST(Planets, FastBodyLagsItsGeometricPosition) {
  const PlanetNumbers n = ReadOurFile();
  int checked = 0;
  for (int day = 0; day < 400; day += 7) {
    const double t = (36525.0 + day) / 36525;
    const double h = 0.01 / 36525;  // 0.01 day
    PosArray lon{}, lat{}, later{};
    HelioArray helio{};
    ComputePlanetsFrom(n, t, lon, lat, &helio);
    ComputePlanetsFrom(n, t + h, later, lat);
    for (std::size_t b : {3u, 4u, 5u}) {
      const double dx = helio[b].x - helio[1].x, dy = helio[b].y - helio[1].y,
                   dz = helio[b].z - helio[1].z;
      const double geometric = Norm360(std::atan2(dy, dx) * kRadToDeg);
      double perDay = (std::fabs(later[b]) - std::fabs(lon[b])) / 0.01;
      if (perDay > 180) perDay -= 36000;
      if (perDay < -180) perDay += 36000;
      if (std::fabs(perDay) < 0.2) continue;
      const double lightDays = 0.0057683 * std::sqrt(dx * dx + dy * dy + dz * dz);
      double lag = std::fabs(lon[b]) - geometric;
      if (lag > 180) lag -= 360;
      if (lag < -180) lag += 360;
      // Behind: opposite to the motion, by motion * light time.
      EXPECT_NEAR(lag, -perDay * lightDays, 0.1 * std::fabs(perDay * lightDays) + 2e-5)
          << "body " << b << " day " << day;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace xh

namespace xh {
namespace {

// Our planet.dat against an independent ephemeris (VSOP87D, an integrated
// Pluto): apparent geocentric longitude and latitude, mean equinox of date,
// at moments given in universal time. Longitudes must keep within the
// largest errors the file is made for over 1900-2100.
TEST(Planets, OurFileAgreesWithTheReferenceEphemeris) {
  struct Moment {
    double jd;
    double lon[8];  // Mercury .. Pluto, degrees
    double lat[8];
  };
  const Moment moments[] = {
      {2416983.042123,
       {31.16476, 28.30244, 224.40389, 46.26230, 332.29998, 273.64510, 96.36512, 80.60140},
       {-3.37044, 0.90592, -0.28863, -0.89588, -1.36839, -0.25248, -0.94790, -8.05189}},
      {2437487.87778819,
       {91.43719, 60.20013, 154.97222, 304.48682, 297.42607, 143.62042, 218.59167, 156.17225},
       {-4.59764, -2.91215, 1.04213, -0.56745, -0.13678, 0.70401, 1.79811, 12.63290}},
      {2460295.34833388,
       {277.31563, 224.32240, 256.16358, 35.93424, 332.04453, 49.79569, 354.92156, 298.91057},
       {0.25115, 2.24335, -0.40133, -1.26191, -1.65547, -0.31125, -1.24601, -2.75519}},
      {2483989.88571324,
       {215.24922, 259.34538, 128.52182, 211.16131, 55.15050, 334.10395, 142.97624, 22.16563},
       {0.73915, -2.14457, 1.48927, 1.04305, -2.42982, -0.78422, 0.25479, -17.47675}},
  };
  // Largest longitude error, arc minutes, Mercury .. Pluto; latitudes 1'.
  const double limit[8] = {0.92, 1.41, 3.60, 0.59, 1.90, 0.25, 0.08, 0.09};
  const PlanetNumbers n = ReadOurFile();
  for (const Moment& m : moments) {
    PosArray lon{}, lat{};
    ComputePlanetsFrom(n, (m.jd - 2415020) / 36525, lon, lat);
    for (std::size_t k = 0; k < 8; ++k) {
      double dLon = std::fabs(lon[k + 3]) - m.lon[k];
      if (dLon > 180) dLon -= 360;
      if (dLon < -180) dLon += 360;
      dLon *= 60 * std::cos(m.lat[k] * kDegToRad);
      EXPECT_LE(std::fabs(dLon), limit[k])
          << "JD " << m.jd << " body " << k + 3 << " expected " << m.lon[k] << " result " << lon[k + 3];
      EXPECT_LE(std::fabs(lat[k + 3] - m.lat[k]) * 60, 1.0)
          << "JD " << m.jd << " body " << k + 3 << " expected " << m.lat[k] << " result " << lat[k + 3];
    }
  }
}

}  // namespace
}  // namespace xh
