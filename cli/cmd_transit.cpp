// xingheng-cli transit and progress: the transit (流年星法) or the secondary
// progression (次限法, --converse for 逆向) of the moment given as the date
// dialog takes it, drawn around the natal chart, with the contact table.
#include <iostream>

#include "chart/natal.h"
#include "cli/cmd_predict_common.h"
#include "cli/command.h"
#include "core/numtext.h"
#include "predict/transit.h"
#include "chart/birth_input.h"

namespace xh::cli {

namespace {

int RunDated(int argc, char** argv, int first, int technique) {
  const bool progression = technique != kTechniqueTransit;
  const bool tertiary = technique == kTechniqueTertiary;
  const std::string_view name = tertiary ? "tertiary" : progression ? "progress" : "transit";
  const std::string_view zh =
      tertiary ? XH_TR_NOOP(
                     "xh::cli::Help",
                     "三限法: 每 27.321582 天 (月亮回到原位的一個月) 的人生推進出生後一天, 以出生後的\n"
                     "時刻畫外圈, 內圈為本命星, 並列出交角表。--converse 為逆向 (出生前)。")
      : progression
          ? XH_TR_NOOP("xh::cli::Help",
                       "次限法: 每 366.2423 天的人生推進出生後一天, 以出生後的時刻畫外圈,\n"
                       "內圈為本命星, 並列出交角表 (交角、吉凶與解釋)。--converse 為逆向 (出生前)。")
          : XH_TR_NOOP("xh::cli::Help",
                       "流年星法: 以輸入的時刻畫外圈, 內圈為本命星, 並列出交角表 (交角、吉凶與解釋)。");
  const std::string_view en =
      tertiary      ? "Tertiary progression: one day after birth for each month of life (the\n"
                      "Moon's return, 27.321582 days), drawn around the natal chart, with the\n"
                      "contact table; --converse: as far before birth."
      : progression ? "Secondary progression: one day after birth for each 366.2423 days of life,\n"
                      "drawn around the natal chart, with the contact table;\n"
                      "--converse: as far before birth."
                    : "Transits of the given moment around the natal chart, with the contact\n"
                      "table.";
  Args args;
  const std::optional<int> done =
      progression
          ? StartCommand(argc, argv, first, name, zh, en,
                         {NatalSourceOptions(), TimeUnknownOptions(), DateOptions(), ConverseOptions(),
                          ChartOptionOptions(), WheelLookOptions(), DrawingOptions()},
                         args)
          : StartCommand(argc, argv, first, name, zh, en,
                         {NatalSourceOptions(), TimeUnknownOptions(), DateOptions(),
                          ChartOptionOptions(), WheelLookOptions(), DrawingOptions()},
                         args);
  if (done) return *done;

  // The dialog starts with the present local moment and zone 0.
  const LocalMoment now = PresentLocalMoment();
  const auto field = [&](const char* opt, int dflt) { return DateFieldOr(args, opt, dflt); };
  const std::string y = field("t-year", now.year), mo = field("t-month", now.month),
                    d = field("t-day", now.day), h = field("t-hour", now.hour),
                    mi = field("t-minute", now.minute), z = args.Get("t-zone", "0");
  if (std::optional<BirthDataProblem> p = CheckTransitFields(y, mo, d, h, mi, z))
    return TellBadField(*p);

  ChartState s;
  if (std::optional<int> rc = ComputeNatalFromArgs(args, s)) return *rc;
  TransitRequest req = TransitDialogRequest(y, mo, d, h, mi, z, technique,
                                            progression && args.Has("converse"));
  return DrawContactChart(args, s, [&](MainView& view, std::vector<ContactRow>& rows) {
    return ComputeTransitChart(s, req, view, rows);
  });
}

int RunTransit(int argc, char** argv, int first) {
  return RunDated(argc, argv, first, kTechniqueTransit);
}
int RunProgress(int argc, char** argv, int first) {
  return RunDated(argc, argv, first, kTechniqueProgression);
}
int RunTertiary(int argc, char** argv, int first) {
  return RunDated(argc, argv, first, kTechniqueTertiary);
}

}  // namespace

const Command& TransitCommand() {
  static const Command c{"transit", XH_TR_NOOP("xh::cli::Help", "流年星法: 行運星與本命盤及交角表"),
                         "transits around the natal chart, with the contact table", RunTransit};
  return c;
}

const Command& ProgressCommand() {
  static const Command c{"progress",
                         XH_TR_NOOP("xh::cli::Help", "次限法 (可逆向): 推運星與本命盤及交角表"),
                         "secondary progression (or converse), with the contact table", RunProgress};
  return c;
}

const Command& TertiaryCommand() {
  static const Command c{
      "tertiary", XH_TR_NOOP("xh::cli::Help", "三限法 (可逆向): 一個月的人生推進一天, 與本命盤及交角表"),
      "tertiary progression (or converse), a day for each month of life", RunTertiary};
  return c;
}

}  // namespace xh::cli
