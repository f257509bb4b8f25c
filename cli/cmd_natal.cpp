// xingheng-cli natal: the natal chart as the main window shows it.
#include <iostream>

#include "chart/natal.h"
#include "cli/command.h"
#include "cli/common.h"
#include "ui/birth_input.h"
#include "wheel/pages.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kBirthOptions[] = {
    {"name", true, "姓名", "name of the chart's subject"},
    {"place", true, "出生地", "place of birth"},
    {"year", true, "出生年, 西元四位數 (例如 1961)", "year, four digits (e.g. 1961)"},
    {"month", true, "出生月份 (1 到 12)", "month (1 to 12)"},
    {"day", true, "出生日期", "day of the month"},
    {"hour", true, "時 (24 小時制, 0 到 23)", "clock hour (0 to 23)"},
    {"minute", true, "分", "clock minute"},
    {"zone", true, "時區, 東經為正 (台灣 8.0, 紐約 -5.0)",
     "time zone, hours east of Greenwich (Taiwan 8.0, New York -5.0)"},
    {"long", true, "經度 度度度.分分, 東經為正 (台北 121.31)",
     "longitude as ddd.mm, east positive (Taipei 121.31)"},
    {"lat", true, "緯度 度度.分分, 北緯為正 (台北 25.03)",
     "latitude as dd.mm, north positive (Taipei 25.03)"},
};

constexpr std::string_view kSummaryZh =
    "計算本命盤, 印出主視窗顯示的內容: [header] 標題三行, [List1] 各行星位置,\n"
    "[List2] 各宮起點, [List3] 交角、映點與平行。不給出生資料時, 用現在時間\n"
    "與台北 (121.31, 25.03, 時區 8)。資料有誤時在標準錯誤輸出說明, 結束碼 2。";
constexpr std::string_view kSummaryEn =
    "Computes the natal chart and prints what the main window shows: [header] the\n"
    "three heading lines, [List1] the bodies, [List2] the house cusps, [List3] the\n"
    "aspects, antiscia and parallels. Without birth data: the present moment in\n"
    "Taipei (121.31, 25.03, zone 8). A field that cannot be used is explained on\n"
    "standard error, exit status 2. Fields are typed as in the birth data dialog.";

int RunNatal(int argc, char** argv, int first) {
  Args args;
  const std::initializer_list<std::span<const OptionInfo>> optionLists = {kBirthOptions,
                                                                     DrawingOptions()};
  if (std::optional<std::string> err = ParseArgs(argc, argv, first, optionLists, args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }
  if (args.Has("help")) {
    PrintCommandHelp(std::cout, "natal", kSummaryZh, kSummaryEn, optionLists);
    return kExitOk;
  }
  if (std::optional<std::string> err = CheckDrawingOptions(args)) {
    std::cerr << *err << '\n';
    return kExitBadInput;
  }

  ChartState s;
  bool anyBirthField = false;
  for (const OptionInfo& o : kBirthOptions) anyBirthField = anyBirthField || args.Has(o.name);
  if (anyBirthField) {
    const BirthFields f{args.Get("name"), args.Get("place"),  args.Get("year"),
                        args.Get("month"), args.Get("day"),   args.Get("hour"),
                        args.Get("minute"), args.Get("zone"), args.Get("long"),
                        args.Get("lat")};
    if (std::optional<BirthDataProblem> p = StoreBirthFields(s, f)) {
      std::cerr << BirthDataMessage(*p) << '\n';
      return kExitBadInput;
    }
  } else {
    SetStartupChart(s, PresentLocalMoment());
  }

  DrawingSession session(args);
  MainView view(session.canvas());
  const EphemerisStatus status = ShowNatalChart(s, view);
  if (!status.ok) {
    std::cerr << status.message << '\n';
    return status.momentOutOfReach ? kExitBadInput : kExitFailure;
  }
  std::vector<std::string> header = session.PrintedLines();
  if (header.size() > 3) header.resize(3);

  if (args.Has("json")) {
    JsonObject j;
    j.Lines("header", header);
    j.Lines("List1", view.List1);
    j.Lines("List2", view.List2);
    j.Lines("List3", view.List3);
    j.Number("ChartJD", s.ChartJD);
    j.Number("ChartT", s.ChartT);
    j.Array("PlanetLonSigned", s.PlanetLonSigned, 1, 11);
    j.Array("PlanetLat", s.PlanetLat, 1, 11);
    j.Array("PlanetDecl", s.PlanetDecl, 1, 12);
    j.Array("HouseCusp", s.HouseCusp, 1, 12);
    j.Array("PointLon", s.PointLon, 1, 12);
    j.Array("PointDecl", s.PointDecl, 1, 12);
    std::cout << j.Text();
  } else {
    PrintSection(std::cout, "header", header);
    PrintSection(std::cout, "List1", view.List1);
    PrintSection(std::cout, "List2", view.List2);
    PrintSection(std::cout, "List3", view.List3);
  }
  if (std::optional<std::string> err = session.WriteFiles()) {
    std::cerr << *err << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

const Command& NatalCommand() {
  static const Command c{"natal", "計算並列出本命盤", "compute and list the natal chart",
                         RunNatal};
  return c;
}

}  // namespace xh::cli
