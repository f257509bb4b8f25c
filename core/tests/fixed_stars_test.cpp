// The fixed stars: every star of the list is in the library's catalogue,
// its position of date is the one the library computes at the same moment
// (asked by its key), each key is the catalogue's for the star's Latin
// name, the
// Chinese names are the traditional ones and the magnitudes the
// catalogue's.
#include "core/fixed_stars.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/precise/library_ephemeris.h"

namespace xh {
namespace {

// The (name, nomenclature) pairs of the catalogue's lines: "Regulus
// ,alLeo,ICRS,..." gives ("Regulus", "alLeo").
std::set<std::pair<std::string, std::string>> CatalogueNames() {
  std::set<std::pair<std::string, std::string>> out;
  std::ifstream in(std::filesystem::path(kDebianEpheFolder) / kLibraryStarFile);
  std::string line;
  const auto trim = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find(','), b = line.find(',', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    out.insert({trim(line.substr(0, a)), trim(line.substr(a + 1, b - a - 1))});
  }
  return out;
}

bool CatalogueInstalled() {
  return std::filesystem::exists(std::filesystem::path(kDebianEpheFolder) / kLibraryStarFile);
}

TEST(FixedStars, PositionsOfDateAreTheLibrarysAtTheSameMoment) {
  if (!CatalogueInstalled()) GTEST_SKIP() << "the star catalogue (swe-basic-data) is not installed";
  for (double jd : {2415020.5, 2437572.46, 2460310.5}) {
    std::vector<FixedStarPosition> stars;
    const EphemerisStatus st = FixedStarsAt(jd, stars);
    ASSERT_TRUE(st.ok) << st.message;
    ASSERT_EQ(stars.size(), FixedStarNames().size());
    for (const FixedStarPosition& s : stars) {
      char name[2 * SE_MAX_STNAME + 2];
      std::snprintf(name, sizeof name, "%s", s.name->key);
      char err[AS_MAXCH] = "";
      double x[6];
      ASSERT_GE(swe_fixstar2_ut(name, jd, SEFLG_SWIEPH, x, err), 0) << s.name->key << ": " << err;
      EXPECT_NEAR(s.lonDeg, x[0], 1e-9) << s.name->latin << " at " << jd;
      EXPECT_NEAR(s.latDeg, x[1], 1e-9) << s.name->latin << " at " << jd;
    }
  }
}

TEST(FixedStars, TraditionalNamesAndCatalogueMagnitudes) {
  if (!CatalogueInstalled()) GTEST_SKIP() << "the star catalogue (swe-basic-data) is not installed";
  // Chinese names as the Hong Kong Space Museum's table gives them;
  // magnitudes (V) of the Yale Bright Star Catalogue, 5th edition, to the
  // hundredth.
  const struct {
    const char* latin;
    const char* zh;
    double magnitude;
  } rows[] = {
      {"Regulus", "軒轅十四", 1.40},   {"Antares", "心宿二", 0.91}, {"Aldebaran", "畢宿五", 0.86},
      {"Fomalhaut", "北落師門", 1.16}, {"Spica", "角宿一", 0.97},   {"Sirius", "天狼星", -1.46},
      {"Algol", "大陵五", 2.12},       {"Vega", "織女一", 0.03},    {"Altair", "河鼓二", 0.76},
      {"Pollux", "北河三", 1.14},      {"Castor", "北河二", 1.58},  {"Procyon", "南河三", 0.37},
      {"Betelgeuse", "參宿四", 0.42},  {"Rigel", "參宿七", 0.13},   {"Arcturus", "大角", -0.05},
      {"Deneb", "天津四", 1.25},       {"Capella", "五車二", 0.08}, {"Alcyone", "昴宿六", 2.87},
  };
  std::vector<FixedStarPosition> stars;
  ASSERT_TRUE(FixedStarsAt(2451545.0, stars).ok);
  for (const auto& r : rows) {
    const auto it = std::find_if(stars.begin(), stars.end(), [&](const FixedStarPosition& s) {
      return std::string(s.name->latin) == r.latin;
    });
    ASSERT_NE(it, stars.end()) << r.latin;
    EXPECT_STREQ(it->name->zh, r.zh) << r.latin;
    EXPECT_NEAR(it->magnitude, r.magnitude, 0.015) << r.latin;
  }
  // Each star's Latin name and key are one line of the catalogue (a key
  // naming another star than the list means is caught here).
  const auto catalogue = CatalogueNames();
  for (const FixedStarName& n : FixedStarNames())
    EXPECT_TRUE(catalogue.count({n.latin, std::string(n.key).substr(1)})) << n.latin << " " << n.key;
  // About sixty, each once, in the order of their longitudes at J2000.
  EXPECT_GE(stars.size(), 55u);
  std::set<std::string> keys, names;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_TRUE(keys.insert(stars[i].name->key).second) << stars[i].name->key;
    EXPECT_TRUE(names.insert(stars[i].name->zh).second) << stars[i].name->zh;
    if (i > 0) {
      EXPECT_LT(stars[i - 1].lonDeg, stars[i].lonDeg) << stars[i].name->latin;
    }
  }
}

TEST(FixedStars, AMomentOutOfReachIsToldNotComputed) {
  if (!CatalogueInstalled()) GTEST_SKIP() << "the star catalogue (swe-basic-data) is not installed";
  std::vector<FixedStarPosition> stars(3);
  EXPECT_FALSE(FixedStarsAt(NAN, stars).ok);
  EXPECT_TRUE(stars.empty());
}

}  // namespace
}  // namespace xh
