// xingheng-cli natal: the natal chart as the main window shows it.
#include <cmath>
#include <cstdio>
#include <array>
#include <iostream>

#include "chart/natal.h"
#include "chart/chart_positions.h"
#include "cli/cmd_predict_common.h"
#include "chart/motions.h"
#include "cli/command.h"
#include "chart/field_value.h"
#include "core/text.h"
#include "predict/unknown_time.h"
#include "wheel/pages.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kSpeedsOption[] = {
    {"speeds", false,
     XH_TR_NOOP(
         "xh::cli::Help",
         "速度與界外: 各行星位置後列出每日運行度數, 赤緯超出太陽最大赤緯 (黃赤交角) 者標「界外」"),
     "speeds and bounds: each body's daily motion after its position, and 界外 (out of bounds) where\n"
     "      its declination lies beyond the Sun's greatest (the obliquity)"},
};

constexpr OptionInfo kStarsOption[] = {
    {"stars", false,
     XH_TR_NOOP("xh::cli::Help",
                "恆星: 在黃道帶外圈標出各恆星, 並寫出 1 度內有星體或上升、中天者之星名"),
     "fixed stars: marked outside the zodiac band, named where a body or angle is within 1 degree"},
};

constexpr OptionInfo kTimeUnknownOption[] = {
    {"time-unknown", false,
     XH_TR_NOOP(
         "xh::cli::Help",
         "時辰不詳: 列出正午的各行星位置 (不列宮位、上升、中天)、太陰一日的範圍、全日與日內的相位,\n"
         "      以及上升點進入各星座的時刻 (當地時間)"),
     "birth time unknown: the bodies at noon (no houses, Ascendant or Midheaven), the Moon's\n"
     "      range over the day, the aspects holding all day and those during it, and the clock\n"
     "      times the Ascendant enters each sign"},
    {"time-unknown-at", true,
     XH_TR_NOOP("xh::cli::Help",
                "時辰不詳的星盤所用的時刻: noon (正午, 預設) 或 sunrise (日出, 太陽度數東昇之時)"),
     "the moment a chart without its time is computed for: noon (the default) or sunrise (the Sun's degree rising)"},
};

// 時辰不詳: the noon chart's bodies and the day's listing, no houses.
int RunTimeUnknown(const Args& args, ChartState& s) {
  const std::string at = args.Get("time-unknown-at", "noon");
  if (at != "noon" && at != "sunrise") {
    std::cerr << XhTr("xh::cli::Message",
                      "--time-unknown-at 須為 noon 或 sunrise / must be noon or sunrise")
              << '\n';
    return kExitBadInput;
  }
  int hour = 12, minute = 0;
  if (at == "sunrise") {
    const double m = SunriseMinutes(s.Options, static_cast<int>(ValSingle(s.BirthYear)),
                                    static_cast<int>(ValSingle(s.BirthMonth)),
                                    static_cast<int>(ValSingle(s.BirthDay)), s.BirthZone,
                                    ValSingle(s.BirthLong), ValSingle(s.BirthLat));
    if (!std::isfinite(m) || m >= 1440) {
      std::cerr << XhTr("xh::cli::Message",
                        "這一天在出生地太陽不升起, 無法以日出計 / the Sun does not rise there that day")
                << '\n';
      return kExitBadInput;
    }
    hour = static_cast<int>(m) / 60;
    minute = static_cast<int>(m) % 60;
  }
  s.BirthHour = FieldValue::Text(std::to_string(hour));
  s.BirthMinute = FieldValue::Text(std::to_string(minute));
  s.BirthSecond = FieldValue();
  NatalTexts texts;
  const EphemerisStatus st = ComputeNatalChart(s, texts);
  if (!st.ok) return TellEphemerisFailure(st);
  NoteUncheckedYears({&s});
  UnknownTimeDay day;
  const EphemerisStatus ds = ComputeUnknownTimeDay(s.Options, static_cast<int>(ValSingle(s.BirthYear)),
                                                   static_cast<int>(ValSingle(s.BirthMonth)),
                                                   static_cast<int>(ValSingle(s.BirthDay)), s.BirthZone,
                                                   ValSingle(s.BirthLong), ValSingle(s.BirthLat), day);
  if (!ds.ok) return TellEphemerisFailure(ds);
  std::vector<std::string> bodies;
  for (std::size_t i = 1; i <= 11; ++i) bodies.push_back(s.NatalPlanetText[i]);
  char clock[32];
  std::snprintf(clock, sizeof clock, "%d:%02d", hour, minute);
  const std::vector<std::string> header = {FillArgs(at == "noon"
                                                        ? XhTr("xh::Listing", "時辰不詳 (以正午 %1 計)")
                                                        : XhTr("xh::Listing", "時辰不詳 (以日出 %1 計)"),
                                                    {clock})};
  if (args.Has("json")) {
    JsonObject j;
    j.Lines("header", header);
    j.Lines("bodies", bodies);
    j.Lines("moon", {day.moonRange});
    j.Lines("aspects", day.aspects);
    j.Lines("ascendant", day.ascendant);
    std::cout << j.Text();
    return kExitOk;
  }
  PrintSection(std::cout, "header", header);
  PrintSection(std::cout, "bodies", bodies);
  PrintSection(std::cout, "moon", {day.moonRange});
  PrintSection(std::cout, "aspects", day.aspects);
  PrintSection(std::cout, "ascendant", day.ascendant);
  return kExitOk;
}

constexpr std::string_view kSummaryZh = XH_TR_NOOP(
    "xh::cli::Help",
    "計算本命盤, 逐段印出主視窗顯示的內容: 標題三行、各行星位置、各宮起點, 以及\n"
    "交角、映點與平行。不給出生資料時, 用現在時間與台北 (121.31, 25.03, 時區 8)。\n"
    "資料有誤時在標準錯誤輸出說明, 結束碼 2。\n"
    "--clock lmt 或 solar 時, 另有一段說明所用的時間與相當的時區。");
constexpr std::string_view kSummaryEn =
    "Computes the natal chart and prints what the main window shows, a section\n"
    "each: the three heading lines, the bodies, the house cusps, and the aspects,\n"
    "antiscia and parallels. Without birth data: the present moment in\n"
    "Taipei (121.31, 25.03, zone 8). A field that cannot be used is explained on\n"
    "standard error, exit status 2. Fields are typed as in the birth data dialog.\n"
    "With --clock lmt or solar, a section tells the clock used and the zone it amounts to.";

int RunNatal(int argc, char** argv, int first) {
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "natal", kSummaryZh, kSummaryEn,
          {BirthOptions(), ClockOptions(), ChartOptionOptions(), WheelLookOptions(), kStarsOption,
           kSpeedsOption, DrawingOptions(), kTimeUnknownOption},
          args))
    return *done;

  ChartState s;
  std::string clockLine;
  if (std::optional<int> rc = LoadBirthData(args, s, clockLine)) return *rc;
  if (args.Has("time-unknown-at") && !args.Has("time-unknown")) {
    std::cerr << XhTr("xh::cli::Message",
                      "--time-unknown-at 須與 --time-unknown 同用 / goes with --time-unknown")
              << '\n';
    return kExitBadInput;
  }
  if (args.Has("time-unknown")) {
    for (const char* o : {"png", "svg", "pdf", "scale", "style", "palette", "stars"}) {
      if (!args.Has(o)) continue;
      std::cerr
          << XhTr("xh::cli::Message",
                  "時辰不詳的星盤不畫圖 (沒有宮位) / a chart without a birth time is listed, not drawn")
          << '\n';
      return kExitBadInput;
    }
    // Houses and the added points (the Part of Fortune needs the Ascendant)
    // are not listed without a birth time: the options would go unread.
    for (const char* o : {"houses", "points", "speeds"}) {
      if (!args.Has(o)) continue;
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "時辰不詳的星盤只列正午或日出時的各行星, 不用 --%1 / a chart without a "
                                 "birth time lists the bodies at noon or sunrise and takes no --%1"),
                            {o})
                << '\n';
      return kExitBadInput;
    }
    return RunTimeUnknown(args, s);
  }
  DrawingSession session(args);
  MainView view(session.canvas());
  if (std::optional<int> rc = ReadWheelLook(args, view.look)) return *rc;
  view.look.fixedStars = args.Has("stars");
  view.speedsAndBounds = args.Has("speeds");
  const EphemerisStatus status = ShowNatalChart(s, view);
  if (!status.ok) return TellEphemerisFailure(status);
  std::array<BodyMotion, 12> motions{};
  double obliquity = NAN;
  if (view.speedsAndBounds) {
    if (const EphemerisStatus st = NatalMotions(s, motions, obliquity); !st.ok)
      return TellEphemerisFailure(st);
  }
  // The natal chart is the chart itself: no natal arrays beside it, and
  // its points with the chart's numbers.
  PrintPredictiveChart(args, s, view, nullptr, false, [&](JsonObject& j) {
    j.Array("PointLon", s.PointLon, 1, 12);
    j.Array("PointDecl", s.PointDecl, 1, 12);
    if (!clockLine.empty()) j.Lines("clock", {clockLine});
    if (view.speedsAndBounds) {
      PosArray speed{};
      std::string bounds = "[";
      for (std::size_t b = 1; b <= 11; ++b) {
        speed[b] = motions[b].speedDegPerDay;
        bounds += std::string(b > 1 ? ", " : "") + (motions[b].outOfBounds ? "true" : "false");
      }
      j.Array("DailyMotion", speed, 1, 11);
      j.Raw("OutOfBounds", bounds + "]");
      j.Number("Obliquity", obliquity);
    }
  });
  if (!clockLine.empty() && !args.Has("json")) PrintSection(std::cout, "clock", {clockLine});
  return FinishDrawing(session);
}

}  // namespace

const Command& NatalCommand() {
  static const Command c{"natal", XH_TR_NOOP("xh::cli::Help", "計算並列出本命盤"),
                         "compute and list the natal chart", RunNatal};
  return c;
}

}  // namespace xh::cli
