// xingheng-cli eclipses: the solar and lunar eclipses of a span of years,
// each with its kind and its moment of greatest eclipse (Greenwich time).
#include <iostream>

#include "cli/command.h"
#include "cli/common.h"
#include "lunation/eclipses.h"

namespace xh::cli {

namespace {

// Turns two years into a printed list of eclipses. RunEclipses, reached through the Command that
// EclipsesCommand returns, reads both years, checks the span and only then has ListEclipseYears
// fill one vector, which it prints as plain lines or as a JSON array. A step that fails returns
// its exit code before the list is printed, so a script never gets half a list.
constexpr OptionInfo kEclipseOptions[] = {
    {"from-year", true, XH_TR_NOOP("xh::cli::Help", "起始年 (西元 -2999 到 2999)"),
     "first year (-2999 to 2999)"},
    {"to-year", true, XH_TR_NOOP("xh::cli::Help", "結束年 (不早於起始年, 一次最多 500 年)"),
     "last year (not before the first, at most 500 years at a time)"},
};

int RunEclipses(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "日食與月食: --from-year 到 --to-year 各年 (含) 的日食 (全、環、全環、偏) 與月食\n"
      "(全、偏、半影), 依時序每行一個: 種類、食甚的日期時分 (格林威治時間)。由瑞士星曆庫的\n"
      "食的計算求得 (沒有星曆檔時用其解析星曆)。年份須為 -2999 到 2999 的整數, 一次最多 500 年;\n"
      "有誤時在標準錯誤輸出說明, 結束碼 2。");
  constexpr std::string_view en =
      "Eclipses: the solar (total, annular, hybrid, partial) and lunar (total, partial,\n"
      "penumbral) eclipses of the years --from-year to --to-year inclusive, a line each in\n"
      "the order of time: kind, date and time of greatest eclipse (Greenwich time). From the\n"
      "Swiss Ephemeris library's eclipse search (its analytic ephemeris without the files).\n"
      "Years are whole numbers -2999 to 2999, at most 500 years at a time; a wrong span is\n"
      "explained on standard error, exit status 2.";
  Args args;
  // A value here is the exit code of a run that is already over; an empty optional means args can
  // be read and the run goes on.
  if (std::optional<int> done = StartCommand(argc, argv, first, "eclipses", zh, en,
                                             {kEclipseOptions, JsonOption()}, args))
    return *done;
  int from = 0, to = 0;
  if (std::optional<int> rc = ReadWholeNumbers(args, {{"from-year", &from}, {"to-year", &to}}))
    return *rc;
  // An empty string means the span is accepted. This must come before the search, which takes the
  // two years as they are.
  if (const std::string problem = EclipseYearsProblem(from, to); !problem.empty()) {
    std::cerr << problem << " / the years must be whole numbers " << kEarliestEclipseYear << " to "
              << kLatestEclipseYear << ", the last not before the first, at most " << kMaxEclipseYears
              << " years\n";
    return kExitBadInput;
  }
  std::vector<EclipseEntry> list;
  const EphemerisStatus st = ListEclipseYears(from, to, list);
  if (!st.ok) {
    std::cerr << st.message << '\n';
    // A moment out of the ephemeris's reach is put down to the years given, any other failure to
    // the run itself.
    return st.momentOutOfReach ? kExitBadInput : kExitFailure;
  }
  if (args.Has("json")) {
    std::string out = "[";
    for (const EclipseEntry& e : list) {
      // The opening bracket alone makes the length 1, so anything longer means an entry is already
      // there and needs a comma after it.
      out += out.size() > 1 ? ",\n  " : "\n  ";
      out += "{\"kind\": " + JsonString(EclipseKindKey(e.eclipse.kind)) +
             ", \"name\": " + JsonString(EclipseKindName(e.eclipse.kind)) +
             ", \"jd\": " + JsonNumber(e.eclipse.jdUt) + ", \"line\": " + JsonString(e.line) + "}";
    }
    // An empty list closes on the same line and gives [], otherwise the bracket gets a line of its
    // own.
    std::cout << out << (list.empty() ? "]\n" : "\n]\n");
    return kExitOk;
  }
  for (const EclipseEntry& e : list) std::cout << e.line << '\n';
  return kExitOk;
}

}  // namespace

const Command& EclipsesCommand() {
  static const Command c{"eclipses", XH_TR_NOOP("xh::cli::Help", "列出一段年份的日食與月食"),
                         "list the solar and lunar eclipses of a span of years", RunEclipses};
  return c;
}

}  // namespace xh::cli
