// xingheng-cli solar-arc: the solar arc directions (太陽弧, --converse for
// 逆向) of the moment given as the date dialog takes it, drawn around the
// natal chart with the contact table; with --list the years at which a
// directed body or angle makes an exact aspect to a natal point.
#include <iostream>

#include "chart/birth_input.h"
#include "chart/chart_positions.h"
#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/text.h"
#include "core/json_text.h"
#include "core/numtext.h"
#include "predict/solar_arc.h"

namespace xh::cli {

namespace {

// The two ages are read by RunList alone; RunSolarArc refuses them when --list is absent.
constexpr OptionInfo kListOptions[] = {
    {"list", false, XH_TR_NOOP("xh::cli::Help", "列出年表: 各弧星與本命點的正相位, 到月 (不畫圖)"),
     "list the years: each directed body's exact aspects to the natal points, to the month (no picture)"},
    {"from-age", true, XH_TR_NOOP("xh::cli::Help", "年表起始歲數, 0 到 120 的整數 (預設 0)"),
     "first age of the list, a whole number 0 to 120 (default 0)"},
    {"to-age", true, XH_TR_NOOP("xh::cli::Help", "年表結束歲數, 0 到 120 的整數, 不小於起始 (預設 90)"),
     "last age of the list, a whole number 0 to 120, not below the first (default 90)"},
};

// Prints the table of years in place of a picture. It refuses options that have no meaning for a
// list, checks the ages, computes the natal chart, and then turns the contacts from
// ListSolarArcContacts into text sections or JSON. RunSolarArc calls it once the arguments have
// been parsed.
int RunList(const Args& args) {
  // Drawing options are refused instead of ignored, so nobody waits for a picture that is not
  // made. The loop stops at the first match in this order: with --scale and --svg both given, the
  // message names svg.
  for (const char* o : {"png", "svg", "pdf", "scale", "style", "palette"}) {
    if (args.Has(o)) {
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "--list 只列年表, 不畫圖 (--%1) / --list prints "
                                 "the list of the years and draws no picture"),
                            {o})
                << '\n';
      return kExitBadInput;
    }
  }
  // The list covers a span of ages, so a single date has no place in it. --converse is in neither
  // loop and stays allowed, as it changes the direction of the arc.
  for (const char* o : {"t-year", "t-month", "t-day", "t-hour", "t-minute", "t-zone"}) {
    if (args.Has(o)) {
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "--list 列出歲數之間的年表, 不用 --%1 / --list takes the span of ages, "
                                 "not --%1"),
                            {o})
                << '\n';
      return kExitBadInput;
    }
  }
  // The ages stay text until CheckSolarArcAges has passed them. std::stod further down throws on
  // text that does not start with a number, so the check must keep coming first. Without the
  // options the span is 0 to 90.
  const std::string from = args.Get("from-age", "0"), to = args.Get("to-age", "90");
  if (std::optional<BirthDataProblem> p = CheckSolarArcAges(from, to)) return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The list holds the directed and natal angles too.
  if (std::optional<int> rc = RefuseTimeUnknown(
          args, s, XH_TR_NOOP("xh::cli::Message", "太陽弧年表 (--list, 含中天與東昇)"),
          "solar-arc --list (with the angles)"))
    return *rc;
  NoteUncheckedYears({&s});
  const bool converse = args.Has("converse");
  std::vector<SolarArcContact> rows;
  const PredictStatus st = ListSolarArcContacts(s, converse, std::stod(from), std::stod(to), rows);
  // rows is used only after an ok status; no part of the list is printed when the computation
  // fails.
  if (!st.ok()) {
    std::cerr << st.message << '\n';
    return st.code == PredictStatus::Code::BadInput ? kExitBadInput : kExitFailure;
  }
  // The header shows the ages as they were typed, since from and to are the option texts and not
  // the parsed numbers.
  std::vector<std::string> header = {std::string(converse ? XhTr("xh::Listing", "太陽弧 逆向 年表")
                                                          : XhTr("xh::Listing", "太陽弧 年表")),
                                     FillArgs(XhTr("xh::Listing", "歲數 %1 至 %2"), {from, to})};
  AppendLines(header, OptionsHeaderLines(s.Options, s.NatalSource, s.NatalHouseNote));
  // Built once for both outputs: the plain text prints these lines, and the JSON carries them
  // beside the values in Contacts.
  std::vector<std::string> lines;
  for (const SolarArcContact& c : rows) lines.push_back(SolarArcContactLine(s, c));
  if (!args.Has("json")) {
    PrintSection(std::cout, "header", header);
    PrintSection(std::cout, "SolarArcYears", lines);
    return kExitOk;
  }
  JsonObject j;
  j.Lines("header", header);
  j.Lines("SolarArcYears", lines);
  // The array is put together by hand and handed to the JsonObject through Raw, so the text must
  // be valid JSON by itself; that is why the date goes through JsonString.
  std::string arr = "[";
  for (const SolarArcContact& c : rows) {
    const SolarArcCells x = SolarArcContactCells(s, c);
    // The opening bracket alone has length 1, so a longer text means an entry is already there and
    // a comma is due. Two contacts thus get one comma between them and none at the end.
    if (arr.size() > 1) arr += ",";
    arr += "\n    {\"JD\": " + JsonNumber(c.jd) + ", \"Age\": " + JsonNumber(c.ageYears) +
           ", \"Date\": " + JsonString(x.date) + ", \"Directed\": " + std::to_string(c.p) +
           ", \"Aspect\": " + std::to_string(c.k) + ", \"Natal\": " + std::to_string(c.q) +
           ", \"Arc\": " + JsonNumber(c.arcDeg) + "}";
  }
  // With no contacts the result is a plain [] on one line; otherwise the closing bracket goes on a
  // line of its own.
  j.Raw("Contacts", arr + (arr.size() > 1 ? "\n  ]" : "]"));
  j.Number("NatalJD", s.NatalJD);
  j.Array("NatalLon", s.NatalLon, 1, 11);
  j.Array("PointLon", s.PointLon, 1, 12);
  AddOptionsJson(j, s);
  std::cout << j.Text();
  return kExitOk;
}

// Parses the arguments, then either hands over to RunList or draws the directed chart for one
// moment. For the chart the date fields become a TransitRequest, and ComputeSolarArcChart fills
// the view, the contact rows and the arc.
int RunSolarArc(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "solar-arc",
          XH_TR_NOOP(
              "xh::cli::Help",
              "太陽弧: 本命盤的每顆星與中天、東昇都移動次限太陽 (每 366.2423 天的人生推進出生後一天)\n"
              "走過的弧, 畫在本命盤外圈, 並列出交角表。--converse 為逆向 (太陽在出生前, 弧向後減)。\n"
              "--list 列出 --from-age 到 --to-age 歲 (0 到 120 的整數) 之間各弧星與本命點正相位的年月。"),
          "Solar arc directions: every natal body, the Midheaven and the Ascendant moved\n"
          "by the arc the progressed Sun has travelled (one day after birth for each\n"
          "366.2423 days of life), drawn around the natal chart with the contact table;\n"
          "--converse: the Sun as far before birth, the arc taken off. --list: the month\n"
          "of each exact aspect of a directed point to a natal point between --from-age\n"
          "and --to-age (whole years, 0 to 120).",
          {NatalSourceOptions(), TimeUnknownOptions(), DateOptions(), ConverseOptions(), kListOptions,
           ChartOptionOptions(), WheelLookOptions(), DrawingOptions()},
          args))
    return *done;
  // Must come before the test of the ages below, which would otherwise refuse --from-age and
  // --to-age for the list as well.
  if (args.Has("list")) return RunList(args);
  if (args.Has("from-age") || args.Has("to-age")) {
    std::cerr << XhTr("xh::cli::Message",
                      "--from-age 與 --to-age 只用於 --list / --from-age and --to-age go with --list")
              << '\n';
    return kExitBadInput;
  }

  // One reading of the clock serves all five defaults, so they cannot come from two sides of a
  // minute or a day.
  const LocalMoment now = PresentLocalMoment();
  const auto field = [&](const char* opt, int dflt) { return DateFieldOr(args, opt, dflt); };
  const std::string y = field("t-year", now.year), mo = field("t-month", now.month),
                    d = field("t-day", now.day), h = field("t-hour", now.hour),
                    mi = field("t-minute", now.minute), z = args.Get("t-zone", "0");
  // TransitDialogRequest turns the same texts into a request and returns no status, so bad fields
  // have to be stopped here.
  if (std::optional<BirthDataProblem> p = CheckTransitFields(y, mo, d, h, mi, z))
    return TellBadField(*p);

  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  // The technique and the direction travel inside the request; ComputeSolarArcChart gets no
  // separate argument for --converse.
  const TransitRequest req = TransitDialogRequest(y, mo, d, h, mi, z, kTechniqueSolarArc,
                                                  args.Has("converse"));
  // Shared by the two callbacks below through their reference captures: the first fills it while
  // computing the chart, the second writes it to the JSON. The drawing callback therefore has to
  // run before the JSON one, and arc has to live until DrawContactChart returns.
  SolarArc arc;
  return DrawContactChart(
      args, s,
      [&](MainView& view, std::vector<ContactRow>& rows) {
        return ComputeSolarArcChart(s, req, view, rows, arc);
      },
      [&](JsonObject& j) {
        j.Number("SolarArc", arc.arcDeg);
        j.Number("DirectedMC", arc.mcDeg);
        j.Number("DirectedAsc", arc.ascDeg);
      });
}

}  // namespace

// One entry serves both the chart and the list, since RunSolarArc chooses between them by --list.
const Command& SolarArcCommand() {
  static const Command c{
      "solar-arc", XH_TR_NOOP("xh::cli::Help", "太陽弧 (可逆向): 弧星與本命盤及交角表, 或年表"),
      "solar arc directions (or converse), with the contact table or the years", RunSolarArc};
  return c;
}

}  // namespace xh::cli
