// The aspect grid's picture as recorded: names where a reader looks for
// them, each aspect in its cell with its colour, orb and 入 / 出, and the
// cell under a point found again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/aspect_grid.h"
#include "wheel/aspect_grid_picture.h"
#include "wheel/recording_canvas.h"

namespace xh {
namespace {

// Recorded texts containing s.
std::vector<std::string> TextsWith(const RecordingCanvas& c, const std::string& s) {
  std::vector<std::string> out;
  for (const std::string& call : c.Calls())
    if (call.rfind("text ", 0) == 0 && call.find("\"" + s + "\"") != std::string::npos)
      out.push_back(call);
  return out;
}

// The top-left corner of a recorded text.
std::pair<double, double> Corner(const std::string& call) {
  double x = 0, y = 0;
  std::sscanf(call.c_str(), "text %lf %lf", &x, &y);
  return {x, y};
}

TEST(AspectGridPicture, TriangleHasNamesOnTheDiagonalAndAspectsBelow) {
  // Sun 10°, Moon 15°12' (會 5°12', the Moon moving away), Mercury 130°
  // standing (拱 to the Sun, exact: no mark).
  const AspectGrid g = ChartAspectGrid({{"太陽", 10, 1}, {"太陰", 15.2, 13}, {"水星", 130, 0}});
  ASSERT_EQ(g.cells.size(), 2u);
  RecordingCanvas c;
  const AspectGridPicture pic = DrawAspectGrid(c, g, "相位表  測試", "");
  EXPECT_EQ(TextsWith(c, "相位表  測試").size(), 1u);
  // Each name once, on the diagonal: the Moon's right of the Sun's and below it.
  const auto sun = TextsWith(c, "太陽"), moon = TextsWith(c, "太陰");
  ASSERT_EQ(sun.size(), 1u);
  ASSERT_EQ(moon.size(), 1u);
  EXPECT_GT(Corner(moon[0]).first, Corner(sun[0]).first);
  EXPECT_GT(Corner(moon[0]).second, Corner(sun[0]).second);
  // 會 in blue in the Moon's row, the Sun's column; its orb separating.
  const auto conj = TextsWith(c, "會");
  ASSERT_EQ(conj.size(), 1u);
  EXPECT_NE(conj[0].find("c=1 "), std::string::npos) << conj[0];
  const auto [x, y] = Corner(conj[0]);
  const AspectGridPicture::Place p = pic.At(g, x, y + 1);
  EXPECT_EQ(p.row, 1);
  EXPECT_EQ(p.col, 0);
  EXPECT_EQ(TextsWith(c, "5°12' 出").size(), 1u);
  // 拱 in green; exact with its partner: no mark.
  const auto trine = TextsWith(c, "拱");
  ASSERT_EQ(trine.size(), 1u);
  EXPECT_NE(trine[0].find("c=2 "), std::string::npos) << trine[0];
  EXPECT_EQ(TextsWith(c, "0°00'").size(), 1u);
  // Above the diagonal there is no cell.
  EXPECT_EQ(pic.At(g, pic.left + 1.5 * pic.cellWidth, pic.top + 0.5 * pic.cellHeight).row, -1);
  EXPECT_GT(pic.width, pic.left + 3 * pic.cellWidth - 1);
}

TEST(AspectGridPicture, SquareHasTheNatalPointsAcrossAndTheOuterBodiesDown) {
  const std::vector<GridBody> outer = {{"太陽", 100, 1}, {"太陰", 200, 13}};
  const std::vector<GridBody> natal = {{"太陽", 0, 0}, {"太陰", 99, 0}, {"中天", 290, 0}};
  const AspectGrid g = PairAspectGrid(outer, natal);
  // The outer Sun 會 the natal Moon 1°00' 出; the outer Moon 刑 中天, exact.
  ASSERT_EQ(g.cells.size(), 2u);
  RecordingCanvas c;
  const AspectGridPicture pic = DrawAspectGrid(c, g, "", "外圈: 流年");
  // Names: 太陽 and 太陰 once across and once down, 中天 across.
  const auto sun = TextsWith(c, "太陽");
  ASSERT_EQ(sun.size(), 2u);
  const auto across = std::min(
      sun[0], sun[1], [](const auto& a, const auto& b) { return Corner(a).second < Corner(b).second; });
  EXPECT_LT(Corner(across).second, pic.top);
  EXPECT_EQ(TextsWith(c, "中天").size(), 1u);
  EXPECT_EQ(TextsWith(c, "1°00' 出").size(), 1u);
  const auto square = TextsWith(c, "刑");
  ASSERT_EQ(square.size(), 1u);
  const auto [x, y] = Corner(square[0]);
  EXPECT_EQ(pic.At(g, x, y + 1).row, 1);
  EXPECT_EQ(pic.At(g, x, y + 1).col, 2);
  // The outer Sun and Moon against their own natal places: struck through
  // in light grey, nothing else drawn in that colour.
  int struck = 0;
  for (const std::string& call : c.Calls())
    if (call.rfind("line ", 0) == 0 && call.find(" c=7 ") != std::string::npos) ++struck;
  EXPECT_EQ(struck, 2);
}

}  // namespace
}  // namespace xh
