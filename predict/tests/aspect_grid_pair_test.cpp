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

}  // namespace
}  // namespace xh
