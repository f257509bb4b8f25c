// xingheng-cli terms: the 24 solar terms (節氣) of a year with their local
// moments, as the window lists them from the status bar's term.
#include <cmath>
#include <iostream>

#include "chart/field_value.h"
#include "civil/solar_term.h"
#include "cli/command.h"
#include "cli/common.h"
#include "core/angle.h"
#include "core/single.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kTermOptions[] = {
    {"year", true, XH_TR_NOOP("xh::cli::Help", "西元年 (1600 到 2400)"),
     "Gregorian year (1600 to 2400)"},
    {"zone", true, XH_TR_NOOP("xh::cli::Help", "時區, 時.分, 東經為正 (預設 8.0; 5.30 為 5 時 30 分)"),
     "time zone as hours.minutes east of Greenwich (default 8.0; 5.30 is 5 h 30 min)"},
};

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "用法: xingheng-cli terms --year 年 [--zone 時區]\n"
    "印出該年的二十四節氣 (小寒到冬至), 每行: 名稱 日期 時刻 (當地時間, 到分)。時刻由本程式的\n"
    "太陽計算, 以動力時讀太陽並減去 ΔT (地球自轉的時差, Espenak-Meeus 公式) 換成世界時; 狀態列\n"
    "所示的交節時刻不作此修正。年份或時區有誤時在標準錯誤輸出說明, 結束碼 2。");
constexpr std::string_view kSummaryEn =
    "Usage: xingheng-cli terms --year Y [--zone Z]\n"
    "Prints the 24 solar terms of the year (小寒 to 冬至), a line each: name, date, time (local,\n"
    "to the minute). The moments come from the program's own Sun read in dynamical time and are\n"
    "brought to universal time by Delta T (the Espenak-Meeus polynomials), for this list only:\n"
    "the start of the term in the status bar is without it. A wrong year or zone is explained\n"
    "on standard error, exit status 2.";

int RunTerms(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "terms", kSummaryZh, kSummaryEn,
                                             {kTermOptions, JsonOption()}, args))
    return *done;
  int year = 0;
  if (std::optional<int> rc = ReadWholeNumbers(args, {{"year", &year}})) return *rc;
  const std::optional<double> zone = ParseNumber(args.Get("zone", "8"));
  if (zone && !MinutesBelowSixty(Sng(*zone))) {
    std::cerr << XhTr("xh::cli::Message",
                      "--zone 的分須為 00 到 59 (5 時 30 分打 5.30) / the minutes of --zone must be"
                      " 00 to 59 (5.30 for 5 h 30 min)")
              << '\n';
    return kExitBadInput;
  }
  const double zoneHours = zone ? DmToDeg(Sng(*zone)) : NAN;
  if (!(zoneHours >= -12 && zoneHours <= 14)) {
    std::cerr << XhTr("xh::cli::Message",
                      "--zone 須為 -12 到 14 之間的時區 (時.分) / must be a zone from -12 to 14"
                      " (hours.minutes)")
              << '\n';
    return kExitBadInput;
  }
  std::vector<TermMoment> terms;
  if (SolarTermsOfYear(year, terms) != SolarTermStatus::kOk) {
    std::cerr << FillArgs(XhTr("xh::cli::Message", "--year 須在 %1 到 %2 之間 / must be from %1 to %2"),
                          {std::to_string(kTermFirstYear), std::to_string(kTermLastYear)})
              << '\n';
    return kExitBadInput;
  }
  if (args.Has("json")) {
    std::string out = "[";
    for (const TermMoment& t : terms) {
      out += out.size() > 1 ? ",\n  " : "\n  ";
      out += "{\"name\": " + JsonString(t.name) + ", \"jd\": " + JsonNumber(t.jdUT) +
             ", \"line\": " + JsonString(TermLine(t, zoneHours)) + "}";
    }
    std::cout << out << "\n]\n";
    return kExitOk;
  }
  for (const TermMoment& t : terms) std::cout << TermLine(t, zoneHours) << '\n';
  return kExitOk;
}

}  // namespace

const Command& TermsCommand() {
  static const Command c{"terms", XH_TR_NOOP("xh::cli::Help", "一年的二十四節氣與交節時刻"),
                         "the 24 solar terms of a year with their moments", RunTerms};
  return c;
}

}  // namespace xh::cli
