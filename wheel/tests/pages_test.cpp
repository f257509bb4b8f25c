// The natal page of the main window: order of the drawing, header, lists,
// failure, and the redisplay of the saved chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/aspects.h"
#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "core/angle.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"
#include "wheel/wheel.h"

namespace xh {
namespace {

std::string Fmt3(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b,
                                const std::vector<std::string>& c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

// The wheel's own calls: from the outer ring to the last body.
std::vector<std::string> WheelPart(const std::vector<std::string>& calls) {
  const auto from = std::find(calls.begin(), calls.end(), "circle 280.000 290.000 270.000 c=0 w=1");
  auto to = from;
  for (auto it = from; it != calls.end(); ++it) {
    if (it->find("\"計\"") != std::string::npos || it->ends_with(" 3.000 c=12 w=2")) to = it + 1;
  }
  return {from, to};
}

int ChordCount(const std::vector<std::string>& calls, std::ptrdiff_t from, std::ptrdiff_t to) {
  int n = 0;
  for (auto i = from; i < to; ++i) {
    const std::string& c = calls[static_cast<std::size_t>(i)];
    n += c.rfind("line ", 0) == 0 && c.ends_with(" w=1") ? 1 : 0;
  }
  return n;
}

TEST(NatalPage, HeaderChordsWheelThenLists) {
  ChartState expected = testing::Birth1961();
  NatalTexts texts;
  ASSERT_TRUE(ComputeNatalChart(expected, texts).ok);

  ChartState s = testing::Birth1961();
  RecordingCanvas c;
  MainView view(c);
  view.List3 = {"old"};
  ASSERT_TRUE(ShowNatalChart(s, view).ok);

  const std::vector<std::string>& calls = c.Calls();
  const double line = 9 * 24 / kMainTwipsPerUnitY;
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(
      std::vector<std::string>(calls.begin(), calls.begin() + 6),
      (std::vector<std::string>{
          "clear", "colour 0", "font 9.000", "text 0.000 0.000 c=0 f=9.000 \"" + texts.header[0] + "\"",
          "text 0.000 " + Fmt3(line) + " c=0 f=9.000 \"" + texts.header[1] + "\"",
          "text 0.000 " + Fmt3(2 * line) + " c=0 f=9.000 \"" + texts.header[2] + "\""}));
  EXPECT_EQ(texts.header[0], " 1961 / 9 / 30   7.09 <-8 >");

  // Every chord comes before the wheel.
  const auto ring = IndexOf(calls, "circle 280.000 290.000 270.000 c=0 w=1");
  const auto chords = FindAspectChords(s.PlanetLon);
  ASSERT_FALSE(chords.empty());
  EXPECT_EQ(ChordCount(calls, 6, ring), static_cast<int>(chords.size()));

  EXPECT_EQ(view.List3, Joined(texts.aspects, texts.antiscia, texts.parallels));
  EXPECT_EQ(view.List1,
            std::vector<std::string>(s.NatalPlanetText.begin() + 1, s.NatalPlanetText.begin() + 12));
  EXPECT_EQ(view.List2,
            std::vector<std::string>(s.NatalCuspText.begin() + 1, s.NatalCuspText.begin() + 13));
  EXPECT_EQ(s.PlanetLon[12], Norm360(s.PlanetLon[11] + 180));
}

TEST(NatalPage, FailedComputationDrawsAndChangesNothing) {
  ChartState s = testing::Birth1961();
  s.BirthYear = FieldValue::Text("19b1");
  RecordingCanvas c;
  MainView view(c);
  view.List1 = {"kept"};
  const EphemerisStatus st = ShowNatalChart(s, view);
  EXPECT_FALSE(st.ok);
  EXPECT_FALSE(st.message.empty());
  EXPECT_TRUE(c.Calls().empty());
  EXPECT_EQ(view.List1, std::vector<std::string>{"kept"});
  EXPECT_EQ(s.ChartJD, 0);
}

// The redisplay draws the same wheel as the computation, its chords after
// the wheel, the body list fully replaced and no antiscia.
TEST(NatalPage, RedisplayOfTheSavedChart) {
  ChartState s = testing::Birth1961();
  RecordingCanvas first;
  MainView computed(first);
  ASSERT_TRUE(ShowNatalChart(s, computed).ok);

  RecordingCanvas c;
  MainView view(c);
  for (int i = 0; i < 15; ++i) view.List1.push_back("old");
  ShowNatalRedisplay(s, view);

  const std::vector<std::string>& calls = c.Calls();
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"clear", "colour 0", "font 9.000",
                                      "text 0.000 0.000 c=0 f=9.000 \"1961/9/30 7:09< 8 >\""}));
  EXPECT_EQ(WheelPart(calls), WheelPart(first.Calls()));
  const auto chords = FindAspectChords(s.NatalLon);
  const auto ring = IndexOf(calls, "circle 280.000 290.000 270.000 c=0 w=1");
  EXPECT_EQ(ChordCount(calls, 0, ring), 0);
  EXPECT_EQ(s.NatalLon[12], Norm360(s.NatalLon[11] + 180));

  EXPECT_EQ(view.List1, computed.List1);
  EXPECT_EQ(view.List2, computed.List2);
  EXPECT_EQ(view.List3, Joined(ListAspects(s.NatalLon), ListParallels(s.PointDecl)));
  ASSERT_FALSE(chords.empty());
}


// A chart without its birth time (時辰不詳), in both styles, computed and
// redisplayed: the header's first line says so and which moment was used
// (printed whole); the wheel is
// turned to 0 白羊 on the left and has no house line, house number,
// Ascendant or Midheaven, the cusp list is empty and the Part of Fortune is
// left out. The same chart with its time known draws them.
TEST(NatalPage, WithoutItsBirthTimeNoHousesOrAngles) {
  const auto has = [](const std::vector<std::string>& calls, const std::string& part) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.find(part) != std::string::npos; });
  };
  const auto houseNumbers = [](const std::vector<std::string>& calls) {
    int n = 0;
    for (int h = 1; h <= 12; ++h)
      n += static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind("text ", 0) == 0 && c.ends_with("\"" + std::to_string(h) + "\"");
      }));
    return n;
  };
  for (const WheelStyle style : {WheelStyle::Classic, WheelStyle::Modern}) {
    for (const bool redisplay : {false, true}) {
      for (const bool known : {true, false}) {
        SCOPED_TRACE(std::string(style == WheelStyle::Classic ? "classic" : "modern") +
                     (redisplay ? " redisplay" : " computed") + (known ? " known" : " unknown"));
        ChartState s = testing::Birth1961();
        s.BirthHour = FieldValue::Text("12");
        s.BirthMinute = FieldValue::Text("0");
        if (!known) s.BirthTimeUnknown = TimeUnknown::Noon;
        SetOn(s.Options.points, AddedPoint::Fortune, true);
        RecordingCanvas c;
        MainView view(c);
        view.look.style = style;
        ASSERT_TRUE(ShowNatalChart(s, view).ok);
        if (redisplay) {
          c.ClearRecord();
          ShowNatalRedisplay(s, view);
        }
        const std::vector<std::string>& calls = c.Calls();
        const bool cusps = std::any_of(
            view.map.targets.begin(), view.map.targets.end(),
            [](const WheelTarget& t) { return t.kind == WheelTarget::Kind::Cusp; });
        const bool fortune = std::any_of(view.map.targets.begin(), view.map.targets.end(),
                                         [](const WheelTarget& t) {
                                           return t.kind == WheelTarget::Kind::Point &&
                                                  t.index == static_cast<int>(AddedPoint::Fortune);
                                         });
        const bool noted = view.header[0].ends_with("  時辰不詳 (以正午計)");
        EXPECT_EQ(noted, !known);
        EXPECT_EQ(has(calls, " f=9.000 \"" + view.header[0] + "\""), true) << "printed whole";
        EXPECT_EQ(view.map.houses, known);
        EXPECT_EQ(cusps, known);
        EXPECT_EQ(fortune, known);
        EXPECT_EQ(view.List2.empty(), !known);
        if (!known) {
          EXPECT_EQ(houseNumbers(calls), 0);
        }
        if (style == WheelStyle::Classic) {
          EXPECT_EQ(houseNumbers(calls) >= 12, known);
          EXPECT_EQ(has(calls, "line 280.000 290.000 1.000 290.000"), known);
        }
        // Without houses the Sun stands at its longitude from 0 白羊 on the
        // left, and the band's 白羊 boundary lies on the left.
        if (!known) {
          const auto sun = std::find_if(
              view.map.targets.begin(), view.map.targets.end(),
              [](const WheelTarget& t) { return t.kind == WheelTarget::Kind::Body && t.index == 1; });
          ASSERT_NE(sun, view.map.targets.end());
          const double drawn = Norm360(std::atan2(sun->markerY - kWheelY, kWheelX - sun->markerX) * 180 /
                                       M_PI);
          EXPECT_NEAR(drawn, s.NatalLon[1], 1e-3);
          EXPECT_TRUE(has(calls, "line 10.000 290.000 "))
              << "白羊's boundary from the outer ring on the left";
        }
      }
    }
  }
}

// The header's texts as recorded: position, font size and text.
struct HeaderText {
  double x, y, points;
  std::string text;
};
std::vector<HeaderText> HeaderTexts(const RecordingCanvas& c) {
  std::vector<HeaderText> out;
  for (const std::string& call : c.Calls()) {
    HeaderText t{};
    if (std::sscanf(call.c_str(), "text %lf %lf c=%*d f=%lf", &t.x, &t.y, &t.points) != 3) continue;
    const std::size_t q = call.find('"');
    t.text = call.substr(q + 1, call.size() - q - 2);
    out.push_back(t);
  }
  return out;
}

// A name or place too long for the corner above the wheel is printed
// smaller, then cut, never over the outer ring; lines that fit print as
// they always did, and each line starts where it always did.
TEST(ChartPageHeader, LongLinesStayClearOfTheOuterRing) {
  const std::string fits = "王小明  台北";
  const std::string longer = "陳大文  高雄市鳳山區";
  std::string huge;
  for (int i = 0; i < 100; ++i) huge += "名";
  RecordingCanvas c;
  StartChartPage(c, 9, {"1961/9/30 7:09<-8>", fits, longer, huge});
  const std::vector<HeaderText> texts = HeaderTexts(c);
  ASSERT_EQ(texts.size(), 4u);
  RecordingCanvas nine;
  nine.SetFontSize(9);
  const double lineHeight = nine.TextHeight("");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const HeaderText& t = texts[i];
    EXPECT_EQ(t.x, 0);
    EXPECT_NEAR(t.y, static_cast<double>(i) * lineHeight, 1e-3) << i;  // recorded to 3 places
    RecordingCanvas m;
    m.SetFontSize(t.points);
    const double right = std::min(m.TextWidth(t.text), 280.0);
    const double bottom = t.y + m.TextHeight(t.text);
    EXPECT_GT(std::hypot(280 - right, 290 - bottom), 270) << i << " " << t.text;
  }
  EXPECT_EQ(texts[0].points, 9);
  EXPECT_EQ(texts[1].text, fits);
  EXPECT_EQ(texts[1].points, 9);
  // Smaller, and whole.
  EXPECT_EQ(texts[2].text, longer);
  EXPECT_LT(texts[2].points, 9);
  EXPECT_GE(texts[2].points, 6);
  // At two thirds of the size and cut at a whole character.
  EXPECT_EQ(texts[3].points, 6);
  ASSERT_TRUE(texts[3].text.ends_with("…"));
  EXPECT_EQ(texts[3].text.substr(0, 3), "名");
  EXPECT_EQ((texts[3].text.size() - std::string("…").size()) % 3, 0u);
  // The font after the header is the page's again.
  EXPECT_EQ(c.Calls().back(), "font 9.000");
}

// Measures as the recording canvas does and keeps the printed texts; counts
// the characters it was asked to measure.
class MeasuringCanvas final : public Canvas {
 public:
  void SetDrawWidth(int) override {}
  void SetFontSize(double points) override { points_ = points; }
  void SetTextColour(int) override {}
  double TextWidth(std::string_view text) const override {
    measured += text.size();
    RecordingCanvas r;
    r.SetFontSize(points_);
    return r.TextWidth(text);
  }
  double TextHeight(std::string_view text) const override {
    RecordingCanvas r;
    r.SetFontSize(points_);
    return r.TextHeight(text);
  }
  void Line(double, double, double, double, int) override {}
  void Circle(double, double, double, int) override {}
  void Arc(double, double, double, double, double, int) override {}
  mutable std::size_t measured = 0;
  std::vector<std::pair<double, std::string>> printed;  // font size, text

 protected:
  void Erase() override { printed.clear(); }
  void DrawText(double, double, std::string_view text) override { printed.emplace_back(points_, text); }

 private:
  double points_ = 9;
};

// A pasted name of thousands of characters is cut after a few dozen
// measurements, not one per character (a name of 100000 characters once
// took minutes to draw), and still to the most characters that fit.
TEST(ChartPageHeader, VeryLongNameIsCutQuickly) {
  std::string name;
  for (int i = 0; i < 3000; ++i) name += "名";
  MeasuringCanvas c;
  StartChartPage(c, 9, {"1961/9/30 7:09<-8>", "121.31 25.03", name});
  ASSERT_EQ(c.printed.size(), 3u);
  EXPECT_LT(c.measured, 40 * name.size());
  const auto& [points, shown] = c.printed[2];
  EXPECT_EQ(points, 6);
  ASSERT_TRUE(shown.ends_with("…"));
  const std::size_t kept = shown.size() - std::string("…").size();
  ASSERT_GT(kept, 0u);
  EXPECT_EQ(shown.substr(0, kept), name.substr(0, kept));
  // One character more would reach the outer ring.
  RecordingCanvas m;
  m.SetFontSize(6);
  const double top = 2 * m.TextHeight("") * 9 / 6;
  const double right = std::min(m.TextWidth(name.substr(0, kept + 3) + "…"), 280.0);
  EXPECT_LE(std::hypot(280 - right, 290 - (top + m.TextHeight(""))), 270);
}

}  // namespace
}  // namespace xh
