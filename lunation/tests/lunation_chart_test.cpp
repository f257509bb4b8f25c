#include "lunation/lunation_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/field_value.h"
#include "lunation/table.h"
#include "wheel/recording_canvas.h"

namespace xh {
namespace {

// The place entered in the lunation dialog and a natal chart that must stay.
ChartState LunationPlace() {
  ChartState s;
  s.LunationLong = 121.31f;
  s.LunationLat = 25.03f;
  s.NatalLon[1] = 186.5;
  s.PointLon[1] = 186.5;
  s.NatalCusp[1] = 100;
  s.NatalJD = 2437572.96458333;
  return s;
}

bool Listed(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.starts_with(start)) return true;
  return false;
}

TEST(LunationChart, NewMoonOf2024January11) {
  const LunationTable t = BuildLunationTable(15, 1, 2024);
  ASSERT_EQ(t.lune1[0], "朔 2024/ 1/ 11  11: 58");
  ChartState s = LunationPlace();
  ASSERT_TRUE(SelectLunationLine(s, t.lune2, 0));
  RecordingCanvas canvas;
  MainView view(canvas);
  const EphemerisStatus st = DrawSelectedLunationChart(s, view);
  ASSERT_TRUE(st.ok) << st.message;

  const std::vector<std::string> header = LunationChartHeader(s, s.SelectedLunationJD);
  ASSERT_EQ(header.size(), 2u);
  EXPECT_EQ(header[0], " 2024 / 1 / 11    11 : 58 : 44 GMT");
  EXPECT_EQ(header[1], " 121.31   25.03 ");
  // Drawn first, at the top left, black in 9 points.
  const auto& calls = canvas.Calls();
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], "clear");
  const std::string text0 = "text 0.000 0.000 c=0 f=9.000 \"" + header[0] + "\"";
  EXPECT_NE(canvas.Text().find(text0), std::string::npos) << canvas.Text().substr(0, 300);
  EXPECT_NE(canvas.Text().find("\"" + header[1] + "\""), std::string::npos);

  // The Sun and the Moon together, their conjunction among the aspects.
  EXPECT_TRUE(Listed(view.List3, "太陽 會  太陰 0度")) << view.List3.size();
  EXPECT_EQ(view.List1.size(), 11u);
  EXPECT_EQ(view.List2.size(), 12u);
  EXPECT_EQ(s.ChartT, (s.SelectedLunationJD - 2415020) / 36525);
  // The natal chart is not touched.
  EXPECT_EQ(s.NatalLon[1], 186.5);
  EXPECT_EQ(s.PointLon[1], 186.5);
  EXPECT_EQ(s.NatalCusp[1], 100);
  EXPECT_EQ(s.NatalJD, 2437572.96458333);
}

TEST(LunationChart, FullMoonShowsTheOpposition) {
  const LunationTable t = BuildLunationTable(15, 1, 2024);
  ASSERT_TRUE(t.lune1[2].starts_with("望"));
  ChartState s = LunationPlace();
  RecordingCanvas canvas;
  MainView view(canvas);
  ASSERT_TRUE(ComputeLunationChart(s, Val(t.lune2[2]), view).ok);
  EXPECT_TRUE(Listed(view.List3, "太陽 沖  太陰 179度") || Listed(view.List3, "太陽 沖  太陰 180度"))
      << (view.List3.empty() ? "" : view.List3[0]);
}

TEST(LunationChart, NothingDrawnWithoutAChosenLine) {
  ChartState s = LunationPlace();
  s.ChartT = 0.25;
  RecordingCanvas canvas;
  MainView view(canvas);
  EphemerisStatus st = DrawSelectedLunationChart(s, view);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.message, kChooseLunationLineFirst);
  // A moment that is not a number: refused as well.
  st = ComputeLunationChart(s, std::nan(""), view);
  EXPECT_FALSE(st.ok);
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_TRUE(view.List3.empty());
  EXPECT_EQ(s.ChartT, 0.25);
}

}  // namespace
}  // namespace xh
