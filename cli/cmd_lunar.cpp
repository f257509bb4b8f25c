// xingheng-cli lunar: the Gregorian date of a lunar-calendar birth date, as
// the 農曆 switch of the birth data dialog fills it.
#include <iostream>

#include "civil/lunar_calendar.h"
#include "cli/command.h"
#include "cli/common.h"
#include "core/text.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kLunarOptions[] = {
    {"year", true,
     XH_TR_NOOP("xh::cli::Help", "農曆年, 以正月初一所在的西元年計 (1901 到 2099, 例如 2023 癸卯)"),
     "lunar year, numbered by the Gregorian year of its first day (1901 to 2099; 2023 is 癸卯)"},
    {"month", true, XH_TR_NOOP("xh::cli::Help", "農曆月 (1 到 12)"), "lunar month (1 to 12)"},
    {"leap", false, XH_TR_NOOP("xh::cli::Help", "閏月 (例如 --month 2 --leap 為閏二月)"),
     "the leap month after --month"},
    {"day", true, XH_TR_NOOP("xh::cli::Help", "農曆日 (1 到 30)"), "lunar day (1 to 30)"},
};

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "用法: xingheng-cli lunar --year 年 --month 月 [--leap] --day 日\n"
    "印出農曆日期的年干支與西曆日期 (年-月-日)。該月沒有這一天時在標準錯誤輸出說明, 結束碼 2。");
constexpr std::string_view kSummaryEn =
    "Usage: xingheng-cli lunar --year Y --month M [--leap] --day D\n"
    "Prints the sexagenary year and the Gregorian date (year-month-day) of a lunar date.\n"
    "A day the lunar month does not have is explained on standard error, exit status 2.";

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

int RunLunar(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "lunar", kSummaryZh, kSummaryEn,
                                             {kLunarOptions, JsonOption()}, args))
    return *done;
  LunarDate lunar;
  lunar.leap = args.Has("leap");
  if (std::optional<int> rc = ReadWholeNumbers(
          args, {{"year", &lunar.year}, {"month", &lunar.month}, {"day", &lunar.day}}))
    return *rc;
  GregorianDate g;
  if (const LunarStatus st = LunarToGregorian(lunar, g); st != LunarStatus::kOk) {
    std::cerr << LunarStatusText(st, lunar) << '\n';
    return kExitBadInput;
  }
  // The 干支 stays as it is in every language (a name).
  const std::string lunarText = FillArgs(
      XhTr("xh::Lunar", "%1 %2年 %3 %4"),
      {std::to_string(lunar.year), YearGanzhi(lunar.year), LunarMonthLabel(lunar.month, lunar.leap),
       std::to_string(lunar.day)});
  const std::string gregorian = std::to_string(g.year) + "-" + TwoDigits(g.month) + "-" +
                                TwoDigits(g.day);
  if (args.Has("json")) {
    JsonObject j;
    j.String("lunar", lunarText);
    j.String("gregorian", gregorian);
    j.Number("year", g.year);
    j.Number("month", g.month);
    j.Number("day", g.day);
    std::cout << j.Text();
    return kExitOk;
  }
  PrintSection(std::cout, "lunar", {lunarText});
  PrintSection(std::cout, "gregorian", {gregorian});
  return kExitOk;
}

}  // namespace

const Command& LunarCommand() {
  static const Command c{"lunar", XH_TR_NOOP("xh::cli::Help", "農曆日期換算西曆"),
                         "Gregorian date of a lunar date", RunLunar};
  return c;
}

}  // namespace xh::cli
