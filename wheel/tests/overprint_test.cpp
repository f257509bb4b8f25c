// Body characters never overprint: the recorded characters of real charts
// with bodies close together (seven within 16.25 degrees on 1962-02-05, the
// Sun and the Moon together at a new moon) have boxes that overlap nowhere,
// on the main ring and on the inner ring of a bi-wheel; the markers stay at
// the exact places and a displaced character is joined to its marker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/natal.h"
#include "core/angle.h"
#include "wheel/geometry.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

struct Drawn {
  std::string character;
  CharacterBox box;
  // The marker drawn just before, and the leader line between, if any.
  double markerX = 0, markerY = 0;
  bool leader = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool IsBodyCharacter(const std::string& s) {
  for (int b = 1; b <= 12; ++b)
    if (s == BodyCharacter(b)) return true;
  return false;
}

// The body characters printed in 12 points, with the marker and leader of
// each, from a recording.
std::vector<Drawn> BodyCharacters(const RecordingCanvas& c) {
  RecordingCanvas measure;
  measure.SetFontSize(12);
  std::vector<Drawn> out;
  Drawn next;
  for (const std::string& call : c.Calls()) {
    double x, y, r, x2, y2;
    if (std::sscanf(call.c_str(), "circle %lf %lf %lf", &x, &y, &r) == 3 && r == 3) {
      next = {};
      next.markerX = x;
      next.markerY = y;
    } else if (std::sscanf(call.c_str(), "line %lf %lf %lf %lf", &x, &y, &x2, &y2) == 4 &&
               call.ends_with(" w=1") && call.find("c=13") == std::string::npos) {
      next.leader = true;
      next.x1 = x, next.y1 = y, next.x2 = x2, next.y2 = y2;
    } else if (std::sscanf(call.c_str(), "text %lf %lf", &x, &y) == 2 &&
               call.find(" f=12.000 ") != std::string::npos) {
      const std::size_t q = call.find('"');
      const std::string text = call.substr(q + 1, call.size() - q - 2);
      if (!IsBodyCharacter(text)) continue;
      next.character = text;
      next.box = {x, y, measure.TextWidth(text), measure.TextHeight(text)};
      out.push_back(next);
      next = {};
    }
  }
  return out;
}

// The first two characters whose boxes overlap by more than the recording's
// rounding (a thousandth of a unit), named with their places; "" for none.
std::string FirstOverlap(const std::vector<Drawn>& chars) {
  const auto inset = [](CharacterBox b) {
    return CharacterBox{b.x + 1e-3, b.y + 1e-3, b.width - 2e-3, b.height - 2e-3};
  };
  for (std::size_t i = 0; i < chars.size(); ++i)
    for (std::size_t j = i + 1; j < chars.size(); ++j)
      if (inset(chars[i].box).Overlaps(inset(chars[j].box)))
        return chars[i].character + "/" + chars[j].character + " at " + std::to_string(chars[i].box.x) +
               "," + std::to_string(chars[i].box.y) + " and " + std::to_string(chars[j].box.x) + "," +
               std::to_string(chars[j].box.y);
  return "";
}

// A leader starts on the marker's edge and ends on the character's box.
void ExpectLeadersJoin(const std::vector<Drawn>& chars, const char* what) {
  for (const Drawn& d : chars) {
    if (!d.leader) continue;
    EXPECT_NEAR(std::hypot(d.x1 - d.markerX, d.y1 - d.markerY), 3, 2e-3) << what << d.character;
    const CharacterBox& b = d.box;
    const bool inside = d.x2 >= b.x - 1e-3 && d.x2 <= b.x + b.width + 1e-3 && d.y2 >= b.y - 1e-3 &&
                        d.y2 <= b.y + b.height + 1e-3;
    const bool onEdge = std::fabs(d.x2 - b.x) < 1e-3 || std::fabs(d.x2 - b.x - b.width) < 1e-3 ||
                        std::fabs(d.y2 - b.y) < 1e-3 || std::fabs(d.y2 - b.y - b.height) < 1e-3;
    EXPECT_TRUE(inside && onEdge) << what << d.character;
  }
}

ChartState Birth(const char* year, const char* month, const char* day, const char* hour,
                 const char* minute) {
  ChartState s;
  s.BirthYear = FieldValue::Text(year);
  s.BirthMonth = FieldValue::Text(month);
  s.BirthDay = FieldValue::Text(day);
  s.BirthHour = FieldValue::Text(hour);
  s.BirthMinute = FieldValue::Text(minute);
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "test";
  return s;
}

struct ChartCase {
  const char* what;
  ChartState birth;
  int closeBodies;  // bodies 1..7 whose longitudes lie within `within` degrees
  double within;
};

double Spread(const ChartState& s, int bodies) {
  // The smallest arc holding the longitudes of bodies 1..bodies.
  double best = 360;
  for (int i = 1; i <= bodies; ++i) {
    double widest = 0;
    for (int j = 1; j <= bodies; ++j)
      widest = std::max(widest, Norm360(s.NatalLon[static_cast<std::size_t>(j)] -
                                        s.NatalLon[static_cast<std::size_t>(i)]));
    best = std::min(best, widest);
  }
  return best;
}

TEST(Overprint, NoTwoBodyCharactersOverlapOnTheMainRing) {
  const ChartCase cases[] = {
      {"1962-02-05, seven bodies within 16 degrees and a quarter", Birth("1962", "2", "5", "8", "10"), 7,
       16.5},
      {"new moon 2024-01-11: 日 and 月 together", Birth("2024", "1", "11", "19", "57"), 2, 1},
  };
  for (const ChartCase& c : cases) {
    ChartState s = c.birth;
    RecordingCanvas rec;
    MainView view(rec);
    ASSERT_TRUE(ShowNatalChart(s, view).ok) << c.what;
    // The chart is the crowded one meant.
    if (c.closeBodies == 7) EXPECT_LT(Spread(s, 7), c.within) << c.what;
    else EXPECT_LT(std::fabs(Norm360(s.NatalLon[1] - s.NatalLon[2] + 180) - 180), c.within) << c.what;

    const std::vector<Drawn> chars = BodyCharacters(rec);
    ASSERT_EQ(chars.size(), 12u) << c.what;
    EXPECT_EQ(FirstOverlap(chars), "") << c.what;
    ExpectLeadersJoin(chars, c.what);
    // Markers at the exact places: one per body at radius 155.
    for (int h = 1; h <= 12; ++h) {
      const wheel_detail::Point p = wheel_detail::WheelPoint(kBodyRingRadius,
                                                             WheelAngle(s.PlanetLon[h], s.HouseCusp[1]));
      char marker[96];
      std::snprintf(marker, sizeof marker, "circle %.3f %.3f 3.000 c=12 w=2", p.x, p.y);
      EXPECT_NE(rec.Text().find(marker), std::string::npos) << c.what << " body " << h;
    }
    // Every displaced character, and only those, has its leader.
    int displaced = 0, leaders = 0;
    for (std::size_t j = 1; j <= 12; ++j) displaced += view.Wheel.WheelBodyTable[j].Displaced() ? 1 : 0;
    for (const Drawn& d : chars) leaders += d.leader ? 1 : 0;
    EXPECT_GT(displaced, 0) << c.what;
    EXPECT_EQ(leaders, displaced) << c.what;
  }
}

// The crowded chart as the natal chart inside a bi-wheel: its characters
// on the inner ring overlap nowhere either.
TEST(Overprint, NoTwoBodyCharactersOverlapOnTheInnerRing) {
  for (const ChartState& birth :
       {Birth("1962", "2", "5", "8", "10"), Birth("2024", "1", "11", "19", "57")}) {
    ChartState s = birth;
    NatalTexts texts;
    ASSERT_TRUE(ComputeNatalChart(s, texts).ok);
    RecordingCanvas rec;
    DrawInnerRing(rec, s.NatalLon, s.NatalCusp);
    const std::vector<Drawn> chars = BodyCharacters(rec);
    ASSERT_EQ(chars.size(), 11u);
    EXPECT_EQ(FirstOverlap(chars), "");
    ExpectLeadersJoin(chars, "inner ring ");
    int leaders = 0;
    for (const Drawn& d : chars) leaders += d.leader ? 1 : 0;
    EXPECT_GT(leaders, 0);
  }
}

// Over two centuries of charts no characters overlap on either ring, and
// a group spreads no further than its characters need: no character lies
// more than 45 degrees counterclockwise of its body (the rule of jumping
// past characters placed before once sent them past 100).
TEST(Overprint, TwoCenturiesOfChartsSpreadNoFurtherThanNeeded) {
  RecordingCanvas measure;
  measure.SetFontSize(12);
  int charts = 0;
  double worst = 0;
  for (int i = 0; i < 400; ++i) {
    const int year = 1900 + i / 2, month = 1 + (i * 5) % 12, day = 1 + (i * 7) % 28,
              hour = (i * 11) % 24;
    ChartState s = Birth(std::to_string(year).c_str(), std::to_string(month).c_str(),
                         std::to_string(day).c_str(), std::to_string(hour).c_str(), "0");
    NatalTexts texts;
    ASSERT_TRUE(ComputeNatalChart(s, texts).ok) << year << "-" << month << "-" << day;
    ++charts;
    PosArray lon = s.PlanetLon;
    lon[12] = Norm360(lon[11] + 180);
    const WheelTables t = SpreadBodies(lon, s.HouseCusp, measure);
    for (std::size_t a = 1; a <= 12; ++a) {
      const WheelBodyColumn& c = t.WheelBodyTable[a];
      ASSERT_TRUE(c.placed);
      double along = Norm360(3.0 * (c.slot - 1) - c.angle);
      if (along > 300) along -= 360;  // the home slot starts up to 3 degrees before the body
      worst = std::max(worst, along);
      for (std::size_t b = a + 1; b <= 12; ++b) {
        const WheelBodyColumn& d = t.WheelBodyTable[b];
        EXPECT_FALSE(CharacterBox({c.x, c.y, c.width, c.height}).Overlaps({d.x, d.y, d.width, d.height}))
            << year << "-" << month << "-" << day << ": " << c.body << "/" << d.body;
      }
    }
    RecordingCanvas inner;
    DrawInnerRing(inner, s.NatalLon, s.NatalCusp);
    EXPECT_EQ(FirstOverlap(BodyCharacters(inner)), "") << year << "-" << month << "-" << day;
  }
  EXPECT_EQ(charts, 400);
  EXPECT_LT(worst, 45);
}

}  // namespace
}  // namespace xh
