// xingheng-cli synastry: the second chart file's birth moment drawn around
// the natal chart (合盤), with the contact table, as the open dialog does
// with "Second Chart" ticked.
#include <iostream>

#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "predict/transit.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kSecond[] = {
    {"second", true, "第二張命盤的命盤檔 (必要)", "chart file of the second chart (required)"},
};

int RunSynastry(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "synastry",
          "合盤: 以第二張命盤的出生時刻畫外圈, 內圈為本命星, 並列出 [Form5] 交角表。\n"
          "之後的出生資料為第二張命盤的資料 (與開啟檔案視窗相同)。",
          "Synastry: the birth moment of the second chart file around the natal chart,\n"
          "with the [Form5] contact table. The birth data are then the second chart's,\n"
          "as in the open dialog.",
          {NatalSourceOptions(), kSecond, DrawingOptions()}, args))
    return *done;
  if (!args.Has("second")) {
    std::cerr << "需要 --second 命盤檔 / --second FILE is required\n";
    return kExitBadInput;
  }
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  if (std::optional<int> rc = ReadChartFile(args.Get("second"), s)) return *rc;
  std::optional<TransitRequest> req = SynastryRequest(s);
  if (!req) {
    std::cerr << "第二張命盤的出生時間不是數字 / the second chart's birth time is not a number\n";
    return kExitBadInput;
  }
  return DrawContactChart(args, s, [&](MainView& view, std::vector<ContactRow>& rows) {
    return ComputeTransitChart(s, *req, view, rows);
  });
}

}  // namespace

const Command& SynastryCommand() {
  static const Command c{"synastry", "合盤: 第二張命盤與本命盤及交角表",
                         "synastry with a second chart file, with the contact table",
                         RunSynastry};
  return c;
}

}  // namespace xh::cli
