// xingheng-cli synastry: the second chart file's birth moment drawn around
// the natal chart (合盤), with the contact table, as the open dialog does
// with "Second Chart" ticked.
#include <iostream>

#include "cli/cmd_predict_common.h"
#include "chart/natal.h"
#include "cli/command.h"
#include "cli/library_access.h"
#include "predict/transit.h"

namespace xh::cli {

namespace {

int RunSynastry(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "synastry",
          XH_TR_NOOP(
              "xh::cli::Help",
              "合盤: 以第二張命盤的出生時刻畫外圈, 內圈為本命星, 並列出交角表 (交角、吉凶與解釋)。\n"
              "第二張命盤的資料與出生資料同樣檢查; 出生資料仍是本命盤的。"),
          "Synastry: the birth moment of the second chart file around the natal chart,\n"
          "with the contact table. The second chart is checked as the birth\n"
          "data are; the birth data stay the natal chart's.",
          {NatalSourceOptions(), TimeUnknownOptions(), SecondChartOptions(), ChartOptionOptions(),
           WheelLookOptions(), DrawingOptions()},
          args))
    return *done;
  if (std::optional<int> rc = CheckSecondChartOptions(args)) return *rc;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  ChartState second;
  std::optional<TransitRequest> req;
  if (std::optional<int> rc = LoadSecondChart(args, second, req)) return *rc;
  return DrawContactChart(args, s, [&](MainView& view, std::vector<ContactRow>& rows) {
    return ComputeTransitChart(s, *req, view, rows);
  });
}

}  // namespace

const Command& SynastryCommand() {
  static const Command c{"synastry", XH_TR_NOOP("xh::cli::Help", "合盤: 第二張命盤與本命盤及交角表"),
                         "synastry with a second chart file, with the contact table", RunSynastry};
  return c;
}

}  // namespace xh::cli
