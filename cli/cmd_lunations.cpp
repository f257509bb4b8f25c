// xingheng-cli lunations and lunation-chart: the lunation table (朔望計算)
// of a start date, and the chart of one lunation moment for a place, drawn
// as the main window draws it.
#include <cmath>
#include <iostream>

#include "chart/natal.h"
#include "chart/chart_positions.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/numtext.h"
#include "lunation/eclipses.h"
#include "lunation/lunation_chart.h"
#include "predict/lunation_periods.h"
#include "predict/status.h"
#include "chart/birth_input.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kLunationFields[] = {
    {"year", true, XH_TR_NOOP("xh::cli::Help", "起始年 (預設今年)"), "start year (default: this year)"},
    {"month", true, XH_TR_NOOP("xh::cli::Help", "起始月 (預設本月)"),
     "start month (default: this month)"},
    {"day", true, XH_TR_NOOP("xh::cli::Help", "起始日 (預設今天)"), "start day (default: today)"},
    {"hour", true, XH_TR_NOOP("xh::cli::Help", "時 (讀入, 不影響朔望表; 預設現在)"),
     "hour (read, no part of the table; default: now)"},
    {"minute", true, XH_TR_NOOP("xh::cli::Help", "分 (讀入, 不影響朔望表; 預設現在)"),
     "minute (read, no part of the table; default: now)"},
    {"zone", true, XH_TR_NOOP("xh::cli::Help", "時區 (讀入, 不影響朔望表; 預設 8)"),
     "time zone (read, no part of the table; default 8)"},
    {"long", true, XH_TR_NOOP("xh::cli::Help", "朔望圖的經度 度度度.分分, 東經為正 (預設台北 121.31)"),
     "longitude of the lunation charts, ddd.mm east positive (default Taipei 121.31)"},
    {"lat", true, XH_TR_NOOP("xh::cli::Help", "朔望圖的緯度 度度.分分, 北緯為正 (預設台北 25.03)"),
     "latitude of the lunation charts, dd.mm north positive (default Taipei 25.03)"},
    {"eclipses", false,
     XH_TR_NOOP("xh::cli::Help", "標出逢日食的朔與逢月食的望: 種類與食甚時刻 (格林威治時間)"),
     "mark each new moon that is a solar eclipse and each full moon that is a lunar one: kind and moment of greatest eclipse (Greenwich time)"},
};

constexpr OptionInfo kChartOptions[] = {
    {"jd", true, XH_TR_NOOP("xh::cli::Help", "朔望的儒略日 (格林威治時間), 如 lunations 第二段所列"),
     "Julian day of the lunation (Greenwich time), as the second section of lunations lists it"},
    {"long", true, XH_TR_NOOP("xh::cli::Help", "經度 度度度.分分, 東經為正 (預設台北 121.31)"),
     "longitude as ddd.mm, east positive (default Taipei 121.31)"},
    {"lat", true, XH_TR_NOOP("xh::cli::Help", "緯度 度度.分分, 北緯為正 (預設台北 25.03)"),
     "latitude as dd.mm, north positive (default Taipei 25.03)"},
};

int RunLunations(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "朔望計算: 從最接近起始日的朔起, 列出四十一個朔、弦、望 (格林威治時間)。\n"
      "兩段: 各相的日期時分, 各相的儒略日。");
  constexpr std::string_view en =
      "Lunation table: forty-one new moons (朔), quarters (弦) and full moons (望) in\n"
      "Greenwich time from the new moon nearest the start date. Two sections: the\n"
      "phase lines, their Julian days.";
  Args args;
  if (std::optional<int> done = StartCommand(argc, argv, first, "lunations", zh, en,
                                             {kLunationFields, ChartOptionOptions(), JsonOption()},
                                             args))
    return *done;

  const LocalMoment now = PresentLocalMoment();
  const auto field = [&](const char* opt, int dflt) { return DateFieldOr(args, opt, dflt); };
  const LunationFields f{field("year", now.year),    field("month", now.month),   field("day", now.day),
                         field("hour", now.hour),    field("minute", now.minute), args.Get("zone", "8"),
                         args.Get("long", "121.31"), args.Get("lat", "25.03")};
  if (std::optional<BirthDataProblem> p = CheckLunationFields(f)) return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ReadChartOptions(args, s)) return *rc;
  LunationTable t;
  const PredictStatus st = StartLunationTable(s, f, t);
  if (!st.ok()) {
    std::cerr << st.message << '\n';
    return kExitBadInput;
  }
  if (!t.jd.empty()) {
    const EphemerisSource source = s.Options.ephemeris == EphemerisChoice::Precise
                                       ? EphemerisSource::LibraryFiles
                                       : EphemerisSource::Own;
    if (std::optional<int> rc = CheckListedYears(t.jd.front(), t.jd.back(), source)) return *rc;
  }
  if (args.Has("eclipses")) {
    // The phase lines keep their text; the mark follows it.
    std::vector<std::string> marks;
    const EphemerisStatus es = EclipseMarks(t, marks);
    if (!es.ok) return TellEphemerisFailure(es);
    for (std::size_t i = 0; i < marks.size(); ++i) t.lune1[i] += marks[i];
  }
  for (std::string& line : t.lune1) line = LunationLineText(line);  // --lang
  if (args.Has("json")) {
    JsonObject j;
    j.Lines("lune1", t.lune1);
    j.Lines("lune2", t.lune2);
    std::cout << j.Text();
    return kExitOk;
  }
  PrintSection(std::cout, "lune1", t.lune1);
  PrintSection(std::cout, "lune2", t.lune2);
  return kExitOk;
}

int RunLunationChart(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "朔望圖: 儒略日 --jd 的時刻 (格林威治時間) 在 --long, --lat 之地的星盤, 如主視窗所示:\n"
      "標題兩行、各行星位置、各宮起點, 以及交角、映點與平行, 各成一段。");
  constexpr std::string_view en =
      "Lunation chart: the chart of Julian day --jd (Greenwich time) for the place\n"
      "--long, --lat as the main window shows it, a section each: two heading lines,\n"
      "the bodies, the house cusps, and the aspects, antiscia and parallels.";
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "lunation-chart", zh, en,
          {kChartOptions, ChartOptionOptions(), WheelLookOptions(), DrawingOptions()}, args))
    return *done;
  if (std::optional<BirthDataProblem> p = CheckLunationChartFields(
          args.Get("jd"), args.Get("long", "121.31"), args.Get("lat", "25.03")))
    return TellBadField(*p);
  ChartState s;
  if (std::optional<int> rc = ReadChartOptions(args, s)) return *rc;
  s.LunationLong = Sng(*ParseNumber(args.Get("long", "121.31")));
  s.LunationLat = Sng(*ParseNumber(args.Get("lat", "25.03")));
  const double jd = *ParseNumber(args.Get("jd"));

  DrawingSession session(args);
  MainView view(session.canvas());
  if (std::optional<int> rc = ReadWheelLook(args, view.look)) return *rc;
  const EphemerisStatus st = ComputeLunationChart(s, jd, view);
  if (!st.ok) return TellEphemerisFailure(st);
  // The lunation chart keeps no Julian day in the chart state; its numbers
  // are those of the moment jd, and no natal chart takes part.
  ChartState shown = s;
  shown.ChartJD = jd;
  PrintPredictiveChart(args, shown, view, nullptr, false);
  return FinishDrawing(session);
}

}  // namespace

const Command& LunationsCommand() {
  static const Command c{"lunations", XH_TR_NOOP("xh::cli::Help", "朔望計算: 列出四十一個朔、弦、望"),
                         "list forty-one lunation phases", RunLunations};
  return c;
}

const Command& LunationChartCommand() {
  static const Command c{"lunation-chart", XH_TR_NOOP("xh::cli::Help", "畫出一個朔望時刻的星盤"),
                         "draw the chart of a lunation moment", RunLunationChart};
  return c;
}

}  // namespace xh::cli
