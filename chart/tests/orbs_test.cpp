// Orb profiles: 預設 is the program's orbs, the file form reads and writes
// back, bad lines are refused with their line, stored profiles live in a
// real folder, and the aspect list and the grid take a profile's orbs by
// the classes of the two bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chart/aspect_grid.h"
#include "chart/aspects.h"
#include "chart/orbs.h"
#include "chart/tables.h"

namespace xh {
namespace {

namespace fs = std::filesystem;

constexpr BodyClass kClasses[] = {BodyClass::Luminary, BodyClass::Personal, BodyClass::Outer,
                                  BodyClass::Point};

TEST(OrbProfile, DefaultIsTheProgramsOrbs) {
  const OrbProfile& d = DefaultOrbProfile();
  EXPECT_EQ(d.name, "預設");
  EXPECT_TRUE(d.HasDefaultOrbs());
  for (int k = 1; k <= 9; ++k)
    for (BodyClass a : kClasses)
      for (BodyClass b : kClasses) EXPECT_EQ(d.chart.Of(k, a, b), AspectOrb(k)) << k;
  // Between two charts the contact table's orbs, by angle: its codes 8
  // and 9 stand for 150 and 30, the other way round from the list's.
  for (std::size_t t = 1; t <= 9; ++t) {
    const int kind = OrbKindOfAngle(AspectCodeAngle(TransitAspectCode[t]));
    EXPECT_EQ(d.pair.Of(kind, BodyClass::Outer, BodyClass::Point), TransitOrb[t]) << t;
  }
  EXPECT_EQ(d.pair.Of(OrbKindOfAngle(150), BodyClass::Outer, BodyClass::Outer), 1);
  EXPECT_EQ(d.chart.Of(OrbKindOfAngle(150), BodyClass::Outer, BodyClass::Outer), 1);
  EXPECT_EQ(d.chart.Of(OrbKindOfAngle(60), BodyClass::Outer, BodyClass::Outer), 2);
}

TEST(OrbProfile, ReadsTheFileFormAndWritesItBack) {
  std::string error;
  const std::optional<OrbProfile> p = ParseOrbProfile(
      "\xEF\xBB\xBF# a comment\n"
      "\n"
      "chart.trine.outer = 2.5\n"  // a class wins over the whole row, written before or after
      "chart.trine = 6\r\n"
      "  pair.conjunction=5  \n"
      "name = 寬鬆\n",
      "file-stem", error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->name, "寬鬆");
  EXPECT_EQ(p->chart.Of(3, BodyClass::Luminary, BodyClass::Personal), 6);
  EXPECT_EQ(p->chart.Of(3, BodyClass::Outer, BodyClass::Outer), 2.5);
  // A pair takes the larger of its classes' orbs.
  EXPECT_EQ(p->chart.Of(3, BodyClass::Outer, BodyClass::Point), 6);
  EXPECT_EQ(p->pair.Of(1, BodyClass::Outer, BodyClass::Outer), 5);
  EXPECT_EQ(p->chart.Of(1, BodyClass::Outer, BodyClass::Outer), 9);  // not named: 預設's
  EXPECT_FALSE(p->HasDefaultOrbs());

  const std::optional<OrbProfile> back = ParseOrbProfile(OrbProfileText(*p), "x", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, *p);
  // Without a name line the fallback (the file's stem) names it.
  EXPECT_EQ(ParseOrbProfile("chart.square = 3\n", "stem", error)->name, "stem");
  // 預設 itself reads as 預設.
  const std::optional<OrbProfile> d = ParseOrbProfile(OrbProfileText(DefaultOrbProfile()), "x", error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(*d, DefaultOrbProfile());
}

TEST(OrbProfile, RefusesWhatItCannotUseNamingTheLine) {
  struct Case {
    const char* text;
    const char* inError;
  };
  const Case cases[] = {
      {"name = a\nchart.trine 4\n", "第 2 行"},
      {"chart.trines = 4\n", "chart.trines"},
      {"chart.trine.planets = 4\n", "chart.trine.planets"},
      {"single.trine = 4\n", "single.trine"},
      {"chart.trine = -1\n", "-1"},
      {"chart.trine = 30.5\n", "30.5"},
      {"chart.trine = nan\n", "nan"},
      {"chart.trine = 1e1\n", "1e1"},
      {"chart.trine = 4度\n", "4度"},
      {"chart.trine =\n", "第 1 行"},
      {"name = a/b\n", "a/b"},
      {"name = \n", "名稱"},
      {"name = 預設\nchart.trine = 5\n", "預設"},  // 預設 cannot be changed
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOrbProfile(c.text, "stem", error)) << c.text;
    EXPECT_NE(error.find(c.inError), std::string::npos) << c.text << " -> " << error;
  }
}

class OrbFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("xh-orbs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(OrbFolder, SavedListedFoundAndDeleted) {
  OrbProfile wide = DefaultOrbProfile();
  wide.name = "寬鬆";
  wide.chart.deg[0].fill(10);
  OrbProfile narrow = DefaultOrbProfile();
  narrow.name = "嚴格";
  narrow.pair.deg[2][2] = 0.5;
  std::string error;
  ASSERT_TRUE(SaveOrbProfile(folder_, wide, error)) << error;
  ASSERT_TRUE(SaveOrbProfile(folder_, narrow, error)) << error;
  EXPECT_FALSE(SaveOrbProfile(folder_, DefaultOrbProfile(), error));  // 預設 is not stored
  // A file that does not read is neither listed nor removed.
  { std::ofstream(folder_ / "broken.txt") << "chart.trine = much\n"; }

  const std::vector<OrbProfile> stored = StoredOrbProfiles(folder_);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], narrow);  // by name
  EXPECT_EQ(stored[1], wide);

  EXPECT_EQ(FindOrbProfile("寬鬆", folder_, error), wide);
  EXPECT_EQ(FindOrbProfile("預設", folder_, error), DefaultOrbProfile());
  EXPECT_EQ(FindOrbProfile((folder_ / "寬鬆.txt").string(), fs::path("/nonexistent"), error), wide);
  EXPECT_FALSE(FindOrbProfile("寬", folder_, error));
  EXPECT_NE(error.find("寬"), std::string::npos);
  EXPECT_FALSE(FindOrbProfile((folder_ / "broken.txt").string(), folder_, error));
  EXPECT_NE(error.find("much"), std::string::npos);

  EXPECT_TRUE(DeleteOrbProfile(folder_, "寬鬆"));
  EXPECT_FALSE(DeleteOrbProfile(folder_, "寬鬆"));
  EXPECT_EQ(StoredOrbProfiles(folder_), std::vector<OrbProfile>{narrow});
  EXPECT_TRUE(fs::exists(folder_ / "broken.txt"));
}

TEST(OrbProfile, AspectListAndGridTakeTheLargerClassOrb) {
  // Sun 0, Moon 10.5, Mars 141, Jupiter 130.5, the rest far from everything.
  PosArray lon{};
  const double at[] = {0, 10.5, 201, 253, 141, 130.5, 303, 331, 26.7, 66.9};
  for (std::size_t i = 1; i <= 10; ++i) lon[i] = at[i - 1];
  OrbProfile p = DefaultOrbProfile();
  p.name = "日月寬";
  p.chart.deg[0][static_cast<std::size_t>(BodyClass::Luminary)] = 11;  // 會: 11 with the lights
  p.chart.deg[0][static_cast<std::size_t>(BodyClass::Outer)] = 10.5;   // 10.5 for the outer ones

  const auto has = [](const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  };
  const std::vector<std::string> plain = ListAspects(lon);
  const std::vector<std::string> wide = ListAspects(lon, p.chart);
  EXPECT_FALSE(has(plain, "太陽 會  太陰"));
  EXPECT_TRUE(has(wide, "太陽 會  太陰"));   // 10.5 < 11 of the lights
  EXPECT_FALSE(has(wide, "火星 會  木星"));  // 10.5 is not below 10.5 (strict)
  EXPECT_EQ(wide.size(), plain.size() + 1);

  // The grid of the same chart holds what the list holds.
  std::vector<GridBody> bodies;
  for (std::size_t i = 1; i <= 10; ++i) bodies.push_back({std::string(PlanetName[i]), lon[i], 0});
  EXPECT_EQ(ChartAspectGrid(bodies, p.chart).cells.size(), wide.size());
  EXPECT_EQ(ChartAspectGrid(bodies).cells.size(), plain.size());

  // An added point is of the class Point: 10.5 from the Sun, in orb only
  // through the Sun's 11.
  const std::vector<NamedValue> point = {{"凱龍", 349.5}};
  EXPECT_FALSE(has(ListExtraAspects(point, lon), "凱龍 會  太陽"));
  EXPECT_TRUE(has(ListExtraAspects(point, lon, p.chart), "凱龍 會  太陽"));
}

}  // namespace
}  // namespace xh
