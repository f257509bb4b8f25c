// The added points of a chart: their lines after the bodies, the Part of
// Fortune by the day and night rule, Chiron only within the years of the
// library's files, and their characters on the ring clear of every other
// character.
#include "chart/added_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/natal.h"
#include "wheel/added_points.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"
#include "core/precise/library_ephemeris.h"

namespace xh {
namespace {

ChartState Birth(const char* year, const char* hour, const char* lat) {
  ChartState s;
  s.BirthYear = FieldValue::Text(year);
  s.BirthMonth = FieldValue::Text("9");
  s.BirthDay = FieldValue::Text("30");
  s.BirthHour = FieldValue::Text(hour);
  s.BirthMinute = FieldValue::Text("09");
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text(lat);
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "測試";
  s.Options.points = {true, true, true, true};
  return s;
}

struct Glyph {
  double x, y, w, h;
  std::string text;
};

// The characters printed in 12 points (the ring's), with their boxes in the
// recording canvas's metric.
std::vector<Glyph> RingCharacters(const RecordingCanvas& c) {
  std::vector<Glyph> out;
  for (const std::string& call : c.Calls()) {
    double x = 0, y = 0, f = 0;
    int colour = 0;
    char text[64] = "";
    if (std::sscanf(call.c_str(), "text %lf %lf c=%d f=%lf \"%63[^\"]\"", &x, &y, &colour, &f, text) !=
            5 ||
        f != 12)
      continue;
    const double em = f * 20;
    out.push_back({x, y, em / kMainTwipsPerUnitX, 1.2 * em / kMainTwipsPerUnitY, text});
  }
  return out;
}

bool Overlap(const Glyph& a, const Glyph& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AddedPoints, ListedAfterTheBodiesAndPlacedClearOfEveryCharacter) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  // A day and a night chart, and one far south with other houses.
  for (const char* hour : {"7", "21", "13"}) {
    ChartState s = Birth("1961", hour, hour[0] == '1' ? "-33.52" : "25.03");
    RecordingCanvas canvas;
    MainView view(canvas);
    ASSERT_TRUE(ShowNatalChart(s, view).ok);
    ASSERT_EQ(view.List1.size(), 15u) << hour;
    EXPECT_EQ(view.List1[11].substr(0, 6), "凱龍") << hour;
    EXPECT_EQ(view.List1[14].substr(0, 6), "福點") << hour;
    const std::vector<Glyph> ring = RingCharacters(canvas);
    for (const char* mark : {"凱", "莉", "真", "福"}) {
      int found = 0;
      for (const Glyph& g : ring) {
        if (g.text != mark) continue;
        ++found;
        for (const Glyph& o : ring)
          if (&o != &g) {
            EXPECT_FALSE(Overlap(g, o)) << hour << " " << mark << " over " << o.text;
          }
      }
      EXPECT_EQ(found, 1) << hour << " " << mark;
    }
    // Every point takes part in the aspect list with the bodies.
    bool chironAspect = false;
    for (const std::string& line : view.List3) chironAspect = chironAspect || line.rfind("凱龍", 0) == 0;
    EXPECT_TRUE(chironAspect) << hour;
  }
}

TEST(AddedPoints, PartOfFortuneByDayAndByNight) {
  const auto wrap = [](double d) { return std::fmod(std::fmod(d, 360.0) + 360, 360.0); };
  struct Case {
    const char* hour;
    bool day;
  } cases[] = {{"7", true}, {"12", true}, {"21", false}, {"3", false}};
  for (const Case& c : cases) {
    ChartState s = Birth("1961", c.hour, "25.03");
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(s, t).ok);
    const double asc = s.AscendantDeg, sun = s.PlanetLon[1], moon = s.PlanetLon[2];
    const double expected = c.day ? wrap(asc + moon - sun) : wrap(asc + sun - moon);
    ASSERT_EQ(s.NatalPoints.back().point, AddedPoint::Fortune);
    EXPECT_NEAR(s.NatalPoints.back().lonSigned, expected, 1e-9) << c.hour;
  }
}

// Beyond the polar circle the library's systems may give the western point
// of the horizon as the Ascendant, and the half of the ecliptic above the
// horizon need not hold the Midheaven: day and night come from the Sun's
// altitude. 1990/12/15 12:00 at 69.39 N the Sun is 3 degrees below the
// horizon at noon; 1990/5/12 05:00 it is 10 degrees above.
TEST(AddedPoints, PartOfFortuneByTheSunsAltitudeInTheFarNorth) {
  const auto wrap = [](double d) { return std::fmod(std::fmod(d, 360.0) + 360, 360.0); };
  struct Case {
    const char *month, *day, *hour;
    HouseSystem houses;
    EphemerisChoice ephemeris;
    bool sunUp;
  } cases[] = {
      {"12", "15", "12", HouseSystem::Porphyry, EphemerisChoice::Precise, false},
      {"12", "15", "12", HouseSystem::Koch, EphemerisChoice::Own, false},
      {"12", "15", "12", HouseSystem::Own, EphemerisChoice::Precise, false},
      {"5", "12", "5", HouseSystem::Porphyry, EphemerisChoice::Precise, true},
      {"5", "12", "5", HouseSystem::Equal, EphemerisChoice::Own, true},
  };
  for (const Case& c : cases) {
    ChartState s = Birth("1990", c.hour, "69.39");
    s.BirthMonth = FieldValue::Text(c.month);
    s.BirthDay = FieldValue::Text(c.day);
    s.BirthMinute = FieldValue::Text("0");
    s.BirthZone = 1;
    s.BirthLong = FieldValue::Text("18.57");
    s.Options.points = {false, false, false, true};
    s.Options.houses = c.houses;
    s.Options.ephemeris = c.ephemeris;
    NatalTexts t;
    ASSERT_TRUE(ComputeNatalChart(s, t).ok);
    const double asc = s.AscendantDeg, sun = s.PlanetLon[1], moon = s.PlanetLon[2];
    const double expected = c.sunUp ? wrap(asc + moon - sun) : wrap(asc + sun - moon);
    ASSERT_EQ(s.NatalPoints.size(), 1u);
    EXPECT_NEAR(s.NatalPoints[0].lonSigned, expected, 1e-9)
        << c.month << "/" << c.day << " " << NameOf(c.houses).zh;
  }
}

TEST(AddedPoints, ChironOnlyWithinTheLibrarysFiles) {
  if (!LibraryFilesFound())
    GTEST_SKIP() << "the Swiss Ephemeris files (swe-basic-data) are not installed";
  // Before the Chiron of swe-standard-data's files (AD 675) where it is
  // installed, before 1800 where only swe-basic-data is.
  const bool longFiles = LongFilesInstalled();
  ChartState s = Birth(longFiles ? "500" : "1700", "7", "25.03");
  RecordingCanvas canvas;
  MainView view(canvas);
  ASSERT_TRUE(ShowNatalChart(s, view).ok);
  ASSERT_EQ(view.List1.size(), 15u);
  EXPECT_NE(view.List1[11].find(longFiles ? "675-4650" : "1800-2400"), std::string::npos)
      << view.List1[11];
  for (const std::string& line : view.List3) EXPECT_EQ(line.find("凱龍"), std::string::npos) << line;
  for (const Glyph& g : RingCharacters(canvas)) EXPECT_NE(g.text, "凱");
  EXPECT_NE(view.List1[12].substr(0, 6), "莉莉絲");  // Lilith is there in any year
}

TEST(AddedPoints, NatalPointsOnTheInnerRingClearOfItsCharacters) {
  // Natal bodies crowded around 150 degrees and points among them.
  PosArray lon{}, cusps{};
  for (std::size_t i = 1; i <= 11; ++i) lon[i] = 140 + 2.0 * static_cast<double>(i);
  for (std::size_t i = 1; i <= 12; ++i) cusps[i] = 30.0 * static_cast<double>(i - 1);
  std::vector<PointPosition> points(4);
  const AddedPoint kinds[] = {AddedPoint::Chiron, AddedPoint::Lilith, AddedPoint::TrueNode,
                              AddedPoint::Fortune};
  for (std::size_t i = 0; i < 4; ++i) {
    points[i].point = kinds[i];
    points[i].lonSigned = 145 + 3.0 * static_cast<double>(i);
  }
  points[1].lonSigned = -points[1].lonSigned;  // a retrograde point is drawn by its longitude
  RecordingCanvas canvas;
  DrawInnerRing(canvas, lon, cusps);
  DrawInnerPoints(canvas, points, lon, cusps);
  const std::vector<Glyph> ring = RingCharacters(canvas);
  ASSERT_EQ(ring.size(), 15u);
  for (std::size_t a = 0; a < ring.size(); ++a)
    for (std::size_t b = a + 1; b < ring.size(); ++b)
      EXPECT_FALSE(Overlap(ring[a], ring[b])) << ring[a].text << " over " << ring[b].text;
}

TEST(AddedPoints, TheNextChartWithoutPointsDropsTheirLines) {
  ChartState s = Birth("1961", "7", "25.03");
  RecordingCanvas canvas;
  MainView view(canvas);
  ASSERT_TRUE(ShowNatalChart(s, view).ok);
  s.Options.points = {};
  ASSERT_TRUE(ShowNatalChart(s, view).ok);
  EXPECT_EQ(view.List1.size(), 11u);
}

// The true Ascendant and Midheaven drawn where the wheel's cusps are not
// them, the cusp lines kept at the cusps; nothing added for systems whose
// angles are cusps 1 and 10.
TEST(TrueAngles, DrawnWhereTheCuspsAreNotTheAngles) {
  struct Case {
    HouseSystem houses;
    bool asc, mc;
  } cases[] = {{HouseSystem::Own, false, false},
               {HouseSystem::Placidus, false, false},
               {HouseSystem::Equal, false, true},
               {HouseSystem::WholeSign, true, true}};
  for (const Case& c : cases) {
    const std::string name = NameOf(c.houses).cli;
    ChartState s = Birth("1961", "7", "25.03");
    s.Options.points = {};
    s.Options.houses = c.houses;
    RecordingCanvas canvas;
    MainView view(canvas);
    ASSERT_TRUE(ShowNatalChart(s, view).ok) << name;
    const auto lineTo = [](double r, double lon, double asc, int qb, int w) {
      const double theta = WheelAngle(lon, asc) * (3.14159265358979323846 / 180);
      char buf[96];
      std::snprintf(buf, sizeof buf, "line 280.000 290.000 %.3f %.3f c=%d w=%d",
                    280 - r * std::cos(theta), 290 + r * std::sin(theta), qb, w);
      return std::string(buf);
    };
    const std::string text = canvas.Text();
    const auto has = [&text](const std::string& call) {
      return text.find(call + "\n") != std::string::npos;
    };
    const double cusp1 = s.HouseCusp[1];
    EXPECT_EQ(has(lineTo(300, s.AscendantDeg, cusp1, 4, 1)), c.asc) << name;
    EXPECT_EQ(has(lineTo(300, s.MidheavenDeg, cusp1, 4, 1)), c.mc) << name;
    EXPECT_EQ(text.find("\"東昇\"") != std::string::npos, c.asc) << name;
    EXPECT_EQ(text.find("\"中天\"") != std::string::npos, c.mc) << name;
    if (!c.asc && !c.mc) {
      EXPECT_EQ(text.find("c=4 w=1"), std::string::npos) << name;
    }
    // The cusp lines stay at the cusps: 10 black to radius 300, the
    // horizon line at cusp 1 to the left edge.
    EXPECT_TRUE(has(lineTo(300, s.HouseCusp[10], cusp1, 0, 1))) << name;
    EXPECT_TRUE(has("line 280.000 290.000 1.000 290.000 c=0 w=1")) << name;
    if (c.houses == HouseSystem::WholeSign) {
      EXPECT_EQ(std::fmod(cusp1, 30.0), 0.0);
      EXPECT_GT(s.AscendantDeg - cusp1, 0.0);
    }
  }
}

// The angles' names overprint no character, on a bi-wheel whose inner ring
// is crowded about the Ascendant and the Midheaven.
TEST(TrueAngles, NamesClearOfTheInnerRing) {
  PosArray lon{}, cusps{};
  for (std::size_t i = 1; i <= 11; ++i) lon[i] = (i % 2 ? 10.0 : 280.0) + 2.0 * static_cast<double>(i);
  for (std::size_t i = 1; i <= 12; ++i) cusps[i] = 30.0 * static_cast<double>(i - 1);
  RecordingCanvas canvas;
  DrawInnerRing(canvas, lon, cusps);
  DrawTrueAngles(canvas, cusps, 17, 287);
  std::vector<Glyph> names, ring = RingCharacters(canvas);
  for (const std::string& call : canvas.Calls()) {
    double x = 0, y = 0, f = 0;
    int colour = 0;
    char text[64] = "";
    if (std::sscanf(call.c_str(), "text %lf %lf c=%d f=%lf \"%63[^\"]\"", &x, &y, &colour, &f, text) ==
            5 &&
        f == 9)
      names.push_back({x, y, 4 * f * 10 / kMainTwipsPerUnitX, f * 24 / kMainTwipsPerUnitY, text});
  }
  ASSERT_EQ(names.size(), 2u);
  ASSERT_EQ(ring.size(), 11u);
  for (const Glyph& n : names)
    for (const Glyph& g : ring) EXPECT_FALSE(Overlap(n, g)) << n.text << " over " << g.text;
}

}  // namespace
}  // namespace xh
