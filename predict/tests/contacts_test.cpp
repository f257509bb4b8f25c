// The contact table: inclusive orbs, loop order, the same body never
// paired with itself, whole-minute orbs and the tag/text columns.
#include "predict/contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

#include "chart/format.h"
#include "wheel/recording_canvas.h"

namespace xh {
namespace {

struct TableFixture {
  ChartState s;
  PosArray outer{};
  TableFixture() {
    // Natal points and outer bodies apart from each other and from every
    // aspect angle, declinations far apart, antiscia out of reach: only
    // what a case sets up can match.
    for (std::size_t i = 1; i <= 12; ++i) {
      s.PointLon[i] = 7.3 * static_cast<double>(i);  // natal 7.3 .. 87.6
      s.PointAntiscion[i] = 300 + 0.1 * static_cast<double>(i);
      s.PointDecl[i] = 0.1 * static_cast<double>(i);
      s.PlanetDecl[i] = 30;
    }
    for (std::size_t p = 1; p <= 10; ++p) outer[p] = 200 + 0.2 * static_cast<double>(p);
  }
  std::vector<ContactRow> Rows() { return ShowTransitTable(s, outer, s.PointLon); }
};

std::optional<ContactRow> Find(const std::vector<ContactRow>& rows, ContactKind kind, int p, int q) {
  for (const ContactRow& r : rows)
    if (r.kind == kind && r.p == p && r.q == q) return r;
  return std::nullopt;
}

TEST(ContactTable, AspectOrbsAreInclusiveAndShownInTruncatedMinutes) {
  struct Case {
    double outerLon, natalLon;
    std::optional<int> minutes;  // nullopt: no row
    int k;
  };
  // clang-format off
  const Case cases[] = {
      {104.0, 100.0, 240, 1},    // exactly 4 degrees: 會
      {104.01, 100.0, {}, 0},    // just outside
      {100.999, 100.0, 59, 1},   // 0.999 degree shows 59 minutes
      {283.0, 100.0, 180, 2},    // 沖 at 3 degrees, inclusive
      {221.5, 100.0, 90, 3},     // 拱 at 1.5 degrees
      {1.0, 359.0, 120, 1},      // across 0/360
      {130.0, 100.0, 0, 9},      // 四合 at 30 (k = 9 in the transit table)
      {250.0, 100.0, 0, 8},      // 四合 at 150 (k = 8)
  };
  // clang-format on
  for (const Case& c : cases) {
    TableFixture f;
    f.outer[5] = c.outerLon;
    f.s.PointLon[6] = c.natalLon;
    const auto row = Find(f.Rows(), ContactKind::Aspect, 5, 6);
    ASSERT_EQ(row.has_value(), c.minutes.has_value())
        << "outer " << c.outerLon << " natal " << c.natalLon;
    if (!row) continue;
    EXPECT_EQ(row->minutes, *c.minutes) << "outer " << c.outerLon << " natal " << c.natalLon;
    EXPECT_EQ(row->k, c.k) << "outer " << c.outerLon;
  }
}

TEST(ContactTable, RowTextHasEveryColumnAndTheInterpretation) {
  TableFixture f;
  f.outer[5] = -104.0;  // retrograde Mars: its text carries the mark
  f.s.PointLon[6] = 100.0;
  const auto rows = f.Rows();
  EXPECT_EQ(f.outer[5], 104.0) << "outer longitudes are left non-negative";
  const auto row = Find(rows, ContactKind::Aspect, 5, 6);
  ASSERT_TRUE(row);
  const std::string expected = FormatPosition(5, -104.0).full +
                               "\t 會 \t木星\t 100 \t 240 \t分\t凶 \t 消耗破財";
  EXPECT_EQ(ContactRowTabText(*row), expected);
  const std::vector<int> xs = {10, 1800, 2300, 3000, 3700, 4000};
  std::vector<int> got;
  for (const TableCell& c : row->cells) got.push_back(c.x);
  EXPECT_EQ(got, xs);
}

TEST(ContactTable, SameBodyNeverListedButAnglesAre) {
  // Outer set equal to the natal one: every body conjunct, antiscion and
  // parallel to itself, and none of those pairs may appear.
  TableFixture f;
  for (std::size_t i = 1; i <= 10; ++i) {
    f.outer[i] = f.s.PointLon[i];
    f.s.PlanetDecl[i] = f.s.PointDecl[i];
    f.s.PointAntiscion[i] = f.outer[i];
  }
  f.s.PointLon[11] = f.outer[1];  // natal Midheaven on the outer Sun
  f.s.PointLon[12] = f.outer[4];  // natal Ascendant on the outer Venus
  const auto rows = f.Rows();
  for (const ContactRow& r : rows) EXPECT_NE(r.p, r.q) << "kind " << static_cast<int>(r.kind);
  const auto mc = Find(rows, ContactKind::Aspect, 1, 11);
  ASSERT_TRUE(mc);
  EXPECT_EQ(mc->text, "受重視");
  const auto asc = Find(rows, ContactKind::Aspect, 4, 12);
  ASSERT_TRUE(asc);
  EXPECT_EQ(asc->tag, "吉 ");
}

TEST(ContactTable, ParallelWithinFiftyWholeMinutes) {
  TableFixture f;
  f.s.PlanetDecl[3] = 10.0;
  f.s.PointDecl[7] = -(10.0 + 50.9 / 60);  // signs are ignored
  f.s.PointDecl[8] = 10.0 + 51.5 / 60;
  const auto rows = f.Rows();
  const auto in = Find(rows, ContactKind::Parallel, 3, 7);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->minutes, 50);
  EXPECT_EQ(in->cells.at(0).text, "水星");
  EXPECT_EQ(in->cells.at(1).x, 500);
  EXPECT_EQ(in->cells.at(2).text, "緯照");
  EXPECT_EQ(in->cells.at(4).text, "-10.51 ");
  EXPECT_FALSE(Find(rows, ContactKind::Parallel, 3, 8));
}

TEST(ContactTable, AntiscionWithinTwoAndAHalfDegrees) {
  struct Case {
    double outerLon, antiscion;
    bool listed;
  };
  const Case cases[] = {{52.4, 50.0, true},
                        {52.6, 50.0, false},
                        {47.6, 50.0, true},
                        {1.4, 359.0, true},
                        {1.6, 359.0, false}};
  for (const Case& c : cases) {
    TableFixture f;
    f.outer[6] = c.outerLon;
    f.s.PointAntiscion[2] = c.antiscion;
    const auto row = Find(f.Rows(), ContactKind::Antiscion, 6, 2);
    EXPECT_EQ(row.has_value(), c.listed) << "outer " << c.outerLon << " antiscion " << c.antiscion;
    if (row) {
      EXPECT_EQ(row->cells.at(1).text, "映");
    }
  }
}

TEST(ContactTable, PairWithoutEntryKeepsItsRowWithEmptyColumns) {
  TableFixture f;
  f.outer[2] = f.s.PointLon[3];  // outer 太陰 on natal 水星: no entry
  const auto row = Find(f.Rows(), ContactKind::Aspect, 2, 3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->tag, "");
  EXPECT_EQ(row->text, "");
  EXPECT_EQ(ContactRowTabText(*row).substr(ContactRowTabText(*row).size() - 2), "\t\t");
}

TEST(ContactTable, RowsInLoopOrder) {
  TableFixture f;
  f.outer[2] = f.s.PointLon[5];          // aspect (2, 5)
  f.outer[1] = f.s.PointLon[9] + 180;    // aspect (1, 9)
  f.s.PointAntiscion[4] = f.outer[1];    // antiscion (1, 4)
  f.s.PlanetDecl[1] = f.s.PointDecl[3];  // parallel (1, 3)
  const auto rows = f.Rows();
  for (const auto& [kind, p, q] : {std::tuple{ContactKind::Aspect, 1, 9},
                                   {ContactKind::Aspect, 2, 5},
                                   {ContactKind::Antiscion, 1, 4},
                                   {ContactKind::Parallel, 1, 3}})
    EXPECT_TRUE(Find(rows, kind, p, q)) << static_cast<int>(kind) << " " << p << "," << q;
  // All aspect rows (p, then q, then k), then antiscia, then parallels.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto key = [](const ContactRow& r) { return std::tuple{r.kind, r.p, r.q, r.k}; };
    EXPECT_LT(key(rows[i - 1]), key(rows[i])) << "row " << i;
  }
}

TEST(ContactTable, InterpretationTable) {
  struct Case {
    int p, q;
    const char* tag;
    const char* text;
  };
  const Case cases[] = {{1, 8, "", "          新奇,意外"},
                        {3, 8, "", "意外消息 緊張"},
                        {5, 3, "凶 ", " 傷腦筋, 口角"},
                        {8, 3, "", "   新知,新消息"},
                        {10, 6, "", ""},
                        {1, 2, "", ""},
                        {0, 0, "", ""},
                        {11, 1, "", ""}};
  for (const Case& c : cases) {
    const Interpretation it = TransitInterpretation(c.p, c.q);
    EXPECT_EQ(it.tag, c.tag) << c.p << "," << c.q;
    EXPECT_EQ(it.text, c.text) << c.p << "," << c.q;
  }
}

// The drawn table: a cell wider than its column (an orb of three digits)
// pushes the cells after it to a space past its end; narrower cells keep
// their columns exactly.
TEST(ContactTable, DrawnCellsNeverOverprint) {
  const auto row = [](int minutes) {
    return ContactRow{ContactKind::Aspect,
                      1,
                      2,
                      1,
                      minutes,
                      {{kContactColBody, "太陽 天蠍卯06度12分"},
                       {kContactColAspect, "會"},
                       {kContactColPoint, "水星"},
                       {kContactColPointPos, " 212.21 "},
                       {kContactColOrb, " " + std::to_string(minutes) + " "},
                       {kContactColMinute, "分"}},
                      "凶",
                      "憂愁"};
  };
  // The recording canvas measures in the main window's units, the columns
  // are twips: at 70 points " 123 " is wider than the orb's column.
  RecordingCanvas c;
  c.SetFontSize(70);
  DrawTransitTable(c, {row(45), row(123), row(2187)});
  struct Drawn {
    double x, y;
    std::string text;
  };
  std::vector<Drawn> texts;
  for (const std::string& call : c.Calls()) {
    if (call.rfind("text ", 0) != 0) continue;
    Drawn d{};
    const std::size_t quote = call.find('"');
    d.text = call.substr(quote + 1, call.size() - quote - 2);
    std::sscanf(call.c_str(), "text %lf %lf", &d.x, &d.y);
    texts.push_back(d);
  }
  std::vector<std::vector<Drawn>> rows;
  for (const Drawn& d : texts) {
    if (rows.empty() || rows.back().back().y != d.y) rows.emplace_back();
    rows.back().push_back(d);
  }
  ASSERT_EQ(rows.size(), 6u);  // blank line, headings, dashes, three rows
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t i = 1; i < rows[r].size(); ++i) {
      const Drawn& a = rows[r][i - 1];
      EXPECT_GE(rows[r][i].x, a.x + c.TextWidth(a.text)) << "row " << r << " " << rows[r][i].text;
    }
  }
  // 45: every cell at its column.
  ASSERT_EQ(rows[3].size(), 7u);
  EXPECT_EQ(rows[3][5].x, kContactColMinute);
  EXPECT_EQ(rows[3][6].x, kContactColTag);
  // 123: 分 a space after the orb.
  EXPECT_NEAR(rows[4][5].x, kContactColOrb + c.TextWidth(" 123 ") + c.TextWidth(" "), 1e-3);
}

}  // namespace
}  // namespace xh
