// The aspect grid of a bi-wheel holds the aspect rows of its contact table:
// the same pairs, kinds and orbs in whole minutes; 入 / 出 from the outer
// bodies' motion against the standing natal points.
#include <gtest/gtest.h>

#include <tuple>

#include "chart/aspect_grid.h"
#include "predict/contacts.h"
#include "predict/tests/natal_fixture.h"
#include "predict/transit.h"
#include "wheel/main_view.h"
#include "wheel/recording_canvas.h"

namespace xh {
namespace {

TEST(PairAspectGrid, HoldsTheContactTablesAspectRows) {
  struct Case {
    const char* year;
    bool progression;
  };
  // A transit and a progression of the 1961 chart.
  for (const Case c : {Case{"1991", false}, Case{"1991", true}, Case{"2024", false}}) {
    ChartState s = testing::Natal({"1961", "9", "30", "7", "09", 8});
    TransitRequest req = TransitDialogRequest(c.year, "09", "30", "07", "09", "8", c.progression, false);
    RecordingCanvas canvas;
    MainView view(canvas);
    std::vector<ContactRow> rows;
    ASSERT_TRUE(ComputeTransitChart(s, req, view, rows).ok());
    std::vector<GridBody> outer, natal;
    ASSERT_TRUE(PairGridSides(s, outer, natal).ok);
    ASSERT_EQ(outer.size(), 10u);
    ASSERT_EQ(natal.size(), 12u);
    const AspectGrid g = PairAspectGrid(outer, natal);
    EXPECT_TRUE(g.square);

    std::vector<std::tuple<int, int, int, int>> expected, found;
    for (const ContactRow& r : rows)
      if (r.kind == ContactKind::Aspect) expected.emplace_back(r.p, r.q, r.k, r.minutes);
    for (const GridCell& cell : g.cells) {
      found.emplace_back(cell.row + 1, cell.col + 1, cell.k, cell.orbD * 60 + cell.orbM);
      EXPECT_NE(cell.row, cell.col);
      // The natal points stand still: the outer body's direction decides.
      EXPECT_NE(cell.motion, AspectMotion::None) << cell.row << " " << cell.col;
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(found, expected) << c.year << (c.progression ? " progression" : " transit");
  }
}

// With a profile the grid takes its orbs between two charts; the contact
// table keeps its own until the user chooses that it follows.
TEST(PairAspectGrid, FollowsTheOrbProfileAndTheTableOnlyWhenTicked) {
  OrbProfile wide = DefaultOrbProfile();
  wide.name = "寬";
  for (auto& row : wide.pair.deg) row.fill(3);
  wide.pair.deg[0][static_cast<std::size_t>(BodyClass::Point)] = 6;  // 會 with 中天 and 東昇
  using Row = std::tuple<int, int, int, int>;
  const auto table = [](ChartState s) {
    TransitRequest req = TransitDialogRequest("1991", "09", "30", "07", "09", "8", false, false);
    RecordingCanvas canvas;
    MainView view(canvas);
    std::vector<ContactRow> rows;
    EXPECT_TRUE(ComputeTransitChart(s, req, view, rows).ok());
    std::vector<Row> out;
    for (const ContactRow& r : rows)
      if (r.kind == ContactKind::Aspect) out.emplace_back(r.p, r.q, r.k, r.minutes);
    std::vector<GridBody> outer, natal;
    EXPECT_TRUE(PairGridSides(s, outer, natal).ok);
    std::vector<Row> grid;
    for (const GridCell& c : PairAspectGrid(outer, natal, s.Orbs.pair).cells)
      grid.emplace_back(c.row + 1, c.col + 1, c.k, c.orbD * 60 + c.orbM);
    return std::pair{out, grid};
  };
  ChartState s = testing::Natal({"1961", "9", "30", "7", "09", 8});
  const auto [plainRows, plainGrid] = table(s);
  s.Orbs = wide;
  const auto [keptRows, wideGrid] = table(s);
  s.ContactsFollowOrbs = true;
  const auto [followRows, followGrid] = table(s);

  EXPECT_EQ(keptRows, plainRows);   // the table keeps its orbs
  EXPECT_EQ(followRows, wideGrid);  // ticked: the table is the grid
  EXPECT_GT(wideGrid.size(), plainGrid.size());
  bool pointBeyondThree = false;
  for (const auto& [p, q, k, minutes] : wideGrid) {
    EXPECT_LE(minutes, q > 10 && k == 1 ? 6 * 60 : 3 * 60);
    pointBeyondThree |= minutes > 3 * 60;
  }
  EXPECT_TRUE(pointBeyondThree) << "no 會 of an angle between 3 and 6 degrees in this chart";
}

}  // namespace
}  // namespace xh
