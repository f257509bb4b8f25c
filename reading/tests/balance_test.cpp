// The balance of elements, modes, hemispheres and quadrants on a
// constructed chart, and what its picture draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "reading/balance.h"
#include "wheel/recording_canvas.h"

namespace xh::reading {
namespace {

TEST(Balance, CountsAndPicture) {
  // Equal houses from 白羊 15: 白羊 20 is in the 1st house, 白羊 10 in the
  // 12th (across the cusp).
  ReadingChart c;
  const double lon[] = {0, 20, 10, 125, 200, 95, 275, 305, 330, 45, 160};
  for (int b = 1; b <= 10; ++b) c.lon[static_cast<std::size_t>(b)] = lon[b];
  for (int h = 1; h <= 12; ++h) c.cusp[static_cast<std::size_t>(h)] = Fold360(15 + 30.0 * (h - 1));
  c.asc = 15;
  const Balance b = ChartBalance(c);
  // Signs: 白羊 白羊 獅子 天秤 巨蟹 摩羯 水瓶 雙魚 金牛 處女.
  const std::size_t elements[] = {3, 3, 2, 2};  // fire, earth, air, water
  const std::size_t modes[] = {5, 3, 2};        // cardinal, fixed, mutable
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(b.elements[i].bodies.size(), elements[i]) << i;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(b.modes[i].bodies.size(), modes[i]) << i;
  // Houses: 1 12 4 7 3 9 10 11 2 5.
  EXPECT_EQ(b.quadrants[0].bodies, (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(b.quadrants[1].bodies, (std::vector<int>{3, 10}));
  EXPECT_EQ(b.quadrants[2].bodies, (std::vector<int>{4, 6}));
  EXPECT_EQ(b.quadrants[3].bodies, (std::vector<int>{2, 7, 8}));
  EXPECT_EQ(b.hemispheres[0].bodies.size(), 6u);  // east: houses 10..3
  EXPECT_EQ(b.hemispheres[2].bodies.size(), 5u);  // south: houses 7..12
  EXPECT_EQ(BalanceLines(b)[0], "元素 火 3  太陽 太陰 水星");

  RecordingCanvas canvas;
  const BalancePicture pic = DrawBalance(canvas, b, "平衡");
  EXPECT_GT(pic.width, 0);
  EXPECT_GT(pic.height, 0);
  // One bar per group that has bodies (4 elements + 3 modes), three units
  // of bar for three bodies; the counts and the quarters' names printed.
  int bars = 0;
  for (const std::string& call : canvas.Calls())
    if (call.rfind("line", 0) == 0 && call.substr(call.size() - 4) != " w=1") ++bars;
  EXPECT_EQ(bars, 7);
  const auto printed = [&](const std::string& s) {
    return std::any_of(canvas.Calls().begin(), canvas.Calls().end(), [&](const std::string& call) {
      return call.find("\"" + s + "\"") != std::string::npos;
    });
  };
  for (const char* s : {"平衡", "火", "變動", "東", "西", "南", "北", "3", "5"})
    EXPECT_TRUE(printed(s)) << s;
}

}  // namespace
}  // namespace xh::reading
