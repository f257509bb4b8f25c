/*
 * Lists lunation phases, dates them as periods of life and checks the typed fields such lists
 * start from. ComputeProgressedLunations works from the birth date in the chart state,
 * StartLunationTable from a date typed in the dialog, and both refuse the whole result when a
 * single phase moment is not finite. CheckLunationFields has to pass before StartLunationTable
 * runs, because the latter turns unreadable text into 0. ShowSelectedPeriodTransits comes last,
 * once SelectedLunationJD holds a chosen phase.
 */
#include "predict/lunation_periods.h"

#include <cmath>
#include <optional>

#include "chart/field_value.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "core/single.h"
#include "core/text.h"
#include "lunation/table.h"

namespace xh {

namespace {
// Shared by both table builders; only marked for translation here, and translated by XhTr where it
// is returned.
constexpr const char* kLunationOutOfRange = XH_TR_NOOP("xh::Messages",
                                                       "年份離 1900 年太遠, 無法計算朔望的時刻");
}  // namespace

PredictStatus ComputeProgressedLunations(ChartState& s, ProgressedLunations& out) {
  const std::optional<float> year = FieldToSingle(s.BirthYear);
  const std::optional<float> month = FieldToSingle(s.BirthMonth);
  const std::optional<float> day = FieldToSingle(s.BirthDay);
  if (!year || !month || !day || !std::isfinite(s.NatalJD))
    return {PredictStatus::Code::BadInput, XhTr("xh::Messages", "出生年月日必須是數字")};

  const double k0 = FirstLunationNumber(*year, *month, *day);
  const std::vector<LunationPhase> phases = ListLunationPhases(k0, kProgressedLunationCount,
                                                               s.Options.ephemeris);
  // All phases are tested before the first line is appended, so a failure leaves both s and out as
  // they were and the three lists stay equally long.
  for (const LunationPhase& p : phases)
    if (!std::isfinite(p.jd))
      return {PredictStatus::Code::BadInput, XhTr("xh::Messages", kLunationOutOfRange)};
  out.k0 = k0;
  for (const LunationPhase& p : phases) {
    const double J = p.jd;
    // Overwritten on each pass, so the last phase remains after the loop.
    s.ChartJD = J;
    out.List1.push_back(p.line);
    out.List3.push_back(p.jdText);
    // A phase 7.4 days after birth falls due 7.4 * 366.2563992 = 2710.3 days after it, in the
    // eighth year of life, and is listed with age 7. A phase before the birth gives a negative
    // difference and so a date before the birth.
    const double D = s.NatalJD + kLunationProgressionFactor * (J - s.NatalJD);
    const CivilDate c = CalendarDate(D);
    out.List2.push_back(XhTr("xh::Lunation", "歲數:") + StrForm(Int(J - s.NatalJD)) + " " +
                        StrForm(c.year) + "/" + StrForm(c.month) + "/" + StrForm(c.day));
  }
  return {};
}

// A month or day out of range (2023/13/15) shifts the start through the day
// counts, as the table has always done, but the shifted start must stay
// within the years a chart is computed for: a month of 1e7 once listed
// phases of the year -249191676054. Hour and minute play no part in the
// table. Each of month, day, hour and minute is still a whole number, and
// the zone and the place have minutes below 60.
std::optional<BirthDataProblem> CheckLunationFields(const LunationFields& f) {
  // Has to come first: the conversion below reads text that is not a number as 0 and would go on
  // to test a date nobody typed.
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{XH_TR_NOOP("xh::Input", "輸入 年"), f.year,
            XH_TR_NOOP("xh::Input", "四位數年份, -2786 到 6749, 例如 2024"), false, true},
           {.label = XH_TR_NOOP("xh::Input", "輸入 月"),
            .text = f.month,
            .expected = XH_TR_NOOP("xh::Input", "月份數字, 例如 1"),
            .whole = true},
           {.label = XH_TR_NOOP("xh::Input", "輸入 日"),
            .text = f.day,
            .expected = XH_TR_NOOP("xh::Input", "日期數字, 例如 15"),
            .whole = true},
           {.label = XH_TR_NOOP("xh::Input", "輸入 時(24小時)"),
            .text = f.hour,
            .expected = XH_TR_NOOP("xh::Input", "時數, 例如 12"),
            .whole = true},
           {.label = XH_TR_NOOP("xh::Input", "分"),
            .text = f.minute,
            .expected = XH_TR_NOOP("xh::Input", "分數, 例如 0"),
            .whole = true},
           {XH_TR_NOOP("xh::Input", "時區"), f.zone,
            XH_TR_NOOP("xh::Input", "-12 到 14, 台灣或中國大陸 請打 8, 西半球時區為負數"), false, false,
            0, 0, -12, 14},
           {XH_TR_NOOP("xh::Input", "經度"), f.longitude,
            XH_TR_NOOP("xh::Input", "度.分, -180 到 180, 東經為正, 例如 121.31"), false, false, 0, 0,
            -180, 180},
           {XH_TR_NOOP("xh::Input", "緯度"), f.latitude,
            XH_TR_NOOP("xh::Input", "度.分, 北緯為正, 例如 25.03"), true}}))
    return p;
  // The same conversion as in StartLunationTable, rounding to single included, so the date tested
  // here is the one the table will start from.
  const auto single = [](const std::string& t) { return Sng(ParseNumber(t).value_or(0)); };
  const float year = single(f.year);
  const float month = single(f.month);
  double days = 0;
  DaysSince1900(year, month, single(f.day), days);
  // Stays NaN when the day count is not finite, and the test below then refuses the date.
  double shiftedYear = NAN, m = 0, d = 0;
  if (std::isfinite(days)) DateFromDaysSince1900(days, shiftedYear, m, d);
  if (!std::isfinite(shiftedYear) || !YearInRange(shiftedYear)) {
    // The typed year has already passed its own range, so the month or the day moved the date out.
    // The month is named whenever it lies outside 1 to 12, even if the day is out of range too.
    const bool monthOut = !(month >= 1 && month <= 12);
    return BirthDataProblem{
        monthOut ? XH_TR_NOOP("xh::Input", "輸入 月") : XH_TR_NOOP("xh::Input", "輸入 日"),
        XH_TR_NOOP("xh::Input", "月或日超出範圍時起始日順延, 須在西元 -2786 到 6749 年之間")};
  }
  return std::nullopt;
}

// The fields of lunation-chart as the table's: the moment within the years
// a chart is computed for, the place as the lunation dialog takes it.
std::optional<BirthDataProblem> CheckLunationChartFields(const std::string& jd,
                                                         const std::string& longitude,
                                                         const std::string& latitude) {
  if (std::optional<BirthDataProblem> p = CheckFields(
          {{XH_TR_NOOP("xh::Input", "儒略日"), jd, XH_TR_NOOP("xh::Input", "數字, 例如 2460320.99924")},
           {XH_TR_NOOP("xh::Input", "經度"), longitude,
            XH_TR_NOOP("xh::Input", "度.分, -180 到 180, 東經為正, 例如 121.31"), false, false, 0, 0,
            -180, 180},
           {"緯度", latitude, "度.分, 北緯為正, 例如 25.03", true}}))
    return p;
  // The dereference relies on CheckFields having refused a jd that is not a number.
  const double year = CalendarDate(*ParseNumber(jd)).year;
  if (!YearInRange(year))
    return BirthDataProblem{
        XH_TR_NOOP("xh::Input", "儒略日"),
        XH_TR_NOOP("xh::Input", "西元 -2786 到 6749 年之間的時刻, 例如 2460320.99924")};
  return std::nullopt;
}

PredictStatus StartLunationTable(ChartState& s, const LunationFields& f, LunationTable& table) {
  auto single = [](const std::string& t) { return Sng(ParseNumber(t).value_or(0)); };
  const float year = single(f.year);
  const float month = single(f.month);
  const float day = single(f.day);
  LunationTable t = BuildLunationTable(day, month, year, s.Options.ephemeris);
  for (double jd : t.jd) {
    if (!std::isfinite(jd)) {
      // An earlier table is emptied too, so its phases cannot be taken for those of the refused
      // date. The place in s is stored only after this loop and keeps its old values.
      table = {};
      return {PredictStatus::Code::BadInput, XhTr("xh::Messages", kLunationOutOfRange)};
    }
  }
  s.LunationLong = single(f.longitude);
  s.LunationLat = single(f.latitude);
  table = std::move(t);
  return {};
}

// A SelectedLunationJD of 0 means that no line has been chosen, and rows is then left alone. Past
// that test ShowPeriodTransits clears rows first, so a failure there leaves the table empty. It
// also refuses a day that is not finite, which reaches the caller as an ephemeris failure.
PredictStatus ShowSelectedPeriodTransits(ChartState& s, std::vector<ContactRow>& rows) {
  if (s.SelectedLunationJD == 0) return {PredictStatus::Code::BadInput, kChooseLunationLineFirst};
  const EphemerisStatus es = ShowPeriodTransits(s, s.SelectedLunationJD, rows);
  if (!es.ok) return EphemerisFailure(es);
  return {};
}

}  // namespace xh
