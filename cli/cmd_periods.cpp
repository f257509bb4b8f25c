// xingheng-cli periods and period-contacts: the progressed lunation periods
// (大運法) of the natal chart, and the contact table (交角) of the bodies at
// one of them.
#include <iostream>

#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "lunation/table.h"
#include "predict/contacts.h"
#include "predict/lunation_periods.h"
#include "predict/status.h"
#include "chart/birth_input.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kJdOption[] = {
    {"jd", true, XH_TR_NOOP("xh::cli::Help", "大運的儒略日, 如 periods 最後一段所列"),
     "Julian day of the period, as the last section of periods lists it"},
};

int RunPeriods(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "大運法: 出生後十九個朔、弦、望, 每一天當一年推算。依序三段: 各相與其日期時分,\n"
      "歲數與應期日期, 各相的儒略日。本命盤由出生資料或 --chart 命盤檔而來。");
  constexpr std::string_view en =
      "Progressed lunation periods: the nineteen phases from the birth, a day of\n"
      "ephemeris for a year of life. Three sections: the phase with its date and\n"
      "time, the age and the date it falls due, its Julian day. The natal\n"
      "chart comes from the birth options or --chart FILE.";
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "periods", zh, en,
                                             {NatalSourceOptions(), ChartOptionOptions(), JsonOption()},
                                             args))
    return *done;
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  const double natalJD = s.ChartJD;
  const EphemerisSource source = s.Source;
  ProgressedLunations p;
  const PredictStatus st = ComputeProgressedLunations(s, p);
  if (!st.ok()) {
    std::cerr << st.message << '\n';
    return kExitBadInput;
  }
  // The phases run from the birth to s.ChartJD, the last.
  if (std::optional<int> rc = CheckListedYears(natalJD, s.ChartJD, source)) return *rc;
  for (std::string& line : p.List1) line = LunationLineText(line);  // --lang
  if (args.Has("json")) {
    JsonObject j;
    j.Lines("List1", p.List1);
    j.Lines("List2", p.List2);
    j.Lines("List3", p.List3);
    std::cout << j.Text();
    return kExitOk;
  }
  PrintSection(std::cout, "List1", p.List1);
  PrintSection(std::cout, "List2", p.List2);
  PrintSection(std::cout, "List3", p.List3);
  return kExitOk;
}

int RunPeriodContacts(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "大運法的交角: 儒略日 --jd 時各星與本命盤的交角、映點與平行 (交角表, 各項以定位字元分隔)。");
  constexpr std::string_view en =
      "Contacts of a lunation period: the bodies at Julian day --jd against the natal\n"
      "chart, aspects, antiscia and parallels (the contact table, items separated by a tab).";
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "period-contacts", zh, en,
          {kJdOption, NatalSourceOptions(), TimeUnknownOptions(), ChartOptionOptions()}, args))
    return *done;
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{"儒略日", args.Get("jd"), "數字, 例如 2448065.28915"}}))
    return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  s.SelectedLunationJD = *ParseNumber(args.Get("jd"));
  std::vector<ContactRow> rows;
  const EphemerisStatus st = ShowPeriodTransits(s, s.SelectedLunationJD, rows);
  if (!st.ok) return TellEphemerisFailure(st);
  PrintSection(std::cout, "Form5", ContactTableLines(rows));
  return kExitOk;
}

}  // namespace

const Command& PeriodsCommand() {
  static const Command c{"periods", XH_TR_NOOP("xh::cli::Help", "大運法: 列出十九個大運"),
                         "list the progressed lunation periods", RunPeriods};
  return c;
}

const Command& PeriodContactsCommand() {
  static const Command c{"period-contacts", XH_TR_NOOP("xh::cli::Help", "大運法的交角表"),
                         "contact table of a lunation period", RunPeriodContacts};
  return c;
}

}  // namespace xh::cli
