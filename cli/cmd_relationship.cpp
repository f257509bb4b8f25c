// xingheng-cli composite, davison and marks: the relationship charts of the
// natal chart and a second chart (組合盤, 時空盤, 馬盤), each as a chart of its
// own, or with --against 1|2 around the first or the second person's natal
// chart with the contact table.
#include <iostream>

#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "predict/relationship.h"

namespace xh::cli {

namespace {

// The true marks an option that takes a value. RunRelationship reads that value as text, so only
// exactly 1 or 2 is accepted.
constexpr OptionInfo kAgainst[] = {
    {"against", true, XH_TR_NOOP("xh::cli::Help", "1 或 2: 畫在第一或第二人的本命盤外圈, 並列出交角表"),
     "1 or 2: drawn around the first or the second person's natal chart, with the contact table"},
};

// Shared body of the composite, davison and marks commands, which differ only in kind, name and
// help text. Steps that can fail hand back a filled optional holding the exit code, and the
// function returns it at once, so each later step can count on the earlier ones having worked.
// After the chart r is computed the path splits: around one person's natal chart through
// DrawContactChart, or as a chart of its own in a drawing session opened here.
int RunRelationship(int argc, char** argv, int first, RelationshipKind kind, std::string_view name,
                    std::string_view zh, std::string_view en) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, name, zh, en,
          {NatalSourceOptions(), TimeUnknownOptions(), SecondChartOptions(), kAgainst,
           ChartOptionOptions(), WheelLookOptions(), DrawingOptions()},
          args))
    return *done;
  if (std::optional<int> rc = CheckSecondChartOptions(args)) return *rc;
  // 0 stands for no --against and selects the standalone chart further down. The value is compared
  // as text, so 01 or 1.0 is refused, and this happens before any chart is computed.
  int against = 0;
  if (args.Has("against")) {
    const std::string a = args.Get("against");
    if (a != "1" && a != "2") {
      std::cerr << XhTr("xh::cli::Message", "--against 須為 1 或 2 / must be 1 or 2") << '\n';
      return kExitBadInput;
    }
    against = a == "1" ? 1 : 2;
  }
  ChartState s;
  // s is the first person and second the other. The order matters for the Marks chart, which lies
  // between the first birth and the Davison moment.
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  ChartState second;
  // LoadSecondChart also fills a transit request, which the synastry command draws from. Here only
  // the second ChartState is passed on.
  std::optional<TransitRequest> req;
  if (std::optional<int> rc = LoadSecondChart(args, second, req)) return *rc;
  RelationshipChart r;
  // r may be used only when the status is ok. Input the computation refuses gives kExitBadInput
  // and any other error kExitFailure, so a calling script can tell the two apart.
  if (const PredictStatus st = ComputeRelationshipChart(kind, s, second, r); !st.ok()) {
    std::cerr << st.message << '\n';
    return st.code == PredictStatus::Code::BadInput ? kExitBadInput : kExitFailure;
  }
  if (against != 0) {
    // person is a reference, not a copy, so DrawContactChart and the callback work on the same
    // ChartState. With --against 2, against is 2 and person is second; the first chart then counts
    // only through r.
    ChartState& person = against == 1 ? s : second;
    return DrawContactChart(args, person, [&](MainView& view, std::vector<ContactRow>& rows) {
      return DrawRelationshipAgainst(r, person, view, rows);
    });
  }
  // view draws on the session's canvas, so session is declared first and therefore destroyed last.
  DrawingSession session(args);
  MainView view(session.canvas());
  // The look has to be in view before DrawRelationshipChart runs, since the drawing gets it only
  // through view.
  if (std::optional<int> rc = ReadWheelLook(args, view.look)) return *rc;
  DrawRelationshipChart(r, view);
  const ChartState& c = r.chart;
  // The composite's points are the two charts' midpoints, its moment only
  // their mean: either chart outside the checked years is told, as a chart
  // of that moment is (the Davison and Marks charts are real charts of
  // their own moment, told by their moment below).
  if (kind == RelationshipKind::Composite && !NeedsUncheckedYearsNote(c.ChartJD, c.Source)) {
    // A copy, so that giving the second chart the first person's options leaves second itself
    // unchanged. The copy is recomputed under those options before it is judged; if that fails the
    // note is left out and the chart is still printed.
    ChartState other = second;
    other.Options = s.Options;
    if (ComputeNatalChartValues(other).ok) NoteUncheckedYears({&s, &other});
  }
  PrintPredictiveChart(args, c, view, nullptr, false, [&](JsonObject& j) {
    j.Array("PointLon", c.PointLon, 1, 12);
    j.Array("PointDecl", c.PointDecl, 1, 12);
    // The Davison and Marks charts are cast for a place of their own. The composite takes only a
    // mean latitude for its houses, so its JSON has neither field.
    if (kind != RelationshipKind::Composite) {
      j.Number("Latitude", r.place.latDeg);
      j.Number("Longitude", r.place.lonDeg);
    }
  });
  // Comes after the chart's values are printed, and its result is the exit code of the whole
  // command.
  return FinishDrawing(session);
}

// The name composite is given here for StartCommand and again in CompositeCommand; keep the two in
// step when renaming. The same holds for davison and marks.
int RunComposite(int argc, char** argv, int first) {
  return RunRelationship(
      argc, argv, first, RelationshipKind::Composite, "composite",
      XH_TR_NOOP(
          "xh::cli::Help",
          "組合盤: 兩張命盤每對星體與中天的較近中點; 宮位由兩中天的中點 (以平均時刻的黃赤交角\n"
          "換成赤經) 在兩出生地的平均緯度算出。第一張命盤由出生資料、--chart 或 --library-id 給出,\n"
          "第二張由 --second 或 --second-library-id 給出。--against 1 或 2 畫在其中一人的本命盤外圈。"),
      "Composite chart: the nearer midpoint of each pair of bodies, points and\n"
      "Midheavens of the two charts; the houses from the Midheavens' midpoint (its\n"
      "right ascension with the obliquity of the mean moment) at the mean of the\n"
      "two birth latitudes. The first chart from the birth options, --chart or\n"
      "--library-id, the second from --second or --second-library-id; --against\n"
      "1 or 2 draws it around either person's natal chart.");
}

// Exchanging the two charts leaves the midpoint in time the same: births at the start of 2000 and
// of 2010 give the start of 2005 either way.
int RunDavison(int argc, char** argv, int first) {
  return RunRelationship(
      argc, argv, first, RelationshipKind::Davison, "davison",
      XH_TR_NOOP("xh::cli::Help",
                 "時空盤: 兩人出生時刻的中點, 在兩出生地大圓上的中點所起的真實星盤。\n"
                 "命盤的給法與 composite 相同; --against 1 或 2 畫在其中一人的本命盤外圈。"),
      "Davison chart: the real chart of the moment midway between the two births,\n"
      "at the midpoint of the birthplaces on the great circle between them. The\n"
      "charts are given as for composite; --against 1 or 2 draws it around either\n"
      "person's natal chart.");
}

// Here the first chart weighs more. With births at the start of 2000 and of 2010 the Davison
// moment is about the start of 2005, so the Marks moment falls in mid 2002; with the charts
// exchanged it falls in mid 2007.
int RunMarks(int argc, char** argv, int first) {
  return RunRelationship(
      argc, argv, first, RelationshipKind::Marks, "marks",
      XH_TR_NOOP("xh::cli::Help",
                 "馬盤: 第一人出生與時空盤之間, 時間與地點 (大圓上) 的中點所起的真實星盤。\n"
                 "命盤的給法與 composite 相同; --against 1 或 2 畫在其中一人的本命盤外圈。"),
      "Marks chart: the real chart midway in time and place (on the great circle)\n"
      "between the first person's birth and the Davison moment and place. The\n"
      "charts are given as for composite; --against 1 or 2 draws it around either\n"
      "person's natal chart.");
}

}  // namespace

// The static local is built on the first call and lives until the program ends, so the returned
// reference stays valid. RunComposite has internal linkage, and this object is how code outside
// the file reaches it.
const Command& CompositeCommand() {
  static const Command c{"composite", XH_TR_NOOP("xh::cli::Help", "組合盤: 兩張命盤的中點盤"),
                         "composite chart of two charts", RunComposite};
  return c;
}

const Command& DavisonCommand() {
  static const Command c{"davison", XH_TR_NOOP("xh::cli::Help", "時空盤: 兩人時間與地點中點的星盤"),
                         "Davison chart: the midpoint in time and place", RunDavison};
  return c;
}

const Command& MarksCommand() {
  static const Command c{"marks", XH_TR_NOOP("xh::cli::Help", "馬盤: 第一人與時空盤之間的中點星盤"),
                         "Marks chart: midway between the first birth and the Davison chart", RunMarks};
  return c;
}

}  // namespace xh::cli
