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

constexpr OptionInfo kSecond[] = {
    {"second", true, "第二張命盤的命盤檔 (或用 --second-library-id)",
     "chart file of the second chart (or --second-library-id)"},
    {"second-library-id", true, "第二張命盤在命盤資料庫中的編號",
     "id of the second chart in the chart library"},
};

int RunSynastry(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "synastry",
          "合盤: 以第二張命盤的出生時刻畫外圈, 內圈為本命星, 並列出 [Form5] 交角表。\n"
          "第二張命盤的資料與出生資料同樣檢查; 出生資料仍是本命盤的。",
          "Synastry: the birth moment of the second chart file around the natal chart,\n"
          "with the [Form5] contact table. The second chart is checked as the birth\n"
          "data are; the birth data stay the natal chart's.",
          {NatalSourceOptions(), kSecond, ChartOptionOptions(), DrawingOptions()}, args))
    return *done;
  if (!args.Has("second") && !args.Has("second-library-id")) {
    std::cerr << "需要 --second 命盤檔或 --second-library-id 編號 / --second FILE or "
                 "--second-library-id ID is required\n";
    return kExitBadInput;
  }
  if (args.Has("second") && args.Has("second-library-id")) {
    std::cerr << "第二張命盤只能來自 --second 或 --second-library-id 之一 / give the second chart"
                 " by one of --second or --second-library-id\n";
    return kExitBadInput;
  }
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The second chart is read beside the natal chart and checked as a birth
  // chart is.
  ChartState second;
  if (args.Has("second-library-id")) {
    if (std::optional<int> rc = LoadLibraryChart(args, "second-library-id", second)) return *rc;
  } else if (std::optional<int> rc = ReadChartFile(args.Get("second"), second)) {
    return *rc;
  }
  if (std::optional<BirthDataProblem> p = CheckBirthData(second)) {
    std::cerr << "第二張命盤 / second chart "
              << (args.Has("second-library-id") ? args.Get("second-library-id") : args.Get("second"))
              << ":\n";
    return TellBadField(*p);
  }
  std::optional<TransitRequest> req = SynastryRequest(second);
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
