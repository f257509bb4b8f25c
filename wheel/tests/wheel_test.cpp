// The chart wheel as drawn: recorded canvas calls of the rings, houses,
// zodiac band, body placement, inner ring and aspect chords.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/angle.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

std::vector<std::string> Starting(const RecordingCanvas& c, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& call : c.Calls()) {
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  }
  return out;
}

bool Has(const RecordingCanvas& c, const std::string& call) {
  for (const std::string& line : c.Calls()) {
    if (line == call) return true;
  }
  return false;
}

std::string Fmt3(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Equal houses from the Ascendant, bodies spread far apart (30 degrees and
// more), so each character stays in its home slot unless a test moves it.
struct WheelFixture {
  RecordingCanvas canvas;
  MainView view{canvas};
  PosArray lon{};
  PosArray cusps{};
  TextArray bodyTexts, cuspTexts;

  explicit WheelFixture(double asc = 0) {
    for (int h = 1; h <= 12; ++h) cusps[h] = Norm360(asc + 30.0 * (h - 1));
    const double spread[12] = {0, 5, 35, 65, 95, 125, 155, 185, 215, 245, 275, 100};
    for (int i = 1; i <= 11; ++i) lon[i] = spread[i];
    for (int i = 1; i <= 12; ++i) {
      bodyTexts[i] = "body " + std::to_string(i);
      cuspTexts[i] = "cusp " + std::to_string(i);
    }
  }
  void Draw() { DrawChartWheel(view, lon, cusps, bodyTexts, cuspTexts); }
};

TEST(ChartWheel, RingsAndHorizonComeFirstInTheirColours) {
  WheelFixture f;
  f.Draw();
  const std::vector<std::string> first(f.canvas.Calls().begin(), f.canvas.Calls().begin() + 7);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "width 1",
                       "circle 280.000 290.000 270.000 c=0 w=1",
                       "circle 280.000 290.000 230.000 c=0 w=1",
                       "circle 280.000 290.000 210.000 c=0 w=1",
                       "circle 280.000 290.000 190.000 c=10 w=1",
                       "circle 280.000 290.000 155.000 c=13 w=1",
                       "line 280.000 290.000 1.000 290.000 c=0 w=1",
                   }));
}

// Cusps 4, 7 and 10 reach radius 300 in black, the others stop at the tick
// ring in light cyan; house numbers sit mid-house at 195, 205 or 210.
TEST(ChartWheel, CuspLinesAndHouseNumbers) {
  WheelFixture f;
  // A wide house 2 (0..80 degrees of the wheel) and a narrow house 3.
  f.cusps[2] = 40;
  f.cusps[3] = 80;
  f.Draw();
  const std::vector<std::string> fromCentre = [&] {
    std::vector<std::string> v;
    for (const std::string& s : Starting(f.canvas, "line 280.000 290.000 ")) {
      if (s != "line 280.000 290.000 1.000 290.000 c=0 w=1") v.push_back(s);
    }
    return v;
  }();
  ASSERT_EQ(fromCentre.size(), 11u);
  EXPECT_EQ(fromCentre[2], "line 280.000 290.000 280.000 590.000 c=0 w=1");  // cusp 4
  EXPECT_EQ(fromCentre[5], "line 280.000 290.000 580.000 290.000 c=0 w=1");  // cusp 7
  EXPECT_EQ(fromCentre[8], "line 280.000 290.000 280.000 -10.000 c=0 w=1");  // cusp 10
  EXPECT_EQ(fromCentre[0], "line 280.000 290.000 " + Fmt3(280 - 210 * std::cos(kDegToRad * 40)) + " " +
                               Fmt3(290 + 210 * std::sin(kDegToRad * 40)) + " c=11 w=1");
  EXPECT_EQ(fromCentre[10], "line 280.000 290.000 " + Fmt3(280 - 210 * std::cos(kDegToRad * 330)) + " " +
                                Fmt3(290 + 210 * std::sin(kDegToRad * 330)) + " c=11 w=1");

  struct Number {
    int house;
    double midDeg, radius;
  };
  const Number numbers[] = {{2, 60, 195},  {3, 85, 195},   {7, 195, 195}, {8, 225, 205},
                            {9, 255, 205}, {10, 285, 210}, {12, 345, 210}};
  for (const Number& n : numbers) {
    const std::string text = "text " + Fmt3(280 - n.radius * std::cos(kDegToRad * n.midDeg)) + " " +
                             Fmt3(290 + n.radius * std::sin(kDegToRad * n.midDeg)) + " c=0 f=9.000 \"" +
                             std::to_string(n.house) + "\"";
    EXPECT_TRUE(Has(f.canvas, text)) << "house " << n.house << ": " << text;
  }
  EXPECT_TRUE(Has(f.canvas, "text 80.608 326.946 c=0 f=9.000 \"1\""));
}

// Everything between the house numbers and the bodies: sign boundaries,
// glyphs and degree ticks.
std::vector<std::string> Band(const RecordingCanvas& c) {
  std::vector<std::string> band;
  bool in = false;
  for (const std::string& call : c.Calls()) {
    if (call == "font 12.000") break;
    if (in) band.push_back(call);
    if (call.rfind("text ", 0) == 0 && call.find(" \"12\"") != std::string::npos) in = true;
  }
  return band;
}

TEST(ChartWheel, ZodiacBandTurnsByWholeDegrees) {
  // Ascendant 0: the 白羊 / 雙魚 boundary lies on the horizon line.
  WheelFixture zero(0);
  zero.Draw();
  EXPECT_TRUE(Has(zero.canvas, "line 10.000 290.000 70.000 290.000 c=0 w=1"));

  // Ascendant 15°40' 白羊: the band is that of 15°00', 白羊 starts 15° above
  // the horizon line and 金牛 15° below it.
  WheelFixture exact(15 + 40.0 / 60);
  WheelFixture whole(15);
  exact.Draw();
  whole.Draw();
  EXPECT_EQ(Band(exact.canvas), Band(whole.canvas));
  const double c15 = std::cos(kDegToRad * 15), s15 = std::sin(kDegToRad * 15);
  EXPECT_TRUE(Has(exact.canvas, "line " + Fmt3(280 - 270 * c15) + " " + Fmt3(290 - 270 * s15) + " " +
                                    Fmt3(280 - 210 * c15) + " " + Fmt3(290 - 210 * s15) + " c=0 w=1"));
  EXPECT_TRUE(Has(exact.canvas, "line " + Fmt3(280 - 270 * c15) + " " + Fmt3(290 + 270 * s15) + " " +
                                    Fmt3(280 - 210 * c15) + " " + Fmt3(290 + 210 * s15) + " c=0 w=1"));
  // Bodies use the exact Ascendant: the Sun at 5° is drawn 10°40' above the
  // horizon line, not 10°.
  const double sun = static_cast<double>(Sng(5 - (15 + 40.0 / 60) + 360));
  EXPECT_TRUE(Has(exact.canvas, "circle " + Fmt3(280 - 155 * std::cos(kDegToRad * sun)) + " " +
                                    Fmt3(290 + 155 * std::sin(kDegToRad * sun)) + " 3.000 c=12 w=2"));

  // Twelve boundaries and 72 ticks black, 288 ticks light cyan, the first
  // tick at 360 degrees; each glyph in width 2 in its element colour.
  const std::vector<std::string> band = Band(zero.canvas);
  int black = 0, cyan = 0;
  std::vector<std::string> glyphColours;
  bool inGlyph = false;
  for (const std::string& s : band) {
    if (s.find(" c=0 w=1") != std::string::npos) ++black;
    if (s.find(" c=11 w=1") != std::string::npos) ++cyan;
    if (s == "width 2") {
      inGlyph = true;
      glyphColours.emplace_back();
    } else if (s == "width 1") {
      inGlyph = false;
    } else if (inGlyph) {
      const std::string colour = s.substr(s.find(" c=") + 3);
      if (glyphColours.back().find(colour) == std::string::npos) glyphColours.back() += colour;
    }
  }
  EXPECT_EQ(black, 12 + 72);
  EXPECT_EQ(cyan, 288);
  EXPECT_TRUE(Has(zero.canvas, "line 70.000 290.000 50.000 290.000 c=0 w=1"));
  EXPECT_EQ(glyphColours,
            (std::vector<std::string>{"12 w=2", "6 w=2", "5 w=2", "9 w=2", "12 w=2", "6 w=2", "5 w=2",
                                      "9 w=2", "12 w=2", "6 w=2", "5 w=2", "9 w=2"}));
}

// The box of a body character as the recording canvas measures it at 12
// points.
CharacterBox Box12(double x, double y) {
  RecordingCanvas m;
  m.SetFontSize(12);
  return {x, y, m.TextWidth("日"), m.TextHeight("日")};
}

// The first two placed characters whose boxes overlap, as "a/b", or "".
std::string OverlappingPair(const WheelTables& t) {
  for (std::size_t i = 1; i <= 12; ++i) {
    for (std::size_t j = i + 1; j <= 12; ++j) {
      const WheelBodyColumn &a = t.WheelBodyTable[i], &b = t.WheelBodyTable[j];
      if (!a.placed || !b.placed) continue;
      if (Box12(a.x, a.y).Overlaps(Box12(b.x, b.y)))
        return std::to_string(a.body) + "/" + std::to_string(b.body);
    }
  }
  return "";
}

// Which slot each body's character takes.
struct SpreadCase {
  const char* name;
  double asc;
  std::vector<std::pair<int, double>> moved;  // body, longitude
  std::vector<std::pair<int, int>> slots;     // body, expected slot
};

// Counterclockwise from the widest empty arc, each character takes the first
// slot from its home on where it overlaps no character placed before (12
// points of box are 22.0 across and 26.5 down: at the bottom of the wheel a
// neighbour is 9 to 12 degrees on, at the left 9), so a group keeps the
// order of its markers.
TEST(BodySpreading, CharactersMoveCounterclockwiseToTheFirstClearSlot) {
  // Fixture bodies at 5 (slot 2), 35, 65, ... 275 (slot 92), node 100 (34),
  // south node 280 (94); Mercury (65) is moved out of the way to 140 where
  // it would take part.
  // clang-format off
  const SpreadCase cases[] = {
      {"same longitude: lower number keeps the home slot", 0, {{1, 50}, {2, 50}, {3, 140}},
       {{1, 17}, {2, 21}}},
      {"a group pushes its neighbour on, in the order of their markers", 0, {{1, 50}, {2, 50}},
       {{1, 17}, {2, 21}, {3, 24}}},
      {"a group within one slot fills places in the order of its markers", 0,
       {{1, 50.0}, {2, 50.9}, {3, 50.5}}, {{1, 17}, {3, 21}, {2, 24}}},
      {"on a slot boundary belongs to the slot starting there", 0,
       {{1, 51.0}, {2, 50.999}, {3, 140}}, {{2, 17}, {1, 21}}},
      {"near 360 the group runs on past slot 122 to the start of the wheel", 0,
       {{1, 359.5}, {2, 358.0}, {4, 359.9}}, {{2, 120}, {1, 3}, {4, 6}}},
      {"just below the Ascendant rounds to 360 and takes slot 121", 10, {{1, 10 - 1e-7}},
       {{1, 121}}},
      {"nodes 180 apart never compete", 0, {{11, 200}, {12, 20}}, {{11, 67}, {12, 7}}},
      {"bodies clear of each other stay home", 0, {{1, 50}, {2, 62}, {3, 140}},
       {{1, 17}, {2, 21}, {3, 47}}},
  };
  // clang-format on
  RecordingCanvas measure;
  measure.SetFontSize(12);
  for (const SpreadCase& tc : cases) {
    WheelFixture f(tc.asc);
    f.lon[12] = Norm360(f.lon[11] + 180);
    for (const auto& [body, lonDeg] : tc.moved) f.lon[body] = lonDeg;
    const WheelTables t = SpreadBodies(f.lon, f.cusps, measure);

    int taken = 0;
    for (int k = 1; k <= 122; ++k) taken += t.WheelSlotTable[k].taken ? 1 : 0;
    EXPECT_EQ(taken, 12) << tc.name;
    EXPECT_EQ(OverlappingPair(t), "") << tc.name;
    for (std::size_t j = 1; j < 12; ++j) {
      EXPECT_GE(t.WheelBodyTable[j].angle, t.WheelBodyTable[j + 1].angle) << tc.name;
    }
    for (const auto& [body, slot] : tc.slots) {
      EXPECT_TRUE(t.WheelSlotTable[slot].taken) << tc.name << ": slot " << slot;
      for (std::size_t j = 1; j <= 12; ++j) {
        const WheelBodyColumn& col = t.WheelBodyTable[j];
        if (col.body != body) continue;
        EXPECT_TRUE(col.placed) << tc.name;
        EXPECT_EQ(col.slot, slot) << tc.name << ": body " << body;
        EXPECT_EQ(col.x, t.WheelSlotTable[slot].x) << tc.name << ": body " << body;
        EXPECT_EQ(col.y, t.WheelSlotTable[slot].y) << tc.name << ": body " << body;
        EXPECT_EQ(col.Displaced(), col.slot != col.homeSlot) << tc.name;
      }
    }
    // A displaced character went no further than it had to: the slot before
    // its own is taken or overlaps another character.
    for (std::size_t j = 1; j <= 12; ++j) {
      const WheelBodyColumn& col = t.WheelBodyTable[j];
      if (!col.Displaced()) continue;
      const int before = col.slot == 1 ? 122 : col.slot - 1;
      const WheelSlot& prev = t.WheelSlotTable[static_cast<std::size_t>(before)];
      bool blocked = prev.taken;
      for (std::size_t i = 1; i <= 12 && !blocked; ++i) {
        const WheelBodyColumn& other = t.WheelBodyTable[i];
        blocked = i != j && other.placed && Box12(prev.x, prev.y).Overlaps(Box12(other.x, other.y));
      }
      EXPECT_TRUE(blocked) << tc.name << ": body " << col.body << " in slot " << col.slot;
    }
  }
}

// Every body within a few degrees, anywhere on the wheel and in any font
// size: the characters never overlap and keep the order of their markers.
TEST(BodySpreading, NoTwoCharactersOverlapInATightCluster) {
  for (double points : {9.0, 12.0, 20.0}) {
    RecordingCanvas measure;
    measure.SetFontSize(points);
    for (double at = 0; at < 360; at += 22.5) {
      PosArray lon{}, cusps{};
      for (int h = 1; h <= 12; ++h) cusps[h] = 30.0 * (h - 1);
      for (int i = 1; i <= 12; ++i) lon[i] = Norm360(at + 0.7 * i);
      const WheelTables t = SpreadBodies(lon, cusps, measure);
      for (std::size_t i = 1; i <= 12; ++i) {
        for (std::size_t j = i + 1; j <= 12; ++j) {
          const WheelBodyColumn &a = t.WheelBodyTable[i], &b = t.WheelBodyTable[j];
          const CharacterBox ba{a.x, a.y, a.width, a.height}, bb{b.x, b.y, b.width, b.height};
          EXPECT_FALSE(ba.Overlaps(bb)) << points << " pt at " << at << ": " << a.body << "/" << b.body;
        }
      }
      // The lowest body (the Sun) keeps its home slot, the others follow
      // counterclockwise in the order of their markers.
      double previous = -1;
      for (int body = 1; body <= 12; ++body) {
        for (std::size_t j = 1; j <= 12; ++j) {
          const WheelBodyColumn& col = t.WheelBodyTable[j];
          if (col.body != body) continue;
          EXPECT_EQ(col.Displaced(), body != 1) << points << " pt at " << at << ": " << body;
          const double along = Norm360(3.0 * (col.slot - 1) - at + 10);
          EXPECT_GT(along, previous) << points << " pt at " << at << ": " << body;
          previous = along;
        }
      }
    }
  }
}

TEST(BodySpreading, SlotTablePlacesCharactersTenAboveTheRing) {
  WheelFixture f;
  RecordingCanvas measure;
  const WheelTables t = SpreadBodies(f.lon, f.cusps, measure);
  EXPECT_EQ(t.WheelSlotTable[1].x, 105);
  EXPECT_EQ(t.WheelSlotTable[1].y, 280);
  EXPECT_EQ(t.WheelSlotTable[31].start, 90);
  EXPECT_EQ(t.WheelSlotTable[31].end, 93);
  EXPECT_NEAR(t.WheelSlotTable[31].y, 455, 1e-12);
  EXPECT_NEAR(t.WheelSlotTable[121].x, t.WheelSlotTable[1].x, 1e-9);
  EXPECT_NEAR(t.WheelSlotTable[122].y, t.WheelSlotTable[2].y, 1e-9);
}

// Markers stay at the exact places, only the characters move; the south
// node is set opposite the node and drawn as 計.
TEST(ChartWheel, BodiesMarkersAndCharacters) {
  WheelFixture f;
  f.lon[1] = 50;
  f.lon[2] = 50;
  f.lon[3] = 140;  // Mercury out of the Moon's way
  f.lon[11] = 300;
  f.Draw();
  EXPECT_EQ(f.lon[12], 120);
  const std::string marker50 = "circle " + Fmt3(280 - 155 * std::cos(kDegToRad * 50)) + " " +
                               Fmt3(290 + 155 * std::sin(kDegToRad * 50)) + " 3.000 c=12 w=2";
  const std::vector<std::string> calls = f.canvas.Calls();
  const auto sun = std::find(calls.begin(), calls.end(), marker50);
  ASSERT_NE(sun, calls.end());
  const auto moon = std::find(sun + 1, calls.end(), marker50);
  ASSERT_NE(moon, calls.end());
  EXPECT_EQ(*(sun + 2), "text " + Fmt3(280 - 175 * std::cos(kDegToRad * 48)) + " " +
                            Fmt3(280 + 175 * std::sin(kDegToRad * 48)) + " c=12 f=12.000 \"日\"");
  // The Moon's character is displaced to 60 degrees, clear of the Sun's: a
  // thin line in its colour from the marker's edge to its box.
  const double mx = 280 - 155 * std::cos(kDegToRad * 50), my = 290 + 155 * std::sin(kDegToRad * 50);
  const double tx = 280 - 175 * std::cos(kDegToRad * 60), ty = 280 + 175 * std::sin(kDegToRad * 60);
  EXPECT_EQ(*(moon + 1), "width 1");
  ASSERT_EQ((moon + 2)->rfind("line ", 0), 0u) << *(moon + 2);
  double x1, y1, x2, y2;
  ASSERT_EQ(std::sscanf((moon + 2)->c_str(), "line %lf %lf %lf %lf", &x1, &y1, &x2, &y2), 4);
  EXPECT_NEAR(std::hypot(x1 - mx, y1 - my), 3, 1e-3);
  const CharacterBox moonBox = Box12(tx, ty);
  const bool onEdge = std::fabs(x2 - tx) < 1e-3 || std::fabs(x2 - tx - moonBox.width) < 1e-3 ||
                      std::fabs(y2 - ty) < 1e-3 || std::fabs(y2 - ty - moonBox.height) < 1e-3;
  EXPECT_TRUE(onEdge) << *(moon + 2);
  EXPECT_TRUE((moon + 2)->ends_with(" c=9 w=1"));
  EXPECT_EQ(*(moon + 3), "width 2");
  EXPECT_EQ(*(moon + 5), "text " + Fmt3(tx) + " " + Fmt3(ty) + " c=9 f=12.000 \"月\"");
  // Each body: font 12, width 2, colour 0, marker, its colour, character.
  EXPECT_EQ(std::vector<std::string>(sun - 3, sun),
            (std::vector<std::string>{"font 12.000", "width 2", "colour 0"}));
  const auto markers = [](const RecordingCanvas& c) {
    int n = 0;
    for (const std::string& s : Starting(c, "circle")) n += s.ends_with(" 3.000 c=12 w=2") ? 1 : 0;
    return n;
  };
  EXPECT_EQ(markers(f.canvas), 12);
  const std::vector<std::string> nodes = [&] {
    std::vector<std::string> v;
    for (const std::string& s : Starting(f.canvas, "text ")) {
      if (s.find("羅") != std::string::npos || s.find("計") != std::string::npos) v.push_back(s);
    }
    return v;
  }();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_NE(nodes[0].find("c=1 f=12.000 \"羅\""), std::string::npos);
  EXPECT_NE(nodes[1].find("c=9 f=12.000 \"計\""), std::string::npos);
}

TEST(ChartWheel, ListsLoseAtMostElevenAndTwelveOldItems) {
  WheelFixture f;
  for (int i = 1; i <= 13; ++i) f.view.List1.push_back("old " + std::to_string(i));
  f.view.List2 = {"old a", "old b"};
  f.Draw();
  ASSERT_EQ(f.view.List1.size(), 13u);
  EXPECT_EQ(f.view.List1[0], "body 1");
  EXPECT_EQ(f.view.List1[10], "body 11");
  EXPECT_EQ(f.view.List1[11], "old 12");
  EXPECT_EQ(f.view.List1[12], "old 13");
  ASSERT_EQ(f.view.List2.size(), 12u);
  EXPECT_EQ(f.view.List2[0], "cusp 1");
  EXPECT_EQ(f.view.List2[11], "cusp 12");
}

TEST(ChartWheel, NonFiniteInputDrawsNothingOfItsOwn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  {
    WheelFixture f;
    f.lon[2] = nan;
    f.Draw();
    EXPECT_EQ(f.canvas.Text().find("nan"), std::string::npos);
    EXPECT_EQ(f.canvas.Text().find("月"), std::string::npos);
    int markers = 0;
    for (const std::string& s : Starting(f.canvas, "circle")) {
      markers += s.ends_with(" 3.000 c=12 w=2") ? 1 : 0;
    }
    EXPECT_EQ(markers, 11);
  }
  {
    WheelFixture f;
    f.cusps[1] = nan;
    f.Draw();
    const std::string text = f.canvas.Text();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(Starting(f.canvas, "circle").size(), 5u);  // the rings only
    EXPECT_EQ(f.view.List1.size(), 11u);
  }
  {
    WheelFixture f;
    f.lon[11] = std::numeric_limits<double>::infinity();
    f.Draw();
    EXPECT_EQ(f.canvas.Text().find("inf"), std::string::npos);
    EXPECT_EQ(f.canvas.Text().find("nan"), std::string::npos);
  }
}

TEST(InnerRing, MarkersOnRadius120CharactersShiftedByTheirOffsets) {
  RecordingCanvas c;
  PosArray lon{}, cusps{};
  cusps[1] = 200;
  // Bodies 30 degrees apart from the Ascendant on: P = WheelPoint(120, 30(h-1)).
  for (int i = 1; i <= 11; ++i) lon[i] = Norm360(200 + 30.0 * (i - 1));
  lon[12] = 20;
  DrawInnerRing(c, lon, cusps);
  const std::vector<std::string>& calls = c.Calls();
  EXPECT_EQ(calls[0], "width 1");
  EXPECT_EQ(calls[1], "circle 280.000 290.000 120.000 c=9 w=1");
  struct Row {
    int body;
    int offset;
    const char* look;
  };
  const Row rows[] = {{1, 10, "c=12 f=12.000 \"日\""}, {2, 15, "c=1 f=12.000 \"月\""},
                      {3, 20, "c=6 f=12.000 \"水\""},  {4, 18, "c=12 f=12.000 \"金\""},
                      {6, 0, "c=2 f=12.000 \"木\""},   {11, 0, "c=9 f=12.000 \"羅\""}};
  for (const Row& r : rows) {
    // Per body: font 12, colour 0, marker, colour, text.
    const std::size_t at = 2 + 5 * static_cast<std::size_t>(r.body - 1);
    ASSERT_LT(at + 4, calls.size());
    const double theta = 30.0 * (r.body - 1);
    const double px = 280 - 120 * std::cos(kDegToRad * theta),
                 py = 290 + 120 * std::sin(kDegToRad * theta);
    EXPECT_EQ(calls[at + 2], "circle " + Fmt3(px) + " " + Fmt3(py) + " 3.000 c=12 w=1") << r.body;
    EXPECT_EQ(calls[at + 4], "text " + Fmt3(px - r.offset) + " " + Fmt3(py - r.offset) + " " + r.look)
        << r.body;
  }
  EXPECT_EQ(calls.size(), 2u + 5u * 11u);  // no south node, no line
}

// All eleven on one place: the markers stay there, the characters spread
// counterclockwise along the ring, clear of each other, each displaced one
// joined to its marker by a thin line.
TEST(InnerRing, ClusteredCharactersSpreadWithoutOverlapping) {
  RecordingCanvas c;
  PosArray lon{}, cusps{};
  cusps[1] = 200;
  for (int i = 1; i <= 11; ++i) lon[i] = 200;  // all on the Ascendant: P = (160, 290)
  DrawInnerRing(c, lon, cusps);
  std::vector<CharacterBox> boxes;
  int markers = 0, lines = 0;
  for (const std::string& call : c.Calls()) {
    double x, y, r;
    if (std::sscanf(call.c_str(), "circle %lf %lf %lf", &x, &y, &r) == 3 && r == 3) {
      EXPECT_EQ(call, "circle 160.000 290.000 3.000 c=12 w=1");
      ++markers;
    }
    if (std::sscanf(call.c_str(), "text %lf %lf", &x, &y) == 2) boxes.push_back(Box12(x, y));
    if (call.rfind("line ", 0) == 0) {
      EXPECT_TRUE(call.ends_with(" w=1")) << call;
      ++lines;
    }
  }
  EXPECT_EQ(markers, 11);
  ASSERT_EQ(boxes.size(), 11u);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i + 1 << "/" << j + 1;
  // The Sun, first among equal angles, keeps its place; the rest moved.
  EXPECT_EQ(lines, 10);
  EXPECT_TRUE(Has(c, "text 150.000 280.000 c=12 f=12.000 \"日\""));
}

// 天秤 drawn as listed, and its feet meet the ends of the arch.
TEST(SignGlyphs, LibraPrimitives) {
  RecordingCanvas c;
  DrawSignGlyph(c, 7, 100, 200, 5);
  EXPECT_EQ(c.Text(),
            "arc 100.000 196.000 9.000 0.0000000 3.9269907 c=5 w=1\n"
            "arc 100.000 196.000 9.000 5.4977870 6.2831855 c=5 w=1\n"
            "line 90.000 202.364 93.636 202.364 c=5 w=1\n"
            "line 110.000 202.364 106.364 202.364 c=5 w=1\n"
            "line 90.000 206.000 110.000 206.000 c=5 w=1\n");
  const double s = std::sin(0.78539816339745);
  const float fiveQuarter = 3.9269907f, sevenQuarter = 5.497787f;
  EXPECT_NEAR(100 + 9 * std::cos(fiveQuarter), 100 - 9 * s, 1e-5);
  EXPECT_NEAR(196 - 9 * std::sin(fiveQuarter), 196 + 9 * s, 1e-5);
  EXPECT_NEAR(100 + 9 * std::cos(sevenQuarter), 100 + 9 * s, 1e-5);
}

// Every glyph stays within 15 units of its anchor across and down (arcs
// sampled along their sweep), so it fits the 40-unit sign band; 處女's tail
// reaches exactly 15 to the right.
TEST(SignGlyphs, EveryGlyphFitsTheSignBand) {
  for (int sign = 1; sign <= 12; ++sign) {
    RecordingCanvas c;
    DrawSignGlyph(c, sign, 0, 0, SignColour(sign));
    double reach = 0;
    auto see = [&](double x, double y) { reach = std::max({reach, std::fabs(x), std::fabs(y)}); };
    for (const std::string& call : c.Calls()) {
      double a, b, r, s, e;
      if (std::sscanf(call.c_str(), "line %lf %lf %lf %lf", &a, &b, &r, &s) == 4) {
        see(a, b);
        see(r, s);
      } else if (std::sscanf(call.c_str(), "circle %lf %lf %lf", &a, &b, &r) == 3) {
        see(std::fabs(a) + r, std::fabs(b) + r);
      } else if (std::sscanf(call.c_str(), "arc %lf %lf %lf %lf %lf", &a, &b, &r, &s, &e) == 5) {
        ASSERT_LT(s, e) << "sign " << sign << ": " << call;
        for (int i = 0; i <= 1000; ++i) {
          const double phi = s + (e - s) * i / 1000;
          see(a + r * std::cos(phi), b - r * std::sin(phi));
        }
      } else {
        ADD_FAILURE() << "sign " << sign << ": unexpected call " << call;
      }
    }
    EXPECT_LE(reach, 15 + 1e-3) << "sign " << sign;
    EXPECT_GT(reach, 8) << "sign " << sign;
  }
  EXPECT_EQ(SignColour(1), 12);
  EXPECT_EQ(SignColour(2), 6);
  EXPECT_EQ(SignColour(3), 5);
  EXPECT_EQ(SignColour(12), 9);

  RecordingCanvas none;
  DrawSignGlyph(none, 0, 0, 0, 1);
  DrawSignGlyph(none, 13, 0, 0, 1);
  EXPECT_TRUE(none.Calls().empty());
}

// Chords between the Sun and the Moon alone (the other bodies unknown).
TEST(AspectChords, ColourByAspectStrictOrbsSingleSeparation) {
  struct Case {
    double sun, moon;
    int colour;  // -1: no chord
    const char* why;
  };
  const Case cases[] = {
      {10, 15 + 12.0 / 60, 15, "會 is drawn in bright white"},
      {0, 9, -1, "9 degrees is outside the strict orb"},
      {0, 8 + 59.0 / 60, 15, "8°59' is inside"},
      {0, 8.9999999999, -1, "the separation is held as a single: 9"},
      {350, 10, -1, "folded to 20 degrees"},
      {10, 190, 12, "沖"},
      {186, 0, -1, "174 is 6 from 沖: outside"},
      {0, 121, 2, "拱"},
      {0, 93.9, 9, "刑"},
      {0, 46.9, 10, "半刑 45"},
      {300, 164, 10, "半刑 135"},
      {0, 150, -1, "四合 is listed, never drawn"},
      {0, 60, -1, "半合 is never drawn"},
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& tc : cases) {
    RecordingCanvas c;
    PosArray lon{}, cusps{};
    for (int i = 3; i <= 10; ++i) lon[i] = nan;
    lon[1] = tc.sun;
    lon[2] = tc.moon;
    DrawAspectLines(c, lon, cusps);
    const std::vector<std::string> lines = Starting(c, "line");
    if (tc.colour < 0) {
      EXPECT_TRUE(lines.empty()) << tc.why << ": " << c.Text();
    } else {
      ASSERT_EQ(lines.size(), 1u) << tc.why << ": " << c.Text();
      EXPECT_NE(lines[0].find(" c=" + std::to_string(tc.colour) + " w=1"), std::string::npos)
          << tc.why << ": " << lines[0];
    }
  }

  // The chord joins the bodies' points on the body ring, oriented on cusp 1.
  RecordingCanvas c;
  PosArray lon{}, cusps{};
  for (int i = 3; i <= 10; ++i) lon[i] = nan;
  cusps[1] = 100;
  lon[1] = 100;
  lon[2] = 10;
  DrawAspectLines(c, lon, cusps);
  EXPECT_EQ(c.Text(), "width 1\nline 125.000 290.000 280.000 135.000 c=9 w=1\n");
}

}  // namespace
}  // namespace xh
