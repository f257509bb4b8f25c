// xingheng-cli zone: the time zone field of a birth place at a local moment,
// with daylight-saving time, as the birth data dialog fills it from the atlas.
#include <iostream>

#include "cli/command.h"
#include "cli/common.h"
#include "cli/places.h"
#if XH_CLI_QT
#include "zones/zone_rule.h"
#endif

namespace xh::cli {

namespace {

constexpr OptionInfo kZoneOptions[] = {
    {"place", true, XH_TR_NOOP("xh::cli::Help", "出生地 (地名資料中的中文或英文名, 取最相符的一個)"),
     "place of birth (Chinese or English name in the atlas; the best match is taken)"},
    {"tz", true, XH_TR_NOOP("xh::cli::Help", "不用地名, 直接給 IANA 時區 (例如 Asia/Taipei)"),
     "an IANA zone instead of a place (e.g. Asia/Taipei)"},
    {"year", true, XH_TR_NOOP("xh::cli::Help", "出生年"), "year"},
    {"month", true, XH_TR_NOOP("xh::cli::Help", "出生月份"), "month"},
    {"day", true, XH_TR_NOOP("xh::cli::Help", "出生日期"), "day of the month"},
    {"hour", true, XH_TR_NOOP("xh::cli::Help", "時 (0 到 23)"), "clock hour (0 to 23)"},
    {"minute", true, XH_TR_NOOP("xh::cli::Help", "分"), "clock minute"},
    {"atlas", true,
     XH_TR_NOOP("xh::cli::Help", "地名資料檔 (預設 atlas.tsv, 在目前的資料夾或程式的資料夾)"),
     "atlas file (default atlas.tsv in the current folder or the program's)"},
};

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "印出出生地在當地時間的時區欄 (東經為正, 時.分), 所用的時區與夏令時間規則,\n"
    "以及當地時間因撥快時鐘而不存在或因撥回時鐘而出現兩次時的提醒。");
constexpr std::string_view kSummaryEn =
    "Prints the time zone field of a birth place at a local moment (hours east, h.mm),\n"
    "the zone and rule used (standard or summer time), and a warning when the local\n"
    "time did not exist (clocks moved forward) or happened twice (clocks moved back).";

int RunZone(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "zone", kSummaryZh, kSummaryEn,
                                             {kZoneOptions, JsonOption()}, args))
    return *done;
  if (args.Has("place") && args.Has("tz")) {
    std::cerr << XhTr("xh::cli::Message", "請給 --place 或 --tz 之一 / give one of --place and --tz")
              << '\n';
    return kExitBadInput;
  }
#if XH_CLI_QT
  int moment[5] = {};
  if (std::optional<int> rc = ReadWholeNumbers(args, {{"year", &moment[0]},
                                                      {"month", &moment[1]},
                                                      {"day", &moment[2]},
                                                      {"hour", &moment[3]},
                                                      {"minute", &moment[4]}}))
    return *rc;
  std::string zone = args.Get("tz");
  std::vector<std::string> placeLine;
  if (zone.empty()) {
    if (!args.Has("place")) {
      std::cerr << XhTr("xh::cli::Message", "請給 --place 或 --tz / --place or --tz is needed") << '\n';
      return kExitBadInput;
    }
    Atlas atlas;
    std::vector<const Place*> found;
    if (std::optional<int> rc = FindPlaces(args, args.Get("place"), 1, atlas, found)) return *rc;
    const Place& p = *found.front();
    zone = p.zone;
    placeLine.push_back(PlaceLine(p));
  }
  ZoneReading r;
  switch (ReadZoneRule(QString::fromStdString(zone),
                       {moment[0], moment[1], moment[2], moment[3], moment[4]}, r)) {
    case ZoneStatus::kOk: break;
    case ZoneStatus::kUnknownZone:
      std::cerr << XhTr("xh::cli::Message", "時區資料庫中沒有 / not in the time zone database: ") << zone
                << '\n';
      return kExitBadInput;
    case ZoneStatus::kBadMoment:
      std::cerr << XhTr("xh::cli::Message", "沒有這個日期或時間 / no such date or time") << '\n';
      return kExitBadInput;
  }
  if (args.Has("json")) {
    JsonObject j;
    if (!placeLine.empty()) j.String("place", placeLine.front());
    j.String("zone", r.fieldText.toStdString());
    j.String("rule", r.line.toStdString());
    if (!r.warning.isEmpty()) j.String("warning", r.warning.toStdString());
    std::cout << j.Text();
    return kExitOk;
  }
  if (!placeLine.empty()) PrintSection(std::cout, "place", placeLine);
  PrintSection(std::cout, "zone", {r.fieldText.toStdString()});
  PrintSection(std::cout, "rule", {r.line.toStdString()});
  if (!r.warning.isEmpty()) PrintSection(std::cout, "warning", {r.warning.toStdString()});
  return kExitOk;
#else
  std::cerr << XhTr("xh::cli::Message",
                    "這個版本沒有時區資料庫 (需要 Qt) / this build has no time zone database (needs Qt)")
            << '\n';
  return kExitFailure;
#endif
}

}  // namespace

const Command& ZoneCommand() {
  static const Command c{"zone", XH_TR_NOOP("xh::cli::Help", "出生地在當地時間的時區 (含夏令時間)"),
                         "time zone of a birth place at a local moment, summer time included", RunZone};
  return c;
}

}  // namespace xh::cli
