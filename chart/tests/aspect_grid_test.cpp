// The aspect grid of one chart: the same aspects as the chart's aspect
// list, and 入 / 出 from the bodies' speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/added_points.h"
#include "chart/aspect_grid.h"
#include "chart/aspects.h"
#include "chart/natal.h"
#include "chart/tables.h"
#include "chart/tests/birth_1961.h"
#include "core/numtext.h"
#include "core/utf8.h"

namespace xh {
namespace {

// Applying and separating across the cases where the sign of the
// difference and the side of the exact angle decide.
TEST(AspectGridMotion, FromTheSpeedsOnEachSideOfExact) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, va, b, vb, angle;
    AspectMotion expected;
    const char* what;
  };
  const Case cases[] = {
      {10, 1, 0, 0, 0, AspectMotion::Separating, "conjunction, the faster one ahead"},
      {350, 1, 0, 0, 0, AspectMotion::Applying, "conjunction across 0 白羊"},
      {0, 0, 350, 1, 0, AspectMotion::Applying, "the moving body second"},
      {175, 1, 0, 0, 180, AspectMotion::Applying, "opposition, separation growing to 180"},
      {185, 1, 0, 0, 180, AspectMotion::Separating, "opposition passed"},
      {4, -1, 95, 0, 90, AspectMotion::Separating, "retrograde body leaving a square"},
      {6, -1, 95, 0, 90, AspectMotion::Applying, "retrograde body coming to a square"},
      {10, 13, 5, 1, 0, AspectMotion::Separating, "both moving, the Moon ahead"},
      {5, 1, 10, 13, 0, AspectMotion::Separating, "both moving, the Moon second"},
      {5, 0.5, 95, 0.5, 90, AspectMotion::None, "exact"},
      {10, 1, 0, 1, 0, AspectMotion::None, "equal speeds"},
      {10, nan, 0, 0, 0, AspectMotion::None, "speed not known"},
      {0, 1, 0, 0, 60, AspectMotion::Applying, "together, moving toward a sextile"},
      {0, 1, 180, 0, 150, AspectMotion::Applying, "opposed, moving toward 150"},
  };
  for (const Case& c : cases) EXPECT_EQ(MotionOf(c.a, c.va, c.b, c.vb, c.angle), c.expected) << c.what;
}

// A cell as the aspect list writes its line: the two names (the earlier
// body first; a point before a body), the label, and the error.
std::string ListLineStart(const AspectGrid& g, const GridCell& c) {
  const bool pointAndBody = c.row >= 10 && c.col < 10;
  const std::string& first = pointAndBody ? g.rows[static_cast<std::size_t>(c.row)].name
                                          : g.cols[static_cast<std::size_t>(c.col)].name;
  const std::string& second = pointAndBody ? g.cols[static_cast<std::size_t>(c.col)].name
                                           : g.rows[static_cast<std::size_t>(c.row)].name;
  return Utf8Left(first, 2) + Utf8Left(AspectLabel[static_cast<std::size_t>(c.k)], 4) +
         Utf8Left(second, 2);
}

std::string ListLineEnd(const GridCell& c) {
  return "  誤差" + StrForm(static_cast<double>(c.orbD)) + "度" + StrForm(static_cast<double>(c.orbM)) +
         "分";
}

// The triangle of the 1961 chart and of the same chart with its added
// points holds one cell per line of the aspect list, with the same error;
// speeds give each body its direction (a retrograde body moves backward).
TEST(AspectGrid, OneChartHoldsTheAspectListsAspects) {
  for (bool points : {false, true}) {
    ChartState s = testing::Birth1961();
    if (points) s.Options.points = {true, true, false, false};
    NatalTexts texts;
    ASSERT_TRUE(ComputeNatalChart(s, texts).ok);
    std::vector<GridBody> bodies;
    ASSERT_TRUE(NatalGridBodies(s, bodies).ok);
    ASSERT_EQ(bodies.size(), points ? 12u : 10u);
    std::vector<std::string> lines = ListAspects(s.NatalLon);
    const std::vector<std::string> pointLines = ListPointAspects(s.NatalPoints, s.NatalLon);
    lines.insert(lines.end(), pointLines.begin(), pointLines.end());

    const AspectGrid g = ChartAspectGrid(bodies);
    ASSERT_EQ(g.cells.size(), lines.size());
    for (const GridCell& c : g.cells) {
      EXPECT_GT(c.row, c.col);
      const std::string start = ListLineStart(g, c), end = ListLineEnd(c);
      const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(start, 0) == 0 && l.size() >= end.size() &&
               l.compare(l.size() - end.size(), end.size(), end) == 0;
      });
      EXPECT_NE(it, lines.end()) << start << " ..." << end;
      if (it != lines.end()) lines.erase(it);
    }
    for (std::size_t i = 1; i <= 10; ++i) {
      const double v = bodies[i - 1].speedDegPerDay;
      if (std::fabs(v) > 0.01) {
        EXPECT_EQ(v < 0, s.PlanetLonSigned[i] < 0) << PlanetName[i];
      }
    }
    EXPECT_GT(bodies[1].speedDegPerDay, 11);  // the Moon
    EXPECT_LT(bodies[1].speedDegPerDay, 16);
  }
}

// Orbs: strict as the list's (9° apart is no conjunction, 8°59' is), the
// error split with its minutes carried (5°59.7' is 6°00').
TEST(AspectGrid, OrbsAreTheListsOrbs) {
  const auto grid = [](double a, double b) {
    std::vector<GridBody> bodies;
    for (int i = 0; i < 10; ++i) bodies.push_back({"", 100.0 + 37.0 * i * i, 0});
    bodies[0].lonDeg = a;
    bodies[1].lonDeg = b;
    const AspectGrid g = ChartAspectGrid(bodies);
    return g.At(1, 0) ? *g.At(1, 0) : GridCell{};
  };
  EXPECT_EQ(grid(0, 9).k, 0);
  EXPECT_EQ(grid(0, 8 + 59.0 / 60).k, 1);
  const GridCell folded = grid(355, 1.5);  // across 0 白羊
  EXPECT_EQ(folded.k, 1);
  EXPECT_EQ(GridOrbText(folded), "6°30'");
  const GridCell carried = grid(0, 5 + 59.7 / 60);
  EXPECT_EQ(GridOrbText(carried), "6°00'");
  EXPECT_EQ(GridAspectLabel(grid(0, 150.5).k), "四合");
}

}  // namespace
}  // namespace xh
