// xingheng-cli timeline: the transit timeline (流年時間表) of the natal
// chart, one row per contact (enter, exact moments, leave) with the stations
// and sign ingresses; --json for the moments as Julian days; --png, --svg,
// --pdf for the picture.
#include <iostream>

#include "chart/natal.h"
#include "chart/chart_positions.h"
#include "chart/tables.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/text.h"
#include "predict/timeline.h"
#include "predict/timeline_picture.h"

namespace xh::cli {

namespace {

constexpr OptionInfo kSpanOptions[] = {
    {"from-year", true, XH_TR_NOOP("xh::cli::Help", "開始年 (預設今天)"),
     "first day: year (default: today)"},
    {"from-month", true, XH_TR_NOOP("xh::cli::Help", "開始月"), "first day: month"},
    {"from-day", true, XH_TR_NOOP("xh::cli::Help", "開始日"), "first day: day"},
    {"to-year", true, XH_TR_NOOP("xh::cli::Help", "結束年 (含該日; 預設一年)"),
     "last day, included: year (default: one year)"},
    {"to-month", true, XH_TR_NOOP("xh::cli::Help", "結束月"), "last day: month"},
    {"to-day", true, XH_TR_NOOP("xh::cli::Help", "結束日"), "last day: day"},
    {"moon", false, XH_TR_NOOP("xh::cli::Help", "也列出行運太陰 (預設不列)"),
     "the transiting Moon as well (off by default)"},
};

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Moment(double jd, float zone) { return LocalMinuteText(LocalMinuteOf(jd, zone)); }

int RunTimeline(int argc, char** argv, int first) {
  constexpr std::string_view zh = XH_TR_NOOP(
      "xh::cli::Help",
      "流年時間表: 期間內行運星 (太陽至冥王星) 與本命十二點的交角、映點、平行何時入容許度、\n"
      "何時正相位 (逆行時每次分列)、何時出容許度, 以及水星至冥王星的留與入宮。時刻為命盤時區\n"
      "的分鐘。每列以定位字元分隔: 行運星, 交角, 本命點, 入, 正相位, 出, 吉凶, 解釋。\n"
      "停留在正相位前不到一分而折返的一次, 不算正相位, 改列「最近」的時刻與相差的角分。");
  constexpr std::string_view en =
      "Transit timeline: when each contact of the transiting Sun to Pluto with the twelve\n"
      "natal points (aspects, antiscia, parallels) comes within orb, is exact (each pass)\n"
      "and leaves; with the stations and sign ingresses of Mercury to Pluto. Minutes of\n"
      "the chart's zone; one tab-separated row per contact: body, contact, natal point,\n"
      "enter, exact moments, leave, tag, text. A pass that turns back less than a minute\n"
      "of arc short of exact is not exact: its closest minute and orb are listed instead\n"
      "(\"最近\"; --json: \"closest\"). --json: Julian days (UT).";
  Args args;
  if (std::optional<int> done = StartCommand(
          argc, argv, first, "timeline", zh, en,
          {NatalSourceOptions(), kSpanOptions, ChartOptionOptions(), DrawingOptions()}, args))
    return *done;

  // The span: one year from today unless given.
  const LocalMoment now = PresentLocalMoment();
  const TimelineDays year = OneYearFrom(now.year, now.month, now.day);
  TimelineDays days = year;
  const auto read = [&](const char* name, int dflt, int& out) -> bool {
    if (!args.Has(name)) {
      out = dflt;
      return true;
    }
    if (!WholeNumber(args.Get(name), out)) {
      std::cerr << FillArgs(XhTr("xh::cli::Message", "--%1 須為整數 / must be a whole number"), {name})
                << '\n';
      return false;
    }
    return true;
  };
  if (!read("from-year", year.fromYear, days.fromYear) ||
      !read("from-month", year.fromMonth, days.fromMonth) ||
      !read("from-day", year.fromDay, days.fromDay))
    return kExitBadInput;
  // A first day given alone: one year from it.
  const bool fromGiven = args.Has("from-year") || args.Has("from-month") || args.Has("from-day");
  const TimelineDays fromYear = fromGiven ? OneYearFrom(days.fromYear, days.fromMonth, days.fromDay)
                                          : year;
  if (!read("to-year", fromYear.toYear, days.toYear) ||
      !read("to-month", fromYear.toMonth, days.toMonth) || !read("to-day", fromYear.toDay, days.toDay))
    return kExitBadInput;

  if (!YearInRange(days.fromYear) || !YearInRange(days.toYear)) {
    std::cerr << FillArgs(XhTr("xh::cli::Message",
                               "流年時間表: 期間須在西元 %1 到 %2 年之間 / the "
                               "span must fall within the years %1 to %2"),
                          {std::to_string(static_cast<int>(kEarliestYear)),
                           std::to_string(static_cast<int>(kLatestYear))})
              << '\n';
    return kExitBadInput;
  }
  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  const double natalJD = s.ChartJD;
  TimelineOptions opt;
  opt.moon = args.Has("moon");
  if (std::optional<std::string> err = SetTimelineDays(days, s.BirthZone, opt)) {
    std::cerr << FillArgs(XhTr("xh::cli::Message", "流年時間表: %1"), {*err}) << '\n';
    return kExitBadInput;
  }
  std::vector<TimelineEntry> entries;
  TimelineStats stats;
  const EphemerisStatus st = FindTimeline(s, opt, entries, &stats);
  if (!st.ok) return TellEphemerisFailure(st);
  if (std::optional<int> rc = CheckListedYears(std::min(natalJD, opt.fromJD),
                                               std::max(natalJD, opt.toJD - 1), stats.source))
    return *rc;

  const bool files = args.Has("png") || args.Has("svg") || args.Has("pdf");
  if (args.Has("json")) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const TimelineEntry& e = entries[i];
      out += i == 0 ? "\n" : ",\n";
      out += "  {\"body\": " + std::to_string(e.body);
      out += ", \"point\": " + (e.point > 0 ? std::to_string(e.point) : std::string("null"));
      out += ", \"kind\": " + JsonString(TimelineKindName(e.kind));
      if (e.kind == TimelineKind::Aspect)
        out += ", \"angle\": " + JsonNumber(TransitAspectAngle(e.aspect));
      out += ", \"enter\": " + (e.enter ? JsonNumber(*e.enter) : std::string("null"));
      out += ", \"exact\": [";
      for (std::size_t k = 0; k < e.exact.size(); ++k) out += (k ? ", " : "") + JsonNumber(e.exact[k]);
      out += "]";
      if (!e.closest.empty()) {
        out += ", \"closest\": [";
        for (std::size_t k = 0; k < e.closest.size(); ++k)
          out += std::string(k ? ", " : "") + "{\"jd\": " + JsonNumber(e.closest[k].jd) +
                 ", \"orb_minutes\": " + JsonNumber(e.closest[k].orbMinutes) + "}";
        out += "]";
      }
      out += ", \"leave\": " + (e.leave ? JsonNumber(*e.leave) : std::string("null"));
      out += ", \"tag\": " + JsonString(Trim(e.tag));
      out += ", \"text\": " + JsonString(Trim(e.text)) + "}";
    }
    out += entries.empty() ? "]\n" : "\n]\n";
    std::cout << out;
  } else if (!files) {
    for (const TimelineEntry& e : entries) {
      const bool event = e.kind == TimelineKind::Station || e.kind == TimelineKind::Ingress;
      std::string exact;
      for (std::size_t k = 0; k < e.exact.size(); ++k)
        exact += (k ? ", " : "") + Moment(e.exact[k], opt.zone);
      for (const TimelineClosest& c : e.closest)
        exact += (exact.empty() ? "" : ", ") + TimelineClosestText(c, opt.zone);
      std::cout << TimelineBodyName(e.body) << '\t' << TimelineContactName(e) << '\t'
                << TimelinePointName(e.point) << '\t'
                << (event     ? ""
                    : e.enter ? Moment(*e.enter, opt.zone)
                              : XhTr("xh::Timeline", "(已在容許度內)"))
                << '\t' << exact << '\t'
                << (event     ? ""
                    : e.leave ? Moment(*e.leave, opt.zone)
                              : XhTr("xh::Timeline", "(仍在容許度內)"))
                << '\t' << TimelineTagText(e) << '\t' << TimelineEntryText(e) << '\n';
    }
  }
  if (!files) return kExitOk;

  PictureSize size;
  size.twipsPerUnitX = size.twipsPerUnitY = kTimelineTwipsPerUnit;
  DrawingSession session(args, size);
  std::vector<int> all(entries.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  std::string title = "流年時間表  " + s.PersonName + "  " + Moment(opt.fromJD, opt.zone).substr(0, 10) +
                      " – " + Moment(opt.toJD - 1, opt.zone).substr(0, 10);
  if (const std::string note = ChoicesNote(s.Options, s.Orbs); !note.empty()) title += "  " + note;
  const TimelinePicture pic = DrawTimelinePicture(session.canvas(), entries, all, opt, title,
                                                  stats.source);
  session.SetExtent(pic.width, pic.height);
  return FinishDrawing(session);
}

}  // namespace

const Command& TimelineCommand() {
  static const Command c{
      "timeline", XH_TR_NOOP("xh::cli::Help", "流年時間表: 行運交角何時入、正、出容許度, 留與入宮"),
      "transit timeline: when each contact enters, is exact, leaves", RunTimeline};
  return c;
}

}  // namespace xh::cli
