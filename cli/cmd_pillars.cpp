// xingheng-cli pillars: the four pillars (四柱) of the birth, as the main
// window's status bar and panel show them.
#include <iostream>

#include "civil/pillars.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kPillarOptions[] = {
    {"zi", true,
     XH_TR_NOOP("xh::cli::Help", "23 (預設, 子初換日: 23 時起算次日) 或 midnight (子正換日: 午夜換日)"),
     "23 (default: from 23:00 the day pillar is the next day's) or midnight (the day changes at"
     " midnight)"},
    {"json", false, XH_TR_NOOP("xh::cli::Help", "以 JSON 印出 {\"year\",\"month\",\"day\",\"hour\"}"),
     "print {\"year\",\"month\",\"day\",\"hour\"} as JSON"},
};

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "印出出生的四柱: 年柱 月柱 日柱 時柱, 一行, 以空格分隔。年柱以立春、月柱以各節交節的時刻\n"
    "為界 (與 terms 所列相同), 日柱與時柱依出生時間所用的時間 (--clock)。不給出生資料時, 用現在\n"
    "時間與台北。資料有誤時在標準錯誤輸出說明, 結束碼 2。");
constexpr std::string_view kSummaryEn =
    "Prints the four pillars of the birth: year, month, day and hour, on one line separated by\n"
    "spaces. The year changes at 立春 and the month at each 節, at the moments the terms command\n"
    "lists; the day and hour follow the clock the birth time is read in (--clock). Without birth\n"
    "data: the present moment in Taipei. A field that cannot be used is explained on standard\n"
    "error, exit status 2.";

int RunPillars(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "pillars", kSummaryZh, kSummaryEn,
                                             {NatalSourceOptions(), ClockOptions(), kPillarOptions},
                                             args))
    return *done;
  ZiRule rule = ZiRule::kAt23;
  if (args.Has("zi")) {
    const std::string zi = args.Get("zi");
    if (zi == "midnight") {
      rule = ZiRule::kMidnight;
    } else if (zi != "23") {
      std::cerr << XhTr("xh::cli::Message", "--zi 須為 23 或 midnight / must be 23 or midnight") << '\n';
      return kExitBadInput;
    }
  }
  ChartState s;
  std::string clockLine;
  if (std::optional<int> rc = LoadBirthData(args, s, clockLine)) return *rc;
  FourPillars p;
  if (const PillarStatus st = BirthPillars(s, rule, p); st != PillarStatus::kOk) {
    std::cerr << PillarStatusText(st) << '\n';
    return kExitBadInput;
  }
  if (args.Has("json")) {
    std::cout << "{\"year\":" << JsonString(GanzhiText(p.year))
              << ",\"month\":" << JsonString(GanzhiText(p.month))
              << ",\"day\":" << JsonString(GanzhiText(p.day))
              << ",\"hour\":" << JsonString(GanzhiText(p.hour)) << "}\n";
  } else {
    std::cout << PillarsText(p) << '\n';
  }
  return kExitOk;
}

}  // namespace

const Command& PillarsCommand() {
  static const Command c{"pillars", XH_TR_NOOP("xh::cli::Help", "出生的四柱 (年月日時的干支)"),
                         "the four pillars of the birth (sexagenary year, month, day, hour)",
                         RunPillars};
  return c;
}

}  // namespace xh::cli
