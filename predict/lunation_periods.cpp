#include "predict/lunation_periods.h"

#include <cmath>
#include <optional>

#include "chart/field_value.h"
#include "core/angle.h"
#include "core/calendar.h"
#include "core/numtext.h"
#include "lunation/table.h"

namespace xh {

namespace {
constexpr const char* kLunationOutOfRange = "年份離 1900 年太遠, 無法計算朔望的時刻";
}  // namespace

PredictStatus ComputeProgressedLunations(ChartState& s, ProgressedLunations& out) {
  const std::optional<float> year = FieldToSingle(s.BirthYear);
  const std::optional<float> month = FieldToSingle(s.BirthMonth);
  const std::optional<float> day = FieldToSingle(s.BirthDay);
  if (!year || !month || !day || !std::isfinite(s.NatalJD))
    return {PredictStatus::Code::BadInput, "出生年月日必須是數字"};

  const double k0 = FirstLunationNumber(*year, *month, *day);
  const std::vector<LunationPhase> phases = ListLunationPhases(k0, kProgressedLunationCount);
  for (const LunationPhase& p : phases)
    if (!std::isfinite(p.jd)) return {PredictStatus::Code::BadInput, kLunationOutOfRange};
  out.k0 = k0;
  for (const LunationPhase& p : phases) {
    const double J = p.jd;
    s.ChartJD = J;
    out.List1.push_back(p.line);
    out.List3.push_back(p.jdText);
    const double D = s.NatalJD + kLunationProgressionFactor * (J - s.NatalJD);
    const CivilDate c = CalendarDate(D);
    out.List2.push_back("歲數:" + StrForm(Int(J - s.NatalJD)) + " " + StrForm(c.year) + "/" +
                        StrForm(c.month) + "/" + StrForm(c.day));
  }
  return {};
}

// The start date is not limited beyond the year: a month or day out of range
// (2023/13/15) shifts the start through the day counts, as the table has
// always done; hour and minute play no part in the table.
std::optional<BirthDataProblem> CheckLunationFields(const LunationFields& f) {
  return CheckFields({{"輸入 年", f.year, "四位數年份, -4712 到 9999, 例如 2024", false, true},
                      {"輸入 月", f.month, "月份數字, 例如 1"},
                      {"輸入 日", f.day, "日期數字, 例如 15"},
                      {"輸入 時(24小時)", f.hour, "時數, 例如 12"},
                      {"分", f.minute, "分數, 例如 0"},
                      {"時區", f.zone, "-12 到 14, 台灣或中國大陸 請打 8, 西半球時區為負數", false, false, 0, 0, -12, 14},
                      {"經度", f.longitude, "度.分, -180 到 180, 東經為正, 例如 121.31", false, false, 0, 0, -180, 180},
                      {"緯度", f.latitude, "度.分, 北緯為正, 例如 25.03", true}});
}

PredictStatus StartLunationTable(ChartState& s, const LunationFields& f, LunationTable& table) {
  auto single = [](const std::string& t) { return Sng(ParseNumber(t).value_or(0)); };
  const float year = single(f.year);
  const float month = single(f.month);
  const float day = single(f.day);
  LunationTable t = BuildLunationTable(day, month, year);
  for (double jd : t.jd) {
    if (!std::isfinite(jd)) {
      table = {};
      return {PredictStatus::Code::BadInput, kLunationOutOfRange};
    }
  }
  s.LunationLong = single(f.longitude);
  s.LunationLat = single(f.latitude);
  table = std::move(t);
  return {};
}

PredictStatus ShowSelectedPeriodTransits(ChartState& s, std::vector<ContactRow>& rows) {
  if (s.SelectedLunationJD == 0)
    return {PredictStatus::Code::BadInput, kChooseLunationLineFirst};
  const EphemerisStatus es = ShowPeriodTransits(s, s.SelectedLunationJD, rows);
  if (!es.ok) return EphemerisFailure(es);
  return {};
}

}  // namespace xh
