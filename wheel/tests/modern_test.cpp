// The modern wheel: on crowded charts (seven bodies within 16 degrees on
// 1962-02-05, a new moon) and over two centuries of charts no two texts
// and no two labels overprint, on a single wheel and on both bands of a
// bi-wheel; a label stays in its body's house wherever the labels of that
// house fit there; the palettes give every colour (nothing is drawn in a
// palette number of the program's own look) and the minor aspects are the
// dashed chords; over varied births no line runs through a text of the
// page, the heading and the added points included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/aspects.h"
#include "chart/natal.h"
#include "core/angle.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"
#include "chart/tests/varied_births.h"

namespace xh {
namespace {

ChartState Birth(int year, int month, int day, int hour, int minute) {
  ChartState s;
  s.BirthYear = FieldValue::Text(std::to_string(year));
  s.BirthMonth = FieldValue::Text(std::to_string(month));
  s.BirthDay = FieldValue::Text(std::to_string(day));
  s.BirthHour = FieldValue::Text(std::to_string(hour));
  s.BirthMinute = FieldValue::Text(std::to_string(minute));
  s.BirthZone = 8;
  s.BirthLong = FieldValue::Text("121.31");
  s.BirthLat = FieldValue::Text("25.03");
  s.BirthPlace = FieldValue::Text("Taipei");
  s.PersonName = "test";
  return s;
}

// The boxes of every text of a recording, measured as the recording
// measures them at the size each was printed in.
std::vector<CharacterBox> TextBoxes(const RecordingCanvas& rec, std::vector<std::string>* texts) {
  std::vector<CharacterBox> boxes;
  for (const std::string& call : rec.Calls()) {
    double x, y, f;
    const std::size_t at = call.find(" f=");
    if (std::sscanf(call.c_str(), "text %lf %lf", &x, &y) != 2 || at == std::string::npos) continue;
    f = std::stod(call.substr(at + 3));
    RecordingCanvas m;
    m.SetFontSize(f);
    const std::size_t q = call.find('"');
    const std::string text = call.substr(q + 1, call.size() - q - 2);
    boxes.push_back({x, y, m.TextWidth(text), m.TextHeight(text)});
    if (texts) texts->push_back(text);
  }
  return boxes;
}

bool Overlap(const CharacterBox& a, const CharacterBox& b) {
  // More than the recording's rounding.
  return CharacterBox{a.x + 1e-3, a.y + 1e-3, a.width - 2e-3, a.height - 2e-3}.Overlaps(
      {b.x + 1e-3, b.y + 1e-3, b.width - 2e-3, b.height - 2e-3});
}

std::string FirstTextOverlap(const RecordingCanvas& rec) {
  std::vector<std::string> texts;
  const std::vector<CharacterBox> boxes = TextBoxes(rec, &texts);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (Overlap(boxes[i], boxes[j])) return texts[i] + " / " + texts[j];
  return "";
}

// Whether the segment from (x1, y1) to (x2, y2) runs through the box.
bool Crosses(double x1, double y1, double x2, double y2, const CharacterBox& b) {
  double t0 = 0, t1 = 1;
  const double p[4] = {x1 - x2, x2 - x1, y1 - y2, y2 - y1};
  const double q[4] = {x1 - b.x, b.x + b.width - x1, y1 - b.y, b.y + b.height - y1};
  for (int k = 0; k < 4; ++k) {
    if (std::fabs(p[k]) < 1e-12) {
      if (q[k] < 0) return false;
    } else if (p[k] < 0) {
      t0 = std::max(t0, q[k] / p[k]);
    } else {
      t1 = std::min(t1, q[k] / p[k]);
    }
  }
  return t0 < t1;
}

// A line (a house line, an angle, a leader, a chord) drawn through a
// text of the wheel (inside its outer ring, or anywhere on the page with
// wholePage: the heading too); "" for none.
std::string FirstLineThroughText(const RecordingCanvas& rec, bool wholePage = false) {
  std::vector<std::string> texts;
  const std::vector<CharacterBox> boxes = TextBoxes(rec, &texts);
  for (const std::string& call : rec.Calls()) {
    double x1, y1, x2, y2;
    if (std::sscanf(call.c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2) != 4) continue;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const CharacterBox& b = boxes[i];
      if (!wholePage &&
          std::hypot(b.x + b.width / 2 - kWheelX, b.y + b.height / 2 - kWheelY) > kOuterRingRadius)
        continue;
      if (Crosses(x1, y1, x2, y2, {b.x + 0.5, b.y + 0.5, b.width - 1, b.height - 1}))
        return call + " through " + texts[i];
    }
  }
  return "";
}

// Two labels (their texts and glyphs) that overprint; "" for none.
std::string FirstLabelOverlap(const WheelMap& map) {
  for (std::size_t i = 0; i < map.targets.size(); ++i)
    for (std::size_t j = i + 1; j < map.targets.size(); ++j)
      for (const CharacterBox& a : map.targets[i].boxes)
        for (const CharacterBox& b : map.targets[j].boxes)
          if (Overlap(a, b))
            return "ring " + std::to_string(map.targets[i].ring) + " body " +
                   std::to_string(map.targets[i].index) + " / ring " +
                   std::to_string(map.targets[j].ring) + " body " + std::to_string(map.targets[j].index);
  return "";
}

double AngleOf(double x, double y) {
  double a = std::atan2(y - kWheelY, kWheelX - x) * kRadToDeg;
  return a < 0 ? a + 360 : a;
}

// Each body whose house has room for the labels of its bodies, beside
// houses that have room for theirs, has its label wholly inside that house;
// the first that has not, or "".
std::string LabelOutsideRoomyHouse(const WheelMap& map, int ring) {
  struct Shown {
    int body, house;
    double first, last;  // the label's wheel angles, from its start
  };
  std::vector<Shown> shown;
  double need[13]{};
  for (const WheelTarget& t : map.targets) {
    if (t.ring != ring || t.kind != WheelTarget::Kind::Body) continue;
    const int h = HouseOf(map.cusps, std::fabs(t.lonSigned));
    const double start = WheelAngle(map.cusps[static_cast<std::size_t>(h)], map.cusps[1]);
    // The label's first and last wheel angles, in degrees from the start
    // of the house (measured from the middle of its first box).
    const CharacterBox& b0 = t.boxes.front();
    double mid = Norm360(AngleOf(b0.x + b0.width / 2, b0.y + b0.height / 2) - start + 720);
    if (mid > 300) mid -= 360;  // just before the cusp
    double lo = 0, hi = 0;
    for (const CharacterBox& b : t.boxes)
      for (double px : {b.x, b.x + b.width})
        for (double py : {b.y, b.y + b.height}) {
          double d = Norm360(AngleOf(px, py) - start - mid + 720);
          if (d > 180) d -= 360;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
    shown.push_back({t.index, h, mid + lo, mid + hi});
    need[h] += hi - lo + 0.6;  // the labels' gap
  }
  const auto span = [&](int h) {
    const int next = h == 12 ? 1 : h + 1;
    return Norm360(map.cusps[static_cast<std::size_t>(next)] - map.cusps[static_cast<std::size_t>(h)] +
                   360);
  };
  // Room to spare (5 degrees): a house just full may count either way.
  const auto roomy = [&](int h) { return need[h] + 5 <= span(h); };
  for (const Shown& s : shown) {
    // No room in the house, or a crowd next door that may take some of
    // it: the label may go elsewhere.
    if (!roomy(s.house) || !roomy(s.house % 12 + 1) || !roomy((s.house + 10) % 12 + 1)) continue;
    if (s.first < -0.05 || s.last > span(s.house) + 0.05)
      return "body " + std::to_string(s.body) + " of house " + std::to_string(s.house) + " at " +
             std::to_string(s.first) + ".." + std::to_string(s.last) + " of " +
             std::to_string(span(s.house)) + " needing " + std::to_string(need[s.house]);
  }
  return "";
}

struct Drawn {
  RecordingCanvas rec;
  MainView view{rec};
};

// The natal chart in the modern look, and the same natal chart inside a
// bi-wheel (its bodies on both bands, the second set turned by 47.25).
void DrawNatal(ChartState& s, Drawn& d, WheelPalette palette = WheelPalette::Light) {
  d.view.look = {WheelStyle::Modern, palette};
  ASSERT_TRUE(ShowNatalChart(s, d.view).ok);
}

void DrawBiWheel(ChartState& s, Drawn& d) {
  d.view.look = {WheelStyle::Modern, WheelPalette::Light};
  StartChartPage(d.view, 10, {"bi-wheel"});
  d.view.map.biWheel = true;
  PosArray outer = s.NatalLon;
  for (int i = 1; i <= 11; ++i)
    outer[static_cast<std::size_t>(i)] = Norm360(outer[static_cast<std::size_t>(i)] + 47.25);
  DrawChartWheel(d.view, outer, s.NatalCusp, s.NatalPlanetText, s.NatalCuspText);
  DrawInnerRing(d.view, s.NatalLon, s.NatalCusp, s.NatalPlanetText);
}

TEST(ModernWheel, CrowdedChartsPrintNothingOverAnything) {
  const struct {
    const char* what;
    ChartState birth;
  } cases[] = {
      {"1962-02-05, seven bodies within 16 degrees", Birth(1962, 2, 5, 8, 10)},
      {"new moon 2024-01-11", Birth(2024, 1, 11, 19, 57)},
  };
  for (const auto& c : cases) {
    ChartState s = c.birth;
    Drawn single;
    DrawNatal(s, single);
    EXPECT_EQ(FirstTextOverlap(single.rec), "") << c.what;
    EXPECT_EQ(FirstLineThroughText(single.rec), "") << c.what;
    EXPECT_EQ(FirstLabelOverlap(single.view.map), "") << c.what;
    EXPECT_EQ(LabelOutsideRoomyHouse(single.view.map, 0), "") << c.what;
    // Every body has its label (the twelve with the south node).
    int labels = 0;
    for (const WheelTarget& t : single.view.map.targets)
      labels += t.kind == WheelTarget::Kind::Body && t.boxes.size() >= 4 ? 1 : 0;
    EXPECT_EQ(labels, 12) << c.what;

    Drawn bi;
    DrawBiWheel(s, bi);
    EXPECT_EQ(FirstTextOverlap(bi.rec), "") << c.what << " bi-wheel";
    EXPECT_EQ(FirstLineThroughText(bi.rec), "") << c.what << " bi-wheel";
    EXPECT_EQ(FirstLabelOverlap(bi.view.map), "") << c.what << " bi-wheel";
    EXPECT_EQ(LabelOutsideRoomyHouse(bi.view.map, 0), "") << c.what << " bi-wheel outer";
    EXPECT_EQ(LabelOutsideRoomyHouse(bi.view.map, 1), "") << c.what << " bi-wheel inner";
  }
}

// The crowded chart's seven bodies fan out both ways: some labels stand
// clockwise of their bodies, some counterclockwise.
TEST(ModernWheel, ACrowdFansOutBothWays) {
  ChartState s = Birth(1962, 2, 5, 8, 10);
  Drawn d;
  DrawNatal(s, d);
  int before = 0, after = 0;
  for (const WheelTarget& t : d.view.map.targets) {
    if (t.kind != WheelTarget::Kind::Body || t.index > 7) continue;
    const CharacterBox& b = t.boxes.front();
    double turn = Norm360(AngleOf(b.x + b.width / 2, b.y + b.height / 2) -
                          WheelAngle(std::fabs(t.lonSigned), s.HouseCusp[1]) + 720);
    if (turn > 180) turn -= 360;
    before += turn < -1 ? 1 : 0;
    after += turn > 1 ? 1 : 0;
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

TEST(ModernWheel, TwoCenturiesOfChartsPrintNothingOverAnything) {
  for (int i = 0; i < 120; ++i) {
    const int year = 1900 + (i * 5) / 3, month = 1 + (i * 5) % 12, day = 1 + (i * 7) % 28,
              hour = (i * 11) % 24;
    ChartState s = Birth(year, month, day, hour, 0);
    const std::string when = std::to_string(year) + "-" + std::to_string(month) + "-" +
                             std::to_string(day);
    Drawn single;
    DrawNatal(s, single);
    ASSERT_EQ(FirstTextOverlap(single.rec), "") << when;
    ASSERT_EQ(FirstLineThroughText(single.rec), "") << when;
    ASSERT_EQ(FirstLabelOverlap(single.view.map), "") << when;
    ASSERT_EQ(LabelOutsideRoomyHouse(single.view.map, 0), "") << when;
    Drawn bi;
    DrawBiWheel(s, bi);
    ASSERT_EQ(FirstTextOverlap(bi.rec), "") << when << " bi-wheel";
    ASSERT_EQ(FirstLineThroughText(bi.rec), "") << when << " bi-wheel";
    ASSERT_EQ(FirstLabelOverlap(bi.view.map), "") << when << " bi-wheel";
  }
}

// Every colour of a dark look comes from its palette: nothing is drawn in
// a palette number, and the page says its background.
TEST(ModernWheel, DarkLooksDrawOnlyTheirPalettesColours) {
  for (WheelStyle style : {WheelStyle::Classic, WheelStyle::Modern}) {
    ChartState s = Birth(1961, 9, 30, 7, 9);
    Drawn d;
    d.view.look = {style, WheelPalette::Dark};
    ASSERT_TRUE(ShowNatalChart(s, d.view).ok);
    const std::string text = d.rec.Text();
    EXPECT_NE(text.find("background #"), std::string::npos);
    for (const std::string& call : d.rec.Calls()) {
      const std::size_t c = call.find(" c=");
      if (c != std::string::npos) {
        EXPECT_EQ(call[c + 3], '#') << call;
      }
      if (call.starts_with("colour ")) {
        EXPECT_EQ(call[7], '#') << call;
      }
    }
  }
}

// The 1961 chart has 半合 and 半刑 among its aspects: exactly the minor
// chords are dashed, in their kinds' colours.
TEST(ModernWheel, MinorAspectsAreTheDashedChords) {
  ChartState s = Birth(1961, 9, 30, 7, 9);
  Drawn d;
  DrawNatal(s, d);
  int minor = 0;
  for (const WheelChord& c : d.view.map.chords) minor += MinorAspect(c.k) ? 1 : 0;
  ASSERT_GT(minor, 0);
  const WheelColours& col = ColoursOf(d.view.look);
  int dashed = 0;
  bool inDash = false;
  for (const std::string& call : d.rec.Calls()) {
    if (call == "dash 1") inDash = true;
    if (call == "dash 0") inDash = false;
    if (inDash && call.starts_with("line ")) {
      ++dashed;
      bool minorColour = false;
      for (int k = 5; k <= 9; ++k)
        minorColour = minorColour ||
                      call.find(" c=" + ColourText(col.aspect[static_cast<std::size_t>(k)]) + " ") !=
                          std::string::npos;
      EXPECT_TRUE(minorColour) << call;
    }
  }
  EXPECT_EQ(dashed, minor);
}

// Over a few hundred varied births with the added points: no line of the
// page runs through one of its texts (an angle's mark past the outer ring
// through the heading, a house line through a point's label).
TEST(ModernWheel, AnglesAndAddedPointsClearOfEveryText) {
  for (const testing::VariedBirth& b : testing::VariedBirths(400)) {
    ChartState s = testing::ChartOf(b);
    s.Options.points = {false, true, true, true};
    Drawn d;
    DrawNatal(s, d);
    ASSERT_EQ(FirstLineThroughText(d.rec, true), "")
        << b.year << "-" << b.month << "-" << b.day << " " << b.hour << ":" << b.minute << " at "
        << b.LongitudeText() << " " << b.LatitudeText();
  }
}

}  // namespace
}  // namespace xh
