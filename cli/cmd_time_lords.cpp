// xingheng-cli profections and firdaria: the time lords of the natal chart
// (小限 by year, or by month of one year; 法達 with its sub-periods).
#include <iostream>

#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/text.h"
#include "cli/common.h"
#include "predict/time_lords.h"

namespace xh::cli {

namespace {

// The limit feeds the check and the error message, but the help texts below spell out 150
// themselves and have to be changed along with it.
inline constexpr int kMaxAge = 150;

constexpr OptionInfo kProfectionOptions[] = {
    {"from-age", true, XH_TR_NOOP("xh::cli::Help", "起始歲數 (預設 0)"),
     "first year of age (default 0)"},
    {"to-age", true, XH_TR_NOOP("xh::cli::Help", "結束歲數 (預設 99; 0 到 150)"),
     "last year of age (default 99; 0 to 150)"},
    {"age", true, XH_TR_NOOP("xh::cli::Help", "列出這一歲的十二個月小限 (0 到 150)"),
     "list the twelve monthly profections of this year of age (0 to 150)"},
};

// Returns nullopt when the command may go on, with out holding the given age or dflt, and the exit
// status when the value was refused and explained on standard error.
std::optional<int> AgeOption(const Args& args, const char* name, int dflt, int& out) {
  out = dflt;
  if (!args.Has(name)) return std::nullopt;
  // The test reads left to right, so out is compared only after the text has parsed. A refused
  // number may already be in out: 151 parses and then fails against kMaxAge, so the caller must
  // return and not use it.
  if (!WholeNumber(args.Get(name), out) || out < 0 || out > kMaxAge) {
    std::cerr << FillArgs(XhTr("xh::cli::Message",
                               "--%1 須為 0 到 %2 的整數 / must be a whole number 0 to %2"),
                          {name, std::to_string(kMaxAge)})
              << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

// One writer serves both lists. For months it changes the first key and adds "start"; the annual
// list carries no date.
std::string ProfectionsJson(const std::vector<ProfectionPeriod>& list, bool month) {
  std::string out = "[";
  for (const ProfectionPeriod& p : list) {
    out += out.size() > 1 ? ",\n  " : "\n  ";
    // The month is written counting from 1 although the entry counts from 0: an entry with age 0
    // becomes "month": 1, and 11 becomes "month": 12. In the annual list the age is written as it
    // stands.
    out += std::string("{\"") + (month ? "month" : "age") +
           "\": " + std::to_string(month ? p.age + 1 : p.age) + ", \"sign\": " + std::to_string(p.sign) +
           ", \"lord\": " + JsonString(LordName(p.lord)) + ", \"house\": " + std::to_string(p.house) +
           (month ? ", \"start\": " + JsonString(IsoDate(p.start)) : std::string()) + "}";
  }
  // An empty list closes on the same line and gives "[]"; otherwise the bracket gets a line of its
  // own.
  return out + (list.empty() ? "]\n" : "\n]\n");
}

// The ages are settled first, then the natal chart is computed, then a birth of unknown time is
// refused, and only then are the periods counted from the Ascendant.
int RunProfections(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "小限: 本命盤每一歲 (自生日起) 的小限星座 (自上升星座每年進一宮)、其宮主星 (傳統守護星)\n"
      "與所引動的宮位 (自上升星座以整宮計); --age 列出那一歲的十二個月 (每月進一宮, 自生日之日起)。\n"
      "出生資料如 natal; 有誤時在標準錯誤輸出說明, 結束碼 2。--json: [{\"age\", \"sign\"\n"
      "(0 = 白羊 … 11 = 雙魚), \"lord\", \"house\"}]。");
  constexpr std::string_view en =
      "Annual profections: for each year of age (from the birthday) the profected sign (one\n"
      "sign a year from the Ascendant's), its lord (the traditional ruler) and the house it\n"
      "activates (whole signs from the Ascendant); --age lists that year's twelve months (one\n"
      "sign a month, from the birthday's day). Birth options as for natal; a wrong one is\n"
      "explained on standard error, exit status 2. --json: [{\"age\", \"sign\" (0 = Aries …\n"
      "11 = Pisces), \"lord\", \"house\"}].";
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "profections", zh, en,
          {kProfectionOptions, NatalSourceOptions(), TimeUnknownRefusedOption(), ChartOptionOptions(),
           JsonOption()},
          args))
    return *done;
  // Tested by presence and not by value, since 0 is a valid age and could not be told from an
  // option left out. The same reason makes month below depend on Has.
  if (args.Has("age") && (args.Has("from-age") || args.Has("to-age"))) {
    std::cerr << XhTr("xh::cli::Message",
                      "--age 列出一歲的十二個月, 不與 --from-age、--to-age 同用 / --age lists the "
                      "months of one year and goes without --from-age and --to-age")
              << '\n';
    return kExitBadInput;
  }
  int from = 0, to = 99, age = 0;
  if (std::optional<int> rc = AgeOption(args, "from-age", 0, from)) return *rc;
  if (std::optional<int> rc = AgeOption(args, "to-age", 99, to)) return *rc;
  if (std::optional<int> rc = AgeOption(args, "age", 0, age)) return *rc;
  // The defaults take part in this test: --from-age 120 alone leaves to at 99 and is refused, so
  // ages above 99 need --to-age as well. Equal ages pass.
  if (to < from) {
    std::cerr << XhTr("xh::cli::Message", "--to-age 不可小於 --from-age / must not be below --from-age")
              << '\n';
    return kExitBadInput;
  }
  ChartState s;
  // The chart is computed after the age options have been checked, so a mistake in them is told
  // without that work.
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The signs are counted from the Ascendant.
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, XH_TR_NOOP("xh::cli::Message", "小限"),
                                                "profections"))
    return *rc;
  NoteUncheckedYears({&s});
  const TimeLordsChart c = TimeLordsOf(s);
  const bool month = args.Has("age");
  // age is used only when --age was given; otherwise it is the unused default 0, and from and to
  // set the annual range. They keep 0 and 99 in the monthly case, where the check above has ruled
  // out the other two options.
  const std::vector<ProfectionPeriod> list = month ? MonthlyProfections(c.ascDeg, c.birth, age)
                                                   : AnnualProfections(c.ascDeg, c.birth, from, to);
  if (args.Has("json")) {
    std::cout << ProfectionsJson(list, month);
    return kExitOk;
  }
  for (const ProfectionPeriod& p : list) std::cout << ProfectionLine(p, month) << '\n';
  return kExitOk;
}

// Calls itself for the sub-periods, with indent two spaces deeper at each level. The text ends
// without a newline so that it can stand inside the object of the period above; RunFirdaria adds
// the final one.
std::string FirdariaJson(const std::vector<FirdariaPeriod>& list, const std::string& indent) {
  std::string out = "[";
  for (const FirdariaPeriod& p : list) {
    // The line break carries the caller's indent plus two spaces. At the top level, with an empty
    // indent, periods start in column 2, and their sub-periods in column 4.
    out += out.size() > 1 ? ",\n" + indent + "  " : "\n" + indent + "  ";
    // A period without sub-periods still gets a "sub" key, as an empty array, so a reader of the
    // JSON finds the same keys at every level.
    out += "{\"lord\": " + JsonString(LordName(p.lord)) +
           ", \"start\": " + JsonString(IsoDate(p.start)) + ", \"end\": " + JsonString(IsoDate(p.end)) +
           ", \"sub\": " + (p.sub.empty() ? std::string("[]") : FirdariaJson(p.sub, indent + "  ")) +
           "}";
  }
  return out + (list.empty() ? "]" : "\n" + indent + "]");
}

int RunFirdaria(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "法達: 日生 (太陽在地平線上) 或夜生的九個大運期, 共七十五年, 各行星期再分七個等長的次期\n"
      "(自該期主星起, 依土、木、火、日、金、水、月之序), 日期到日。出生資料如 natal; 有誤時在標準\n"
      "錯誤輸出說明, 結束碼 2。--json: [{\"lord\", \"start\", \"end\" (YYYY-MM-DD), \"sub\": [...]}],\n"
      "end 為下一期開始之日。");
  constexpr std::string_view en =
      "Firdaria: the nine periods (75 years) of a day birth (the Sun above the horizon) or a\n"
      "night birth, each planet's period in seven equal sub-periods (from its own lord, in the\n"
      "order Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon), dated to the day. Birth options\n"
      "as for natal; a wrong one is explained on standard error, exit status 2. --json:\n"
      "[{\"lord\", \"start\", \"end\" (YYYY-MM-DD), \"sub\": [...]}], end the day the next begins.";
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "firdaria", zh, en,
          {NatalSourceOptions(), TimeUnknownRefusedOption(), ChartOptionOptions(), JsonOption()}, args))
    return *done;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The periods' order follows a birth by day or by night.
  if (std::optional<int> rc = RefuseTimeUnknown(args, s, XH_TR_NOOP("xh::cli::Message", "法達"),
                                                "firdaria"))
    return *rc;
  NoteUncheckedYears({&s});
  const TimeLordsChart c = TimeLordsOf(s);
  // Day or night is decided from the longitudes of the Sun and the Ascendant together, so an
  // unknown birth time, which leaves the Ascendant open, has to be refused before this point.
  const bool day = IsDayBirth(c.sunDeg, c.ascDeg);
  const std::vector<FirdariaPeriod> list = Firdaria(day, c.birth);
  // The JSON holds the periods alone. Whether the birth was by day or by night is stated only in
  // the first line of the text output.
  if (args.Has("json")) {
    std::cout << FirdariaJson(list, "") << '\n';
    return kExitOk;
  }
  std::cout << (day ? XhTr("xh::Listing", "日生") : XhTr("xh::Listing", "夜生")) << '\n';
  for (const std::string& l : FirdariaLines(list)) std::cout << l << '\n';
  return kExitOk;
}

}  // namespace

const Command& ProfectionsCommand() {
  static const Command c{
      "profections", XH_TR_NOOP("xh::cli::Help", "小限: 每一歲 (或一歲的每個月) 的星座、宮主星與宮位"),
      "annual (or monthly) profections: sign, lord and house", RunProfections};
  return c;
}

const Command& FirdariaCommand() {
  static const Command c{"firdaria", XH_TR_NOOP("xh::cli::Help", "法達: 九個大運期及其次期的日期"),
                         "firdaria: the nine periods and their sub-periods, dated", RunFirdaria};
  return c;
}

}  // namespace xh::cli
