// The natal page of the main window: order of the drawing, header, lists,
// failure, and the redisplay of the saved chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/aspects.h"
#include "chart/natal.h"
#include "chart/tests/birth_1961.h"
#include "core/angle.h"
#include "wheel/pages.h"
#include "wheel/recording_canvas.h"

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
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
            (std::vector<std::string>{
                "clear", "colour 0", "font 9.000",
                "text 0.000 0.000 c=0 f=9.000 \"" + texts.header[0] + "\"",
                "text 0.000 " + Fmt3(line) + " c=0 f=9.000 \"" +
                    texts.header[1] + "\"",
                "text 0.000 " + Fmt3(2 * line) + " c=0 f=9.000 \"" +
                    texts.header[2] + "\""}));
  EXPECT_EQ(texts.header[0], " 1961 / 9 / 30   7.09 <-8 >");

  // Every chord comes before the wheel.
  const auto ring = IndexOf(calls, "circle 280.000 290.000 270.000 c=0 w=1");
  const auto chords = FindAspectChords(s.PlanetLon);
  ASSERT_FALSE(chords.empty());
  EXPECT_EQ(ChordCount(calls, 6, ring), static_cast<int>(chords.size()));

  EXPECT_EQ(view.List3, Joined(texts.aspects, texts.antiscia, texts.parallels));
  EXPECT_EQ(view.List1, std::vector<std::string>(s.NatalPlanetText.begin() + 1,
                                                 s.NatalPlanetText.begin() + 12));
  EXPECT_EQ(view.List2, std::vector<std::string>(s.NatalCuspText.begin() + 1,
                                                 s.NatalCuspText.begin() + 13));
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

}  // namespace
}  // namespace xh
