// xingheng-cli return: the solar (太陽返照) or lunar (太陰返照) return
// nearest before the given date, for the given place, optionally sidereal
// (消歲差), drawn around the natal bodies, with the contact table.
#include <iostream>

#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/numtext.h"
#include "predict/return.h"
#include "chart/birth_input.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kReturnOptions[] = {
    {"solar", false, XH_TR_NOOP("xh::cli::Help", "太陽返照 (預設)"), "solar return (the default)"},
    {"lunar", false, XH_TR_NOOP("xh::cli::Help", "太陰返照"), "lunar return"},
    {"sidereal", false, XH_TR_NOOP("xh::cli::Help", "消歲差"),
     "sidereal: add the precession since birth"},
    {"t-year", true, XH_TR_NOOP("xh::cli::Help", "年 (預設今年)"), "year (default: this year)"},
    {"t-month", true, XH_TR_NOOP("xh::cli::Help", "月 (預設本月)"), "month (default: this month)"},
    {"t-day", true, XH_TR_NOOP("xh::cli::Help", "日 (預設今天)"), "day (default: today)"},
    {"t-long", true, XH_TR_NOOP("xh::cli::Help", "經度 度度度.分分, 東經為正 (必要)"),
     "longitude ddd.mm, east positive (required)"},
    {"t-lat", true, XH_TR_NOOP("xh::cli::Help", "緯度 度度.分分, 北緯為正 (必要)"),
     "latitude dd.mm, north positive (required)"},
};

int RunReturn(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "return",
          XH_TR_NOOP("xh::cli::Help",
                     "返照圖: 所給日期之前最近的太陽 (或太陰) 返照時刻, 以所給地點起宮, 內圈為本命星,\n"
                     "並列出交角表 (交角、吉凶與解釋)。時間為格林威治時間。"),
          "Return chart: the solar (or lunar) return nearest before the date, houses for\n"
          "the given place, the natal bodies inside, with the contact table. The\n"
          "time is universal time.",
          {NatalSourceOptions(), TimeUnknownRefusedOption(), kReturnOptions, ReturnChartOptionOptions(),
           WheelLookOptions(), DrawingOptions()},
          args))
    return *done;
  if (args.Has("solar") && args.Has("lunar")) {
    std::cerr << XhTr("xh::cli::Message",
                      "--solar 與 --lunar 只能選一個 / choose one of --solar and --lunar")
              << '\n';
    return kExitBadInput;
  }
  const LocalMoment now = PresentLocalMoment();
  const auto field = [&](const char* opt, int dflt) { return DateFieldOr(args, opt, dflt); };
  const std::string y = field("t-year", now.year), mo = field("t-month", now.month),
                    d = field("t-day", now.day), lon = args.Get("t-long"), lat = args.Get("t-lat");
  if (std::optional<BirthDataProblem> p = CheckReturnFields(y, mo, d, lon, lat)) return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The return moment is found from the natal Sun's (or Moon's) exact place.
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, XH_TR_NOOP("xh::cli::Message", "返照圖"),
                                                "the return chart"))
    return *rc;
  SetReturnFields(s, y, mo, d, lon, lat);
  const int solar = args.Has("lunar") ? 0 : 1;
  return DrawContactChart(args, s, [&](MainView& view, std::vector<ContactRow>& rows) {
    return ComputeReturnChart(s, solar, args.Has("sidereal"), view, rows);
  });
}

}  // namespace

const Command& ReturnCommand() {
  static const Command c{"return", XH_TR_NOOP("xh::cli::Help", "太陽返照或太陰返照 (可消歲差) 及交角表"),
                         "solar or lunar return (optionally sidereal), with the contact table",
                         RunReturn};
  return c;
}

}  // namespace xh::cli
