#include "chart/chart_positions.h"
#include "cli/cmd_predict_common.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "chart/chart_file.h"
#include "chart/natal.h"
#include "core/calendar.h"
#include "core/precise/chart_ephemeris.h"
#include "core/numtext.h"
#include "core/text.h"
#include "chart/birth_input.h"
#include "chart/birth_clock.h"
#include "cli/library_access.h"
#include "predict/unknown_time.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kNatalSource[] = {
    {"chart", true, XH_TR_NOOP("xh::cli::Help", "本命盤的命盤檔 (代替下列出生資料)"),
     "chart file of the natal chart (instead of the birth options below)"},
    {"library-id", true, XH_TR_NOOP("xh::cli::Help", "本命盤在命盤資料庫中的編號 (代替下列出生資料)"),
     "id of the natal chart in the chart library (instead of the birth options below)"},
    {"db", true,
     XH_TR_NOOP("xh::cli::Help", "命盤資料庫檔 (預設 ~/.local/share/xingheng/charts.sqlite)"),
     "chart library file (default ~/.local/share/xingheng/charts.sqlite)"},
    {"name", true, XH_TR_NOOP("xh::cli::Help", "姓名"), "name of the chart's subject"},
    {"place", true, XH_TR_NOOP("xh::cli::Help", "出生地"), "place of birth"},
    {"year", true, XH_TR_NOOP("xh::cli::Help", "出生年, 西元四位數 (例如 1961)"),
     "year, four digits (e.g. 1961)"},
    {"month", true, XH_TR_NOOP("xh::cli::Help", "出生月份 (1 到 12)"), "month (1 to 12)"},
    {"day", true, XH_TR_NOOP("xh::cli::Help", "出生日期"), "day of the month"},
    {"hour", true, XH_TR_NOOP("xh::cli::Help", "時 (24 小時制, 0 到 23)"), "clock hour (0 to 23)"},
    {"minute", true, XH_TR_NOOP("xh::cli::Help", "分"), "clock minute"},
    {"zone", true, XH_TR_NOOP("xh::cli::Help", "時區, 東經為正 (台灣 8.0, 紐約 -5.0)"),
     "time zone, hours east of Greenwich (Taiwan 8.0, New York -5.0)"},
    {"long", true, XH_TR_NOOP("xh::cli::Help", "經度 度度度.分分, 東經為正 (台北 121.31)"),
     "longitude as ddd.mm, east positive (Taipei 121.31)"},
    {"lat", true, XH_TR_NOOP("xh::cli::Help", "緯度 度度.分分, 北緯為正 (台北 25.03)"),
     "latitude as dd.mm, north positive (Taipei 25.03)"},
};

constexpr OptionInfo kDateOptions[] = {
    {"t-year", true, XH_TR_NOOP("xh::cli::Help", "年 (預設今年)"), "year (default: this year)"},
    {"t-month", true, XH_TR_NOOP("xh::cli::Help", "月 (預設本月)"), "month (default: this month)"},
    {"t-day", true, XH_TR_NOOP("xh::cli::Help", "日 (預設今天)"), "day (default: today)"},
    {"t-hour", true, XH_TR_NOOP("xh::cli::Help", "時, 24 小時制 (預設現在)"),
     "hour, 0 to 23 (default: now)"},
    {"t-minute", true, XH_TR_NOOP("xh::cli::Help", "分 (預設現在)"), "minute (default: now)"},
    {"t-zone", true, XH_TR_NOOP("xh::cli::Help", "時區 (預設 0, 格林威治時間)"),
     "time zone (default 0, universal time)"},
};
constexpr OptionInfo kConverse[] = {
    {"converse", false, XH_TR_NOOP("xh::cli::Help", "逆向: 推算到出生之前"),
     "converse: the progressed moment before birth"},
};

constexpr OptionInfo kClock[] = {
    {"clock", true,
     XH_TR_NOOP(
         "xh::cli::Help",
         "出生時間的時鐘: zone 時區時間 (預設), lmt 地方平時, solar 真太陽時 (後兩者不用 --zone)"),
     "clock of the birth time: zone (default), lmt (local mean), solar (true solar; these two take no --zone)"},
};

}  // namespace

void AddOptionsJson(JsonObject& j, const ChartState& s) {
  if (s.Options.IsDefault()) return;
  j.String("Ephemeris", s.Source == EphemerisSource::Own                ? "planet.dat"
                        : s.Source == EphemerisSource::LibraryFiles     ? "swiss-ephemeris"
                        : s.Source == EphemerisSource::LibraryLongFiles ? "swiss-ephemeris-standard"
                                                                        : "swiss-ephemeris-analytic");
  j.String("Houses", NameOf(s.Options.houses).cli);
  if (s.Options.zodiac.sidereal) {
    for (const AyanamsaName& n : AyanamsaNames())
      if (n.number == s.Options.zodiac.ayanamsa) j.String("Sidereal", n.cli);
    j.Number("Ayanamsa", ZodiacShiftDeg(s.Options, s.ChartJD));
  }
  if (!s.HouseNote.empty()) j.String("HouseNote", s.HouseNote);
  if (!s.Options.points.Any()) return;
  std::string points = "{";
  for (const PointPosition& p : s.ChartPoints) {
    if (points.size() > 1) points += ",";
    points += "\n    " + JsonString(NameOf(p.point).cli) + ": ";
    if (!p.ok) {
      points += "null";
      continue;
    }
    points += "{\"lon\": " + JsonNumber(std::fabs(p.lonSigned)) + ", \"lat\": " + JsonNumber(p.lat) +
              ", \"decl\": " + JsonNumber(p.decl) +
              ", \"retrograde\": " + (p.lonSigned < 0 ? "true" : "false") + "}";
  }
  j.Raw("Points", points + (points.size() > 1 ? "\n  }" : "}"));
}

std::span<const OptionInfo> NatalSourceOptions() { return kNatalSource; }
std::span<const OptionInfo> BirthOptions() { return NatalSourceOptions().subspan(1); }
std::span<const OptionInfo> ClockOptions() { return kClock; }
std::span<const OptionInfo> DateOptions() { return kDateOptions; }
std::span<const OptionInfo> ConverseOptions() { return kConverse; }

namespace {
constexpr OptionInfo kTimeUnknown[] = {
    {"time-unknown", false,
     XH_TR_NOOP("xh::cli::Help",
                "時辰不詳: 本命盤以正午 (或日出) 計, 不畫宮位、上升與中天, 交角表不列中天與東昇"),
     "birth time unknown: the natal chart at noon (or sunrise), drawn without houses, Ascendant\n"
     "      or Midheaven; the contact table leaves them out"},
    {"time-unknown-at", true,
     XH_TR_NOOP("xh::cli::Help",
                "時辰不詳的本命盤所用的時刻: noon (正午, 預設) 或 sunrise (日出, 太陽度數東昇之時)"),
     "the moment a natal chart without its time is computed for: noon (the default) or sunrise"},
};
constexpr OptionInfo kTimeUnknownRefused[] = {
    {"time-unknown", false,
     XH_TR_NOOP("xh::cli::Help",
                "不適用: 此法需要出生時間 (宮位、上升或晝夜); 時辰不詳的本命盤 (也包括如此保存的命盤檔\n"
                "      與資料庫命盤) 一律拒絕, 結束碼 2"),
     "not accepted: this technique needs the birth time (houses, the Ascendant or day and\n"
     "      night); a natal chart without it (also a chart file or library chart kept so) is\n"
     "      refused, exit status 2"},
};
}  // namespace

std::span<const OptionInfo> TimeUnknownOptions() { return kTimeUnknown; }
std::span<const OptionInfo> TimeUnknownRefusedOption() { return kTimeUnknownRefused; }

std::optional<int> RefuseTimeUnknown(const Args& args, const ChartState& s, std::string_view zh,
                                     std::string_view en) {
  if (!args.Has("time-unknown") && s.BirthTimeUnknown == TimeUnknown::Known) return std::nullopt;
  // A name in Latin letters (midpoints) is set apart from the Chinese after it.
  const bool latin = !zh.empty() && static_cast<unsigned char>(zh.back()) < 0x80 && zh.back() != ')';
  // In another language the technique's name is translated into one sentence.
  if (TranslatingTexts())
    std::cerr << FillArgs(XhTr("xh::cli::Message", "%1需要出生時間, 時辰不詳的本命盤無法計算"),
                          {XhTr("xh::cli::Message", zh)})
              << '\n';
  else
    std::cerr << zh << (latin ? " " : "") << "需要出生時間, 時辰不詳的本命盤無法計算 / " << en
              << " needs the birth time: a natal chart without it cannot be used\n";
  return kExitBadInput;
}

namespace {
// --time-unknown given: the natal chart without its birth time, at noon or
// at the sunrise of its day.
std::optional<int> ApplyTimeUnknown(const Args& args, ChartState& s) {
  if (args.Has("time-unknown-at") && !args.Has("time-unknown")) {
    std::cerr << XhTr("xh::cli::Message",
                      "--time-unknown-at 須與 --time-unknown 同用 / goes with --time-unknown")
              << '\n';
    return kExitBadInput;
  }
  if (!args.Has("time-unknown")) return std::nullopt;
  const std::string at = args.Get("time-unknown-at", "noon");
  if (at != "noon" && at != "sunrise") {
    std::cerr << XhTr("xh::cli::Message",
                      "--time-unknown-at 須為 noon 或 sunrise / must be noon or sunrise")
              << '\n';
    return kExitBadInput;
  }
  s.BirthTimeUnknown = at == "noon" ? TimeUnknown::Noon : TimeUnknown::Sunrise;
  if (!SetTimeUnknownMoment(s)) {
    std::cerr << XhTr("xh::cli::Message",
                      "這一天在出生地太陽不升起, 無法以日出計 / the Sun does not rise there that day")
              << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}
}  // namespace

int TellBadField(const BirthDataProblem& p) {
  std::cerr << BirthDataMessage(p) << '\n';
  return kExitBadInput;
}

namespace {

// A number as the standard streams print it (the years of the messages).
std::string Streamed(double value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

}  // namespace

std::optional<int> CheckListedYears(double first, double last, EphemerisSource source) {
  for (const double jd : {first, last}) {
    if (!std::isfinite(jd) || !YearInRange(CalendarDate(jd).year)) {
      std::cerr
          << FillArgs(
                 XhTr(
                     "xh::cli::Message",
                     "所列的時刻須在西元 %1 到 %2 年之間 / the listed moments must fall within the years %1 to %2"),
                 {Streamed(kEarliestYear), Streamed(kLatestYear)})
          << '\n';
      return kExitBadInput;
    }
  }
  if (NeedsUncheckedYearsNote(first, source) || NeedsUncheckedYearsNote(last, source))
    std::cerr << kUncheckedYearsNote << '\n';
  return std::nullopt;
}

void NoteUncheckedYears(std::initializer_list<const ChartState*> charts) {
  for (const ChartState* s : charts) {
    if (!NeedsUncheckedYearsNote(s->ChartJD, s->Source)) continue;
    std::cerr << kUncheckedYearsNote << '\n';
    return;
  }
}

void PrintChoicesHeader(const ChartState& s, bool orbs) {
  std::vector<std::string> lines;
  if (s.Options.zodiac.sidereal) lines.push_back(ZodiacLine(s.Options.zodiac));
  if (orbs && !s.Orbs.HasDefaultOrbs())
    lines.push_back(FillArgs(XhTr("xh::Listing", "容許度: %1"), {s.Orbs.name}));
  if (!lines.empty()) PrintSection(std::cout, "header", lines);
}

int TellEphemerisFailure(const EphemerisStatus& st) {
  std::cerr << st.message << '\n';
  return st.momentOutOfReach ? kExitBadInput : kExitFailure;
}

std::string DateFieldOr(const Args& args, const char* opt, int dflt) {
  return args.Get(opt, PlainForm(static_cast<double>(dflt)));
}

std::vector<std::string> ContactTableLines(const std::vector<ContactRow>& rows) {
  std::vector<std::string> table;
  for (const ContactRow& r : rows) table.push_back(ContactRowTabText(r));
  return table;
}

std::optional<int> ReadChartFile(const std::string& path, ChartState& s) {
  const FileStatus fs = OpenChartFile(path, s);
  if (!fs.ok) {
    std::cerr << fs.message << '\n';
    return fs.badInput ? kExitBadInput : kExitFailure;
  }
  return std::nullopt;
}

std::optional<int> LoadBirthData(const Args& args, ChartState& s) {
  std::string clockLine;
  return LoadBirthData(args, s, clockLine);
}

namespace {
std::optional<int> LoadBirthFields(const Args& args, ChartState& s, std::string& clockLine);
}  // namespace

std::optional<int> LoadBirthData(const Args& args, ChartState& s, std::string& clockLine) {
  if (std::optional<int> rc = LoadBirthFields(args, s, clockLine)) return rc;
  return ApplyTimeUnknown(args, s);
}

namespace {
std::optional<int> LoadBirthFields(const Args& args, ChartState& s, std::string& clockLine) {
  clockLine.clear();
  if (std::optional<int> rc = ReadChartOptions(args, s)) return rc;
  BirthClock clock = BirthClock::kZone;
  if (args.Has("clock")) {
    const std::string c = args.Get("clock");
    if (c == "lmt") {
      clock = BirthClock::kLocalMean;
    } else if (c == "solar") {
      clock = BirthClock::kTrueSolar;
    } else if (c != "zone") {
      std::cerr << XhTr("xh::cli::Message",
                        "--clock 須為 zone, lmt 或 solar / must be zone, lmt or solar")
                << '\n';
      return kExitBadInput;
    }
    if (clock != BirthClock::kZone && args.Has("zone")) {
      std::cerr << "--clock " << c
                << " 時不用 --zone: 時區由經度算出 (真太陽時另加均時差) / takes no --zone: the"
                   " zone follows from the longitude (and the equation of time)\n";
      return kExitBadInput;
    }
    if (clock != BirthClock::kZone && (args.Has("chart") || args.Has("library-id"))) {
      std::cerr << "--clock " << c
                << " 只用於出生資料選項, 命盤檔已有時區 / applies to the birth options; a chart"
                   " file holds its zone\n";
      return kExitBadInput;
    }
  }
  // One source of the natal chart: a second one would be passed over
  // unread (--library-id 1 --year 1975 gave the library's 1961 chart).
  bool anyBirthField = false;
  for (const OptionInfo& o : kNatalSource)
    if (o.name != "db" && o.name != "chart" && o.name != "library-id")
      anyBirthField = anyBirthField || args.Has(o.name);
  if (int(args.Has("chart")) + int(args.Has("library-id")) + int(anyBirthField) > 1) {
    std::cerr
        << XhTr(
               "xh::cli::Message",
               "本命盤只能來自 --chart、--library-id 或出生資料選項之一 / give the natal chart by one of --chart, --library-id or the birth options")
        << '\n';
    return kExitBadInput;
  }
  if (args.Has("library-id")) return LoadLibraryChart(args, "library-id", s);
  if (args.Has("chart")) {
    if (std::optional<int> rc = ReadChartFile(args.Get("chart"), s)) return rc;
    if (std::optional<BirthDataProblem> p = CheckBirthData(s)) return TellBadField(*p);
    return std::nullopt;
  }
  if (!anyBirthField) {
    if (clock != BirthClock::kZone) {
      std::cerr << FillArgs(
                       XhTr("xh::cli::Message", "--clock %1 需要出生資料選項 / needs the birth options"),
                       {args.Get("clock")})
                << '\n';
      return kExitBadInput;
    }
    SetStartupChart(s, PresentStartupMoment());
    return std::nullopt;
  }
  // The name and the place are one line each, as in the birth data dialog:
  // a line break or a tab would break the header, the chart file and the
  // library's rows.
  for (const char* field : {"name", "place"}) {
    if (args.Get(field).find_first_of("\r\n\t") != std::string::npos) {
      std::cerr << FillArgs(XhTr("xh::cli::Message",
                                 "--%1 不可含換行或定位字元 / must not hold a line break or a tab"),
                            {field})
                << '\n';
      return kExitBadInput;
    }
  }
  BirthFields f{args.Get("name"), args.Get("place"), args.Get("year"),   args.Get("month"),
                args.Get("day"),  args.Get("hour"),  args.Get("minute"), args.Get("zone"),
                args.Get("long"), args.Get("lat")};
  if (clock != BirthClock::kZone) {
    ClockReading r;
    if (std::optional<BirthDataProblem> p = ReadBirthClock(clock, f, r)) return TellBadField(*p);
    f.zone = r.zone;
    clockLine = r.line;
  }
  if (std::optional<BirthDataProblem> p = StoreBirthFields(s, f)) return TellBadField(*p);
  return std::nullopt;
}
}  // namespace

std::optional<int> ComputeNatalFromArgs(const Args& args, ChartState& s) {
  if (std::optional<int> rc = LoadBirthData(args, s)) return rc;
  NatalTexts texts;
  const EphemerisStatus st = ComputeNatalChart(s, texts);
  if (!st.ok) return TellEphemerisFailure(st);
  return std::nullopt;
}

void PrintPredictiveChart(const Args& args, const ChartState& s, const MainView& view,
                          const std::vector<ContactRow>* rows, bool natal,
                          const std::function<void(JsonObject&)>& more) {
  if (NeedsUncheckedYearsNote(s.ChartJD, s.Source) ||
      (natal && NeedsUncheckedYearsNote(s.NatalJD, s.NatalSource)))
    std::cerr << kUncheckedYearsNote << '\n';
  // An orb profile other than 預設 is named under the chart's lines.
  std::vector<std::string> header = view.header;
  if (!s.Orbs.HasDefaultOrbs())
    header.push_back(FillArgs(XhTr("xh::Listing", "容許度: %1"), {s.Orbs.name}));
  const std::vector<std::string> table = rows ? ContactTableLines(*rows) : std::vector<std::string>{};
  if (args.Has("json")) {
    JsonObject j;
    j.Lines("header", header);
    j.Lines("List1", view.List1);
    j.Lines("List2", view.List2);
    j.Lines("List3", view.List3);
    if (rows) j.Lines("Form5", table);
    j.Number("ChartJD", s.ChartJD);
    j.Number("ChartT", s.ChartT);
    j.Array("PlanetLonSigned", s.PlanetLonSigned, 1, 11);
    j.Array("PlanetLat", s.PlanetLat, 1, 11);
    j.Array("PlanetDecl", s.PlanetDecl, 1, 12);
    j.Array("HouseCusp", s.HouseCusp, 1, 12);
    if (more) more(j);
    AddOptionsJson(j, s);
    if (!natal) {
      std::cout << j.Text();
      return;
    }
    j.Number("NatalJD", s.NatalJD);
    j.Number("NatalPrecession", s.NatalPrecession);
    j.Number("PrecessionValue", s.PrecessionValue);
    j.Array("NatalLon", s.NatalLon, 1, 11);
    j.Array("NatalCusp", s.NatalCusp, 1, 12);
    j.Array("PointLon", s.PointLon, 1, 12);
    j.Array("PointDecl", s.PointDecl, 1, 12);
    j.Array("PointAntiscion", s.PointAntiscion, 1, 12);
    std::cout << j.Text();
    return;
  }
  PrintSection(std::cout, "header", header);
  PrintSection(std::cout, "List1", view.List1);
  PrintSection(std::cout, "List2", view.List2);
  PrintSection(std::cout, "List3", view.List3);
  if (rows) PrintSection(std::cout, "Form5", table);
}

int DrawContactChart(const Args& args, ChartState& s,
                     const std::function<PredictStatus(MainView&, std::vector<ContactRow>&)>& draw,
                     const std::function<void(JsonObject&)>& more) {
  DrawingSession session(args);
  MainView view(session.canvas());
  if (std::optional<int> rc = ReadWheelLook(args, view.look)) return *rc;
  std::vector<ContactRow> rows;
  const PredictStatus st = draw(view, rows);
  if (!st.ok()) {
    std::cerr << st.message << '\n';
    return st.code == PredictStatus::Code::BadInput ? kExitBadInput : kExitFailure;
  }
  PrintPredictiveChart(args, s, view, &rows, true, more);
  return FinishDrawing(session);
}

namespace {

constexpr OptionInfo kSecondChart[] = {
    {"second", true, XH_TR_NOOP("xh::cli::Help", "第二張命盤的命盤檔 (或用 --second-library-id)"),
     "chart file of the second chart (or --second-library-id)"},
    {"second-library-id", true, XH_TR_NOOP("xh::cli::Help", "第二張命盤在命盤資料庫中的編號"),
     "id of the second chart in the chart library"},
};

}  // namespace

std::span<const OptionInfo> SecondChartOptions() { return kSecondChart; }

bool HasSecondChart(const Args& args) { return args.Has("second") || args.Has("second-library-id"); }

std::optional<int> CheckSecondChartOptions(const Args& args) {
  if (!HasSecondChart(args)) {
    std::cerr
        << XhTr(
               "xh::cli::Message",
               "需要 --second 命盤檔或 --second-library-id 編號 / --second FILE or --second-library-id ID is required")
        << '\n';
    return kExitBadInput;
  }
  if (args.Has("second") && args.Has("second-library-id")) {
    std::cerr
        << XhTr(
               "xh::cli::Message",
               "第二張命盤只能來自 --second 或 --second-library-id 之一 / give the second chart by one of --second or --second-library-id")
        << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

std::optional<int> LoadSecondChart(const Args& args, ChartState& second,
                                   std::optional<TransitRequest>& req) {
  if (args.Has("second-library-id")) {
    if (std::optional<int> rc = LoadLibraryChart(args, "second-library-id", second)) return *rc;
  } else if (std::optional<int> rc = ReadChartFile(args.Get("second"), second)) {
    return *rc;
  }
  if (std::optional<BirthDataProblem> p = CheckBirthData(second)) {
    std::cerr << XhTr("xh::cli::Message", "第二張命盤 / second chart ")
              << (args.Has("second-library-id") ? args.Get("second-library-id") : args.Get("second"))
              << ":\n";
    return TellBadField(*p);
  }
  req = SynastryRequest(second);
  if (!req) {
    std::cerr << XhTr("xh::cli::Message",
                      "第二張命盤的出生時間不是數字 / the second chart's birth time is not a number")
              << '\n';
    return kExitBadInput;
  }
  return std::nullopt;
}

}  // namespace xh::cli
